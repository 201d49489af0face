// The "TabFrame" window class: a row of four tabs ("Properties", "Events", "Methods",
// "Messages") over a sunken frame, which shows the controls of the chosen tab and hides the
// others. Each frame keeps its own current tab and control lists, from its creation to its
// destruction.
//
// The owner creates the frame after all its own controls (so it lies behind them):
//   CreateWindowA(TabFrameClassName, "", WS_CHILD | WS_VISIBLE, 0, 5,
//                 TabFrameWidth, TabFrameHeight, dialog, (HMENU)0, instance, nullptr);
// and gives it the controls of each tab with AddTabControl in the same initialisation; the
// frame sorts them (shows the current tab's, hides the rest) once that is over.
#pragma once

#include <windows.h>

constexpr const char* TabFrameClassName = "TabFrame";
constexpr int TabCount = 4;
constexpr int TabWidth = 107;                       // one tab picture and one caption cell
constexpr int TabHeight = 23;                       // the tab row; clicks below it are ignored
constexpr int FrameBottom = 218;                    // y of the frame's bottom edge
constexpr int TabFrameWidth = TabCount * TabWidth;  // 428
constexpr int TabFrameHeight = FrameBottom + 1;     // 219

// The frame's messages. The functions below send them.
// TFM_ADDCONTROL: wParam MAKEWPARAM(tab, shown on first entry), lParam the control's
// window; returns TRUE when added.
constexpr UINT TFM_ADDCONTROL = WM_USER + 1;
// TFM_FREECONTROLS: wParam the tab; its list is empty afterwards.
constexpr UINT TFM_FREECONTROLS = WM_USER + 2;
// TFM_GETCURTAB: returns the current tab.
constexpr UINT TFM_GETCURTAB = WM_USER + 3;

// Registers the class for the module (nullptr: the program), whose "UP_DOWN" picture each
// frame draws its tabs from; returns whether RegisterClass succeeded.
bool RegisterTabFrameClass(HINSTANCE instance = nullptr);

// Appends `control` to tab `tab`'s list (tab 0 to 3). It is shown when its tab is entered
// unless the owner hid it while the tab was last current; `shownOnEntry` false keeps it
// hidden on the first entry too. Returns false, adding nothing, for a tab out of range.
bool AddTabControl(HWND frame, int tab, HWND control, bool shownOnEntry = true);

// Empties tab `tab`'s list; its controls stay as they are and are no longer the frame's.
void FreeTabControls(HWND frame, int tab);

// The frame's current tab, 0 (Properties) when it is made.
int CurrentTab(HWND frame);
