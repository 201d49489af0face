// The size goes into the record at each spin step, so it holds even when the dialog is
// cancelled; the lists and boxes are stored only by OK. The lists are built anew at each
// opening from the Add page's lists as they are then.
#include "ui/preferences_dialog.h"

#include <string>

#include "controls/spin.h"
#include "model/model.h"
#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/help.h"
#include "ui/program.h"

namespace {

// Where the spins stand beside the size fields, in pixels.
constexpr POINT WidthSpinAt = {111, 27};
constexpr POINT HeightSpinAt = {111, 53};

void ShowSize(HWND dialog, int id, int16_t value) {
  SetDlgItemTextA(dialog, id, std::to_string(value).c_str());
}

void CreateSpin(HWND dialog, int id, POINT at) {
  CreateWindowA(SpinClassName, "", WS_CHILD | WS_VISIBLE, at.x, at.y, SpinWidth, SpinHeight, dialog,
                HMENU(INT_PTR(id)), ProgramInstance, nullptr);
}

void FillDefaultList(HWND dialog, int id, const std::vector<std::string>& names, int chosen) {
  HWND list = GetDlgItem(dialog, id);
  SendMessageA(list, CB_ADDSTRING, 0, LPARAM(NoDefaultEntry));
  SendMessageA(list, WM_SETFONT, WPARAM(ListFont.Get()), FALSE);
  for (const std::string& name : names) SendMessageA(list, CB_ADDSTRING, 0, LPARAM(name.c_str()));
  // A stored position beyond the end selects nothing.
  SendMessageA(list, CB_SETCURSEL, chosen, 0);
}

void Check(HWND dialog, int id, bool on) {
  CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED);
}

// The copy boxes that do not apply to the compiler are cleared and greyed, so OK clears
// their choices too.
void Preferences_FollowCompiler(HWND dialog, CompilerKind compiler) {
  if (compiler == CompilerKind::Delphi)
    SetDlgItemTextA(dialog, PreferencesId::CopyUnit, "Copy VBAPI.DCU");
  auto clear = [dialog](int id) {
    Check(dialog, id, false);
    EnableWindow(GetDlgItem(dialog, id), FALSE);
  };
  if (IsPascalFamily(compiler)) {
    clear(PreferencesId::CopyHeader);
    clear(PreferencesId::CopyLibrary);
  } else {
    clear(PreferencesId::CopyUnit);
  }
}

BOOL Preferences_OnInitDialog(HWND dialog, HWND, LPARAM) {
  CentreDialog(dialog);
  CreateSpin(dialog, PreferencesId::WidthSpin, WidthSpinAt);
  CreateSpin(dialog, PreferencesId::HeightSpin, HeightSpinAt);
  const Description& d = TheDescription();
  const ControlRecord* c = d.CurrentControl;
  if (!c) return TRUE;
  ShowSize(dialog, PreferencesId::Width, c->DefaultWidth);
  ShowSize(dialog, PreferencesId::Height, c->DefaultHeight);
  FillDefaultList(dialog, PreferencesId::DefaultProperty, c->SelectedPropertyList.Texts(),
                  c->DefaultPropertyIndex);
  FillDefaultList(dialog, PreferencesId::DefaultEvent, c->EventList.SelectedTexts(),
                  c->DefaultEventIndex);
  Check(dialog, PreferencesId::CopyHeader, c->CopyApiHeader);
  Check(dialog, PreferencesId::CopyLibrary, c->CopyApiLibrary);
  Check(dialog, PreferencesId::CopyUnit, c->CopyApiUnit);
  Preferences_FollowCompiler(dialog, d.Settings.Compiler);
  return TRUE;
}

// One spin step: up on 1, down on anything else; never below 0, never past 32767.
void Preferences_OnSpin(HWND dialog, int spin, LPARAM arrow) {
  ControlRecord* c = TheDescription().CurrentControl;
  if (!c) return;
  bool width = spin == PreferencesId::WidthSpin;
  int16_t& value = width ? c->DefaultWidth : c->DefaultHeight;
  if (arrow == 1) {
    if (value < MaxDefaultSize) ++value;
  } else if (value > 0) {
    --value;
  }
  ShowSize(dialog, width ? PreferencesId::Width : PreferencesId::Height, value);
}

void Preferences_OnOk(HWND dialog) {
  ControlRecord* c = TheDescription().CurrentControl;
  if (c) {
    c->DefaultPropertyIndex =
        int16_t(SendDlgItemMessageA(dialog, PreferencesId::DefaultProperty, CB_GETCURSEL, 0, 0));
    c->DefaultEventIndex =
        int16_t(SendDlgItemMessageA(dialog, PreferencesId::DefaultEvent, CB_GETCURSEL, 0, 0));
    c->CopyApiHeader = IsDlgButtonChecked(dialog, PreferencesId::CopyHeader) == BST_CHECKED;
    c->CopyApiLibrary = IsDlgButtonChecked(dialog, PreferencesId::CopyLibrary) == BST_CHECKED;
    c->CopyApiUnit = IsDlgButtonChecked(dialog, PreferencesId::CopyUnit) == BST_CHECKED;
  }
  EndDialog(dialog, 0);
}

// A spin's WM_COMMAND carries its arrow where a control's would carry the control's handle.
void Preferences_OnCommand(HWND dialog, int id, HWND control, UINT) {
  // Enter presses the focused button; typing in a field, OK.
  switch (id == IDOK ? EnterButton(dialog, PreferencesId::Ok) : id) {
    case PreferencesId::WidthSpin:
    case PreferencesId::HeightSpin:
      Preferences_OnSpin(dialog, id, LPARAM(control));
      break;
    case PreferencesId::Ok:
      Preferences_OnOk(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, 0);
      break;
    case HelpButtonId:
      ShowHelp(dialog, HelpKey::Preferences);
      break;
  }
}

// A spin whose button was released outside it never saw the release: any move of the mouse
// over the dialog itself ends its repeat.
void Preferences_OnMouseMove(HWND dialog, int, int, UINT) {
  for (int id : {PreferencesId::WidthSpin, PreferencesId::HeightSpin})
    SendDlgItemMessageA(dialog, id, SPIN_STOP, 0, 0);
}

}  // namespace

INT_PTR CALLBACK PreferencesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(dialog, WM_INITDIALOG, Preferences_OnInitDialog);
    HANDLE_DLGMSG(dialog, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(dialog, WM_COMMAND, Preferences_OnCommand);
    HANDLE_DLGMSG(dialog, WM_MOUSEMOVE, Preferences_OnMouseMove);
  }
  return FALSE;
}

void RunPreferencesDialog(HWND owner) {
  DialogBoxParamA(ProgramInstance, "PREF", owner, PreferencesDialogProc, 0);
}
