// The record is the truth: each list is filled from its ChoiceList, and every change the
// user makes on the page is written back to the record at once (ui/choice_lists.h), so the
// generators read the record and never the windows.
#include "ui/control_page.h"

#include "model/catalogs.h"
#include "generation/name_check.h"
#include "model/validation.h"
#include "ui/add_page.h"
#include "ui/centre.h"
#include "ui/choice_lists.h"
#include "ui/dialog_messages.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/program.h"

namespace {

void ControlPage_ShowWindowStyles(HWND page, ControlRecord& c) {
  ShowChoiceList(GetDlgItem(page, ControlId::WindowStyles), c.WindowStyleList);
}

// With no parent class the control is a child window whatever the user unchecked.
void ControlPage_ForceChildStyle(HWND page, ControlRecord& c) {
  int forced = ForceChildStyle(c);
  if (forced < 0) return;
  HWND list = GetDlgItem(page, ControlId::WindowStyles);
  const std::string& child = c.WindowStyleList.Text(forced);
  LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(child.c_str()));
  if (at != LB_ERR) SendMessageA(list, LB_SETSEL, TRUE, at);
}

BOOL ControlPage_OnInitDialog(HWND page, HWND, LPARAM) {
  CentreDialog(page);
  Description& d = TheDescription();
  // A new record is had unless a saved control was opened before the page first showed: the
  // record is where the page keeps its choices.
  if (!d.CurrentControl) d.NewControl();
  Pages.ControlPage = page;
  HWND parents = GetDlgItem(page, ControlId::ParentClass);
  SendMessageA(parents, WM_SETFONT, WPARAM(ListFont.Get()), TRUE);
  for (int id : {ControlId::WindowStyles, ControlId::ModelFlags, ControlId::ClassStyles})
    SendDlgItemMessageA(page, id, WM_SETFONT, WPARAM(ListFont.Get()), TRUE);
  ShowControlRecord(page);
  // Enter goes forward, as on the Project page; the page has no IDOK button of its own.
  SendMessageA(page, DM_SETDEFID, NextButtonId, 0);
  return TRUE;
}

void ControlPage_OnParentClassChange(HWND page, ControlRecord& c) {
  LRESULT chosen = SendDlgItemMessageA(page, ControlId::ParentClass, CB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen >= c.ParentClassChoice.Count()) return;
  c.ParentClassChoice.SelectOnly(int(chosen));
  FillWindowStyleList(c);
  ControlPage_ShowWindowStyles(page, c);
}

void ControlPage_OnNext(HWND page, ControlRecord& c) {
  // The name is kept as typed, even when it is refused, until the next Next.
  c.Name = GetItemText(page, ControlId::Name);
  if (c.Name.empty()) {
    ShowMessage(page, MessageNumber::EnterControlName, MessageKind::Exclamation);
    return;
  }
  if (Refusal r = CheckControlName(c.Name)) {
    ShowRefusal(page, r);
    return;
  }
  if (Refusal r = CheckControlNameIn(TheDescription().Settings, c, c.Name)) {
    ShowRefusal(page, r);
    return;
  }
  ControlPage_ForceChildStyle(page, c);
  ShowWindow(page, SW_HIDE);
  if (Pages.AddPage)
    ShowPage(Pages.AddPage);
  else
    RunAddPage(page);
}

void ControlPage_OnPrev(HWND page, ControlRecord& c) {
  ControlPage_ForceChildStyle(page, c);
  ShowOuterPage(page, Pages.ProjectPage);
}

void ControlPage_OnCommand(HWND page, int id, HWND, UINT notification) {
  ControlRecord* c = RecordOf(page);
  if (!c) return;
  switch (id) {
    case ControlId::ParentClass:
      // Only the chosen entry counts; text typed into the combo's field has no effect.
      if (notification == CBN_SELCHANGE) ControlPage_OnParentClassChange(page, *c);
      break;
    case ControlId::WindowStyles:
      if (notification == LBN_SELCHANGE) ReadChoiceList(GetDlgItem(page, id), c->WindowStyleList);
      break;
    case ControlId::ModelFlags:
      if (notification == LBN_SELCHANGE) ReadChoiceList(GetDlgItem(page, id), c->ModelFlagList);
      break;
    case ControlId::ClassStyles:
      if (notification == LBN_SELCHANGE) ReadChoiceList(GetDlgItem(page, id), c->ClassStyleList);
      break;
    case ControlId::Version1:
    case ControlId::Version1 + 1:
    case ControlId::Version3:
      if (notification == BN_CLICKED && IsDlgButtonChecked(page, id))
        c->VersionChoice = id - ControlId::Version1;
      break;
    case NextButtonId:
      ControlPage_OnNext(page, *c);
      break;
    case PrevButtonId:
      ControlPage_OnPrev(page, *c);
      break;
    case ExitButtonId:
    case IDCANCEL:
      ConfirmQuit(page);
      break;
    case HelpButtonId:
      ShowHelp(page, HelpKey::Control);
      break;
  }
}

void ControlPage_OnDestroy(HWND page) {
  if (Pages.ControlPage == page) Pages.ControlPage = nullptr;
}

}  // namespace

void ShowControlRecord(HWND page) {
  ControlRecord* record = TheDescription().CurrentControl;
  if (!record) return;
  ControlRecord& c = *record;
  SetRecordOf(page, &c);
  SetDlgItemTextA(page, ControlId::Name, c.Name.c_str());
  CheckRadioButton(page, ControlId::Version1, ControlId::Version3,
                   ControlId::Version1 + c.VersionChoice);
  HWND parents = GetDlgItem(page, ControlId::ParentClass);
  SendMessageA(parents, CB_RESETCONTENT, 0, 0);
  for (const ChoiceList::Entry& e : c.ParentClassChoice.Entries())
    SendMessageA(parents, CB_ADDSTRING, 0, LPARAM(e.text.c_str()));
  SendMessageA(parents, CB_SETCURSEL, c.ParentClass(), 0);
  ShowChoiceList(GetDlgItem(page, ControlId::ModelFlags), c.ModelFlagList);
  ShowChoiceList(GetDlgItem(page, ControlId::ClassStyles), c.ClassStyleList);
  ControlPage_ShowWindowStyles(page, c);
}

INT_PTR CALLBACK ControlPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(page, WM_INITDIALOG, ControlPage_OnInitDialog);
    HANDLE_DLGMSG(page, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(page, WM_COMMAND, ControlPage_OnCommand);
    HANDLE_DLGMSG_PASS_ON(page, WM_DESTROY, ControlPage_OnDestroy);
  }
  return FALSE;
}

void ShowOrOpenControlPage(HWND projectPage) {
  if (!TheDescription().Controls.empty() && Pages.ControlPage) {
    ShowPage(Pages.ControlPage);
    return;
  }
  DialogBoxParamA(ProgramInstance, "CONTROL", projectPage, ControlPageProc, 0);
}
