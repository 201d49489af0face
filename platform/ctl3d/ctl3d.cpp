// How the look is given: a CBT hook on the registering thread sees each dialog window being
// created and subclasses it. On WM_INITDIALOG, when the template's controls exist, the
// subclass swaps the flat one-pixel border of edit fields and lists for a sunken client
// edge; on WM_CTLCOLOR* it answers with the face colour, so statics, check boxes and radio
// buttons sit on the same grey as the dialog. Everything else goes to the dialog's own
// procedure unchanged.
#include "ctl3d.h"

#include <cstring>
#include <utility>

#include "base/win32.h"

namespace {

const char kOldProcProp[] = "Ctl3dOldProc";

struct Ctl3dState {
  HINSTANCE instance = nullptr;  // who registered
  gdi::Brush faceBrush;          // COLOR_BTNFACE, for dialogs and their controls
  HHOOK cbtHook = nullptr;       // set while auto-subclassing is on
};
Ctl3dState g_state;

bool IsDialogClass(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return std::strcmp(name, "#32770") == 0;
}

bool WantsSunkenEdge(HWND control) {
  char name[16] = {};
  GetClassNameA(control, name, sizeof name);
  return lstrcmpiA(name, "Edit") == 0 || lstrcmpiA(name, "ListBox") == 0;
}

BOOL CALLBACK SinkBorder(HWND control, LPARAM dialog) {
  if (GetParent(control) != reinterpret_cast<HWND>(dialog) || !WantsSunkenEdge(control))
    return TRUE;
  LONG_PTR style = GetWindowLongPtrA(control, GWL_STYLE);
  if (!(style & WS_BORDER)) return TRUE;
  SetWindowLongPtrA(control, GWL_STYLE, style & ~WS_BORDER);
  SetWindowLongPtrA(control, GWL_EXSTYLE,
                    GetWindowLongPtrA(control, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
  SetWindowPos(control, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

LRESULT CALLBACK Ctl3dDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetPropA(dialog, kOldProcProp));
  switch (message) {
    case WM_INITDIALOG:
      EnumChildWindows(dialog, SinkBorder, reinterpret_cast<LPARAM>(dialog));
      break;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // A dialog procedure that colours its own controls keeps its colours.
      LRESULT own = CallWindowProcA(old, dialog, message, wParam, lParam);
      if (own || !g_state.faceBrush) return own;
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      return reinterpret_cast<LRESULT>(g_state.faceBrush.Get());
    }
    case WM_NCDESTROY: {
      RemovePropA(dialog, kOldProcProp);
      SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      return CallWindowProcA(old, dialog, message, wParam, lParam);
    }
  }
  return CallWindowProcA(old, dialog, message, wParam, lParam);
}

LRESULT CALLBACK Ctl3dCbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    HWND window = reinterpret_cast<HWND>(wParam);
    if (IsDialogClass(window)) Ctl3dSubclassDlg(window);
  }
  return CallNextHookEx(g_state.cbtHook, code, wParam, lParam);
}

}  // namespace

BOOL WINAPI Ctl3dRegister(HINSTANCE instance) {
  if (g_state.faceBrush) return TRUE;
  g_state.instance = instance;
  g_state.faceBrush.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  return bool(g_state.faceBrush);
}

BOOL WINAPI Ctl3dAutoSubclass(HINSTANCE instance) {
  if (!g_state.faceBrush || g_state.cbtHook) return g_state.cbtHook != nullptr;
  g_state.cbtHook = SetWindowsHookExA(WH_CBT, Ctl3dCbtHook, instance, GetCurrentThreadId());
  return g_state.cbtHook != nullptr;
}

BOOL WINAPI Ctl3dColorChange() {
  if (!g_state.faceBrush) return FALSE;
  gdi::Brush brush(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  if (!brush) return FALSE;
  g_state.faceBrush = std::move(brush);
  return TRUE;
}

BOOL WINAPI Ctl3dUnregister(HINSTANCE) {
  if (g_state.cbtHook) UnhookWindowsHookEx(g_state.cbtHook);
  g_state = {};  // the brush goes with it
  return TRUE;
}

BOOL WINAPI Ctl3dSubclassDlg(HWND dialog) {
  if (GetPropA(dialog, kOldProcProp)) return TRUE;
  LONG_PTR old = GetWindowLongPtrA(dialog, GWLP_WNDPROC);
  if (!old) return FALSE;
  SetPropA(dialog, kOldProcProp, reinterpret_cast<HANDLE>(old));
  SetWindowLongPtrA(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Ctl3dDialogProc));
  return TRUE;
}

BOOL WINAPI Ctl3dEnabled() { return g_state.cbtHook != nullptr; }
