// The source viewer's template read as a log: the file list holds the one entry "build log"
// and is greyed, the edit field holds the log with CR LF line ends, Copy copies it.
#include "ui/build_log.h"

#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/help.h"
#include "ui/program.h"
#include "ui/source_viewer.h"

namespace {

struct BuildLogText {
  std::string caption;
  std::string log;
};

// The edit field breaks lines only at CR LF; the recipe's output has LF alone.
std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char ch : text) {
    if (ch == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
    out += ch;
  }
  return out;
}

BOOL BuildLog_OnInitDialog(HWND dialog, HWND, LPARAM lParam) {
  const auto* text = reinterpret_cast<const BuildLogText*>(lParam);
  CentreDialog(dialog);
  SetWindowTextA(dialog, text->caption.c_str());
  HWND files = GetDlgItem(dialog, SourceId::Files);
  SendMessageA(files, CB_ADDSTRING, 0, LPARAM("build log"));
  SendMessageA(files, CB_SETCURSEL, 0, 0);
  EnableWindow(files, FALSE);
  HWND field = GetDlgItem(dialog, SourceId::Text);
  SendMessageA(field, EM_LIMITTEXT, 0, 0);
  SetWindowTextA(field, WithCrLf(text->log).c_str());
  // The compiler's errors come last: show the end of the log.
  int length = GetWindowTextLengthA(field);
  PostMessageA(field, EM_SETSEL, length, length);
  PostMessageA(field, EM_SCROLLCARET, 0, 0);
  return TRUE;
}

void BuildLog_OnCommand(HWND dialog, int id, HWND, UINT) {
  if (id == IDOK) id = EnterButton(dialog, IDOK);
  switch (id) {
    case SourceId::Copy:
      SendDlgItemMessageA(dialog, SourceId::Text, EM_SETSEL, 0, -1);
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

INT_PTR CALLBACK BuildLogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(dialog, WM_INITDIALOG, BuildLog_OnInitDialog);
    HANDLE_DLGMSG(dialog, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(dialog, WM_COMMAND, BuildLog_OnCommand);
  }
  return FALSE;
}

void RunBuildLog(HWND owner, const std::string& caption, const std::string& log) {
  BuildLogText text{caption, log};
  DialogBoxParamA(ProgramInstance, "SOURCE", owner, BuildLogProc, LPARAM(&text));
}
