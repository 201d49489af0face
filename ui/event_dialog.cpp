// The event is checked before anything is stored: a name that is empty, already in the
// event list or not an identifier, and a parameter text the generators could not turn into
// parameter types, each leave the dialog open with what was typed.
#include "ui/event_dialog.h"

#include <vector>

#include "model/model.h"
#include "generation/name_check.h"
#include "model/validation.h"
#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/program.h"

namespace {

BOOL EventDialog_OnInitDialog(HWND dialog, HWND, LPARAM) {
  CentreDialog(dialog);
  // NoUnload exists only in the Pascal family's event table.
  if (IsCFamily(TheDescription().Settings.Compiler)) {
    ShowWindow(GetDlgItem(dialog, EventId::NoUnload), SW_HIDE);
    ShowWindow(GetDlgItem(dialog, EventId::FlagsGroup), SW_HIDE);
  }
  SendDlgItemMessageA(dialog, EventId::Parameters, EM_LIMITTEXT, kMaxParametersLength, 0);
  return TRUE;
}

void EventDialog_OnOk(HWND dialog) {
  Description& d = TheDescription();
  ControlRecord* c = d.CurrentControl;
  if (!c) return;
  std::string name = GetItemText(dialog, EventId::Name);
  if (name.empty()) {
    ShowMessage(dialog, MessageNumber::EnterEventName, MessageKind::Exclamation);
    return;
  }
  if (c->EventList.FindNoCase(name) >= 0) {
    ShowMessage(dialog, MessageNumber::EventNameTaken, MessageKind::Exclamation);
    return;
  }
  if (Refusal r = CheckName(name)) {
    ShowRefusal(dialog, r);
    return;
  }
  if (Refusal r = CheckEventNameIn(d.Settings, *c, name)) {
    ShowRefusal(dialog, r);
    return;
  }
  std::string parameters = GetItemText(dialog, EventId::Parameters);
  std::vector<EventParameter> parsed;
  if (Refusal r = ParseEventParameters(parameters, parsed)) {
    ShowRefusal(dialog, r);
    return;
  }
  CustomEvent& e = c->Events[c->AppendEvent()];
  e.Name = name;
  e.Parameters = parameters;
  e.NoUnload = IsPascalFamily(d.Settings.Compiler) &&
               IsDlgButtonChecked(dialog, EventId::NoUnload) == BST_CHECKED;
  c->EventList.Add(name, true);
  EndDialog(dialog, 0);
}

void EventDialog_OnCommand(HWND dialog, int id, HWND, UINT) {
  // Enter presses the focused button; typing in a field, OK.
  switch (id == IDOK ? EnterButton(dialog, EventId::Ok) : id) {
    case EventId::Ok:
      EventDialog_OnOk(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, 0);
      break;
    case HelpButtonId:
      ShowHelp(dialog, HelpKey::Event);
      break;
  }
}

}  // namespace

INT_PTR CALLBACK EventDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(dialog, WM_INITDIALOG, EventDialog_OnInitDialog);
    HANDLE_DLGMSG(dialog, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(dialog, WM_COMMAND, EventDialog_OnCommand);
  }
  return FALSE;
}

void RunEventDialog(HWND owner) {
  DialogBoxParamA(ProgramInstance, "EVENT", owner, EventDialogProc, 0);
}
