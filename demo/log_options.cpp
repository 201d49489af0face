// The Log Options dialog (log_options.h).
#include "log_options.h"

#include "resource.h"

#include <string>
#include <vector>

namespace demo {
namespace {

// Runs a modal dialog that edits which events the log shows and whether its lines carry a time.
// RunLogOptions keeps one Options on its stack and hands its address to the dialog, which stores
// it in DWLP_USER for later messages. OnInit fills the list and the keys together, and OnOk pairs
// item i with keys[i], so the list must keep insertion order. Nothing reaches the log before OK,
// so Cancel leaves it as it was.
struct Options {
  EventLog* log;
  const std::function<void(HWND)>* opened;
  std::vector<std::string> keys;  // "Class.Event" of each item
};

void OnInit(HWND dlg, Options& o) {
  HWND list = GetDlgItem(dlg, kLogEventsId);
  for (int m = 0; m < VBHostModelCount(); ++m) {
    LPMODEL model = VBHostGetModel(m);
    for (int e = 0; e < VBHostEventCount(model); ++e) {
      USHORT id = static_cast<USHORT>(e);
      std::string key = EventLog::EventKey(model, id);
      o.keys.push_back(key);
      LRESULT at = SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.c_str()));
      // LB_ADDSTRING returned the item's position, which LB_SETSEL takes as its lParam.
      SendMessageA(list, LB_SETSEL, o.log->Shows(model, id), at);
    }
  }
  CheckDlgButton(dlg, kLogTimesId, o.log->Times() ? BST_CHECKED : BST_UNCHECKED);
}

void OnOk(HWND dlg, Options& o) {
  HWND list = GetDlgItem(dlg, kLogEventsId);
  // Events of classes not loaded now keep the choice the form made for them.
  std::vector<std::string> off = o.log->LeftOut();
  auto same = [](const std::string& a, const std::string& b) {
    return lstrcmpiA(a.c_str(), b.c_str()) == 0;
  };
  // Listed keys leave the old set first and come back below if unselected, so no key is stored
  // twice.
  for (const std::string& key : o.keys) std::erase_if(off, [&](auto& k) { return same(k, key); });
  // Both 0 (not selected) and LB_ERR count as left out.
  for (size_t i = 0; i < o.keys.size(); ++i)
    if (SendMessageA(list, LB_GETSEL, i, 0) <= 0) off.push_back(o.keys[i]);
  o.log->SetLeftOut(off);
  o.log->SetTimes(IsDlgButtonChecked(dlg, kLogTimesId) == BST_CHECKED);
}

INT_PTR CALLBACK DialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_INITDIALOG) {
    SetWindowLongPtrA(dlg, DWLP_USER, lp);
    auto* o = reinterpret_cast<Options*>(lp);
    OnInit(dlg, *o);
    if (*o->opened) PostMessageA(dlg, WM_APP, 0, 0);  // once the dialog runs its loop
    return TRUE;
  }
  auto* o = reinterpret_cast<Options*>(GetWindowLongPtrA(dlg, DWLP_USER));
  // Messages such as WM_SETFONT arrive before WM_INITDIALOG, when no Options is stored yet.
  if (!o) return FALSE;
  switch (msg) {
    case WM_APP:
      (*o->opened)(dlg);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case IDOK:
          OnOk(dlg, *o);
          EndDialog(dlg, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dlg, IDCANCEL);
          return TRUE;
        case kLogAllId:
        case kLogNoneId:
          // An lParam of -1 applies the selection to the whole list.
          SendDlgItemMessageA(dlg, kLogEventsId, LB_SETSEL, LOWORD(wp) == kLogAllId, -1);
          return TRUE;
      }
  }
  return FALSE;
}

}  // namespace

bool RunLogOptions(HWND owner, EventLog& log, const std::function<void(HWND)>& opened) {
  // The dialog is modal, so this local outlives it.
  Options o{&log, &opened, {}};
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_LOGOPTIONS), owner,
                         DialogProc, reinterpret_cast<LPARAM>(&o)) == IDOK;
}

}  // namespace demo
