// The dialog procedures' message crackers. A dialog procedure reads as a window procedure
// does with windowsx.h, a list of one handler per message, but it answers in another way:
// it returns TRUE for a message it handled and leaves the message's result in DWLP_MSGRESULT
// (windowsx.h's SetDlgMsgResult, which knows the few messages whose result is the return
// value itself, WM_INITDIALOG's among them). windowsx.h's HANDLE_MSG returns the result
// instead, 0 for most messages, and to the dialog manager 0 means "not handled".
#pragma once

#include <windows.h>
#include <windowsx.h>

#include "controls/owner_draw.h"

// Inside `switch (message)` of a procedure whose parameters are named wParam and lParam:
// the message is `fn`'s, with windowsx.h's handler signature, and the dialog manager does no
// default processing of it.
#define HANDLE_DLGMSG(dialog, message, fn) \
  case (message):                          \
    return SetDlgMsgResult((dialog), (message), HANDLE_##message((dialog), wParam, lParam, (fn)))

// The same for a message `fn` only acts on: the dialog manager (or the file dialog, for a
// hook) still does its own part afterwards. WM_NCDESTROY must always go on, since that is
// where the dialog manager frees what it made for the dialog.
#define HANDLE_DLGMSG_PASS_ON(dialog, message, fn)          \
  case (message):                                           \
    (void)HANDLE_##message((dialog), wParam, lParam, (fn)); \
    return FALSE

// WM_DRAWITEM of every Quillon dialog: its owner-drawn buttons and check lists.
inline void Dialog_OnDrawItem(HWND, const DRAWITEMSTRUCT* item) { DrawOwnerItem(item); }
