// The Project page's path label (1088), where the file dialog writes the current directory.
// Its one line holds about 29 characters; a longer path would wrap onto a second line that
// the label has no room for, leaving the parent folders in sight and the folder the project
// goes into hidden. The label shows the end of the path instead, shortened at its start
// with an ellipsis, so the folder the user stands in is always what shows.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>

// `path` as it fits `width` pixels: whole when it fits; else "..." and the longest end of
// it, from a backslash, that fits; else "..." and as many of its last characters as fit.
// `widthOf(text)` measures a text in pixels.
std::string CompactPathStart(std::string_view path, int width,
                             const std::function<int(std::string_view)>& widthOf);

// From now on `label` shows its text shortened so.
void ShowPathEnd(HWND label);
