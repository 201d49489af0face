// The container window and its commands (container.h).
#include "container.h"
#include "window_class.h"

#include "clipboard.h"
#include "form_disk.h"
#include "log_options.h"
#include "progress.h"
#include "resource.h"

#include <commdlg.h>

#include <algorithm>

namespace demo {
namespace {

const char kClass[] = "DemoContainer";
const char kTitle[] = "Quillon Demo";
constexpr int kSheetWidth = 260;
constexpr int kLogHeight = 150;
constexpr size_t kProblemsShown = 12;

// The sample controls the container loads at start when they are beside it. The Delphi
// build of Tapestry registers the same class as the C build, so it is loaded only without
// the C build.
const char* const kSamples[] = {"ZOETROPE.VBX", "TAPESTRY.VBX", "BEACON.VBX"};
const char kTapestryDelphi[] = "TAPESTRY.DLL";

// A text from outside (a file's line, a library's message) as a message shows it: at most
// a few lines of a few hundred characters, so that the box fits on the screen.
std::string CutShort(const std::string& text, size_t most = 1500) {
  std::string out;
  int lines = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (out.size() >= most || (text[i] == '\n' && ++lines >= 30)) return out + "...";
    out += text[i];
  }
  return out;
}

bool Exists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

Container::Container() : toolbox_(*this), form_(*this), sheet_(*this) {}

Container::~Container() {
  VBHostSetEventListener(nullptr, nullptr);
  VBHostSetFaultListener(nullptr, nullptr);
  form_.Clear();
  if (VBGetMode() != MODE_DESIGN) VBHostSetMode(MODE_DESIGN);
  for (auto it = libraries_.rbegin(); it != libraries_.rend(); ++it) VBHostFreeLibrary(it->module);
  if (frame_ && IsWindow(frame_)) DestroyWindow(frame_);
}

bool Container::Register(HINSTANCE instance) {
  HICON icon = LoadIcon(instance, MAKEINTRESOURCE(IDI_DEMO));
  if (!icon) icon = LoadIcon(nullptr, IDI_APPLICATION);
  bool ok = RegisterPartClass(instance, kClass, WndProc, icon);
  return ok && Form::Register(instance) && Toolbox::Register(instance) &&
         PropertySheet::Register(instance) && EventLog::Register(instance);
}

bool Container::Create(bool loadSamples) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  if (!Register(instance)) return false;
  HMENU menu = LoadMenuA(instance, MAKEINTRESOURCEA(IDR_MAINMENU));
  accelerators_ = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_ACCELERATORS));
  frame_ =
      CreateWindowExA(WS_EX_CONTROLPARENT, kClass, kTitle, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                      CW_USEDEFAULT, CW_USEDEFAULT, 900, 640, nullptr, menu, instance, this);
  if (!frame_) return false;
  if (!toolbox_.Create(frame_) || !form_.Create(frame_) || !sheet_.Create(frame_) ||
      !log_.Create(frame_))
    return false;
  VBHostSetMode(MODE_DESIGN);
  VBHostSetEventListener(OnEvent, this);
  VBHostSetFaultListener(OnFault, this);
  if (loadSamples) LoadSamples();
  OnSize();
  UpdateTitle();
  UpdateRunMenu();
  return true;
}

bool Container::TranslateAccelerator(MSG* msg) {
  if (accelerators_ && ::TranslateAcceleratorA(frame_, accelerators_, msg)) return true;
  if (HWND invoke = invoke_.Window(); invoke && IsDialogMessageA(invoke, msg)) return true;
  return IsDialogMessageA(frame_, msg) != FALSE;
}

std::string Container::ProgramDir() {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  return FolderOf(std::string(path, n));
}

std::string Container::BaseDir() const {
  return formPath_.empty() ? ProgramDir() : FolderOf(formPath_);
}

int Container::Ask(const std::string& text, UINT flags) {
  if (asker_) return asker_(text, flags);
  return MessageBoxA(frame_, text.c_str(), kTitle, flags);
}

// ---- Libraries -----------------------------------------------------------------------------

