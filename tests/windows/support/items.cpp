/*
 * Drives and reads dialogs through window messages. Click and PressKey post theirs, so they return
 * before the dialog has reacted and a message loop has to run afterwards; the other actions send
 * theirs and are finished when they return. Changing a list or button by message tells the dialog
 * nothing, so the helpers that imitate a user's click change the state first and then send the
 * notification through Notify.
 */
#include "tests/windows/support/items.h"

#include <gtest/gtest.h>

namespace {

// The length leaves out the terminator, so the buffer gets one character more and is then cut to
// what was copied: "Mood" gives 4, a buffer of 5 and a text of 4. A negative length (no such
// entry) gives "".
std::string EntryText(HWND list, int i, UINT lengthMessage, UINT textMessage) {
  LRESULT length = SendMessageA(list, lengthMessage, i, 0);
  if (length < 0) return {};
  std::string text(size_t(length) + 1, '\0');
  text.resize(size_t(SendMessageA(list, textMessage, i, LPARAM(text.data()))));
  return text;
}

struct Found {
  const char* caption;
  HWND window = nullptr;
};

// Returning FALSE stops the enumeration at the first match. A class name too long for the buffer
// is cut, which cannot make it equal to the dialog class.
BOOL CALLBACK FindDialogProc(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<Found*>(lParam);
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(window) &&
      WindowText(window) == found->caption) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

void Notify(HWND dialog, int id, WORD code) {
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, code), LPARAM(GetDlgItem(dialog, id)));
}

}  // namespace

void Click(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

// GetFocus knows only the calling thread's focus. The release carries bits 30 and 31, key was down
// and is going up, as a real one does.
void PressKey(UINT key) {
  HWND focus = GetFocus();
  PostMessageA(focus, WM_KEYDOWN, key, 1);
  PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
}

void Type(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

bool Visible(HWND window) { return window && IsWindowVisible(window); }

// WM_GETTEXT is sent directly because GetWindowText does not fetch a control's text from another
// process. On a timeout the zeroed buffer stays "".
std::string WindowText(HWND window) {
  char text[4096] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, LPARAM(text), SMTO_ABORTIFHUNG, 2000, &got);
  return text;
}

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? WindowText(item) : std::string();
}

bool IsShown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::vector<std::string> ListTexts(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::string> texts;
  for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i)
    texts.push_back(EntryText(list, i, LB_GETTEXTLEN, LB_GETTEXT));
  return texts;
}

// LB_GETSEL answers LB_ERR, a negative value, on failure, so only a result above 0 counts as
// selected.
std::vector<std::string> CheckedTexts(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::string> texts;
  for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i)
    if (SendMessageA(list, LB_GETSEL, i, 0) > 0)
      texts.push_back(EntryText(list, i, LB_GETTEXTLEN, LB_GETTEXT));
  return texts;
}

std::vector<std::string> ComboTexts(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  std::vector<std::string> texts;
  for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i)
    texts.push_back(EntryText(combo, i, CB_GETLBTEXTLEN, CB_GETLBTEXT));
  return texts;
}

// The search starts at the top (-1), ignores case and takes the first of equal entries.
// LB_SETCURSEL sends no LBN_SELCHANGE.
bool ChooseEntry(HWND dialog, int id, const std::string& text) {
  HWND list = GetDlgItem(dialog, id);
  LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
  if (at == LB_ERR) return false;
  SendMessageA(list, LB_SETCURSEL, at, 0);
  return true;
}

void DoubleClick(HWND dialog, int id, const std::string& text) {
  ASSERT_TRUE(ChooseEntry(dialog, id, text)) << text;
  Notify(dialog, id, LBN_DBLCLK);
}

void ToggleEntry(HWND dialog, int id, const std::string& text) {
  HWND list = GetDlgItem(dialog, id);
  LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
  ASSERT_NE(at, LB_ERR) << text;
  LRESULT on = SendMessageA(list, LB_GETSEL, at, 0);
  SendMessageA(list, LB_SETSEL, on > 0 ? FALSE : TRUE, at);
  Notify(dialog, id, LBN_SELCHANGE);
}

void ClickRadio(HWND dialog, int first, int last, int id) {
  CheckRadioButton(dialog, first, last, id);
  Notify(dialog, id, BN_CLICKED);
}

void ClickBox(HWND dialog, int id) {
  CheckDlgButton(dialog, id, IsDlgButtonChecked(dialog, id) ? BST_UNCHECKED : BST_CHECKED);
  Notify(dialog, id, BN_CLICKED);
}

HWND FindDialog(const char* caption) {
  Found found{caption};
  EnumThreadWindows(GetCurrentThreadId(), FindDialogProc, LPARAM(&found));
  return found.window;
}

// On a 1920 x 1080 screen with a caption of 23, a client area of 400 x 300 needs left 960 - 200 =
// 760 and top 540 - 150 - 23 = 367.
bool IsCentred(HWND window) {
  RECT client, outer;
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  return outer.left == GetSystemMetrics(SM_CXSCREEN) / 2 - client.right / 2 &&
         outer.top ==
             GetSystemMetrics(SM_CYSCREEN) / 2 - client.bottom / 2 - GetSystemMetrics(SM_CYCAPTION);
}
