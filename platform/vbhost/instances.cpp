// Instances, their window procedure, and the API a control calls.
#include "host_internal.h"
#include "guard.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace vbhost {
namespace {

const char kControlProp[] = "VBHost.Control";
const char kDialogProp[] = "VBHost.DialogProc";

// The instance whose window CreateWindowEx is making: its first messages come before the
// window can be told which instance it is.
Control* g_creating = nullptr;

Control* ControlOf(HWND hwnd) {
  if (auto* ctl = static_cast<Control*>(GetPropA(hwnd, kControlProp))) return ctl;
  if (Control* ctl = g_creating) {
    g_creating = nullptr;
    ctl->hwnd = hwnd;
    SetPropA(hwnd, kControlProp, ctl);
    return ctl;
  }
  return nullptr;
}

// A fresh instance's data: zero, with the custom properties that have a default at it.
void ClearData(Control* ctl) {
  LPMODEL model = ctl->model;
  ctl->data.assign(std::max<size_t>(model->cbCtlExtra, 1), 0);
  for (int i = 0; i < VBHostPropertyCount(model); ++i) {
    PPROPINFO pi = model->npproplist[i];
    if (StdPropertyNumber(pi) < 0 && (pi->fl & PF_fDefVal))
      DefaultSetProperty(ctl, static_cast<USHORT>(i), pi->dataDefault);
  }
}

// The instance's window, of its model's class, hidden; the control sees its creation
// messages (WM_NCCREATE first) with its HCTL already known.
HWND MakeWindow(Control* ctl, HWND parent, int x, int y, int cx, int cy) {
  ModelEntry* m = FindModel(ctl->model);
  DWORD style = (ctl->model->flWndStyle | WS_CHILD) & ~(WS_POPUP | WS_VISIBLE);
  g_creating = ctl;
  HWND hwnd = CreateWindowExA(0, m->className.c_str(), "", style, x, y, cx, cy, parent, nullptr,
                              State().instance, nullptr);
  g_creating = nullptr;
  return hwnd;
}

// The saved custom properties (PF_fSaveData) of an instance, by index, as they are now.
std::map<USHORT, LONG> SavedValues(Control* ctl) {
  std::map<USHORT, LONG> values;
  for (int i = 0; i < VBHostPropertyCount(ctl->model); ++i) {
    PPROPINFO pi = ctl->model->npproplist[i];
    if (StdPropertyNumber(pi) >= 0 || !(pi->fl & PF_fSaveData)) continue;
    LONG v = 0;
    if (VBGetControlProperty(ctl, static_cast<USHORT>(i), &v) == VBERR_NONE)
      values[static_cast<USHORT>(i)] = v;
  }
  return values;
}

// Loads an instance afresh, as a form loads its controls: a new window in the old one's
// place, cleared data, then the saved properties set as the user set them.
void Reload(Control* ctl, const std::map<USHORT, LONG>& saved) {
  HWND old = ctl->hwnd;
  if (!old) return;
  HWND parent = GetParent(old);
  RECT r{};
  GetWindowRect(old, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  HWND before = GetWindow(old, GW_HWNDPREV);
  bool visible = (GetWindowLongPtrA(old, GWL_STYLE) & WS_VISIBLE) ||
                 (State().mode == MODE_DESIGN && (ctl->model->fl & MODEL_fInvisAtRun));
  bool enabled = IsWindowEnabled(old);
  int length = GetWindowTextLengthA(old);
  std::string text(length + 1, '\0');
  GetWindowTextA(old, text.data(), length + 1);
  text.resize(length);
  DestroyWindow(old);

  ClearData(ctl);
  HWND hwnd = MakeWindow(ctl, parent, r.left, r.top, r.right - r.left, r.bottom - r.top);
  if (!hwnd) return;
  SetWindowPos(hwnd, before ? before : HWND_TOP, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!text.empty()) SetWindowTextA(hwnd, text.c_str());
  EnableWindow(hwnd, enabled);
  for (auto& [index, value] : saved) VBSetControlProperty(ctl, index, value);
  if (visible && !(State().mode == MODE_RUN && (ctl->model->fl & MODEL_fInvisAtRun)))
    ShowWindow(hwnd, SW_SHOWNA);
}

}  // namespace

bool IsControl(HCTL hctl) { return State().live.count(hctl) != 0; }

LRESULT CALLBACK InstanceWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  Control* ctl = ControlOf(hwnd);
  if (!ctl) return DefWindowProcA(hwnd, msg, wp, lp);
  LRESULT result = 0;
  CallControl(ctl, msg, wp, lp, &result);
  if (msg == WM_NCDESTROY) {
    RemovePropA(hwnd, kControlProp);
    if (ctl->hwnd == hwnd) ctl->hwnd = nullptr;
  }
  return result;
}

