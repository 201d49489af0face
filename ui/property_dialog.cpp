// The dialog keeps its working state in the windows themselves (the edit field, the radios,
// the boxes and list 137) and writes the record only on OK, so Cancel leaves the record as
// it was. The enum item dialog edits one value's text and hands it back; the entries of
// list 137 are made here.
#include "ui/property_dialog.h"

#include <memory>

#include "controls/list_box.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"
#include "generation/name_check.h"
#include "model/validation.h"
#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/enum_dialog.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/program.h"

namespace {

// What a dialog knows besides its windows: made with WM_INITDIALOG, kept in its DWLP_USER,
// freed with its window.
struct PropertyDialogInfo {
  PropertyDialogMode mode = PropertyDialogMode::Add;
  int property = -1;  // edit mode: the position of the property in the record
};

PropertyDialogInfo* InfoOf(HWND dialog) {
  return reinterpret_cast<PropertyDialogInfo*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

HWND EnumList(HWND dialog) { return GetDlgItem(dialog, PropertyId::EnumList); }

int EnumSelection(HWND dialog) {
  LRESULT chosen = SendMessageA(EnumList(dialog), LB_GETCURSEL, 0, 0);
  return chosen == LB_ERR ? -1 : int(chosen);
}

// The enum list is in use only for an Enum property; its entries stay while it is not.
void PropertyDialog_FollowDataType(HWND dialog) {
  bool isEnum = IsDlgButtonChecked(dialog, PropertyId::EnumDataType) == BST_CHECKED;
  EnableWindow(GetDlgItem(dialog, PropertyId::EnumGroup), isEnum);
  EnableWindow(EnumList(dialog), isEnum);
  for (int id : {PropertyId::AddItem, PropertyId::DeleteItem, PropertyId::ChangeItem})
    ShowWindow(GetDlgItem(dialog, id), isEnum ? SW_SHOW : SW_HIDE);
}

void PropertyDialog_ShowProperty(HWND dialog, const CustomProperty& p) {
  SetDlgItemTextA(dialog, PropertyId::Name, p.Name.c_str());
  CheckRadioButton(dialog, PropertyId::FirstDataType, PropertyId::LastDataType,
                   PropertyId::FirstDataType + int(p.DataType));
  for (int i = 0; i < kPropertyFlagCount; ++i)
    CheckDlgButton(dialog, PropertyId::FirstFlag + i, p.Flags[i] ? BST_CHECKED : BST_UNCHECKED);
  HWND list = EnumList(dialog);
  for (const std::string& entry : p.EnumItems) {
    if (entry.empty()) break;
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(entry.c_str()));
  }
  SendMessageA(list, LB_SETCURSEL, 0, 0);
}

// lParam: the PropertyDialogMode. Edit mode without a current property to edit adds one.
BOOL PropertyDialog_OnInitDialog(HWND dialog, HWND, LPARAM lParam) {
  Pages.PropertyDialog = dialog;
  auto info = std::make_unique<PropertyDialogInfo>();
  ControlRecord* c = TheDescription().CurrentControl;
  const CustomProperty* p = c ? c->CurrentProperty() : nullptr;
  if (PropertyDialogMode(lParam) == PropertyDialogMode::Edit && p) {
    info->mode = PropertyDialogMode::Edit;
    info->property = c->PropertyCursor;
    SetWindowTextA(dialog, "Edit Custom Property");
  }
  const PropertyDialogMode mode = info->mode;
  SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(info.release()));
  CentreDialog(dialog);
  SendMessageA(EnumList(dialog), WM_SETFONT, WPARAM(ListFont.Get()), FALSE);
  if (mode == PropertyDialogMode::Edit) {
    PropertyDialog_ShowProperty(dialog, *p);
  } else {
    const CustomProperty fresh = NewCustomProperty();
    CheckRadioButton(dialog, PropertyId::FirstDataType, PropertyId::LastDataType,
                     PropertyId::FirstDataType + int(fresh.DataType));
    for (int flag = 0; flag < kPropertyFlagCount; ++flag)
      if (fresh.Flags[flag]) CheckDlgButton(dialog, PropertyId::FirstFlag + flag, BST_CHECKED);
  }
  PropertyDialog_FollowDataType(dialog);
  return TRUE;
}

