#include "ui/choice_lists.h"

#include "controls/list_box.h"

void SetRecordOf(HWND page, ControlRecord* record) {
  SetWindowLongPtrA(page, DWLP_USER, LONG_PTR(record));
}

ControlRecord* RecordOf(HWND page) {
  return reinterpret_cast<ControlRecord*>(GetWindowLongPtrA(page, DWLP_USER));
}

void ShowChoiceList(HWND list, const ChoiceList& choices) {
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  for (const ChoiceList::Entry& e : choices.Entries())
    SendMessageA(list, LB_ADDSTRING, 0, LPARAM(e.text.c_str()));
  bool multiple = GetWindowLongA(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
  if (multiple) {
    for (const ChoiceList::Entry& e : choices.Entries()) {
      if (!e.selected) continue;
      LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(e.text.c_str()));
      if (at != LB_ERR) SendMessageA(list, LB_SETSEL, TRUE, at);
    }
  }
  // Selecting may have scrolled; the list is read from its top.
  SendMessageA(list, LB_SETTOPINDEX, 0, 0);
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void ReadChoiceList(HWND list, ChoiceList& choices) {
  choices.ClearSelection();
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; ++i) {
    if (SendMessageA(list, LB_GETSEL, i, 0) <= 0) continue;
    int at = choices.Find(ListBoxText(list, i));
    if (at >= 0) choices.Select(at);
  }
}

bool SelectedListText(HWND list, std::string& text) {
  LRESULT chosen = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (chosen == LB_ERR) return false;
  text = ListBoxText(list, int(chosen));
  return true;
}
