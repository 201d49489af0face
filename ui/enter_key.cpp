#include "ui/enter_key.h"

namespace {

bool IsOwnerDrawnButton(HWND window) {
  char name[16] = {};
  GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, "Button") == 0 &&
         (GetWindowLongA(window, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW;
}

}  // namespace

int EnterButton(HWND dialog, int defaultId) {
  HWND focus = GetFocus();
  if (focus && GetParent(focus) == dialog && IsOwnerDrawnButton(focus)) return GetDlgCtrlID(focus);
  return defaultId;
}
