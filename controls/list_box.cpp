#include "controls/list_box.h"

std::string ListBoxText(HWND list, int position) {
  LRESULT length = SendMessageA(list, LB_GETTEXTLEN, position, 0);
  if (length == LB_ERR) return {};
  std::string text(size_t(length) + 1, '\0');
  LRESULT got = SendMessageA(list, LB_GETTEXT, position, LPARAM(text.data()));
  text.resize(got == LB_ERR ? 0 : size_t(got));
  return text;
}

std::vector<std::string> ListBoxTexts(HWND list) {
  std::vector<std::string> texts;
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) texts.push_back(ListBoxText(list, i));
  return texts;
}
