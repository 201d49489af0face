// Nothing is kept between choices: each choice runs the file's generator on the description
// as it is, so the viewer shows what a save would write. The edit field takes a text of any
// length (its limit is lifted), with the generators' CR LF line ends.
#include "ui/source_viewer.h"

#include "generation/generators.h"
#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/help.h"
#include "ui/program.h"

namespace {

// The Borland C++ 4.x list (three entries) in pixels; its position stays.
constexpr int BorlandListWidth = 120;
constexpr int BorlandListHeight = 70;

void SourceViewer_Show(HWND dialog, int position) {
  std::string text = GenerateSourceFile(TheDescription(), position);
  HWND field = GetDlgItem(dialog, SourceId::Text);
  SendMessageA(field, EM_LIMITTEXT, 0, 0);
  SetWindowTextA(field, text.c_str());
  // When the field takes the focus (the Pascal family's list is greyed) the dialog selects
  // the whole text and scrolls to its end; the reader wants the file's top, nothing chosen.
  PostMessageA(field, EM_SETSEL, 0, 0);
  PostMessageA(field, EM_SCROLLCARET, 0, 0);
}

// The drop-down list is as tall as the combo box's window less its selection field, which
// the template makes room for three names: make it tall enough for every name it holds.
void SourceViewer_FitList(HWND files) {
  LRESULT count = SendMessageA(files, CB_GETCOUNT, 0, 0);
  LRESULT itemHeight = SendMessageA(files, CB_GETITEMHEIGHT, 0, 0);
  if (count <= 0 || itemHeight <= 0) return;
  RECT field, window;
  SendMessageA(files, CB_GETDROPPEDCONTROLRECT, 0, LPARAM(&window));
  GetWindowRect(files, &field);
  int listBorders = 2 * GetSystemMetrics(SM_CYBORDER);
  int needed = (field.bottom - field.top) + int(count * itemHeight) + listBorders + 2;
  if (window.bottom - window.top >= needed) return;
  SetWindowPos(files, nullptr, 0, 0, window.right - window.left, needed,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL SourceViewer_OnInitDialog(HWND dialog, HWND, LPARAM) {
  CentreDialog(dialog);
  const ProjectSettings& settings = TheDescription().Settings;
  HWND files = GetDlgItem(dialog, SourceId::Files);
  for (const std::string& name : SourceFileNames(settings))
    SendMessageA(files, CB_ADDSTRING, 0, LPARAM(name.c_str()));
  SendMessageA(files, CB_SETCURSEL, 0, 0);
  if (settings.Compiler == CompilerKind::BorlandCpp4)
    SetWindowPos(files, nullptr, 0, 0, BorlandListWidth, BorlandListHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  SourceViewer_FitList(files);
  if (IsPascalFamily(settings.Compiler)) EnableWindow(files, FALSE);
  SourceViewer_Show(dialog, 0);
  return TRUE;
}

void SourceViewer_OnCommand(HWND dialog, int id, HWND, UINT notification) {
  // Enter presses the focused button (Copy, Help); elsewhere it closes the viewer.
  if (id == IDOK) id = EnterButton(dialog, IDOK);
  switch (id) {
    case SourceId::Files:
      if (notification == CBN_SELCHANGE) {
        LRESULT chosen = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
        if (chosen != CB_ERR) SourceViewer_Show(dialog, int(chosen));
      }
      break;
    case SourceId::Copy:
      SendDlgItemMessageA(dialog, SourceId::Text, WM_COPY, 0, 0);
      break;
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, 0);
      break;
    case HelpButtonId:
      ShowHelp(dialog, HelpKey::Source);
      break;
  }
}

}  // namespace

std::vector<std::string> SourceFileNames(const ProjectSettings& settings) {
  std::vector<std::string> names;
  for (std::string_view ext : SourceFileExtensions(settings.Compiler))
    names.push_back(settings.FileName + '.' + std::string(ext));
  return names;
}

std::string GenerateSourceFile(const Description& d, int position) {
  auto extensions = SourceFileExtensions(d.Settings.Compiler);
  if (!d.CurrentControl || position < 0 || size_t(position) >= extensions.size()) return {};
  return BuildSourceFile(d.Settings, *d.CurrentControl, extensions[size_t(position)])
      .value_or(std::string());
}

INT_PTR CALLBACK SourceViewerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(dialog, WM_INITDIALOG, SourceViewer_OnInitDialog);
    HANDLE_DLGMSG(dialog, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(dialog, WM_COMMAND, SourceViewer_OnCommand);
  }
  return FALSE;
}

void RunSourceViewer(HWND owner) {
  DialogBoxParamA(ProgramInstance, "SOURCE", owner, SourceViewerProc, 0);
}
