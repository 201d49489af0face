// The custom property dialog, template "PROP": a new custom property (add mode, Custom on
// the Add page) or the one the Add page's Edit found (edit mode, PropertyCursor). Nothing
// reaches the control record before OK; list 137 is the dialog's working copy of the
// property's enumerated values, whose entries the enum item dialog's texts make.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class PropertyDialogMode { Add = 0, Edit = 1 };

// Control ids of the template "PROP".
namespace PropertyId {
constexpr int Name = 100;
constexpr int FirstDataType = 101;  // DataType = radio id - 101
constexpr int EnumDataType = 103;
constexpr int LastDataType = 114;
constexpr int FirstFlag = 115;  // flag i = box 115 + i
constexpr int LastFlag = 134;
constexpr int EnumGroup = 135;
constexpr int EnumList = 137;
constexpr int AddItem = 23;
constexpr int DeleteItem = 11;
constexpr int ChangeItem = 24;
constexpr int Ok = 21;
}  // namespace PropertyId

// Runs the dialog as a modal dialog owned by `owner` (the Add page). Edit mode works on the
// current control's PropertyCursor.
void RunPropertyDialog(HWND owner, PropertyDialogMode mode);

// lParam of WM_INITDIALOG: the PropertyDialogMode.
INT_PTR CALLBACK PropertyDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The entries of list 137, in order.
std::vector<std::string> EnumListEntries(HWND propertyDialog);
