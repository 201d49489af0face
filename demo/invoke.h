// Invoke: the host's standard methods (VBM_METHOD) and any message, sent to one instance as
// the host sends them, in design, run or break mode, with a line for the event log that
// says what was sent and what the control answered.
//
// A method's arguments reach the control as the host passes them: lp points to an array of
// LONGs whose first element is the number of arguments that follow; a text argument is a
// host string (HSZ). AddItem takes the item's text and, optionally, its index; RemoveItem
// the index; Move the left, top, width and height in pixels; the others nothing. After the
// control has answered, the host does the standard part of Move (the place), Refresh (a
// repaint) and ZOrder (to the front) itself, as a host does for every control.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "properties.h"

namespace demo {

struct Invocation {
  // A METH_ number (METH_ADDITEM ... METH_ZORDER), or 0 for a message.
  USHORT method = 0;
  std::string text;       // AddItem's item
  bool hasIndex = false;  // AddItem's index is optional
  LONG index = 0;         // AddItem, RemoveItem
  LONG place[4] = {};     // Move: left, top, width, height
  USHORT message = 0;     // a message: its number and parameters
  USHORT wParam = 0;
  LONG lParam = 0;
};

// The standard methods by METH_ number, in the order of their numbers ("AddItem" is 1).
const std::vector<std::string>& MethodNames();
std::string MethodName(USHORT method);

// Sends the invocation; `line` gets the log's line ("Gizmo1.AddItem "x", 2 -> 0").
LONG Invoke(Instance& inst, const Invocation& call, std::string* line);

// A number as the user types it: decimal, or hexadecimal after &H or 0x; false when the
// text is no number in [lo, hi].
bool ReadNumber(const std::string& text, long long lo, long long hi, long long* value);

}  // namespace demo
