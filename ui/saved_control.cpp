#include "ui/saved_control.h"

#include <set>

#include "base/strings.h"
#include "description/description_reader.h"
#include "description/description_writer.h"
#include "model/validation.h"
#include "output/safe_files.h"
#include "ui/add_page.h"
#include "ui/control_page.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/project_page.h"

namespace {

constexpr int CannotOpenSavedControl = 5100;
constexpr int OpenSavedControlQuestion = 6105;

// The F.qln a later Project page opens; empty when none was named.
std::string g_startingPath;
// The records Next has offered in this run: each is offered once.
std::set<std::string> g_offered;

// A description as the pages hold it, without where it is saved.
std::string Described(const ProjectSettings& s, const ControlRecord* c) {
  Description d;
  d.Settings = s;
  d.Settings.ProjectDirectory.clear();
  if (c) {
    d.Controls.push_back(*c);
    d.CurrentControl = &d.Controls.front();
  }
  return WriteDescription(d);
}

bool ReadSaved(HWND owner, const std::string& path, Description& d, SavedRecord& record) {
  std::string text, problem;
  if (!ReadPlainFile(path, text, problem, 64 * 1024 * 1024)) {
    ShowMessage(owner, CannotOpenSavedControl, MessageKind::Hand, path + " " + problem);
    return false;
  }
  // The directory the pages chose stands for a record that names none.
  ReadResult r = ReadDescription(text,
                                 TheDescription().Settings.ProjectDirectory.empty()
                                     ? "C:\\"
                                     : TheDescription().Settings.ProjectDirectory,
                                 TheDescription().Settings.SupportDirectory, d, &record);
  if (!r.ok) {
    // The reader's messages are UTF-8, as the file; the box shows code page 1252.
    ShowMessage(owner, CannotOpenSavedControl, MessageKind::Hand, r.error);
    return false;
  }
  return true;
}

void ShowProjectSettings(HWND page, const ProjectSettings& s) {
  if (!page) return;
  SetDlgItemTextA(page, ProjectId::FileName, s.FileName.c_str());
  SendDlgItemMessageA(page, ProjectId::Compiler, CB_SETCURSEL, WPARAM(s.Compiler), 0);
  CheckDlgButton(page, ProjectId::CreateResourceFile,
                 s.CreateResourceFile ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(page, ProjectId::ContextHelp, s.ContextHelp ? BST_CHECKED : BST_UNCHECKED);
}

// Takes the description read as the run's. The record keeps its place in the control list,
// so the pages that hold it still do.
void TakeDescription(HWND projectPage, Description& loaded) {
  Description& d = TheDescription();
  ProjectSettings s = loaded.Settings;
  s.SupportDirectory = d.Settings.SupportDirectory;
  // Where the file was found is where the project is, whatever directory it names.
  if (!d.Settings.ProjectDirectory.empty()) s.ProjectDirectory = d.Settings.ProjectDirectory;
  // The Project page's file name edit sets the New Subdirectory when it changes: keep it.
  std::string subdirectory = projectPage ? GetItemText(projectPage, ProjectId::Subdirectory) : "";
  d.Settings = s;
  ShowProjectSettings(projectPage, s);
  if (projectPage) SetDlgItemTextA(projectPage, ProjectId::Subdirectory, subdirectory.c_str());

  if (d.CurrentControl) {
    *d.CurrentControl = *loaded.CurrentControl;
  } else {
    d.Controls.push_back(*loaded.CurrentControl);
    d.CurrentControl = &d.Controls.back();
  }
  if (Pages.ControlPage) ShowControlRecord(Pages.ControlPage);
  if (Pages.AddPage) ShowAddRecord(Pages.AddPage);
}

}  // namespace

bool OpenSavedControl(HWND owner, const std::string& path) {
  Description loaded;
  SavedRecord record;
  if (!ReadSaved(owner, path, loaded, record)) return false;
  TakeDescription(Pages.ProjectPage, loaded);
  return true;
}

void OfferSavedControl(HWND projectPage) {
  const ProjectSettings& s = TheDescription().Settings;
  std::string path = JoinPath(s.ProjectDirectory, s.FileName + ".qln");
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return;
  // Offered once a run; and a record of what the pages show already (the control just saved)
  // has nothing to open.
  if (!g_offered.insert(base::UpperAscii(path)).second) return;
  Description loaded;
  SavedRecord record;
  if (!ReadSaved(projectPage, path, loaded, record)) return;
  const Description& d = TheDescription();
  if (d.CurrentControl &&
      Described(loaded.Settings, loaded.CurrentControl) == Described(d.Settings, d.CurrentControl))
    return;
  std::string named = loaded.CurrentControl->Name + " (" + s.FileName + ".qln";
  // The record's date is ISO 8601 in UTC ("2026-12-31T21:51:36Z"); the question reads it plainer.
  std::string when = record.Date;
  if (when.size() == 20 && when[10] == 'T' && when[19] == 'Z')
    when = when.substr(0, 10) + " " + when.substr(11, 8) + " UTC";
  if (!when.empty()) named += ", saved " + when;
  named += ")";
  if (ShowMessage(projectPage, OpenSavedControlQuestion, MessageKind::Question, named) !=
      MessageResult::Yes)
    return;
  TakeDescription(projectPage, loaded);
}

void SetStartingSavedControl(const std::string& path) { g_startingPath = path; }

void ForgetOfferedSavedControls() { g_offered.clear(); }

void EnterStartingSavedControlFolder() {
  if (g_startingPath.empty()) return;
  std::string path = g_startingPath;
  char full[MAX_PATH] = {};
  char* name = nullptr;
  if (!GetFullPathNameA(path.c_str(), MAX_PATH, full, &name) || !name) return;
  g_startingPath = full;
  std::string folder(full, name - full);
  while (folder.size() > 3 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  size_t slash = folder.find_last_of("\\/");
  std::string last = slash == std::string::npos ? folder : folder.substr(slash + 1);
  std::string parent = slash == std::string::npos ? folder : folder.substr(0, slash);
  if (parent.size() == 2 && parent[1] == ':') parent += '\\';
  if (!last.empty() && !CheckSubdirectory(last) && SetCurrentDirectoryA(parent.c_str()))
    TheDescription().Settings.ProjectDirectory = BuildProjectDirectory(parent, last);
  else if (SetCurrentDirectoryA(folder.c_str()))
    TheDescription().Settings.ProjectDirectory = folder;
}

void OpenStartingSavedControl(HWND projectPage) {
  if (g_startingPath.empty()) return;
  std::string path = std::move(g_startingPath);
  g_startingPath.clear();
  Description loaded;
  SavedRecord record;
  if (!ReadSaved(projectPage, path, loaded, record)) return;
  // The New Subdirectory follows the file name as it is set; then it names the project's
  // folder.
  const std::string& directory = TheDescription().Settings.ProjectDirectory;
  TakeDescription(projectPage, loaded);
  std::string current = CurrentDirectoryText();
  std::string subdirectory;
  if (directory.size() > current.size() && directory.compare(0, current.size(), current) == 0)
    subdirectory = directory.substr(current.size() + (current.size() > 3 ? 1 : 0));
  SetDlgItemTextA(projectPage, ProjectId::Subdirectory, subdirectory.c_str());
}

std::string FirstCommandLineArgument(const char* commandLine) {
  std::string line = commandLine ? commandLine : "";
  size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i == line.size()) return {};
  if (line[i] == '"') {
    size_t end = line.find('"', i + 1);
    return line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
  }
  size_t end = line.find_first_of(" \t", i);
  return line.substr(i, end == std::string::npos ? std::string::npos : end - i);
}
