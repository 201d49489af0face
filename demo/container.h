// DEMO.EXE's main window, the container: it holds the toolbox, the form, the property sheet
// and the event log, loads control libraries through the host, runs the menu commands
// (forms opened and saved, design and run mode) and is where the parts meet.
//
// Run mode is the form made anew: Start keeps the design as a form file's content, makes
// the instances again in run mode and sets their properties from it (so every control sees
// its properties set while it runs, as when a program starts); End does the same back in
// design mode, so nothing a run changed stays.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "event_log.h"
#include "form.h"
#include "form_file.h"
#include "invoke_dialog.h"
#include "property_sheet.h"
#include "toolbox.h"
#include "undo.h"

namespace demo {

class Container : public FormOwner, public ToolboxOwner, public SheetOwner {
 public:
  // How the container talks to the user: a message box by default; tests answer instead.
  // Returns the button pressed (IDOK, IDYES, ...).
  using Asker = std::function<int(const std::string& text, UINT flags)>;

  Container();
  virtual ~Container();
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;

  static bool Register(HINSTANCE instance);
  // Makes the main window (not shown yet). With `loadSamples` the sample controls beside
  // the program are loaded.
  bool Create(bool loadSamples);
  HWND Frame() const { return frame_; }
  bool quitOnDestroy = false;  // the program's own window: its end ends the loop
  void SetAsker(Asker asker) { asker_ = std::move(asker); }
  // The right-button menu: TrackPopupMenu by default; tests choose instead. Returns the
  // command chosen, or 0.
  using MenuChooser = std::function<int(HMENU menu)>;
  void SetMenuChooser(MenuChooser chooser) { menuChooser_ = std::move(chooser); }
  // Told with each modal dialog of the container once it is up (Log Options); tests drive
  // the dialog from there.
  void SetDialogWatcher(std::function<void(HWND)> watcher) { dialogWatcher_ = std::move(watcher); }
  // Keys of the menus; true when the message was one.
  bool TranslateAccelerator(MSG* msg);

  Form& TheForm() { return form_; }
  Toolbox& TheToolbox() { return toolbox_; }
  PropertySheet& Sheet() { return sheet_; }
  EventLog& Log() { return log_; }

  // ---- Commands ----
  // Loads a control library; a failure is told with the host's message. True when loaded
  // (or loaded already).
  bool AddLibrary(const std::string& path);
  // Unloads a library after its instances are taken off the form (asked first when it
  // has some). False when the user kept it.
  bool RemoveLibrary(size_t index);
  std::vector<std::string> Libraries() const;
  void NewForm();
  // Opens a form file; what cannot be read or made is told in one message, the rest opens.
  bool OpenForm(const std::string& path);
  bool SaveForm(const std::string& path);
  void Start();
  void End();
  // The program runs, or is stopped in break mode.
  bool Running() const { return VBGetMode() != MODE_DESIGN; }
  bool Breaking() const { return VBGetMode() == MODE_BREAK; }
  // Break mode (Run > Break, Ctrl+Break): the controls see the host's mode 3, the form holds
  // still and every control can be selected and inspected; Continue runs on.
  void Break();
  void Continue();
  const std::string& FormPath() const { return formPath_; }
  const std::vector<FormAction>& Actions() const { return actions_; }
  // A new form in the library's folder (named after the library, not saved yet) with one
  // instance of the library's first control at its default size, selected, its properties
  // in the sheet: how a control author tries a library just built. False, with a message,
  // when the library does not load or registers no control.
  bool TryLibrary(const std::string& path);
  // Places an instance of `model` at the next free place (the Insert menu).
  Instance* Insert(LPMODEL model);
  // The author's tools on the selected control (the Edit menu and the right-button menu).
  void Undo();
  void Redo();
  bool CanUndo() const { return !Running() && undo_.CanUndo(); }
  bool CanRedo() const { return !Running() && undo_.CanRedo(); }
  bool CopySelected();
  bool CutSelected();
  // Pastes the controls on the clipboard (from this DEMO or another); false when there are
  // none or none could be made.
  bool Paste();
  void OpenInvoke();
  InvokeDialog& Invoker() { return invoke_; }
  // Sends a method or message to the instance and logs what it answered.
  LONG InvokeOn(Instance& inst, const Invocation& call, std::string* line);
  void ShowLogOptions();
  bool SaveLog(const std::string& path);

