#include "ui/program.h"

HINSTANCE ProgramInstance = nullptr;
ProgramBitmaps Bitmaps;
gdi::Font ListFont;
PageHandles Pages;

Description& TheDescription() {
  static Description description;
  return description;
}

std::string GetItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  int length = item ? GetWindowTextLengthA(item) : 0;
  if (length <= 0) return {};
  std::string text(size_t(length) + 1, '\0');
  int got = GetWindowTextA(item, text.data(), length + 1);
  text.resize(size_t(got > 0 ? got : 0));
  return text;
}