// ---- Dialogs -----------------------------------------------------------------------------

namespace {

using DlgProc16 = BOOL(PASCAL*)(HWND, USHORT, USHORT, LONG);

struct DialogRun {
  DlgProc16 proc;
  const char* name;
};

DialogRun* g_dialogStarting = nullptr;

// The window procedure of a VBDialogBoxParam dialog: the control's dialog procedure takes
// its messages in the 16-bit shape.
INT_PTR CALLBACK DialogThunk(HWND hDlg, UINT msg, WPARAM wp, LPARAM lp) {
  auto* run = static_cast<DialogRun*>(GetPropA(hDlg, kDialogProp));
  if (!run && g_dialogStarting) {
    run = g_dialogStarting;
    g_dialogStarting = nullptr;
    SetPropA(hDlg, kDialogProp, run);
  }
  if (!run || !run->proc) return FALSE;
  // A Pascal Bool is 16 bits wide: only the low word of the answer counts.
  INT_PTR r = 0;
  Fault fault;
  bool returned = Guarded(
      [&] {
        r = (run->proc(hDlg, static_cast<USHORT>(msg), static_cast<USHORT>(wp),
                       static_cast<LONG>(lp)) &
             0xFFFF) != 0;
      },
      &fault);
  HostState& s = State();
  if (!returned) {
    // The dialog cannot go on without its procedure: it ends, and the fault is told.
    std::string name = IS_INTRESOURCE(run->name)
                           ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(run->name))
                           : run->name;
    TellFault(nullptr, "the dialog " + name + ", " + MessageName(msg) + ": " + fault.text);
    run->proc = nullptr;
    EndDialog(hDlg, IDCANCEL);
    return TRUE;
  }
  if (msg == WM_INITDIALOG && s.dialogProc) s.dialogProc(s.dialogUser, hDlg, run->name, TRUE, 0);
  if (msg == WM_NCDESTROY) RemovePropA(hDlg, kDialogProp);
  return r;
}

}  // namespace
}  // namespace vbhost

using namespace vbhost;

