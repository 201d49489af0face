// Controls on the clipboard: copied as the form file writes them, under a clipboard format
// of this program's own, so that a paste into another DEMO (one form each) makes the same
// controls with the same properties. The text is also offered as plain text, for a look.
#pragma once

#include <windows.h>

#include <vector>

#include "form_file.h"

namespace demo {

bool PutControls(HWND owner, const std::vector<FormControl>& controls);
// False when the clipboard holds no controls.
bool GetControls(HWND owner, std::vector<FormControl>* controls);
bool ClipboardHasControls();

}  // namespace demo
