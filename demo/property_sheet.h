// The property sheet of the selected instance: one row per shown property, in the order of
// the model's list, "Name<tab>Value". The row chosen is edited above the list: numbers and
// texts in an edit (Enter sets, Escape goes back), enumerated and Boolean properties in a
// drop-down of their values, and "..." for a colour (the colour chooser), a picture (a
// bitmap file) or a property the control handles itself (VBM_INITPROPPOPUP: the About box).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "properties.h"

namespace demo {

// What the sheet asks of whoever holds it (the container).
class SheetOwner {
 public:
  // The folder picture files are shown relative to.
  virtual std::string BaseDir() const = 0;
  // A value the user set; false (told to the user) when it was refused.
  virtual bool SetProperty(Instance& inst, USHORT index, const std::string& text) = 0;

 protected:
  ~SheetOwner() = default;
};

class PropertySheet {
 public:
  explicit PropertySheet(SheetOwner& owner) : owner_(owner) {}
  PropertySheet(const PropertySheet&) = delete;
  PropertySheet& operator=(const PropertySheet&) = delete;

  static bool Register(HINSTANCE instance);
  bool Create(HWND parent);
  HWND Window() const { return hwnd_; }

  // Shows the instance's properties (null: none).
  void Show(Instance* inst);
  // Reads every value again (the control or a move may have changed them).
  void Refresh();
  Instance* Shown() const { return inst_; }

  // Chooses the row of a property by name; false when the sheet has none.
  bool ChooseProperty(const std::string& name);
  int ChosenProperty() const;  // the property index of the chosen row, or -1
  // The rows as the list shows them.
  std::vector<std::string> Rows() const;
  // Sets the chosen property from the editor's text or the drop-down's choice.
  void Apply();
  // Presses "...".
  void PressMore();
  void FocusList();

  static constexpr int kTitleId = 100;
  static constexpr int kEditId = 101;
  static constexpr int kComboId = 102;
  static constexpr int kMoreId = 103;
  static constexpr int kListId = 104;

 private:
  enum class Editor { None, Edit, Combo };

  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Layout();
  void OnCommand(int id, int code);
  void OnRowChosen();
  void FillRows();
  void ChooseColour();
  void ChoosePicture();
  bool SetText(const std::string& text);
  bool HasMore(USHORT index) const;

  SheetOwner& owner_;
  HWND hwnd_ = nullptr;
  HWND title_ = nullptr, edit_ = nullptr, combo_ = nullptr, more_ = nullptr, list_ = nullptr;
  WNDPROC editProc_ = nullptr;
  Instance* inst_ = nullptr;
  std::vector<USHORT> rows_;  // the property index of each row
  Editor editor_ = Editor::None;
  bool filling_ = false;  // the editor is being filled, not edited
};

}  // namespace demo
