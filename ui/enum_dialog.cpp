// One entry of the property dialog's enum list. The index is the entry's place in the list
// and is only shown; the text field holds just as many characters as keep the whole entry,
// prefix included, within the 31 an enumerated item may have.
#include "ui/enum_dialog.h"

#include <string>

#include "controls/owner_draw.h"
#include "model/model.h"
#include "model/validation.h"
#include "ui/centre.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/property_dialog.h"

namespace {

// The entry being made or changed: one dialog at a time.
struct EnumItemInfo {
  EnumItemMode mode = EnumItemMode::Add;
  int index = 0;
};
EnumItemInfo g_item;

HWND EnumList() { return GetDlgItem(Pages.PropertyDialog, PropertyId::EnumList); }

BOOL EnumItem_OnInitDialog(HWND dialog, EnumItemMode mode) {
  g_item = EnumItemInfo{mode, 0};
  HWND list = EnumList();
  std::string value;
  if (mode == EnumItemMode::Change) {
    SetWindowTextA(dialog, "Change item in Enum list");
    LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
    g_item.index = chosen == LB_ERR ? 0 : int(chosen);
    std::vector<std::string> entries = EnumListEntries(Pages.PropertyDialog);
    if (g_item.index < int(entries.size()))
      value = EnumEntryValue(entries[g_item.index], g_item.index);
  } else {
    g_item.index = int(SendMessageA(list, LB_GETCOUNT, 0, 0));
  }
  CentreDialog(dialog);
  SetDlgItemTextA(dialog, EnumItemId::Index, std::to_string(g_item.index).c_str());
  size_t room = kMaxEnumItemLength - EnumPrefixLength(g_item.index);
  SendDlgItemMessageA(dialog, EnumItemId::Text, EM_LIMITTEXT, room, 0);
  SetDlgItemTextA(dialog, EnumItemId::Text, value.c_str());
  return TRUE;
}

void EnumItem_OnOk(HWND dialog) {
  std::string entry = GetItemText(dialog, EnumItemId::Index) + " - " +
                      GetItemText(dialog, EnumItemId::Text);
  // The field's limit keeps typing within the item; this catches whatever got past it.
  if (Refusal r = CheckEnumItemEntry(entry)) {
    ShowRefusal(dialog, r);
    return;
  }
  HWND list = EnumList();
  if (g_item.mode == EnumItemMode::Change) {
    SendMessageA(list, LB_DELETESTRING, g_item.index, 0);
    SendMessageA(list, LB_INSERTSTRING, g_item.index, LPARAM(entry.c_str()));
  } else {
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(entry.c_str()));
  }
  EndDialog(dialog, 0);
}

}  // namespace

size_t EnumPrefixLength(int index) { return std::to_string(index).size() + 3; }

std::string EnumEntry(int index, std::string_view value) { return EnumItemEntry(index, value); }

std::string EnumEntryValue(std::string_view entry, int index) {
  size_t prefix = EnumPrefixLength(index);
  return entry.size() > prefix ? std::string(entry.substr(prefix)) : std::string();
}

INT_PTR CALLBACK EnumItemDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return EnumItem_OnInitDialog(dialog, EnumItemMode(lParam));
    case WM_DRAWITEM:
      DrawOwnerItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case EnumItemId::Ok:
          EnumItem_OnOk(dialog);
          break;
        case IDCANCEL:
          EndDialog(dialog, 0);
          break;
        case HelpButtonId:
          ShowHelp(dialog, HelpKey::EnumItem);
          break;
      }
      return TRUE;
  }
  return FALSE;
}

void RunEnumItemDialog(HWND propertyDialog, EnumItemMode mode) {
  DialogBoxParamA(ProgramInstance, "ENUM", propertyDialog, EnumItemDialogProc, LPARAM(mode));
}
