// Reading the entries of a list box. An entry's text can be of any length, so it is always
// read in two steps, its length and then the text into a buffer of that size; this is the
// one place that does it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The text of entry `position`, whole; empty when the list has no such entry.
std::string ListBoxText(HWND list, int position);
// Every entry's text, in the list's order.
std::vector<std::string> ListBoxTexts(HWND list);
