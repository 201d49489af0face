// The "TabFrame" window class: a row of four tabs ("Properties", "Events", "Methods",
// "Messages") over a sunken frame, which shows the controls of the chosen tab and hides the
// others. One frame per program run: its current tab and control lists are module-wide.
//
// The owner fills the four lists with AddTabControl, then creates the frame after all its own
// controls (so it lies behind them):
//   CreateWindowA(TabFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 5,
//                 TabFrameWidth, TabFrameHeight, dialog, (HMENU)0, instance, nullptr);
// and frees the lists with FreeTabControls(0..3) when it is destroyed.
#pragma once

#include <windows.h>

constexpr const char* TabFrameClassName = "TabFrame";
constexpr int TabCount = 4;
constexpr int TabWidth = 107;      // one tab picture and one caption cell
constexpr int TabHeight = 23;      // the tab row; clicks below it are ignored
constexpr int FrameBottom = 218;   // y of the frame's bottom edge
constexpr int TabFrameWidth = TabCount * TabWidth;  // 428
constexpr int TabFrameHeight = FrameBottom + 1;     // 219

// One control that belongs to a tab. Nodes are zero-filled blocks of fixed global memory.
#pragma pack(push, 1)
struct TabControlNode {
  HWND Control;          // the control's window
  BYTE WasVisible;       // visible when its tab was last left (1 when the node is made)
  TabControlNode* Next;  // next node of the same tab, nullptr at the end
};
#pragma pack(pop)

// Loads the "UP_DOWN" tab picture of the module (nullptr: the program) and registers the
// class; returns whether RegisterClass succeeded.
bool RegisterTabFrameClass(HINSTANCE instance = nullptr);

// Appends a node for `control` to tab `tab`'s list (tab 0 to 3), WasVisible 1, and returns
// it; the owner may set WasVisible to 0 at once to keep the control hidden on first entry.
// Returns nullptr, adding nothing, when the node cannot be allocated or tab is out of range.
TabControlNode* AddTabControl(int tab, HWND control);

// Frees every node of tab `tab`'s list and leaves it empty.
void FreeTabControls(int tab);

// The current tab, 0 (Properties) when the program starts.
int CurrentTab();
