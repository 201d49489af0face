#include "ui/about_box.h"

#include "base/win32.h"
#include "controls/owner_draw.h"
#include "ui/centre.h"
#include "ui/dialog_messages.h"
#include "ui/enter_key.h"
#include "ui/help.h"
#include "ui/program.h"

namespace {

constexpr int TitleWidth = 178;
constexpr int TitleHeight = 25;
constexpr int TitleX = 24;  // client pixels, above the frame
constexpr int TitleY = 12;

BOOL AboutBox_OnInitDialog(HWND box, HWND, LPARAM) {
  CentreDialog(box);
  return TRUE;
}

void AboutBox_OnPaint(HWND box) {
  gdi::PaintDC dc(box);
  gdi::DrawBitmap(dc, Bitmaps.Quillon, TitleX, TitleY, TitleWidth, TitleHeight);
}

void AboutBox_OnCommand(HWND box, int id, HWND, UINT) {
  // Enter presses the focused button, at first OK.
  switch (id == IDOK ? EnterButton(box, AboutOkId) : id) {
    case AboutOkId:
    case IDCANCEL:
      EndDialog(box, 0);
      break;
    case HelpButtonId:
      ShowHelp(box, HelpKey::About);
      break;
  }
}

INT_PTR CALLBACK AboutBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    HANDLE_DLGMSG(box, WM_INITDIALOG, AboutBox_OnInitDialog);
    HANDLE_DLGMSG(box, WM_PAINT, AboutBox_OnPaint);
    HANDLE_DLGMSG(box, WM_DRAWITEM, Dialog_OnDrawItem);
    HANDLE_DLGMSG(box, WM_COMMAND, AboutBox_OnCommand);
  }
  return FALSE;
}

}  // namespace

void RunAboutBox(HWND owner) { DialogBoxParamA(ProgramInstance, "ABOUT", owner, AboutBoxProc, 0); }
