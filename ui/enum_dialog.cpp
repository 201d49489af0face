// One entry of the property dialog's enum list. The index is the entry's place in the list
// and is only shown; the text field holds just as many characters as keep the whole entry,
// prefix included, within the 31 an enumerated item may have.
#include "ui/enum_dialog.h"

#include <string>

#include "model/model.h"
#include "model/validation.h"
#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/program.h"

namespace {

// The item the dialog edits, kept with the dialog (its caller's).
EnumItem* ItemOf(HWND dialog) {
  return reinterpret_cast<EnumItem*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// lParam: the EnumItem to edit.
BOOL EnumItem_OnInitDialog(HWND dialog, HWND, LPARAM lParam) {
  auto* item = reinterpret_cast<EnumItem*>(lParam);
  SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(item));
  if (item->mode == EnumItemMode::Change) SetWindowTextA(dialog, "Change item in Enum list");
  CentreDialog(dialog);
  SetDlgItemTextA(dialog, EnumItemId::Index, std::to_string(item->index).c_str());
  size_t room = kMaxEnumItemLength - EnumItemEntry(item->index, "").size();
  SendDlgItemMessageA(dialog, EnumItemId::Text, EM_LIMITTEXT, room, 0);
  SetDlgItemTextA(dialog, EnumItemId::Text, item->value.c_str());
  // The index is only shown: what the user types first belongs in the text field, with
  // its text selected as the dialog manager does when it gives a field the focus.
  HWND text = GetDlgItem(dialog, EnumItemId::Text);
  SetFocus(text);
  SendMessageA(text, EM_SETSEL, 0, -1);
  return FALSE;
}

void EnumItem_OnOk(HWND dialog, EnumItem& item) {
  std::string value = GetItemText(dialog, EnumItemId::Text);
  // The field's limit keeps typing within the item; this catches whatever got past it.
  const std::string entry = EnumItemEntry(item.index, value);
  Refusal r = CheckEnumItemEntry(entry);
  // The whole list, this entry in its place, must still fit one string constant.
  if (!r) r = CheckEnumListEntry(item.list, size_t(item.index), entry);
  if (r) {
    ShowRefusal(dialog, r);
    return;
  }
  item.value = std::move(value);
  EndDialog(dialog, IDOK);
}

void EnumItem_OnCommand(HWND dialog, int id, HWND, UINT) {
  // Enter presses the focused button; typing in the text field, OK.
  if (id == IDOK) id = EnterButton(dialog, EnumItemId::Ok);
  switch (id) {
    case EnumItemId::Ok:
      if (EnumItem* item = ItemOf(dialog)) EnumItem_OnOk(dialog, *item);
      break;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      break;
    case HelpButtonId:
      ShowHelp(dialog, HelpKey::EnumItem);
      break;
  }
}

}  // namespace

INT_PTR CALLBACK EnumItemDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(dialog, WM_INITDIALOG, EnumItem_OnInitDialog);
    HANDLE_DLGMSG(dialog, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(dialog, WM_COMMAND, EnumItem_OnCommand);
  }
  return FALSE;
}

bool RunEnumItemDialog(HWND owner, EnumItem& item) {
  return DialogBoxParamA(ProgramInstance, "ENUM", owner, EnumItemDialogProc, LPARAM(&item)) == IDOK;
}
