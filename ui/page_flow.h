// How the user walks the three pages. Each page is a modal dialog owned by the one before
// it and opened from its Next button; Prev only hides the inner page and shows the outer
// one, whose keyboard the inner page's modal loop then serves; Next shows an existing page
// again by its handle. A quit ends every modal loop in turn, innermost first.
#pragma once

#include <windows.h>

// Page-flow button ids.
constexpr int NextButtonId = 997;
constexpr int PrevButtonId = 20;
constexpr int ExitButtonId = 994;  // Project and Control pages (the Add page has its own)
constexpr int AboutButtonId = 996;

// Ends the page and asks the program to quit: every open page's loop ends, then the run.
void EndPageAndQuit(HWND page);
// Asks 6003 "Do you want to quit the Quillon?"; on Yes ends the page and quits. Returns
// whether it did.
bool ConfirmQuit(HWND page);

// Shows a page that exists already (SW_RESTORE).
void ShowPage(HWND page);
// Prev: enables the outer page (a modal owner is disabled), hides the inner page and shows
// the outer one.
void ShowOuterPage(HWND innerPage, HWND outerPage);

// While a page other than the innermost one is shown, the innermost modal loop still runs
// and would pass the shown page's keys straight through, leaving Tab, Enter, Escape and the
// mnemonics dead there. This routes keyboard messages to the dialog they belong to.
void InstallPageKeyboard();
void RemovePageKeyboard();
