#include "ui/about_box.h"

#include "base/win32.h"
#include "controls/owner_draw.h"
#include "ui/centre.h"
#include "ui/enter_key.h"
#include "ui/help.h"
#include "ui/program.h"

namespace {

constexpr int TitleWidth = 178;
constexpr int TitleHeight = 25;
constexpr int TitleX = 24;  // client pixels, above the frame
constexpr int TitleY = 12;

void AboutBox_OnPaint(HWND box) {
  gdi::PaintDC dc(box);
  gdi::DrawBitmap(dc, Bitmaps.Quillon, TitleX, TitleY, TitleWidth, TitleHeight);
}

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialog(box);
      return TRUE;
    case WM_PAINT:
      AboutBox_OnPaint(box);
      return TRUE;
    case WM_DRAWITEM:
      DrawOwnerItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      // Enter presses the focused button, at first OK.
      switch (LOWORD(wParam) == IDOK ? EnterButton(box, AboutOkId) : LOWORD(wParam)) {
        case AboutOkId:
        case IDCANCEL:
          EndDialog(box, 0);
          break;
        case HelpButtonId:
          ShowHelp(box, HelpKey::About);
          break;
      }
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void RunAboutBox(HWND owner) { DialogBoxParamA(ProgramInstance, "ABOUT", owner, AboutBoxProc, 0); }