void PropertyDialog_OnAddItem(HWND dialog) {
  std::vector<std::string> entries = EnumListEntries(dialog);
  const size_t count = entries.size();
  // A 33rd item, or one that would not fit even empty, is refused before it is typed.
  Refusal r = CheckEnumItemCount(count + 1);
  if (!r) r = CheckEnumListEntry(entries, count, EnumItemEntry(int(count), ""));
  if (r) {
    ShowRefusal(dialog, r);
    return;
  }
  EnumItem item{EnumItemMode::Add, int(count), {}, std::move(entries)};
  if (!RunEnumItemDialog(dialog, item)) return;
  std::string entry = EnumItemEntry(item.index, item.value);
  SendMessageA(EnumList(dialog), LB_ADDSTRING, 0, LPARAM(entry.c_str()));
}

void PropertyDialog_OnChangeItem(HWND dialog) {
  int chosen = EnumSelection(dialog);
  if (chosen < 0) {
    ShowMessage(dialog, MessageNumber::SelectItemToChange, MessageKind::Exclamation);
    return;
  }
  HWND list = EnumList(dialog);
  EnumItem item{EnumItemMode::Change, chosen, EnumItemValue(ListBoxText(list, chosen)),
                EnumListEntries(dialog)};
  if (!RunEnumItemDialog(dialog, item)) return;
  std::string entry = EnumItemEntry(item.index, item.value);
  SendMessageA(list, LB_DELETESTRING, item.index, 0);
  SendMessageA(list, LB_INSERTSTRING, item.index, LPARAM(entry.c_str()));
}

// Deletes the chosen entry; the entries after it move up one place and take the index of
// their new place, each keeping its value's text exactly.
void PropertyDialog_OnDeleteItem(HWND dialog) {
  int chosen = EnumSelection(dialog);
  if (chosen < 0) {
    ShowMessage(dialog, MessageNumber::SelectItemToDelete, MessageKind::Exclamation);
    return;
  }
  HWND list = EnumList(dialog);
  std::vector<std::string> entries = EnumListEntries(dialog);
  SendMessageA(list, LB_DELETESTRING, chosen, 0);
  for (int old = chosen + 1; old < int(entries.size()); ++old) {
    std::string entry = EnumItemEntry(old - 1, EnumItemValue(entries[old]));
    SendMessageA(list, LB_DELETESTRING, old - 1, 0);
    SendMessageA(list, LB_INSERTSTRING, old - 1, LPARAM(entry.c_str()));
  }
}

// The refusal of a name, or false when it may be taken. `current` is the property's name
// before an edit (empty in add mode): its own entry does not count as taken.
bool PropertyDialog_RefuseName(HWND dialog, const ControlRecord& c, const std::string& name,
                               const std::string* current) {
  if (name.empty()) {
    ShowMessage(dialog, MessageNumber::EnterPropertyName, MessageKind::Exclamation);
    return true;
  }
  bool taken = IsFixedPropertyName(name);
  for (const ChoiceList::Entry& e : c.SelectedPropertyList.Entries())
    if (EqualNoCase(e.text, name) && !(current && EqualNoCase(e.text, *current))) taken = true;
  if (taken) {
    ShowMessage(dialog, MessageNumber::PropertyNameTaken, MessageKind::Exclamation);
    return true;
  }
  if (Refusal r = CheckName(name)) {
    ShowRefusal(dialog, r);
    return true;
  }
  if (Refusal r = CheckPropertyNameIn(TheDescription().Settings, c, name, current)) {
    ShowRefusal(dialog, r);
    return true;
  }
  return false;
}

bool PropertyDialog_RefuseEnumList(HWND dialog, const std::vector<std::string>& entries) {
  Refusal r = CheckEnumItemCount(entries.size());
  for (size_t i = 0; !r && i < entries.size(); ++i) r = CheckEnumItemEntry(entries[i]);
  if (!r) r = CheckEnumListLength(entries);
  if (!r) return false;
  ShowRefusal(dialog, r);
  return true;
}

