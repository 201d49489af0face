#include "setup/messages.h"

#include <vector>

namespace {
HINSTANCE TextInstance() { return GetModuleHandleA(nullptr); }
}  // namespace

std::string LoadSetupText(HINSTANCE instance, UINT id) {
  // A string-table text holds at most 4097 characters.
  std::vector<char> buffer(4098);
  int length = LoadStringA(instance, id, buffer.data(), int(buffer.size()));
  return std::string(buffer.data(), size_t(length > 0 ? length : 0));
}

int SetupMessage(HWND owner, UINT id, UINT style) {
  return SetupMessageText(owner, LoadSetupText(TextInstance(), id), style);
}

int SetupMessageText(HWND owner, const std::string& text, UINT style) {
  return MessageBoxA(owner, text.c_str(), "Setup", style);
}
