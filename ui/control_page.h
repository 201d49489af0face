// The Control page: the second page. It makes the one control record when it first opens
// and edits the record's name and its Control page choices (parent class, window styles,
// model flags, class styles, version), keeping the record in step with what it shows.
#pragma once

#include <windows.h>

namespace ControlId {
constexpr int Name = 100;
constexpr int ParentClass = 101;
constexpr int WindowStyles = 102;
constexpr int ModelFlags = 103;
constexpr int ClassStyles = 104;
constexpr int Version1 = 105;  // "1.0"; 106 "2.0", 107 "3.0"
constexpr int Version3 = 107;
}  // namespace ControlId

// Next on the Project page: shows the Control page if it exists, else opens it as a modal
// dialog owned by the Project page (it returns when the page ends).
void ShowOrOpenControlPage(HWND projectPage);

// Shows the current control record on the page: its name, version, parent class and lists
// (when the page opens, and after a saved control was opened).
void ShowControlRecord(HWND page);

INT_PTR CALLBACK ControlPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
