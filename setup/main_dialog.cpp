// The dialog "MAIN": the installation directory, typed in capitals. OK is enabled only while
// the field holds text; Cancel asks first.
#include "setup/dialogs.h"
#include "setup/install_checks.h"
#include "setup/messages.h"
#include "setup/setup_ids.h"

namespace {

std::string FieldText(HWND dialog) {
  HWND field = GetDlgItem(dialog, IDC_INSTALL_DIRECTORY);
  std::string text(size_t(GetWindowTextLengthA(field)) + 1, '\0');
  int got = GetWindowTextA(field, text.data(), int(text.size()));
  text.resize(size_t(got > 0 ? got : 0));
  return text;
}

SetupState& StateOf(HWND dialog) {
  return *reinterpret_cast<SetupState*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

BOOL OnInitDialog(HWND dialog, SetupState& state) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
  CentreDialog(dialog);
  SetDlgItemTextA(dialog, IDC_INSTALL_DIRECTORY, "C:\\QUILLON");
  return TRUE;
}

void OnFieldNotification(HWND dialog) {
  std::string text = FieldText(dialog);
  StateOf(dialog).installDirectory = text;
  EnableWindow(GetDlgItem(dialog, IDOK), !text.empty());
}

// Nothing is installed anywhere until the directory is known to take the files: it is made,
// written to, and its drive and the system directory's have room. Otherwise one message
// says why, and MAIN stays for another directory.
void OnOk(HWND dialog) {
  std::string text = FieldText(dialog);
  if (text.empty()) return;  // Enter in an empty field: OK is disabled
  SetupState& state = StateOf(dialog);
  std::vector<std::string> made;
  std::string problem = CheckInstallDirectory(state, text, made);
  if (!problem.empty()) {
    SetupMessageText(dialog, problem, MB_OK | MB_ICONHAND);
    HWND field = GetDlgItem(dialog, IDC_INSTALL_DIRECTORY);
    SetFocus(field);
    SendMessageA(field, EM_SETSEL, 0, -1);
    return;
  }
  state.installDirectory = text;
  state.log.directories = made;
  EndDialog(dialog, IDOK);
}

void OnCancel(HWND dialog) {
  if (SetupMessage(dialog, IDS_CANCEL_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  EndDialog(dialog, IDCANCEL);
}

INT_PTR CALLBACK MainDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(dialog, *reinterpret_cast<SetupState*>(lParam));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_INSTALL_DIRECTORY:
          OnFieldNotification(dialog);
          return TRUE;
        case IDOK:
          OnOk(dialog);
          return TRUE;
        case IDCANCEL:
          OnCancel(dialog);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

}  // namespace

INT_PTR RunMainDialog(SetupState& state) {
  return DialogBoxParamA(state.instance, "MAIN", nullptr, MainDialogProc,
                         reinterpret_cast<LPARAM>(&state));
}
