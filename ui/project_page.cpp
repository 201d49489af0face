// The page procedure is the file dialog's hook: it sees each message first and returns 0
// for everything but WM_INITDIALOG, so the file dialog still does its own part (the
// directory and drive lists, the path label, their drawing).
#include "ui/project_page.h"

#include <commdlg.h>

#include "texts/template_bank.h"
#include "model/catalogs.h"
#include "model/validation.h"
#include "ui/about_box.h"
#include "ui/centre.h"
#include "ui/control_page.h"
#include "ui/dialog_messages.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/path_label.h"
#include "ui/program.h"
#include "ui/saved_control.h"

namespace {

void CreateListFont() {
  if (ListFont) return;
  ListFont.Reset(CreateFontA(8, 4, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Quillon"));
}

BOOL ProjectPage_OnInitDialog(HWND page, HWND, LPARAM) {
  Pages.ProjectPage = page;
  CentreDialog(page);
  CheckDlgButton(page, ProjectId::CreateResourceFile, BST_CHECKED);
  CheckDlgButton(page, ProjectId::ContextHelp, BST_CHECKED);
  ProjectSettings& settings = TheDescription().Settings;
  settings.CreateResourceFile = settings.ContextHelp = true;

  CreateListFont();
  HWND compilers = GetDlgItem(page, ProjectId::Compiler);
  SendMessageA(compilers, WM_SETFONT, WPARAM(ListFont.Get()), TRUE);
  for (int n = Catalog::CompilersFirst; n <= Catalog::CompilersLast; ++n)
    SendMessageA(compilers, CB_ADDSTRING, 0, LPARAM(LoadTemplate(n).c_str()));
  SendMessageA(compilers, CB_SETCURSEL, int(CompilerKind::Delphi), 0);

  // The file dialog's own OK button is hidden and disabled, so Enter would do nothing:
  // make it press Next.
  SendMessageA(page, DM_SETDEFID, NextButtonId, 0);
  ShowPathEnd(GetDlgItem(page, ProjectId::PathLabel));
  OpenStartingSavedControl(page);
  return TRUE;
}

// The New Subdirectory field follows the file name.
void ProjectPage_CopyFileName(HWND page) {
  std::string name = GetItemText(page, ProjectId::FileName);
  if (name.size() > SubdirectoryCopyLength) name.resize(SubdirectoryCopyLength);
  SetDlgItemTextA(page, ProjectId::Subdirectory, name.c_str());
}

// Reads the page into the settings; false, with the reason shown, when the page must stay.
bool ProjectPage_ReadSettings(HWND page) {
  std::string fileName = GetItemText(page, ProjectId::FileName);
  if (fileName.empty()) {
    ShowMessage(page, MessageNumber::EnterFileName, MessageKind::Exclamation);
    return false;
  }
  if (Refusal r = CheckFileName(fileName)) {
    ShowRefusal(page, r);
    return false;
  }
  std::string subdirectory = GetItemText(page, ProjectId::Subdirectory);
  if (Refusal r = CheckSubdirectory(subdirectory)) {
    ShowRefusal(page, r);
    return false;
  }
  std::string directory = BuildProjectDirectory(CurrentDirectoryText(), subdirectory);
  if (Refusal r = CheckProjectDirectory(directory)) {
    ShowRefusal(page, r);
    return false;
  }
  ProjectSettings& settings = TheDescription().Settings;
  settings.FileName = fileName;
  settings.ProjectDirectory = directory;
  LRESULT compiler = SendDlgItemMessageA(page, ProjectId::Compiler, CB_GETCURSEL, 0, 0);
  if (compiler >= 0 && compiler <= int(CompilerKind::VisualCpp1))
    settings.Compiler = CompilerKind(compiler);
  settings.CreateResourceFile = IsDlgButtonChecked(page, ProjectId::CreateResourceFile);
  settings.ContextHelp = IsDlgButtonChecked(page, ProjectId::ContextHelp);
  return true;
}

void ProjectPage_OnNext(HWND page) {
  if (!ProjectPage_ReadSettings(page)) return;
  OfferSavedControl(page);
  ShowWindow(page, SW_HIDE);
  ShowOrOpenControlPage(page);
}

void ProjectPage_OnCommand(HWND page, int id, HWND, UINT notification) {
  ProjectSettings& settings = TheDescription().Settings;
  switch (id) {
    case ProjectId::FileName:
      ProjectPage_CopyFileName(page);
      break;
    case ProjectId::CreateResourceFile:
      if (notification == BN_CLICKED) settings.CreateResourceFile = IsDlgButtonChecked(page, id);
      break;
    case ProjectId::ContextHelp:
      if (notification == BN_CLICKED) settings.ContextHelp = IsDlgButtonChecked(page, id);
      break;
    case NextButtonId:
      ProjectPage_OnNext(page);
      break;
    case ExitButtonId:
    case IDCANCEL:
      EndPageAndQuit(page);
      break;
    case AboutButtonId:
      RunAboutBox(page);
      break;
    case HelpButtonId:
      ShowHelp(page, HelpKey::Project);
      break;
  }
}

void ProjectPage_OnDestroy(HWND) { Pages.ProjectPage = nullptr; }

}  // namespace

UINT_PTR CALLBACK ProjectPageHook(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(page, WM_INITDIALOG, ProjectPage_OnInitDialog);
    // The file dialog does its part of these after the page: it draws the directory and
    // drive lists, which DrawOwnerItem leaves alone, and it serves its own lists' commands.
    HANDLE_DLGMSG_PASS_ON(page, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG_PASS_ON(page, WM_COMMAND, ProjectPage_OnCommand);
    HANDLE_DLGMSG_PASS_ON(page, WM_DESTROY, ProjectPage_OnDestroy);
  }
  return 0;
}

void RunProjectPage(HWND owner) {
  // The page never returns a file name; the buffer is there only for the file dialog.
  char file[MAX_PATH] = {};
  OPENFILENAMEA ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.hInstance = ProgramInstance;
  ofn.lpstrFilter = nullptr;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrTitle = "Quillon Project";  // the file dialog puts its own title over the template's
  ofn.lpstrInitialDir = nullptr;
  ofn.lpstrDefExt = nullptr;
  ofn.Flags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;
  ofn.lpfnHook = ProjectPageHook;
  ofn.lpTemplateName = "PROJECT";
  GetOpenFileNameA(&ofn);
}

std::string CurrentDirectoryText() {
  DWORD length = GetCurrentDirectoryA(0, nullptr);
  std::string text(length, '\0');
  DWORD got = GetCurrentDirectoryA(length, text.data());
  text.resize(got < length ? got : 0);
  return text;
}
