#include "ui/centre.h"

POINT CentredPosition(int clientWidth, int clientHeight) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  POINT p;
  p.x = screenWidth / 2 - clientWidth / 2;
  p.y = screenHeight / 2 - clientHeight / 2 - GetSystemMetrics(SM_CYCAPTION);
  return p;
}

void CentreDialog(HWND dialog) {
  // The client rectangle, not the outer one: the frame and caption push the window a
  // little right of centre, and the caption height lifts it back up.
  RECT client;
  GetClientRect(dialog, &client);
  POINT p = CentredPosition(client.right - client.left, client.bottom - client.top);
  SetWindowPos(dialog, HWND_TOP, p.x, p.y, 0, 0, SWP_NOSIZE);
}
