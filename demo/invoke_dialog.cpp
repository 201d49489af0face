// The Invoke dialog (invoke_dialog.h).
#include "invoke_dialog.h"

#include "container.h"
#include "resource.h"

#include <string>

namespace demo {
namespace {

std::string ItemText(HWND dlg, int id) {
  char buf[512] = "";
  GetDlgItemTextA(dlg, id, buf, sizeof buf);
  return buf;
}

}  // namespace

InvokeDialog::~InvokeDialog() { Close(); }

void InvokeDialog::Open(HWND owner) {
  if (hwnd_) {
    SetActiveWindow(hwnd_);
    return;
  }
  hwnd_ = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_INVOKE), owner,
                             DialogProc, reinterpret_cast<LPARAM>(this));
  if (hwnd_) ShowWindow(hwnd_, SW_SHOW);
}

void InvokeDialog::Close() {
  if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
  hwnd_ = nullptr;
}

void InvokeDialog::OnSelectionChanged() {
  if (!hwnd_) return;
  Instance* inst = container_.TheForm().Selected();
  std::string caption = "Invoke - " + (inst ? inst->Name() : std::string("no control selected"));
  SetWindowTextA(hwnd_, caption.c_str());
  EnableWindow(GetDlgItem(hwnd_, IDOK), inst != nullptr);
  OnMethodChosen(true);
}

void InvokeDialog::OnInit() {
  HWND list = GetDlgItem(hwnd_, kMethodId);
  for (const std::string& name : MethodNames())
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("(a message)"));
  SendMessageA(list, CB_SETCURSEL, METH_REFRESH - 1, 0);
  SetDlgItemTextA(hwnd_, kMessageId, "&H1011");  // VBM_METHOD, a start
  SetDlgItemTextA(hwnd_, kWParamId, "0");
  SetDlgItemTextA(hwnd_, kLParamId, "0");
  OnSelectionChanged();
}

// Only the fields the chosen method reads are open; Move starts from the control's place
// when it is chosen, or another control selected.
void InvokeDialog::OnMethodChosen(bool refill) {
  int item = static_cast<int>(SendDlgItemMessageA(hwnd_, kMethodId, CB_GETCURSEL, 0, 0));
  refill = refill || item != chosen_;
  chosen_ = item;
  USHORT method = item >= 0 && item < kMessageItem ? static_cast<USHORT>(item + 1) : 0;
  bool message = item == kMessageItem;
  EnableWindow(GetDlgItem(hwnd_, kTextId), method == METH_ADDITEM);
  EnableWindow(GetDlgItem(hwnd_, kIndexId), method == METH_ADDITEM || method == METH_REMOVEITEM);
  for (int k = 0; k < 4; ++k) EnableWindow(GetDlgItem(hwnd_, kLeftId + k), method == METH_MOVE);
  for (int id : {kMessageId, kWParamId, kLParamId}) EnableWindow(GetDlgItem(hwnd_, id), message);
  Instance* inst = container_.TheForm().Selected();
  if (refill && method == METH_MOVE && inst && inst->Window()) {
    RECT r;
    GetWindowRect(inst->Window(), &r);
    MapWindowPoints(HWND_DESKTOP, GetParent(inst->Window()), reinterpret_cast<POINT*>(&r), 2);
    LONG place[4] = {r.left, r.top, r.right - r.left, r.bottom - r.top};
    for (int k = 0; k < 4; ++k)
      SetDlgItemTextA(hwnd_, kLeftId + k, std::to_string(place[k]).c_str());
  }
}

bool InvokeDialog::Read(int id, long long lo, long long hi, const char* what, long long* value) {
  if (ReadNumber(ItemText(hwnd_, id), lo, hi, value)) return true;
  container_.Ask(std::string(what) + " must be a number from " + std::to_string(lo) + " to " +
                     std::to_string(hi) + ".",
                 MB_OK | MB_ICONEXCLAMATION);
  SetFocus(GetDlgItem(hwnd_, id));
  return false;
}

bool InvokeDialog::InvokeNow() {
  Instance* inst = container_.TheForm().Selected();
  if (!hwnd_ || !inst) return false;
  int item = static_cast<int>(SendDlgItemMessageA(hwnd_, kMethodId, CB_GETCURSEL, 0, 0));
  Invocation call;
  long long v = 0;
  if (item == kMessageItem) {
    if (!Read(kMessageId, 0, 0xFFFF, "The message", &v)) return false;
    call.message = static_cast<USHORT>(v);
    if (!Read(kWParamId, 0, 0xFFFF, "wParam", &v)) return false;
    call.wParam = static_cast<USHORT>(v);
    if (!Read(kLParamId, -2147483648LL, 0xFFFFFFFFLL, "lParam", &v)) return false;
    call.lParam = static_cast<LONG>(static_cast<ULONG>(v));
  } else if (item >= 0 && item < kMessageItem) {
    call.method = static_cast<USHORT>(item + 1);
    if (call.method == METH_ADDITEM) {
      call.text = ItemText(hwnd_, kTextId);
      call.hasIndex = !ItemText(hwnd_, kIndexId).empty();
    }
    if ((call.method == METH_ADDITEM && call.hasIndex) || call.method == METH_REMOVEITEM) {
      if (!Read(kIndexId, 0, 32767, "The index", &v)) return false;
      call.index = static_cast<LONG>(v);
    }
    if (call.method == METH_MOVE) {
      const char* names[4] = {"Left", "Top", "Width", "Height"};
      for (int k = 0; k < 4; ++k) {
        if (!Read(kLeftId + k, k < 2 ? -32768 : 0, 32767, names[k], &v)) return false;
        call.place[k] = static_cast<LONG>(v);
      }
    }
  } else {
    return false;
  }
  std::string line;
  LONG answer = container_.InvokeOn(*inst, call, &line);
  SetDlgItemTextA(hwnd_, kAnswerId, ("Answer: " + std::to_string(answer)).c_str());
  return true;
}

INT_PTR CALLBACK InvokeDialog::DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(hwnd, DWLP_USER, lp);
    auto* self = reinterpret_cast<InvokeDialog*>(lp);
    self->hwnd_ = hwnd;
    self->OnInit();
    return TRUE;
  }
  auto* self = reinterpret_cast<InvokeDialog*>(GetWindowLongPtrA(hwnd, DWLP_USER));
  if (!self) return FALSE;
  if (msg == WM_COMMAND) {
    switch (LOWORD(wp)) {
      case IDOK:
        self->InvokeNow();
        return TRUE;
      case IDCANCEL:
        self->Close();
        return TRUE;
      case kMethodId:
        if (HIWORD(wp) == CBN_SELCHANGE) self->OnMethodChosen(false);
        return TRUE;
    }
  }
  return FALSE;
}

}  // namespace demo
