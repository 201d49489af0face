// The enum item dialog, template "ENUM": the value's text of one entry of the property
// dialog's enum list, a new entry at the end (add mode) or its chosen entry (change mode).
// The dialog edits only the item its caller gives it; the caller puts the entry, in the
// model's "i - value" form, into its list.
#pragma once

#include <windows.h>

#include <string>

enum class EnumItemMode { Add = 0, Change = 1 };

// Control ids of the template "ENUM".
namespace EnumItemId {
constexpr int Index = 100;
constexpr int Text = 101;
constexpr int Ok = 21;
}  // namespace EnumItemId

// What the dialog edits: the entry's place in the list (shown, never edited) and the
// value's text, shown when the dialog opens and, after OK, what the user typed.
struct EnumItem {
  EnumItemMode mode = EnumItemMode::Add;
  int index = 0;
  std::string value;
};

// Runs the dialog as a modal dialog owned by `owner` (the property dialog); true when the
// user ended it with OK, `item.value` then holding the new text.
bool RunEnumItemDialog(HWND owner, EnumItem& item);

// lParam of WM_INITDIALOG: the EnumItem the dialog edits.
INT_PTR CALLBACK EnumItemDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