extern "C" {

// ---- Host side ---------------------------------------------------------------------------

HCTL VBHostCreateControl(LPMODEL model, HWND hwndParent, int x, int y, int cx, int cy) {
  HostState& s = State();
  if (!FindModel(model) || !hwndParent) return nullptr;
  auto owned = std::make_unique<Control>();
  Control* ctl = owned.get();
  ctl->model = model;
  ClearData(ctl);
  int number = 1;
  for (auto& c : s.controls) number += c->model == model;
  std::string name =
      std::string(model->npszDefCtlName ? model->npszDefCtlName : model->npszClassName) +
      std::to_string(number);
  ctl->stdValues[5] = VBHostCreateString(name.c_str());  // CTLNAME
  s.controls.push_back(std::move(owned));
  s.live.insert(ctl);

  // The default size is asked for before the window is made, so that the window is made
  // with it and a control that sizes itself while it is created (WM_CREATE) keeps its size.
  if (cx < 0 || cy < 0) {
    LONG size = CallControl(ctl, VBM_GETDEFSIZE, 0, 0);
    cx = cx < 0 ? LOWORD(size) : cx;
    cy = cy < 0 ? HIWORD(size) : cy;
  }
  HWND hwnd = MakeWindow(ctl, hwndParent, x, y, cx, cy);
  if (!hwnd) {
    s.controls.pop_back();
    s.live.erase(ctl);
    return nullptr;
  }
  if (!(s.mode == MODE_RUN && (model->fl & MODEL_fInvisAtRun))) ShowWindow(hwnd, SW_SHOWNA);
  return ctl;
}

void VBHostDestroyControl(HCTL hctl) {
  HostState& s = State();
  auto it =
      std::find_if(s.controls.begin(), s.controls.end(), [&](auto& c) { return c.get() == hctl; });
  if (it == s.controls.end()) return;
  if (hctl->hwnd) DestroyWindow(hctl->hwnd);
  s.live.erase(hctl);
  s.controls.erase(it);
}

void VBHostSetFaultListener(VBHOSTFAULTPROC proc, LPVOID user) {
  State().faultProc = proc;
  State().faultUser = user;
}

LPCSTR VBHostControlFault(HCTL hctl) {
  return IsControl(hctl) && !hctl->fault.empty() ? hctl->fault.c_str() : nullptr;
}

void VBHostMarkFaulted(HCTL hctl, LPCSTR what) {
  if (!IsControl(hctl)) return;
  hctl->fault = what && *what ? what : "faulted";
  if (hctl->hwnd) InvalidateRect(hctl->hwnd, nullptr, TRUE);
}

HWND VBHostControlHwnd(HCTL hctl) { return IsControl(hctl) ? hctl->hwnd : nullptr; }

LPMODEL VBHostControlModel(HCTL hctl) { return IsControl(hctl) ? hctl->model : nullptr; }

LONG VBHostSendControlMessage(HCTL hctl, USHORT msg, USHORT wp, LONG lp) {
  return IsControl(hctl) ? CallControl(hctl, msg, wp, lp) : 0;
}

BOOL VBHostReflectMessage(HWND hwndForm, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result) {
  HWND child = nullptr;
  UINT vbn = VBN__BASE + msg;
  switch (msg) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      child = reinterpret_cast<HWND>(lp);
      break;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      child = reinterpret_cast<HWND>(lp);
      vbn = VBN_CTLCOLOR;
      break;
    case WM_DRAWITEM:
      child = reinterpret_cast<DRAWITEMSTRUCT*>(lp)->hwndItem;
      break;
    case WM_DELETEITEM:
      child = reinterpret_cast<DELETEITEMSTRUCT*>(lp)->hwndItem;
      break;
    case WM_COMPAREITEM:
      child = reinterpret_cast<COMPAREITEMSTRUCT*>(lp)->hwndItem;
      break;
    case WM_MEASUREITEM:
      child = GetDlgItem(hwndForm, reinterpret_cast<MEASUREITEMSTRUCT*>(lp)->CtlID);
      break;
    case WM_PARENTNOTIFY:
      if (LOWORD(wp) == WM_CREATE || LOWORD(wp) == WM_DESTROY) child = reinterpret_cast<HWND>(lp);
      break;
  }
  if (!child) return FALSE;
  for (auto& c : State().controls)
    if (c->hwnd == child && GetParent(child) == hwndForm) {
      // WM_COMMAND and the scroll messages carry their parts where a 16-bit control
      // looks for them: the notification code or position in a word of lp.
      WPARAM wp16 = wp;
      LPARAM lp16 = lp;
      USHORT from = static_cast<USHORT>(reinterpret_cast<UINT_PTR>(child));
      if (msg == WM_COMMAND)
        wp16 = LOWORD(wp), lp16 = MAKELONG(from, HIWORD(wp));
      else if (msg == WM_HSCROLL || msg == WM_VSCROLL)
        wp16 = LOWORD(wp), lp16 = MAKELONG(HIWORD(wp), from);
      LRESULT full = 0;
      CallControl(c.get(), vbn, wp16, lp16, &full);
      if (result) *result = full;
      return TRUE;
    }
  return FALSE;
}

void VBHostSetMode(USHORT mode) { State().mode = mode; }