bool Container::AddLibrary(const std::string& path) {
  std::string full = AbsolutePath(path, "");
  for (const Library& lib : libraries_)
    if (SameName(lib.path, full)) return true;
  char msg[4096] = "";
  HMODULE module = VBHostLoadLibrary(full.c_str(), msg, sizeof msg);
  if (!module) {
    Ask(CutShort(msg), MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  libraries_.push_back({full, module});
  LibrariesChanged();
  if (*msg) Ask(CutShort(msg), MB_OK | MB_ICONEXCLAMATION);  // models the host refused
  return true;
}

void Container::LoadSamples() {
  std::string dir = ProgramDir();
  for (const char* name : kSamples)
    if (Exists(dir + "\\" + name)) AddLibrary(dir + "\\" + name);
  if (!Exists(dir + "\\TAPESTRY.VBX") && Exists(dir + "\\" + kTapestryDelphi))
    AddLibrary(dir + "\\" + kTapestryDelphi);
}

void Container::LibrariesChanged() {
  toolbox_.Rebuild();
  toolbox_.ShowTool(tool_);
  RebuildInsertMenu();
  RebuildRemoveMenu();
  OnSize();
}

std::vector<std::string> Container::Libraries() const {
  std::vector<std::string> paths;
  for (const Library& lib : libraries_) paths.push_back(lib.path);
  return paths;
}

bool Container::RemoveLibrary(size_t index) {
  if (index >= libraries_.size()) return false;
  End();
  HMODULE module = libraries_[index].module;
  std::vector<Instance*> gone;
  for (auto& inst : form_.Instances())
    for (int m = 0; m < VBHostModelCount(); ++m)
      if (VBHostGetModel(m) == inst->Model() && VBHostModelModule(m) == module)
        gone.push_back(inst.get());
  if (!gone.empty()) {
    std::string question = "Remove " + FileName(libraries_[index].path) + " and its " +
                           std::to_string(gone.size()) +
                           (gone.size() == 1 ? " control" : " controls") + " from the form?";
    if (Ask(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  for (Instance* inst : gone) form_.Delete(inst);
  if (tool_) SetTool(nullptr);
  VBHostFreeLibrary(module);
  libraries_.erase(libraries_.begin() + index);
  LibrariesChanged();
  return true;
}

void Container::RebuildRemoveMenu() {
  HMENU file = GetSubMenu(GetMenu(frame_), 0);
  HMENU remove = nullptr;
  for (int i = 0; file && i < GetMenuItemCount(file) && !remove; ++i) remove = GetSubMenu(file, i);
  if (!remove) return;
  while (GetMenuItemCount(remove) > 0) DeleteMenu(remove, 0, MF_BYPOSITION);
  for (size_t i = 0; i < libraries_.size() && IDM_REMOVEFIRST + i <= IDM_REMOVELAST; ++i)
    AppendMenuA(remove, MF_STRING, IDM_REMOVEFIRST + i, FileName(libraries_[i].path).c_str());
  if (libraries_.empty())
    AppendMenuA(remove, MF_STRING | MF_GRAYED, IDM_REMOVEFIRST, "(no controls loaded)");
}

void Container::RebuildInsertMenu() {
  HMENU insert = GetSubMenu(GetMenu(frame_), 2);
  if (!insert) return;
  while (GetMenuItemCount(insert) > 0) DeleteMenu(insert, 0, MF_BYPOSITION);
  int n = VBHostModelCount();
  for (int i = 0; i < n && IDM_INSERTFIRST + i <= IDM_INSERTLAST; ++i) {
    std::string text = "&" + std::to_string((i + 1) % 10) + " " + VBHostGetModel(i)->npszClassName;
    AppendMenuA(insert, MF_STRING, IDM_INSERTFIRST + i, text.c_str());
  }
  if (n == 0) AppendMenuA(insert, MF_STRING | MF_GRAYED, IDM_INSERTFIRST, "(no controls loaded)");
  DrawMenuBar(frame_);
}

// ---- Forms ---------------------------------------------------------------------------------

FormDocument Container::Document(const std::string& baseDir,
                                 std::vector<std::string>* leftOut) const {
  FormDocument doc;
  std::string programDir = ProgramDir();
  for (const Library& lib : libraries_) {
    std::string relative = RelativePath(lib.path, baseDir);
    if (relative == lib.path && SameName(FolderOf(lib.path), programDir))
      relative = FileName(lib.path);  // beside the program: found there again
    doc.libraries.push_back(relative);
  }
  doc.controls = Running() ? design_ : form_.Snapshot(baseDir, leftOut);
  doc.actions = actions_;
  doc.logOff = log_.LeftOut();
  doc.logTimes = log_.Times();
  return doc;
}

bool Container::AskToSave() {
  if (!dirty_) return true;
  int answer = Ask("Save the changes to the form?", MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) {
    std::string path = formPath_;
    if (path.empty() && !ChooseFile(true, &path)) return false;
    return SaveForm(path);
  }
  return true;
}

void Container::NewForm() {
  End();
  form_.Clear();
  actions_.clear();
  formPath_.clear();
  undo_.Clear();
  log_.SetLeftOut({});
  log_.SetTimes(false);
  dirty_ = false;
  UpdateTitle();
  OnSelectionChanged();
}

bool Container::OpenForm(const std::string& path) {
  std::string full = AbsolutePath(path, "");
  std::string content, why;
  if (!ReadFormFile(full, &content, &why)) {
    Ask(CutShort(full) + ": " + why + ".", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (content.find('\0') != std::string::npos) {
    Ask(CutShort(full) + " is not a form file.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::vector<FormProblem> problems;
  FormDocument doc = ParseForm(content, &problems);

  End();
  form_.Clear();
  actions_.clear();
  undo_.Clear();
  log_.SetLeftOut(doc.logOff);
  log_.SetTimes(doc.logTimes);
  formPath_ = full;
  std::string dir = FolderOf(full);
  LoadFormLibraries(doc, dir, &problems);
  LibrariesChanged();
  {
    Progress progress(frame_, "Opening " + FileName(full), doc.controls.size());
    form_.Build(doc.controls, dir, &problems, [&](size_t done) { progress.Step(done); });
  }
  for (const FormAction& a : doc.actions)
    if (std::string wrong = CheckAction(a); !wrong.empty())
      problems.push_back({a.line, wrong});
    else
      actions_.push_back(a);
  std::stable_sort(problems.begin(), problems.end(),
                   [](const FormProblem& x, const FormProblem& y) { return x.line < y.line; });
  if (!form_.Instances().empty()) form_.Select(form_.Instances().front().get());
  OnSelectionChanged();
  dirty_ = false;
  UpdateTitle();
  if (!problems.empty()) {
    std::string msg = CutShort(full) + " opened, but not all of it:\n";
    for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
      msg += "\n";
      if (problems[i].line > 0) msg += "Line " + std::to_string(problems[i].line) + ": ";
      msg += CutShort(problems[i].text, 300);
    }
    if (problems.size() > kProblemsShown)
      msg += "\n... and " + std::to_string(problems.size() - kProblemsShown) + " more.";
    Ask(msg, MB_OK | MB_ICONEXCLAMATION);
  }
  return true;
}

void Container::LoadFormLibraries(const FormDocument& doc, const std::string& dir,
                                  std::vector<FormProblem>* problems) {
  struct Wanted {
    std::string path;
    int line;
  };
  std::vector<Wanted> wanted, foreign;
  std::string programDir = ProgramDir();
  for (size_t i = 0; i < doc.libraries.size(); ++i) {
    const std::string& lib = doc.libraries[i];
    int line = i < doc.libraryLines.size() ? doc.libraryLines[i] : 0;
    bool loaded = false;
    for (const Library& have : libraries_)
      loaded = loaded || SameName(FileName(have.path), FileName(lib));
    if (loaded) continue;
    std::string found = AbsolutePath(lib, dir);
    if (!Exists(found)) found = programDir + "\\" + FileName(lib);
    if (!Exists(found)) {
      problems->push_back({line, "the library " + lib + " is missing"});
      continue;
    }
    // A library runs its own code as it loads: one from elsewhere than the form's folder and
    // the program's is loaded only when the user says so.
    std::string folder = FolderOf(found);
    bool nearby = SameName(folder, dir) || SameName(folder, programDir);
    (nearby ? wanted : foreign).push_back({found, line});
  }
  if (!foreign.empty()) {
    std::string question =
        "The form uses control libraries from other folders. Loading a "
        "library runs its code. Load these?\n";
    for (size_t i = 0; i < foreign.size() && i < kProblemsShown; ++i)
      question += "\n" + CutShort(foreign[i].path, 200);
    if (foreign.size() > kProblemsShown)
      question += "\n... and " + std::to_string(foreign.size() - kProblemsShown) + " more.";
    if (Ask(question, MB_YESNO | MB_ICONQUESTION) == IDYES)
      wanted.insert(wanted.end(), foreign.begin(), foreign.end());
    else
      for (const Wanted& w : foreign)
        problems->push_back({w.line, "the library " + w.path + " was not loaded"});
  }
  std::stable_sort(wanted.begin(), wanted.end(),
                   [](const Wanted& x, const Wanted& y) { return x.line < y.line; });
  for (const Wanted& w : wanted) {
    char msg[4096] = "";
    HMODULE module = VBHostLoadLibrary(w.path.c_str(), msg, sizeof msg);
    if (module) libraries_.push_back({w.path, module});
    if (*msg) problems->push_back({w.line, msg});
  }
}

std::string Container::CheckAction(const FormAction& a) const {
  Instance* source = form_.FindByName(a.source);
  Instance* target = form_.FindByName(a.target);
  if (!source) return "the action names a control the form does not have: " + a.source;
  if (!target) return "the action names a control the form does not have: " + a.target;
  LPMODEL model = source->Model();
  bool heard = SameName(a.event, "Click");
  for (int i = 0; i < VBHostEventCount(model) && !heard; ++i)
    heard = SameName(EventLog::EventName(model, static_cast<USHORT>(i)), a.event);
  if (!heard) return a.source + " has no event " + a.event;
  int index = FindProperty(target->Model(), a.property);
  if (index < 0) return a.target + " has no property " + a.property;
  if (PropertyType(target->Model(), static_cast<USHORT>(index)) != DT_BOOL)
    return a.target + "." + a.property + " is not True or False: it cannot be turned over";
  return "";
}

bool Container::SaveForm(const std::string& path) {
  std::string full = AbsolutePath(path, "");
  std::vector<std::string> leftOut;
  FormDocument doc = Document(FolderOf(full), &leftOut);
  std::string why;
  if (!WriteFormFile(full, WriteForm(doc), &why)) {
    Ask(CutShort(full) + ": the form could not be written (" + why +
            "). The file on the disk is as it was before.",
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  formPath_ = full;
  dirty_ = false;
  UpdateTitle();
  if (!leftOut.empty()) {
    std::string msg = CutShort(full) +
                      " is saved without these values, which the form could not read again; "
                      "those properties open with their defaults:\n";
    for (size_t i = 0; i < leftOut.size() && i < kProblemsShown; ++i)
      msg += "\n" + CutShort(leftOut[i], 300);
    if (leftOut.size() > kProblemsShown)
      msg += "\n... and " + std::to_string(leftOut.size() - kProblemsShown) + " more.";
    Ask(msg, MB_OK | MB_ICONINFORMATION);
  }
  return true;
}

bool Container::ChooseFile(bool save, std::string* path) {
  return RunFileDialog(save, "Demo forms (*.frm)\0*.frm\0All files (*.*)\0*.*\0", "frm", nullptr,
                       path);
}

bool Container::RunFileDialog(bool save, const char* filter, const char* extension,
                              const char* title, std::string* path) {
  char file[MAX_PATH] = "";
  std::string dir = BaseDir();
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = frame_;
  ofn.lpstrFilter = filter;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrInitialDir = dir.c_str();
  ofn.lpstrDefExt = extension;
  ofn.lpstrTitle = title;
  ofn.Flags =
      OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
  BOOL ok = save ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (ok && file[0]) *path = file;
  return ok && file[0];
}

// ---- Modes ---------------------------------------------------------------------------------

void Container::Rebuild(const std::vector<FormControl>& controls, int selected) {
  // A faulted control stays marked in its new instance: it would only fault again.
  std::vector<std::string> marks;
  for (auto& inst : form_.Instances()) {
    LPCSTR fault = VBHostControlFault(inst->hctl);
    marks.push_back(fault ? fault : "");
  }
  form_.Clear();
  form_.Build(controls, "", nullptr);
  const auto& all = form_.Instances();
  for (size_t i = 0; i < all.size() && i < marks.size(); ++i)
    if (!marks[i].empty()) VBHostMarkFaulted(all[i]->hctl, marks[i].c_str());
  form_.Select(selected >= 0 && selected < static_cast<int>(all.size()) ? all[selected].get()
                                                                        : nullptr);
  OnSelectionChanged();
}

void Container::Start() {
  if (Running()) return;
  SetTool(nullptr);
  // Pictures by their whole path, so the design comes back whatever folder is current.
  design_ = form_.Snapshot("");
  int selected = form_.SelectedIndex();
  VBHostSetMode(MODE_RUN);
  Rebuild(design_, selected);
  UpdateRunMenu();
  UpdateTitle();
  SetFocus(form_.Window());
}

void Container::Break() {
  if (VBGetMode() != MODE_RUN) return;
  VBHostSetMode(MODE_BREAK);
  UpdateRunMenu();
  UpdateTitle();
  sheet_.Refresh();
  SetFocus(form_.Window());
}

void Container::Continue() {
  if (!Breaking()) return;
  VBHostSetMode(MODE_RUN);
  UpdateRunMenu();
  UpdateTitle();
  sheet_.Refresh();
  SetFocus(form_.Window());
}

void Container::End() {
  if (!Running()) return;
  int selected = form_.SelectedIndex();
  VBHostSetMode(MODE_DESIGN);
  std::vector<FormControl> design = std::move(design_);
  design_.clear();
  Rebuild(design, selected);
  UpdateRunMenu();
  UpdateTitle();
}

bool Container::TryLibrary(const std::string& path) {
  std::string full = AbsolutePath(path, "");
  if (!AddLibrary(full)) return false;
  HMODULE module = nullptr;
  for (const Library& lib : libraries_)
    if (SameName(lib.path, full)) module = lib.module;
  LPMODEL model = nullptr;
  for (int i = 0; i < VBHostModelCount() && !model; ++i)
    if (VBHostModelModule(i) == module) model = VBHostGetModel(i);
  if (!model) {
    Ask(full + " registers no control.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  NewForm();
  // The form's folder is the library's: pictures and Add Control start there.
  std::string name = FileName(full);
  formPath_ = FolderOf(full) + "\\" + name.substr(0, name.find_last_of('.')) + ".FRM";
  Instance* inst = Insert(model);
  if (inst) form_.Select(inst);
  OnSelectionChanged();
  dirty_ = false;
  UpdateTitle();
  return inst != nullptr;
}

Instance* Container::Insert(LPMODEL model) {
  if (Running() || !model) return nullptr;
  POINT at = form_.NextFreePlace();
  Instance* inst = form_.Place(model, at.x, at.y, -1, -1);
  SetFocus(form_.Window());
  return inst;
}

// ---- From the parts ------------------------------------------------------------------------

void Container::SetTool(LPMODEL model) {
  tool_ = Running() ? nullptr : model;
  toolbox_.ShowTool(tool_);
}

void Container::OnSelectionChanged() {
  sheet_.Show(form_.Selected());
  invoke_.OnSelectionChanged();
}

void Container::OnPropertiesChanged(Instance* inst) {
  if (sheet_.Shown() == inst) sheet_.Refresh();
  if (!Running()) dirty_ = true;
}

void Container::OnDeleting(const Instance& inst) {
  std::string name = inst.Name();
  std::erase_if(actions_, [&](const FormAction& a) {
    return SameName(a.source, name) || SameName(a.target, name);
  });
}

void Container::OnFormChanged() {
  if (!Running()) dirty_ = true;
}

bool Container::SetProperty(Instance& inst, USHORT index, const std::string& text) {
  std::string oldName = inst.Name();
  auto nameTaken = [&](const std::string& name) {
    Instance* other = form_.FindByName(name);
    return other && other != &inst;
  };
  std::string error;
  DesignState before;
  if (!Running()) before = Capture();
  if (!SetPropertyByUser(inst, index, text, VBGetMode(), BaseDir(), nameTaken, &error)) {
    Ask(CutShort(error, 300), MB_OK | MB_ICONEXCLAMATION);
    sheet_.Refresh();
    return false;
  }
  if (!Running()) undo_.Push(std::move(before));
  // The form's actions follow a renamed control.
  if (StandardName(inst.Model(), index) == "CTLNAME")
    for (FormAction& a : actions_) {
      if (SameName(a.source, oldName)) a.source = inst.Name();
      if (SameName(a.target, oldName)) a.target = inst.Name();
    }
  form_.Select(&inst);
  InvalidateRect(form_.Window(), nullptr, TRUE);
  OnPropertiesChanged(&inst);
  return true;
}

void Container::OnRunClick(Instance& inst) {
  // A control that lists Click gets its actions from that event; any other still answers
  // a click, so that a lamp without a Click event can be switched.
  LPMODEL model = inst.Model();
  for (int i = 0; i < VBHostEventCount(model); ++i)
    if (EventLog::EventName(model, static_cast<USHORT>(i)) == "Click") return;
  RunActions(inst, "Click");
}

void Container::RunActions(Instance& source, const std::string& event) {
  std::string name = source.Name();
  for (const FormAction& a : actions_) {
    if (!SameName(a.source, name) || !SameName(a.event, event)) continue;
    Instance* target = form_.FindByName(a.target);
    int index = target ? FindProperty(target->Model(), a.property) : -1;
    if (index < 0 || PropertyType(target->Model(), static_cast<USHORT>(index)) != DT_BOOL) continue;
    SHORT value = 0;
    VBGetControlProperty(target->hctl, static_cast<USHORT>(index), &value);
    VBSetControlProperty(target->hctl, static_cast<USHORT>(index), value ? 0 : -1);
    OnPropertiesChanged(target);
  }
}

void CALLBACK Container::OnEvent(LPVOID user, HCTL hctl, USHORT idEvent, LPVOID params) {
  auto* self = static_cast<Container*>(user);
  Instance probe;
  probe.hctl = hctl;
  LPMODEL model = VBHostControlModel(hctl);
  Instance* inst = self->form_.Find(hctl);
  int arrayIndex = inst ? inst->arrayIndex : -1;
  self->log_.AddEvent(model, idEvent,
                      EventLog::Describe(probe.Name(), model, idEvent, params, arrayIndex));
  // A program stopped in break mode runs no event procedures.
  if (VBGetMode() == MODE_RUN)
    if (Instance* inst = self->form_.Find(hctl))
      self->RunActions(*inst, EventLog::EventName(model, idEvent));
}

void CALLBACK Container::OnFault(LPVOID user, HCTL hctl, LPCSTR what) {
  auto* self = static_cast<Container*>(user);
  std::string text;
  if (hctl) {
    Instance probe;
    probe.hctl = hctl;
    LPMODEL model = VBHostControlModel(hctl);
    text = "The control " + probe.Name() + " (" + (model ? model->npszClassName : "?") +
           ") faulted in " + what + ".";
  } else {
    text = std::string("A control library faulted in ") + what + ".";
  }
  if (self->faults_.empty()) PostMessageA(self->frame_, kFaultMessage, 0, 0);
  self->faults_.push_back(text);
}

void Container::TellFaults() {
  if (faults_.empty()) return;
  std::vector<std::string> faults = std::move(faults_);
  faults_.clear();
  bool wasRunning = Running();
  End();
  std::string msg;
  for (size_t i = 0; i < faults.size() && i < 4; ++i) msg += CutShort(faults[i]) + "\n";
  if (faults.size() > 4) msg += "... and " + std::to_string(faults.size() - 4) + " more.\n";
  msg += wasRunning ? "\nThe form is back in design mode. " : "\n";
  msg +=
      "The control is marked and no longer called; the form and its other controls are as they "
      "were, and the form can be saved. Delete the control, or mend its library and open the "
      "form again.";
  sheet_.Refresh();
  InvalidateRect(form_.Window(), nullptr, TRUE);
  Ask(msg, MB_OK | MB_ICONSTOP);
}

void Container::FocusPropertySheet() { sheet_.FocusList(); }

void Container::FocusForm() { SetFocus(form_.Window()); }

// ---- Window --------------------------------------------------------------------------------

void Container::UpdateTitle() {
  std::string title = kTitle;
  title += " - " + (formPath_.empty() ? std::string("Untitled") : FileName(formPath_));
  title += Breaking() ? " [break]" : Running() ? " [run]" : " [design]";
  SetWindowTextA(frame_, title.c_str());
}

void Container::UpdateRunMenu() {
  HMENU menu = GetMenu(frame_);
  EnableMenuItem(menu, IDM_START, MF_BYCOMMAND | (Running() ? MF_GRAYED : MF_ENABLED));
  EnableMenuItem(menu, IDM_END, MF_BYCOMMAND | (Running() ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, IDM_BREAK,
                 MF_BYCOMMAND | (Running() && !Breaking() ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, IDM_CONTINUE, MF_BYCOMMAND | (Breaking() ? MF_ENABLED : MF_GRAYED));
  // The instances too: a control may draw itself another way in break mode.
  RedrawWindow(form_.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

std::string Container::HelpFile(const char* file) const {
  std::string dir = ProgramDir();
  // Beside the program, then where an installation puts it (BIN beside DEMO), then the
  // build tree's help folder.
  for (const std::string& candidate : {dir + "\\" + file, dir + "\\..\\BIN\\" + file,
                                       dir + "\\..\\" + file, dir + "\\..\\help\\" + file})
    if (Exists(candidate)) return AbsolutePath(candidate, "");
  return "";
}

void Container::OpenHelp(const char* file) {
  std::string path = HelpFile(file);
  if (path.empty())
    Ask(std::string("The help file ") + file + " is not installed.", MB_OK | MB_ICONEXCLAMATION);
  else if (WinHelpA(frame_, path.c_str(), HELP_CONTENTS, 0))
    helpOpened_ = true;
}

void Container::EnableCommands(HMENU menu) {
  bool design = !Running();
  bool selected = form_.Selected() != nullptr;
  auto enable = [&](UINT id, bool on) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  enable(IDM_DELETE, design && selected);
  // Any control can be selected while the program runs, to see its run-time values.
  enable(IDM_SELECTNEXT, !form_.Instances().empty());
  enable(IDM_UNDO, CanUndo());
  enable(IDM_REDO, CanRedo());
  enable(IDM_CUT, design && selected);
  enable(IDM_COPY, selected);
  enable(IDM_PASTE, design && ClipboardHasControls());
  enable(IDM_BRINGTOFRONT, design && selected);
  enable(IDM_SENDTOBACK, design && selected);
  enable(IDM_INVOKE, selected);
  CheckMenuItem(menu, IDM_SNAPTOGRID, MF_BYCOMMAND | (form_.Snap() ? MF_CHECKED : MF_UNCHECKED));
}

void Container::OnInitMenu(HMENU menu) {
  bool design = !Running();
  EnableCommands(menu);
  EnableMenuItem(menu, IDM_HELPDEMO,
                 MF_BYCOMMAND | (HelpFile("QUILLON.HLP").empty() ? MF_GRAYED : MF_ENABLED));
  EnableMenuItem(menu, IDM_HELPAPI,
                 MF_BYCOMMAND | (HelpFile("VBAPI.HLP").empty() ? MF_GRAYED : MF_ENABLED));
  for (int i = 0; i < VBHostModelCount(); ++i)
    EnableMenuItem(menu, IDM_INSERTFIRST + i, MF_BYCOMMAND | (design ? MF_ENABLED : MF_GRAYED));
}

void Container::OnCommand(int id) {
  std::string path;
  switch (id) {
    case IDM_NEW:
      if (AskToSave()) NewForm();
      break;
    case IDM_OPEN:
      if (AskToSave() && ChooseFile(false, &path)) OpenForm(path);
      break;
    case IDM_SAVE:
      path = formPath_;
      if (!path.empty() || ChooseFile(true, &path)) SaveForm(path);
      break;
    case IDM_SAVEAS:
      if (ChooseFile(true, &path)) SaveForm(path);
      break;
    case IDM_ADDCONTROL:
      if (RunFileDialog(false, "Custom controls (*.vbx;*.dll)\0*.vbx;*.dll\0All files (*.*)\0*.*\0",
                        nullptr, "Add Control", &path))
        AddLibrary(path);
      break;
    case IDM_EXIT:
      SendMessageA(frame_, WM_CLOSE, 0, 0);
      break;
    case IDM_DELETE:
      if (!Running()) form_.DeleteSelected();
      break;
    case IDM_SELECTNEXT:
      form_.SelectNext(false);
      break;
    case IDM_POINTER:
      SetTool(nullptr);
      break;
    case IDM_START:
      Start();
      break;
    case IDM_END:
      End();
      break;
    case IDM_RUNTOGGLE:
      Breaking() ? Continue() : Running() ? End() : Start();
      break;
    case IDM_BREAK:
      Break();
      break;
    case IDM_CONTINUE:
      Continue();
      break;
    case IDM_UNDO:
      if (!ForwardToEdit(EM_UNDO)) Undo();
      break;
    case IDM_REDO:
      Redo();
      break;
    case IDM_CUT:
      if (!ForwardToEdit(WM_CUT)) CutSelected();
      break;
    case IDM_COPY:
      if (!ForwardToEdit(WM_COPY)) CopySelected();
      break;
    case IDM_PASTE:
      if (!ForwardToEdit(WM_PASTE)) Paste();
      break;
    case IDM_BRINGTOFRONT:
      if (!Running() && form_.Selected()) form_.BringToFront(form_.Selected());
      break;
    case IDM_SENDTOBACK:
      if (!Running() && form_.Selected()) form_.SendToBack(form_.Selected());
      break;
    case IDM_INVOKE:
      OpenInvoke();
      break;
    case IDM_SNAPTOGRID:
      form_.SetSnap(!form_.Snap());
      CheckMenuItem(GetMenu(frame_), IDM_SNAPTOGRID,
                    MF_BYCOMMAND | (form_.Snap() ? MF_CHECKED : MF_UNCHECKED));
      break;
    case IDM_LOGOPTIONS:
      ShowLogOptions();
      break;
    case IDM_COPYLOG:
      log_.CopyToClipboard();
      break;
    case IDM_SAVELOG:
      if (RunFileDialog(true, "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0", "txt",
                        "Save Log", &path))
        SaveLog(path);
      break;
    case IDM_VIEWPROPERTIES:
      sheet_.FocusList();
      break;
    case IDM_VIEWFORM:
      SetFocus(form_.Window());
      break;
    case IDM_VIEWLOG:
      SetFocus(log_.List());
      break;
    case IDM_CLEARLOG:
      log_.Clear();
      break;
    case IDM_HELPDEMO:
      OpenHelp("QUILLON.HLP");
      break;
    case IDM_HELPAPI:
      OpenHelp("VBAPI.HLP");
      break;
    case IDM_ABOUT:
      Ask("Quillon Demo, version 2.11\n\nA container for custom controls: choose a control in the "
          "toolbox and click or drag on the form to place it, set its properties in the sheet, and "
          "start the form (F5) to see it work. Every event the controls fire is logged.",
          MB_OK | MB_ICONINFORMATION);
      break;
    default:
      if (id >= IDM_INSERTFIRST && id <= IDM_INSERTLAST)
        Insert(VBHostGetModel(id - IDM_INSERTFIRST));
      else if (id >= IDM_REMOVEFIRST && id <= IDM_REMOVELAST)
        RemoveLibrary(static_cast<size_t>(id - IDM_REMOVEFIRST));
      break;
  }
}

// ---- The author's tools ------------------------------------------------------------------

// The clipboard and undo keys belong to the edit that has the focus (the sheet's value, the
// Invoke dialog's fields).
bool Container::ForwardToEdit(UINT msg) {
  HWND focus = GetFocus();
  char cls[16] = "";
  if (!focus || !GetClassNameA(focus, cls, sizeof cls) || lstrcmpiA(cls, "Edit") != 0) return false;
  SendMessageA(focus, msg, 0, 0);
  return true;
}

DesignState Container::Capture() const {
  // Pictures by their whole path, as for a run: the state comes back whatever the folder.
  return DesignState{form_.Snapshot(""), actions_, form_.SelectedIndex()};
}

void Container::Restore(const DesignState& state) {
  actions_ = state.actions;
  Rebuild(state.controls, state.selected);
  dirty_ = true;
  UpdateTitle();
}

void Container::BeforeChange() {
  if (!Running()) undo_.Push(Capture());
}

void Container::Undo() {
  if (CanUndo()) Restore(undo_.Undo(Capture()));
}

void Container::Redo() {
  if (CanRedo()) Restore(undo_.Redo(Capture()));
}

bool Container::CopySelected() {
  std::vector<FormControl> controls;
  for (Instance* inst : form_.Selection()) controls.push_back(form_.SnapshotOf(*inst, ""));
  return !controls.empty() && PutControls(frame_, controls);
}

bool Container::CutSelected() {
  if (Running() || !CopySelected()) return false;
  form_.DeleteSelected();
  return true;
}

// A name for a pasted control that neither the form nor the other pasted controls have:
// its class's default name, numbered on.
std::string Container::FreeName(const std::string& className,
                                const std::vector<FormControl>& pasted) const {
  std::string stem = className;
  for (int m = 0; m < VBHostModelCount(); ++m)
    if (LPMODEL model = VBHostGetModel(m);
        SameName(model->npszClassName, className) && model->npszDefCtlName)
      stem = model->npszDefCtlName;
  auto taken = [&](const std::string& name) {
    if (form_.FindByName(name)) return true;
    for (const FormControl& c : pasted)
      if (SameName(c.name, name)) return true;
    return false;
  };
  int n = 1;
  while (taken(stem + std::to_string(n))) ++n;
  return stem + std::to_string(n);
}

bool Container::Paste() {
  std::vector<FormControl> controls;
  if (Running() || !GetControls(frame_, &controls)) return false;
  BeforeChange();
  // A copy pasted beside its original lands a little below and to the right of it, and may
  // join it in a control array, as the user chooses.
  for (FormControl& c : controls) {
    Instance* same = form_.FindByName(c.name);
    if (!same) continue;
    for (FormProperty& p : c.properties)
      if (SameName(p.name, "Left") || SameName(p.name, "Top"))
        p.value = std::to_string(std::atol(p.value.c_str()) + Form::kGrid * 2);
    if (Ask("A control named " + c.name + " is on the form already. Make a control array?",
            MB_YESNO | MB_ICONQUESTION) != IDYES) {
      c.name = FreeName(c.className, controls);
      continue;
    }
    if (same->arrayIndex < 0) Form::SetArrayIndex(*same, 0);
    int next = 0;
    for (auto& inst : form_.Instances())
      if (SameName(inst->Name(), c.name)) next = std::max(next, inst->arrayIndex + 1);
    std::erase_if(c.properties, [](const FormProperty& p) { return SameName(p.name, "Index"); });
    c.properties.push_back({"Index", std::to_string(next)});
  }
  size_t before = form_.Instances().size();
  std::vector<FormProblem> problems;
  form_.Build(controls, "", &problems);
  const auto& all = form_.Instances();
  // What was pasted is the selection, to be moved on together.
  form_.Select(nullptr);
  for (size_t i = all.size(); i > before; --i) form_.ToggleSelected(all[i - 1].get());
  if (!problems.empty()) {
    std::string msg = "Not all of the controls on the clipboard could be pasted:\n";
    for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i)
      msg += "\n" + problems[i].text;
    Ask(msg, MB_OK | MB_ICONEXCLAMATION);
  }
  OnFormChanged();
  UpdateTitle();
  SetFocus(form_.Window());
  return all.size() > before;
}

void Container::OpenInvoke() {
  if (form_.Selected()) invoke_.Open(frame_);
}

LONG Container::InvokeOn(Instance& inst, const Invocation& call, std::string* line) {
  std::string text;
  LONG answer = Invoke(inst, call, &text);
  log_.Add(text);
  if (line) *line = text;
  if (form_.Find(inst.hctl)) OnPropertiesChanged(&inst);
  InvalidateRect(form_.Window(), nullptr, TRUE);
  return answer;
}

void Container::ShowLogOptions() {
  if (RunLogOptions(frame_, log_, dialogWatcher_) && !Running()) dirty_ = true;
  UpdateTitle();
}

bool Container::SaveLog(const std::string& path) {
  if (log_.SaveText(path)) return true;
  Ask(path + ": the log could not be written.", MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void Container::OnContextMenu(HWND from, POINT at) {
  // The control under the mouse is selected first: the menu's commands act on it. While the
  // program runs, a control that passes the right button on opens the menu this way.
  Instance* inst = form_.FromWindow(from);
  if (!inst && at.x != -1) {
    POINT local = at;
    ScreenToClient(form_.Window(), &local);
    inst = form_.At(local);
  }
  if (inst) form_.Select(inst);
  if (at.x == -1 && at.y == -1) {  // from the keyboard: at the selected control
    RECT r{};
    if (form_.Selected()) GetWindowRect(form_.Selected()->Window(), &r);
    at = POINT{r.left, r.top};
  }
  HMENU menu = LoadMenuA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_CONTEXTMENU));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu, 0);
  EnableCommands(popup);
  int chosen = menuChooser_ ? menuChooser_(popup)
                            : TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0,
                                             frame_, nullptr);
  bool enabled = chosen > 0 && (GetMenuState(popup, chosen, MF_BYCOMMAND) & MF_GRAYED) == 0;
  DestroyMenu(menu);
  if (enabled) OnCommand(chosen);
}

void Container::OnSize() {
  RECT r;
  GetClientRect(frame_, &r);
  int tools = toolbox_.Width();
  int sheetLeft = std::max(tools + 100, static_cast<int>(r.right) - kSheetWidth);
  int logTop = std::max(100, static_cast<int>(r.bottom) - kLogHeight);
  MoveWindow(toolbox_.Window(), 0, 0, tools, r.bottom, TRUE);
  MoveWindow(form_.Window(), tools, 0, sheetLeft - tools, logTop, TRUE);
  MoveWindow(log_.Window(), tools, logTop, sheetLeft - tools, r.bottom - logTop, TRUE);
  MoveWindow(sheet_.Window(), sheetLeft, 0, r.right - sheetLeft, r.bottom, TRUE);
}

bool Container::OnClose() {
  End();
  return AskToSave();
}

LRESULT CALLBACK Container::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  auto* self = reinterpret_cast<Container*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!self) return DefWindowProcA(hwnd, msg, wp, lp);
  if (!self->frame_) self->frame_ = hwnd;
  return self->Handle(msg, wp, lp);
}

LRESULT Container::Handle(UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_SIZE:
      if (log_.Window()) OnSize();
      return 0;
    case WM_COMMAND:
      if (lp == 0) OnCommand(LOWORD(wp));
      return 0;
    case WM_INITMENUPOPUP:
      OnInitMenu(reinterpret_cast<HMENU>(wp));
      return 0;
    case kFaultMessage:
      TellFaults();
      return 0;
    case WM_CLOSE:
      if (OnClose()) DestroyWindow(frame_);
      return 0;
    case WM_DESTROY:
      if (helpOpened_) WinHelpA(frame_, nullptr, HELP_QUIT, 0);
      form_.Clear();
      if (quitOnDestroy) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(frame_, msg, wp, lp);
}

}  // namespace demo
