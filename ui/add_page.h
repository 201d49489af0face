// The Add page: the third page, opened by Next on the Control page. Four tabs (Properties,
// Events, Methods, Messages) share the dialog through the tab frame; the bottom row saves,
// previews, sets the preferences, goes back or quits.
#pragma once

#include <windows.h>

// Control ids of the template "ADD".
namespace AddId {
constexpr int AvailableMessages = 100;
constexpr int SelectedMessages = 101;
constexpr int WindowsFilter = 102;  // the four message filters, in this order
constexpr int VisualBasicFilter = 103;
constexpr int MultiMediaFilter = 104;
constexpr int DdeFilter = 105;
constexpr int AvailableProperties = 106;
constexpr int SelectedProperties = 107;
constexpr int Events = 108;
constexpr int Methods = 109;
constexpr int Save = 8;
constexpr int CustomProperty = 10;
constexpr int DeleteProperty = 11;
constexpr int DeleteMessage = 12;
constexpr int Exit = 14;
constexpr int CustomEvent = 16;
constexpr int Source = 17;
constexpr int Preferences = 18;
constexpr int Prev = 20;
constexpr int EditProperty = 22;
}  // namespace AddId

// Opens the Add page as a modal dialog owned by `owner` (the Control page) and returns when
// it ends. The page sets Pages.AddPage while it exists; Next on the Control page shows it
// again by that handle instead of calling this twice.
void RunAddPage(HWND owner);

// Shows the current control record's lists on the page (when it opens, and after a saved
// control was opened).
void ShowAddRecord(HWND page);

INT_PTR CALLBACK AddPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