void VBHostSwitchMode(USHORT mode) {
  HostState& s = State();
  USHORT from = s.mode;
  bool starting = from == MODE_DESIGN && mode == MODE_RUN;
  bool ending = from != MODE_DESIGN && mode == MODE_DESIGN;
  if (starting)
    for (auto& c : s.controls) c->designValues = SavedValues(c.get());
  s.mode = mode;
  if (!starting && !ending) return;
  // Reloading can make or destroy nothing else, but a copy keeps the loop safe anyway.
  std::vector<Control*> controls;
  for (auto& c : s.controls) controls.push_back(c.get());
  for (Control* ctl : controls) {
    if (!IsControl(ctl)) continue;
    // An instance the program made while it ran has no design to go back to: it keeps
    // what it has.
    if (ending && ctl->designValues.empty()) ctl->designValues = SavedValues(ctl);
    Reload(ctl, ctl->designValues);
    if (ending) ctl->designValues.clear();
  }
}

void VBHostSetEventListener(VBHOSTEVENTPROC proc, LPVOID user) {
  State().eventProc = proc;
  State().eventUser = user;
}

void VBHostSetDialogListener(VBHOSTDIALOGPROC proc, LPVOID user) {
  State().dialogProc = proc;
  State().dialogUser = user;
}

HPIC VBHostLoadPicture(LPCSTR bmpPath) {
  HostState& s = State();
  if (!bmpPath || s.pictures.size() >= 0xFFFF) return 0;
  Picture picture;
  size_t n = std::strlen(bmpPath);
  if (n >= 4 && lstrcmpiA(bmpPath + n - 4, ".ico") == 0) {
    picture.type = PICTYPE_ICON;
    picture.icon = static_cast<HICON>(
        LoadImageA(nullptr, bmpPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (!picture.icon) return 0;
  } else {
    picture.type = PICTYPE_BITMAP;
    picture.bitmap =
        static_cast<HBITMAP>(LoadImageA(nullptr, bmpPath, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    if (!picture.bitmap) return 0;
  }
  s.pictures.push_back(picture);
  return static_cast<HPIC>(s.pictures.size());
}

ERR VBHostSetPictureFile(HCTL hctl, USHORT iprop, LPCSTR path) {
  if (!IsControl(hctl)) return VBERR_BADPROPERTY;
  PPROPINFO pi = PropertyAt(hctl->model, iprop);
  if (!pi || StdPropertyNumber(pi) >= 0 || (pi->fl & PF_datatype) != DT_PICTURE)
    return VBERR_BADPROPERTY;
  HPIC hpic = 0;
  if (path && *path && !(hpic = VBHostLoadPicture(path))) return VBERR_BADPROPERTY;
  return VBSetControlProperty(hctl, iprop, hpic);
}

HSZ VBHostCreateString(LPCSTR text) {
  HostState& s = State();
  if (s.strings.size() >= 0xFFFF) return 0;
  s.strings.emplace_back(text ? text : "");
  return static_cast<HSZ>(s.strings.size());
}

LPCSTR VBHostString(HSZ hsz) {
  HostState& s = State();
  return hsz >= 1 && hsz <= s.strings.size() ? s.strings[hsz - 1].c_str() : "";
}

// ---- The API of vbapi.h ------------------------------------------------------------------

LONG PASCAL VBDefControlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp) {
  if (!IsControl(hctl)) return static_cast<LONG>(DefWindowProcA(hwnd, msg, wp, lp));
  return DefControlProc(hctl, hwnd, msg, wp, lp);
}

LPVOID PASCAL VBDerefControl(HCTL hctl) { return IsControl(hctl) ? hctl->data.data() : nullptr; }

// A property set as the user sets it: a custom property's value is stored first when the
// host keeps it (PF_fSetData), so the control can read it back while it handles the
// VBM_SETPROPERTY that follows (PF_fSetMsg; passed on, the message stores the value).
ERR PASCAL VBSetControlProperty(HCTL hctl, USHORT iprop, LONG data) {
  if (!IsControl(hctl)) return VBERR_BADPROPERTY;
  PPROPINFO pi = PropertyAt(hctl->model, iprop);
  if (!pi) return VBERR_BADPROPERTY;
  if (StdPropertyNumber(pi) >= 0)
    return static_cast<ERR>(CallControl(hctl, VBM_SETPROPERTY, iprop, data));
  if (pi->fl & PF_fSetData || !(pi->fl & PF_fSetMsg))
    if (ERR e = static_cast<ERR>(DefaultSetProperty(hctl, iprop, data))) return e;
  if (pi->fl & PF_fSetMsg) return static_cast<ERR>(CallControl(hctl, VBM_SETPROPERTY, iprop, data));
  return VBERR_NONE;
}

// A property read: from the instance data where the host keeps it (PF_fGetData), else by
// asking the control (PF_fGetMsg) with VBM_GETPROPERTY, whose lp points where it puts the
// value.
ERR PASCAL VBGetControlProperty(HCTL hctl, USHORT iprop, LPVOID lpdata) {
  if (!IsControl(hctl) || !lpdata) return VBERR_BADPROPERTY;
  PPROPINFO pi = PropertyAt(hctl->model, iprop);
  if (!pi) return VBERR_BADPROPERTY;
  if (StdPropertyNumber(pi) < 0 && (pi->fl & PF_fGetMsg) && !(pi->fl & PF_fGetData)) {
    auto* cell = static_cast<LONG*>(LowCell());
    if (!cell) return VBERR_BADPROPERTY;
    *cell = 0;
    ERR e =
        static_cast<ERR>(CallControl(hctl, VBM_GETPROPERTY, iprop, reinterpret_cast<LPARAM>(cell)));
    if (!e) std::memcpy(lpdata, cell, DataSize(BYTE(pi->fl & PF_datatype)));
    return e;
  }
  return static_cast<ERR>(DefaultGetProperty(hctl, iprop, lpdata));
}

LPPIC PASCAL VBGetPic(HPIC hpic, LPPIC lppic) {
  HostState& s = State();
  if (!lppic) return nullptr;
  std::memset(lppic, 0, sizeof *lppic);
  if (hpic < 1 || hpic > s.pictures.size()) return nullptr;
  const Picture& p = s.pictures[hpic - 1];
  lppic->picType = p.type;
  if (p.type == PICTYPE_ICON)
    lppic->picData.icon.hicon = p.icon;
  else
    lppic->picData.bmp.hbitmap = p.bitmap;
  return lppic;
}

ERR PASCAL VBFireEvent(HCTL hctl, USHORT idEvent, LPVOID lpparams) {
  return IsControl(hctl) ? FireEvent(hctl, idEvent, lpparams) : VBERR_BADPROPERTY;
}

USHORT PASCAL VBGetMode(void) { return State().mode; }

int PASCAL VBDialogBoxParam(HANDLE hinst, LPCSTR lpszTemplate, FARPROC lpDialogFunc,
                            LONG lParamInit) {
  HostState& s = State();
  if (!lpDialogFunc) return -1;
  // The dialog belongs to the window of the instance whose message is being handled.
  HWND owner = nullptr;
  if (!s.calls.empty() && s.calls.back().ctl->hwnd)
    owner = GetAncestor(s.calls.back().ctl->hwnd, GA_ROOT);
  DialogRun run{ProcAs<DlgProc16>(lpDialogFunc), IS_INTRESOURCE(lpszTemplate) ? "" : lpszTemplate};
  g_dialogStarting = &run;
  INT_PTR r = DialogBoxParamA(static_cast<HINSTANCE>(hinst), lpszTemplate, owner, DialogThunk,
                              static_cast<LPARAM>(lParamInit));
  g_dialogStarting = nullptr;
  if (s.dialogProc && r != -1)
    s.dialogProc(s.dialogUser, nullptr, run.name, FALSE, static_cast<int>(r));
  return static_cast<int>(r);
}

BOOL WINAPI DllMain(HINSTANCE hinst, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    State().instance = hinst;
    DisableThreadLibraryCalls(hinst);
  }
  return TRUE;
}

}  // extern "C"
