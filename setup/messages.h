// Setup's message boxes: caption "Setup", texts from the string table.
#pragma once

#include <windows.h>

#include <string>

std::string LoadSetupText(HINSTANCE instance, UINT id);
// A box with text `id`; `style` gives the icon and buttons. Returns the button pressed.
int SetupMessage(HWND owner, UINT id, UINT style);
int SetupMessageText(HWND owner, const std::string& text, UINT style);
