#include "ui/page_flow.h"

#include "ui/enter_key.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/project_page.h"

namespace {

// The thread's one message filter, for every page at once: it routes keys between pages,
// so neither it nor the key it is routing (g_routing) belongs to any one page's window.
HHOOK g_keyboardHook = nullptr;

// The key the hook is handing to IsDialogMessage. IsDialogMessage passes it to this hook
// once more before it does anything else; that echo is let through, so the dialog handles
// the key itself. Only the echo of the same key is let through: what the key then runs may
// be a whole modal loop (Enter presses Next, which opens the next page), and the keys of
// that loop, Prev's page among them, must still be routed. The echo is known by its
// window, message and key data; its wParam is left out, since a character can come back
// translated between the ANSI and the Unicode code.
struct RoutedKey {
  bool echoPending = false;
  HWND hwnd = nullptr;
  UINT message = 0;
  LPARAM lParam = 0;

  static RoutedKey Of(const MSG& msg) { return RoutedKey{true, msg.hwnd, msg.message, msg.lParam}; }
  bool IsEcho(const MSG& msg) const {
    return echoPending && msg.hwnd == hwnd && msg.message == message && msg.lParam == lParam;
  }
};
RoutedKey g_routing;

bool IsPage(HWND window) {
  return window &&
         (window == Pages.ProjectPage || window == Pages.ControlPage || window == Pages.AddPage);
}

bool IsKeyMessage(const MSG& msg) {
  return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST;
}

// Enter on a focused button of a page presses that button. The dialog manager presses a
// focused push button itself, but an owner-drawn button never reports itself as one, so
// Enter would press the page's default (Next) wherever the focus stands: Enter on Prev or
// About would go forward. The key is taken here, before the dialog manager sees it.
bool PressFocusedButton(HWND page, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN) return false;
  int id = EnterButton(page, 0);
  if (id == 0) return false;
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(page, id)));
  return true;
}

// Enter in the Project page's directory list opens the chosen directory, as a double click
// does: the page's Enter is Next, which would leave the page instead, and the keyboard
// would have no way into a directory.
bool OpenFocusedDirectory(HWND page, const MSG& msg) {
  if (page != Pages.ProjectPage || msg.message != WM_KEYDOWN || msg.wParam != VK_RETURN)
    return false;
  HWND list = GetDlgItem(page, ProjectId::DirectoryList);
  if (!list || GetFocus() != list) return false;
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(ProjectId::DirectoryList, LBN_DBLCLK), LPARAM(list));
  return true;
}

LRESULT CALLBACK PageKeyboardHook(int code, WPARAM wParam, LPARAM lParam) {
  auto* msg = reinterpret_cast<MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && IsKeyMessage(*msg)) {
    if (g_routing.IsEcho(*msg)) {
      g_routing.echoPending = false;
    } else {
      HWND root = GetAncestor(msg->hwnd, GA_ROOT);
      if (IsPage(root) && IsWindowVisible(root)) {
        if (PressFocusedButton(root, *msg) || OpenFocusedDirectory(root, *msg)) return TRUE;
        RoutedKey outer = g_routing;
        g_routing = RoutedKey::Of(*msg);
        BOOL handled = IsDialogMessageA(root, msg);
        g_routing = outer;
        if (handled) return TRUE;
      }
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
    g_keyboardHook =
        SetWindowsHookExA(WH_MSGFILTER, PageKeyboardHook, nullptr, GetCurrentThreadId());
}

void RemovePageKeyboard() {
  if (g_keyboardHook) UnhookWindowsHookEx(g_keyboardHook);
  g_keyboardHook = nullptr;
}
