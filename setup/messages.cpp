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

std::string FormatSetupText(UINT id, const std::vector<std::string>& arguments) {
  std::string pattern = LoadSetupText(TextInstance(), id), text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    size_t n = i + 1 < pattern.size() ? size_t(pattern[i + 1] - '1') : arguments.size();
    if (pattern[i] == '%' && n < arguments.size()) {
      text += arguments[n];
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string SystemErrorText(DWORD error) {
  char* words = nullptr;
  DWORD n = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&words), 0, nullptr);
  std::string text = n && words ? std::string(words, n) : "error " + std::to_string(error);
  if (words) LocalFree(words);
  while (!text.empty() &&
         (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
    text.pop_back();
  // It goes inside a sentence of setup's.
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = char(text[0] - 'A' + 'a');
  return text;
}
