// The text of a message box: a static field of the template's size that must show the
// whole message. A word too long for a line (a refused name of 80 characters) is broken
// where the field ends instead of being cut off there, and when the lines need more height
// than the field has, the field, its frame and the box grow by what is missing and the
// buttons move down with them.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The lines of a text in a field `width` pixels wide: broken after a blank where one is on
// the line, inside a word too long for a line of its own, and at the text's line ends.
// `widthOf(piece)` measures a piece of text in pixels.
std::vector<std::string> BreakIntoLines(std::string_view text, int width,
                                        const std::function<int(std::string_view)>& widthOf);

// Takes over the drawing of static `textId` of `box` (its text set already) so that it
// shows every line of its text, and grows the box when the lines need more height than the
// field has, no more than the screen has room for. Positioning the box is left to the
// caller (call it before centring).
void FitMessageText(HWND box, int textId);

// The lines the field shows, with its own font and width.
std::vector<std::string> MessageTextLines(HWND field);