// The data type, the flags and the enumerated values, from the dialog into the record.
void PropertyDialog_Store(HWND dialog, CustomProperty& p, const std::vector<std::string>& entries) {
  p.EnumItems = entries;
  p.DataType = PropertyDataType::Boolean;
  for (int id = PropertyId::FirstDataType; id <= PropertyId::LastDataType; ++id)
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED)
      p.DataType = PropertyDataType(id - PropertyId::FirstDataType);
  for (int i = 0; i < kPropertyFlagCount; ++i)
    p.Flags[i] = IsDlgButtonChecked(dialog, PropertyId::FirstFlag + i) == BST_CHECKED;
}

void PropertyDialog_OnOk(HWND dialog, const PropertyDialogInfo& info) {
  Description& d = TheDescription();
  ControlRecord* c = d.CurrentControl;
  if (!c) return;
  std::string name = GetItemText(dialog, PropertyId::Name);
  std::vector<std::string> entries = EnumListEntries(dialog);
  bool editing = info.mode == PropertyDialogMode::Edit && info.property >= 0 &&
                 info.property < int(c->Properties.size());

  if (!editing) {
    if (PropertyDialog_RefuseName(dialog, *c, name, nullptr)) return;
    if (PropertyDialog_RefuseEnumList(dialog, entries)) return;
    CustomProperty& p = c->Properties[c->AppendProperty()];
    p.Name = name;
    PropertyDialog_Store(dialog, p, entries);
  } else {
    CustomProperty& p = c->Properties[info.property];
    std::string current = p.Name;
    if (PropertyDialog_RefuseName(dialog, *c, name, &current)) return;
    if (PropertyDialog_RefuseEnumList(dialog, entries)) return;
    int at = c->SelectedPropertyList.FindNoCase(current);
    if (at >= 0) c->SelectedPropertyList.Delete(at);
    p.Name = name;
    PropertyDialog_Store(dialog, p, entries);
    c->PropertyCursor = info.property;
  }
  c->SelectedPropertyList.Add(name);
  EndDialog(dialog, 0);
}

void PropertyDialog_OnCommand(HWND dialog, int id, HWND, UINT notification) {
  if (id >= PropertyId::FirstDataType && id <= PropertyId::LastDataType) {
    if (notification == BN_CLICKED) PropertyDialog_FollowDataType(dialog);
    return;
  }
  if (id == IDOK) id = EnterButton(dialog, PropertyId::Ok);  // Enter: the focused button, else OK
  switch (id) {
    case PropertyId::AddItem:
      PropertyDialog_OnAddItem(dialog);
      break;
    case PropertyId::ChangeItem:
      PropertyDialog_OnChangeItem(dialog);
      break;
    case PropertyId::DeleteItem:
      PropertyDialog_OnDeleteItem(dialog);
      break;
    case PropertyId::Ok:
      if (const PropertyDialogInfo* info = InfoOf(dialog)) PropertyDialog_OnOk(dialog, *info);
      break;
    case IDCANCEL:
      EndDialog(dialog, 0);
      break;
    case HelpButtonId:
      ShowHelp(dialog, HelpKey::Property);
      break;
  }
}

void PropertyDialog_OnDestroy(HWND dialog) {
  if (Pages.PropertyDialog == dialog) Pages.PropertyDialog = nullptr;
}

void PropertyDialog_OnNcDestroy(HWND dialog) {
  std::unique_ptr<PropertyDialogInfo> info(InfoOf(dialog));
  SetWindowLongPtrA(dialog, DWLP_USER, 0);
}

}  // namespace

std::vector<std::string> EnumListEntries(HWND propertyDialog) {
  return ListBoxTexts(GetDlgItem(propertyDialog, PropertyId::EnumList));
}

INT_PTR CALLBACK PropertyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(dialog, WM_INITDIALOG, PropertyDialog_OnInitDialog);
    HANDLE_DLGMSG(dialog, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(dialog, WM_COMMAND, PropertyDialog_OnCommand);
    HANDLE_DLGMSG_PASS_ON(dialog, WM_DESTROY, PropertyDialog_OnDestroy);
    HANDLE_DLGMSG_PASS_ON(dialog, WM_NCDESTROY, PropertyDialog_OnNcDestroy);
  }
  return FALSE;
}

void RunPropertyDialog(HWND owner, PropertyDialogMode mode) {
  DialogBoxParamA(ProgramInstance, "PROP", owner, PropertyDialogProc, LPARAM(mode));
}
