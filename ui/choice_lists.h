// The pages' side of "the record is the truth": a page keeps the control record it edits
// with its window, fills its list boxes from the record's choice lists and writes what the
// user changes back at once. Entries are matched by text, not by position, so a list box's
// own sorting cannot put a choice on the wrong entry.
#pragma once

#include <windows.h>

#include <string>

#include "model/model.h"

// The record a page edits, kept in its DWLP_USER (nullptr when it has none).
void SetRecordOf(HWND page, ControlRecord* record);
ControlRecord* RecordOf(HWND page);

// Fills a list box from a choice list; a list box with multiple selection (a check list)
// also shows the list's selections.
void ShowChoiceList(HWND list, const ChoiceList& choices);
// A check list's check marks back into its choice list: exactly the checked entries are
// selected afterwards.
void ReadChoiceList(HWND list, ChoiceList& choices);

// The text of a single-selection list's chosen entry, or false when none is chosen.
bool SelectedListText(HWND list, std::string& text);
