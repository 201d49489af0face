// The enum item dialog, template "ENUM": adds an entry at the end of the property dialog's
// enum list (add mode) or rewrites its selected entry (change mode). Each entry is its index,
// " - " and the value's text; the dialog changes list 137 of Pages.PropertyDialog only.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

enum class EnumItemMode { Add = 0, Change = 1 };

// Control ids of the template "ENUM".
namespace EnumItemId {
constexpr int Index = 100;
constexpr int Text = 101;
constexpr int Ok = 21;
}  // namespace EnumItemId

// Runs the dialog as a modal dialog owned by the property dialog.
void RunEnumItemDialog(HWND propertyDialog, EnumItemMode mode);

// lParam of WM_INITDIALOG: the EnumItemMode.
INT_PTR CALLBACK EnumItemDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The length of the index prefix "i - " of an entry at `index`: 4 below 10, 5 from 10 on.
size_t EnumPrefixLength(int index);
// The entry at `index`: its prefix, then the value's text.
std::string EnumEntry(int index, std::string_view value);
// The value's text of an entry at `index`: what follows its prefix.
std::string EnumEntryValue(std::string_view entry, int index);