  // ---- What the form, the toolbox and the sheet ask of it ----
  LPMODEL Tool() const override { return tool_; }
  void SetTool(LPMODEL model) override;
  void OnSelectionChanged() override;
  void OnPropertiesChanged(Instance* inst) override;
  void OnFormChanged() override;
  // A control the user deletes: the form's actions that name it go with it.
  void OnDeleting(const Instance& inst) override;
  // A value the user set in the sheet; false (with a message) when it was refused.
  bool SetProperty(Instance& inst, USHORT index, const std::string& text) override;
  void OnRunClick(Instance& inst) override;
  // The design is about to change: kept for Undo.
  void BeforeChange() override;
  // A right click on the form (`from` the window under the mouse, `at` in screen points).
  void OnContextMenu(HWND from, POINT at) override;
  // Faults are told at the next turn of the message loop (a test turns it itself).
  static constexpr UINT kFaultMessage = WM_APP + 1;
  void FocusPropertySheet();
  void FocusForm() override;
  int Ask(const std::string& text, UINT flags);
  // The folder relative paths start from: the form file's, else the program's.
  std::string BaseDir() const override;
  static std::string ProgramDir();

 private:
  struct Library {
    std::string path;
    HMODULE module = nullptr;
  };

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static void CALLBACK OnEvent(LPVOID user, HCTL hctl, USHORT idEvent, LPVOID params);
  static void CALLBACK OnFault(LPVOID user, HCTL hctl, LPCSTR what);
  // The faults heard since the last turn of the loop: back in design mode, told in one
  // message.
  void TellFaults();
  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp);
  void OnCommand(int id);
  void OnSize();
  void OnInitMenu(HMENU menu);
  bool OnClose();
  void LoadSamples();
  void LibrariesChanged();
  void RebuildInsertMenu();
  void RebuildRemoveMenu();
  void UpdateTitle();
  void UpdateRunMenu();
  void RunActions(Instance& source, const std::string& event);
  FormDocument Document(const std::string& baseDir,
                        std::vector<std::string>* leftOut = nullptr) const;
  // Loads the libraries a form names (asking first for those from other folders).
  void LoadFormLibraries(const FormDocument& doc, const std::string& dir,
                         std::vector<FormProblem>* problems);
  // What is wrong with an action of an opened form, or "".
  std::string CheckAction(const FormAction& a) const;
  void Rebuild(const std::vector<FormControl>& controls, int selected);
  bool ChooseFile(bool save, std::string* path);  // a form file
  bool RunFileDialog(bool save, const char* filter, const char* extension, const char* title,
                     std::string* path);
  void OpenHelp(const char* file);
  std::string HelpFile(const char* file) const;
  bool AskToSave();
  DesignState Capture() const;
  void Restore(const DesignState& state);
  void EnableCommands(HMENU menu);
  bool ForwardToEdit(UINT msg);
  std::string FreeName(const std::string& className, const std::vector<FormControl>& pasted) const;

  HWND frame_ = nullptr;
  HACCEL accelerators_ = nullptr;
  Toolbox toolbox_;
  Form form_;
  PropertySheet sheet_;
  EventLog log_;
  std::vector<Library> libraries_;
  std::vector<FormAction> actions_;
  std::vector<FormControl> design_;  // the design while the form runs
  std::string formPath_;
  LPMODEL tool_ = nullptr;
  bool dirty_ = false;
  bool helpOpened_ = false;
  std::vector<std::string> faults_;  // heard, not told yet
  Asker asker_;
  MenuChooser menuChooser_;
  std::function<void(HWND)> dialogWatcher_;
  UndoStack undo_;
  InvokeDialog invoke_{*this};
};

}  // namespace demo
