// Until the Add page is built, Next on the Control page opens this small page, which says
// so and keeps the page flow whole: Prev goes back to the Control page and Exit asks 6003,
// exactly as the Add page's own buttons will. ui/add_page.cpp replaces this file.
#include "controls/owner_draw.h"
#include "ui/add_page.h"
#include "ui/centre.h"
#include "ui/page_flow.h"
#include "ui/program.h"

namespace {

INT_PTR CALLBACK AddPendingProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreDialog(page);
      Pages.AddPage = page;
      return TRUE;
    case WM_DRAWITEM:
      DrawOwnerItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case PrevButtonId:
          ShowOuterPage(page, Pages.ControlPage);
          break;
        case AddExitButtonId:
        case IDCANCEL:
          ConfirmQuit(page);
          break;
      }
      return TRUE;
    case WM_DESTROY:
      Pages.AddPage = nullptr;
      return FALSE;
  }
  return FALSE;
}

}  // namespace

void RunAddPage(HWND owner) {
  DialogBoxParamA(ProgramInstance, "ADD_PENDING", owner, AddPendingProc, 0);
}
