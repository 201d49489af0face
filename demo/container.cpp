// The container window and its commands (container.h).
#include "container.h"
#include "window_class.h"

#include "resource.h"

#include <commdlg.h>

#include <fstream>
#include <sstream>

namespace demo {
namespace {

const char kClass[] = "DemoContainer";
const char kTitle[] = "Quillon Demo";
constexpr int kSheetWidth = 260;
constexpr int kLogHeight = 150;
constexpr size_t kMaxFormFile = 4 << 20;  // larger is no form file
constexpr size_t kProblemsShown = 12;

// The sample controls the container loads at start when they are beside it. The Delphi
// build of Tapestry registers the same class as the C build, so it is loaded only without
// the C build.
const char* const kSamples[] = {"ZOETROPE.VBX", "TAPESTRY.VBX", "BEACON.VBX"};
const char kTapestryDelphi[] = "TAPESTRY.DLL";

bool Exists(const std::string& path) {
  DWORD a = GetFileAttributesA(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

Container::Container() : toolbox_(*this), form_(*this), sheet_(*this) {}

Container::~Container() {
  VBHostSetEventListener(nullptr, nullptr);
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
  if (loadSamples) LoadSamples();
  OnSize();
  UpdateTitle();
  UpdateRunMenu();
  return true;
}

bool Container::TranslateAccelerator(MSG* msg) {
  if (accelerators_ && ::TranslateAcceleratorA(frame_, accelerators_, msg)) return true;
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
  char msg[1024] = "";
  HMODULE module = VBHostLoadLibrary(full.c_str(), msg, sizeof msg);
  if (!module) {
    Ask(msg, MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  libraries_.push_back({full, module});
  LibrariesChanged();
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

FormDocument Container::Document(const std::string& baseDir) const {
  FormDocument doc;
  std::string programDir = ProgramDir();
  for (const Library& lib : libraries_) {
    std::string relative = RelativePath(lib.path, baseDir);
    if (relative == lib.path && SameName(FolderOf(lib.path), programDir))
      relative = FileName(lib.path);  // beside the program: found there again
    doc.libraries.push_back(relative);
  }
  doc.controls = Running() ? design_ : form_.Snapshot(baseDir);
  doc.actions = actions_;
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
  dirty_ = false;
  UpdateTitle();
  OnSelectionChanged();
}

bool Container::OpenForm(const std::string& path) {
  std::string full = AbsolutePath(path, "");
  std::ifstream in(full, std::ios::binary);
  if (!in) {
    Ask(full + ": the form file cannot be opened.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string content = text.str();
  if (content.size() > kMaxFormFile || content.find('\0') != std::string::npos) {
    Ask(full + " is not a form file.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  std::vector<FormProblem> problems;
  FormDocument doc = ParseForm(content, &problems);

  End();
  form_.Clear();
  actions_.clear();
  formPath_ = full;
  std::string dir = FolderOf(full);
  for (const std::string& lib : doc.libraries) {
    bool loaded = false;
    for (const Library& have : libraries_)
      loaded = loaded || SameName(FileName(have.path), FileName(lib));
    if (loaded) continue;
    std::string found = AbsolutePath(lib, dir);
    if (!Exists(found)) found = ProgramDir() + "\\" + FileName(lib);
    if (!Exists(found)) {
      problems.push_back({0, "the library " + lib + " is missing"});
      continue;
    }
    char msg[1024] = "";
    HMODULE module = VBHostLoadLibrary(found.c_str(), msg, sizeof msg);
    if (!module)
      problems.push_back({0, msg});
    else
      libraries_.push_back({found, module});
  }
  LibrariesChanged();
  form_.Build(doc.controls, dir, &problems);
  for (const FormAction& a : doc.actions) {
    if (!form_.FindByName(a.source) || !form_.FindByName(a.target))
      problems.push_back({a.line, "the action names a control the form does not have"});
    else
      actions_.push_back(a);
  }
  if (!form_.Instances().empty()) form_.Select(form_.Instances().front().get());
  OnSelectionChanged();
  dirty_ = false;
  UpdateTitle();
  if (!problems.empty()) {
    std::string msg = full + " opened, but not all of it:\n";
    for (size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
      msg += "\n";
      if (problems[i].line > 0) msg += "Line " + std::to_string(problems[i].line) + ": ";
      msg += problems[i].text;
    }
    if (problems.size() > kProblemsShown)
      msg += "\n... and " + std::to_string(problems.size() - kProblemsShown) + " more.";
    Ask(msg, MB_OK | MB_ICONEXCLAMATION);
  }
  return true;
}

bool Container::SaveForm(const std::string& path) {
  std::string full = AbsolutePath(path, "");
  std::string text = WriteForm(Document(FolderOf(full)));
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    Ask(full + ": the form could not be written.", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  formPath_ = full;
  dirty_ = false;
  UpdateTitle();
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
  form_.Clear();
  form_.Build(controls, "", nullptr);
  const auto& all = form_.Instances();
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

void Container::OnSelectionChanged() { sheet_.Show(form_.Selected()); }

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
  LPMODEL model = inst.Model();
  std::string name = PropertyName(model, index);
  if (PropertyReadOnly(model, index, VBGetMode())) {
    bool designOnly = !PropertyReadOnly(model, index, MODE_DESIGN);
    Ask(name + (designOnly ? " cannot be set while the form runs." : " cannot be set."),
        MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  if (StandardName(model, index) == "CTLNAME")
    if (Instance* other = form_.FindByName(text); other && other != &inst) {
      Ask("Another control on the form is named " + text + ".", MB_OK | MB_ICONEXCLAMATION);
      sheet_.Refresh();
      return false;
    }
  std::string oldName = inst.Name();
  std::string error;
  if (!SetValueText(inst, index, text, ValueUse::Sheet, BaseDir(), &error)) {
    Ask(name + ": " + error + ".", MB_OK | MB_ICONEXCLAMATION);
    sheet_.Refresh();
    return false;
  }
  // The form's actions follow a renamed control.
  if (StandardName(model, index) == "CTLNAME")
    for (FormAction& a : actions_) {
      if (SameName(a.source, oldName)) a.source = inst.Name();
      if (SameName(a.target, oldName)) a.target = inst.Name();
    }
  if (!Running()) {
    BYTE type = PropertyType(model, index);
    bool quoted = type == DT_HSZ || type == DT_HLSTR || type == DT_PICTURE;
    inst.designValues[index] = quoted ? ValueText(inst, index, ValueUse::File, BaseDir()) : text;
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
  self->log_.Add(EventLog::Describe(probe.Name(), model, idEvent, params));
  if (self->Running())
    if (Instance* inst = self->form_.Find(hctl))
      self->RunActions(*inst, EventLog::EventName(model, idEvent));
}

void Container::FocusPropertySheet() { sheet_.FocusList(); }

void Container::FocusForm() { SetFocus(form_.Window()); }

// ---- Window --------------------------------------------------------------------------------

void Container::UpdateTitle() {
  std::string title = kTitle;
  title += " - " + (formPath_.empty() ? std::string("Untitled") : FileName(formPath_));
  title += Running() ? " [run]" : " [design]";
  SetWindowTextA(frame_, title.c_str());
}

void Container::UpdateRunMenu() {
  HMENU menu = GetMenu(frame_);
  EnableMenuItem(menu, IDM_START, MF_BYCOMMAND | (Running() ? MF_GRAYED : MF_ENABLED));
  EnableMenuItem(menu, IDM_END, MF_BYCOMMAND | (Running() ? MF_ENABLED : MF_GRAYED));
  InvalidateRect(form_.Window(), nullptr, TRUE);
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

void Container::OnInitMenu(HMENU menu) {
  bool design = !Running();
  bool selected = form_.Selected() != nullptr;
  EnableMenuItem(menu, IDM_DELETE, MF_BYCOMMAND | (design && selected ? MF_ENABLED : MF_GRAYED));
  EnableMenuItem(menu, IDM_SELECTNEXT,
                 MF_BYCOMMAND | (design && !form_.Instances().empty() ? MF_ENABLED : MF_GRAYED));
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
      if (!Running() && form_.Selected()) form_.Delete(form_.Selected());
      break;
    case IDM_SELECTNEXT:
      if (!Running()) form_.SelectNext(false);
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
      Running() ? End() : Start();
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
