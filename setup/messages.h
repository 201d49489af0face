// Setup's message boxes: caption "Setup", texts from the string table.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

std::string LoadSetupText(HINSTANCE instance, UINT id);
// A box with text `id`; `style` gives the icon and buttons. Returns the button pressed.
int SetupMessage(HWND owner, UINT id, UINT style);
int SetupMessageText(HWND owner, const std::string& text, UINT style);

// Text `id` with "%1", "%2" and "%3" replaced by the arguments.
std::string FormatSetupText(UINT id, const std::vector<std::string>& arguments);
// The system's words for error `error` ("Access denied"), without the closing full stop.
std::string SystemErrorText(DWORD error);
