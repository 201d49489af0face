#include "ui/page_flow.h"

#include "ui/message_box.h"
#include "ui/program.h"

namespace {

HHOOK g_keyboardHook = nullptr;
bool g_inKeyboardHook = false;  // IsDialogMessage calls the filter hook itself

bool IsPage(HWND window) {
  return window && (window == Pages.ProjectPage || window == Pages.ControlPage ||
                    window == Pages.AddPage);
}

LRESULT CALLBACK PageKeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && !g_inKeyboardHook && msg->message >= WM_KEYFIRST &&
      msg->message <= WM_KEYLAST) {
    HWND root = GetAncestor(msg->hwnd, GA_ROOT);
    if (IsPage(root) && IsWindowVisible(root)) {
      g_inKeyboardHook = true;
      BOOL handled = IsDialogMessageA(root, msg);
      g_inKeyboardHook = false;
      if (handled) return TRUE;
    }
  }
  return CallNextHookEx(g_keyboardHook, code, wParam, lParam);
}

}  // namespace

void EndPageAndQuit(HWND page) {
  EndDialog(page, 0);
  PostQuitMessage(0);
}

bool ConfirmQuit(HWND page) {
  if (ShowMessage(page, MessageNumber::QuitQuillon, MessageKind::Question) != MessageResult::Yes)
    return false;
  EndPageAndQuit(page);
  return true;
}

void ShowPage(HWND page) { ShowWindow(page, SW_RESTORE); }

void ShowOuterPage(HWND innerPage, HWND outerPage) {
  EnableWindow(outerPage, TRUE);
  ShowWindow(innerPage, SW_HIDE);
  ShowPage(outerPage);
}

void InstallPageKeyboard() {
  if (!g_keyboardHook)
    g_keyboardHook = SetWindowsHookExA(WH_MSGFILTER, PageKeyboardHook, nullptr,
                                       GetCurrentThreadId());
}

void RemovePageKeyboard() {
  if (g_keyboardHook) UnhookWindowsHookEx(g_keyboardHook);
  g_keyboardHook = nullptr;
}
