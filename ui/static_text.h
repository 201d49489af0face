// A static text field whose lines this program lays out itself, for texts the static
// control would cut off: the field keeps its text, place, font and colours, and paints the
// lines a layout function makes of its text for its width.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// The lines of `text` for a field `width` pixels wide, measured in `dc` (which holds the
// field's font).
using StaticTextLayout = std::vector<std::string> (*)(HDC dc, const std::string& text, int width);

// From now on `field` paints the lines `layout` makes of its text, one below the other.
void LayOutStaticText(HWND field, StaticTextLayout layout);

// The lines the field shows now, and the height of one.
std::vector<std::string> StaticTextLines(HWND field);
int StaticTextLineHeight(HWND field);

// The width of a piece of text in `dc`, in pixels.
int TextWidth(HDC dc, std::string_view piece);
