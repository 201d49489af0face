// VBAPI.DLL: the Visual Basic custom-control host.
//
// A control library calls the API of vbapi.h; a host program calls the functions of
// vbhost.h. Both meet in the state kept here: the registered models, the instances, the
// pictures and strings behind their 16-bit handles, the mode and the listeners.
//
// Message routing. Every instance is a child window of a class registered for its model
// (the model's class name and class style; when the model names a parent class, that
// class's window procedure is kept and the new class is its superclass). The class's
// window procedure, InstanceWndProc, hands every message to the model's control procedure
// with the 16-bit shapes the control expects (USHORT msg and wp, LONG lp). The full Win32
// wParam and lParam of the message being handled are kept on a stack, so that
// VBDefControlProc can pass the message on to the parent class or DefWindowProc unchanged
// even when it carries a pointer. Host messages (VBM_SETPROPERTY, VBM_GETPROPERTY, ...)
// reach the control procedure directly, with the same stack entry.
#include "host_internal.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "base/win32.h"
#include "guard.h"

namespace vbhost {

HostState& State() {
  static HostState state;
  return state;
}

// ---- Low memory ------------------------------------------------------------------------

// Some host messages carry a pointer in their 32-bit lp (VBM_GETPROPERTY: where the value
// goes). A pointer fits there only below 2 GB, where sign extension leaves it unchanged,
// so those cells come from a small block reserved at a low address.
void* LowCell() {
  HostState& s = State();
  if (!s.lowBlock) {
    for (UINT_PTR at = 0x00100000; at < 0x70000000 && !s.lowBlock; at += 0x00100000)
      s.lowBlock = VirtualAlloc(reinterpret_cast<void*>(at), 0x10000, MEM_RESERVE | MEM_COMMIT,
                                PAGE_READWRITE);
  }
  return s.lowBlock;
}

// ---- Standard entries ------------------------------------------------------------------

namespace {

struct StdProperty {
  const char* name;
  BYTE dataType;
};

// In the order of the PPROPINFO_STD_ markers (vbapi.h).
const StdProperty kStdProperties[VB_STDPROP_COUNT] = {
    {"ALIGN", DT_ENUM},       {"BACKCOLOR", DT_COLOR},   {"BORDERSTYLE", DT_ENUM},
    {"CAPTION", DT_HSZ},      {"CLIPCONTROLS", DT_BOOL}, {"CTLNAME", DT_HSZ},
    {"DATACHANGED", DT_BOOL}, {"DATAFIELD", DT_HSZ},     {"DATASOURCE", DT_HSZ},
    {"DRAGICON", DT_PICTURE}, {"DRAGMODE", DT_ENUM},     {"ENABLED", DT_BOOL},
    {"FONTBOLD", DT_BOOL},    {"FONTITALIC", DT_BOOL},   {"FONTNAME", DT_HSZ},
    {"FONTSIZE", DT_REAL},    {"FONTSTRIKE", DT_BOOL},   {"FONTUNDER", DT_BOOL},
    {"FORECOLOR", DT_COLOR},  {"HEIGHT", DT_YSIZE},      {"HELPCONTEXTID", DT_LONG},
    {"HWND", DT_LONG},        {"IMEMODE", DT_ENUM},      {"INDEX", DT_SHORT},
    {"LAST", DT_SHORT},       {"LEFT", DT_XPOS},         {"LEFTNORUN", DT_XPOS},
    {"LINKITEM", DT_HSZ},     {"LINKMODE", DT_ENUM},     {"LINKTIMEOUT", DT_SHORT},
    {"LINKTOPIC", DT_HSZ},    {"MOUSEPOINTER", DT_ENUM}, {"NAME", DT_HSZ},
    {"NONE", DT_SHORT},       {"PARENT", DT_LONG},       {"TABINDEX", DT_SHORT},
    {"TABSTOP", DT_BOOL},     {"TAG", DT_HSZ},           {"TEXT", DT_HSZ},
    {"TOP", DT_YPOS},         {"TOPNORUN", DT_YPOS},     {"VISIBLE", DT_BOOL},
    {"WIDTH", DT_XSIZE},
};

const char* const kStdEvents[VB_STDEVENT_COUNT] = {
    "CLICK",    "DBLCLICK",  "DRAGDROP",  "DRAGOVER",   "GOTFOCUS",  "KEYDOWN",
    "KEYPRESS", "KEYUP",     "LAST",      "LOSTFOCUS",  "MOUSEDOWN", "MOUSEMOVE",
    "MOUSEUP",  "LINKCLOSE", "LINKERROR", "LINKNOTIFY", "LINKOPEN",  "NONE",
};

// Numbers of the standard properties the host acts on itself.
enum StdIndex {
  STD_BACKCOLOR = 1,
  STD_CAPTION = 3,
  STD_CTLNAME = 5,
  STD_ENABLED = 11,
  STD_HEIGHT = 19,
  STD_HWND = 21,
  STD_LEFT = 25,
  STD_PARENT = 34,
  STD_TEXT = 38,
  STD_TOP = 39,
  STD_VISIBLE = 41,
  STD_WIDTH = 42,
};

}  // namespace

int StdPropertyNumber(PPROPINFO entry) {
  ULONG_PTR v = reinterpret_cast<ULONG_PTR>(entry);
  if (v > 0xFFFF || v <= 0xFFFF - VB_STDPROP_COUNT) return -1;
  return static_cast<int>(0xFFFF - v);
}

int StdEventNumber(PEVENTINFO entry) {
  ULONG_PTR v = reinterpret_cast<ULONG_PTR>(entry);
  if (v > 0xFFFF || v <= 0xFFFF - VB_STDEVENT_COUNT) return -1;
  return static_cast<int>(0xFFFF - v);
}

int DataSize(BYTE dataType) {
  switch (dataType) {
    case DT_ENUM:
      return 1;
    case DT_LONG:
    case DT_COLOR:
    case DT_REAL:
      return 4;
    default:
      return 2;  // 16-bit values and 16-bit handles
  }
}

// ---- Models --------------------------------------------------------------------------

ModelEntry* FindModel(LPMODEL model) {
  for (auto& m : State().models)
    if (m->model == model) return m.get();
  return nullptr;
}

int CountList(void* const* list) {
  int n = 0;
  if (list)
    while (list[n]) ++n;
  return n;
}

PPROPINFO PropertyAt(LPMODEL model, USHORT index) {
  int n = CountList(reinterpret_cast<void* const*>(model->npproplist));
  return index < n ? model->npproplist[index] : nullptr;
}

// ---- Values in memory --------------------------------------------------------------------

static void WriteSized(BYTE* p, int size, LONG value) {
  std::memcpy(p, &value, size);  // little-endian: the low bytes of the value
}

// ---- Standard properties ---------------------------------------------------------------

static RECT ParentRelativeRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

static LONG StdGet(Control* ctl, int std) {
  HWND hwnd = ctl->hwnd;
  RECT r = hwnd ? ParentRelativeRect(hwnd) : RECT{};
  switch (std) {
    case STD_HWND:
      return static_cast<LONG>(reinterpret_cast<LONG_PTR>(hwnd));
    case STD_PARENT:
      return static_cast<LONG>(reinterpret_cast<LONG_PTR>(hwnd ? GetParent(hwnd) : nullptr));
    case STD_LEFT:
      return r.left;
    case STD_TOP:
      return r.top;
    case STD_WIDTH:
      return r.right - r.left;
    case STD_HEIGHT:
      return r.bottom - r.top;
    case STD_VISIBLE:
      return hwnd && (GetWindowLongPtrA(hwnd, GWL_STYLE) & WS_VISIBLE) ? -1 : 0;
    case STD_ENABLED:
      return hwnd && IsWindowEnabled(hwnd) ? -1 : 0;
    default: {
      auto it = ctl->stdValues.find(std);
      return it == ctl->stdValues.end() ? 0 : it->second;
    }
  }
}

static ERR StdSet(Control* ctl, int std, LONG value) {
  HWND hwnd = ctl->hwnd;
  switch (std) {
    case STD_HWND:
    case STD_PARENT:
      return VBERR_READONLY;
    case STD_LEFT:
    case STD_TOP:
    case STD_WIDTH:
    case STD_HEIGHT: {
      if (!hwnd) return VBERR_NONE;
      RECT r = ParentRelativeRect(hwnd);
      int x = r.left, y = r.top, cx = r.right - r.left, cy = r.bottom - r.top;
      (std == STD_LEFT    ? x
       : std == STD_TOP   ? y
       : std == STD_WIDTH ? cx
                          : cy) = static_cast<SHORT>(value);
      SetWindowPos(hwnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
      return VBERR_NONE;
    }
    case STD_VISIBLE:
      if (hwnd) ShowWindow(hwnd, value ? SW_SHOWNA : SW_HIDE);
      return VBERR_NONE;
    case STD_ENABLED:
      if (hwnd) EnableWindow(hwnd, value != 0);
      return VBERR_NONE;
    case STD_CAPTION:
    case STD_TEXT:
      if (hwnd) SetWindowTextA(hwnd, VBHostString(static_cast<HSZ>(value)));
      break;
    case STD_BACKCOLOR:
      if (hwnd) InvalidateRect(hwnd, nullptr, TRUE);
      break;
  }
  ctl->stdValues[std] = value;
  return VBERR_NONE;
}

// ---- Property defaults (VBM_SETPROPERTY, VBM_GETPROPERTY) --------------------------------

// Where a custom property's value lies in the instance data, or null when its offset and
// size do not fit in cbCtlExtra bytes.
static BYTE* DataCell(Control* ctl, PPROPINFO pi) {
  int size = DataSize(static_cast<BYTE>(pi->fl & PF_datatype));
  if (pi->offsetData + size > static_cast<int>(ctl->model->cbCtlExtra)) return nullptr;
  return ctl->data.data() + pi->offsetData;
}

LONG DefaultSetProperty(Control* ctl, USHORT index, LONG value) {
  PPROPINFO pi = PropertyAt(ctl->model, index);
  if (!pi) return VBERR_BADPROPERTY;
  int std = StdPropertyNumber(pi);
  if (std >= 0) return StdSet(ctl, std, value);
  BYTE* cell = DataCell(ctl, pi);
  if (!cell) return VBERR_BADPROPERTY;
  WriteSized(cell, DataSize(static_cast<BYTE>(pi->fl & PF_datatype)), value);
  return VBERR_NONE;
}

LONG DefaultGetProperty(Control* ctl, USHORT index, void* out) {
  PPROPINFO pi = PropertyAt(ctl->model, index);
  if (!pi || !out) return VBERR_BADPROPERTY;
  int std = StdPropertyNumber(pi);
  if (std >= 0) {
    WriteSized(static_cast<BYTE*>(out), DataSize(kStdProperties[std].dataType), StdGet(ctl, std));
    return VBERR_NONE;
  }
  BYTE* cell = DataCell(ctl, pi);
  if (!cell) return VBERR_BADPROPERTY;
  std::memcpy(out, cell, DataSize(static_cast<BYTE>(pi->fl & PF_datatype)));
  return VBERR_NONE;
}

// ---- Calling the control procedure ------------------------------------------------------

// What a faulted instance shows: a hatched face and its class, so that the user sees
// which control is out of the game.
static void PaintFaulted(Control* ctl) {
  gdi::PaintDC dc(ctl->hwnd);
  RECT r;
  GetClientRect(ctl->hwnd, &r);
  gdi::Brush face(CreateHatchBrush(HS_BDIAGONAL, RGB(192, 0, 0)));
  SetBkColor(dc, RGB(255, 255, 255));
  FillRect(dc, &r, face);
  FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  std::string text = ctl->model->npszClassName ? ctl->model->npszClassName : "";
  text += ": fault";
  SetBkMode(dc, OPAQUE);
  SetTextColor(dc, RGB(192, 0, 0));
  DrawTextA(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

// The host's own answer to a message of a faulted instance.
static LONG AnswerFaulted(Control* ctl, UINT msg, WPARAM wp, LPARAM lp, LRESULT* full) {
  if (msg == WM_PAINT && ctl->hwnd) {
    PaintFaulted(ctl);
    if (full) *full = 0;
    return 0;
  }
  HostState& s = State();
  s.calls.push_back(Call{ctl, msg, wp, lp});
  LONG r = DefControlProc(ctl, ctl->hwnd, static_cast<USHORT>(msg), static_cast<USHORT>(wp),
                          static_cast<LONG>(lp));
  Call done = s.calls.back();
  s.calls.pop_back();
  if (full) *full = done.hasDefault ? done.defaultResult : r;
  return r;
}

LONG CallControl(Control* ctl, UINT msg, WPARAM wp, LPARAM lp, LRESULT* full) {
  if (!ctl->fault.empty()) return AnswerFaulted(ctl, msg, wp, lp, full);
  HostState& s = State();
  size_t depth = s.calls.size();
  s.calls.push_back(Call{ctl, msg, wp, lp});
  LONG r = 0;
  Fault fault;
  bool returned = Guarded(
      [&] {
        r = ctl->model->pctlproc(ctl, ctl->hwnd, static_cast<USHORT>(msg), static_cast<USHORT>(wp),
                                 static_cast<LONG>(lp));
      },
      &fault);
  if (!returned) {
    // The calls the fault cut short are gone with their frames.
    s.calls.resize(depth);
    if (!IsControl(ctl)) return 0;  // it went while it ran
    std::string what = MessageName(msg);
    if (msg == VBM_GETPROPERTY || msg == VBM_SETPROPERTY)
      what += " (property " + std::to_string(static_cast<USHORT>(wp)) + ")";
    ctl->fault = what + ": " + fault.text;
    TellFault(ctl, ctl->fault);
    // The message still gets the host's answer: a creation goes on, a painting validates
    // (else the window is painted again and again), a property comes from the data.
    // A painting the control began has validated the window: the mark is painted whole.
    if (msg == WM_PAINT && ctl->hwnd) InvalidateRect(ctl->hwnd, nullptr, TRUE);
    return AnswerFaulted(ctl, msg, wp, lp, full);
  }
  Call done = s.calls.back();
  s.calls.resize(depth);
  // A result that VBDefControlProc gave back unchanged keeps its full width (handles).
  if (full)
    *full = done.hasDefault && static_cast<LONG>(done.defaultResult) == r ? done.defaultResult : r;
  return r;
}

void TellFault(Control* ctl, const std::string& text) {
  HostState& s = State();
  if (s.faultProc) s.faultProc(s.faultUser, ctl, text.c_str());
}

// ---- Events --------------------------------------------------------------------------

ERR FireEvent(Control* ctl, USHORT index, void* params) {
  HostState& s = State();
  if (!ctl->fault.empty()) return VBERR_NONE;  // a faulted instance raises nothing
  if (index >= CountList(reinterpret_cast<void* const*>(ctl->model->npeventlist)))
    return VBERR_BADPROPERTY;
  if (s.eventProc) s.eventProc(s.eventUser, ctl, index, params);
  return VBERR_NONE;
}

// The position of a standard event in the control's event list, or -1.
static int StdEventIndex(Control* ctl, int std) {
  PEVENTINFO* list = ctl->model->npeventlist;
  for (int i = 0; list && list[i]; ++i)
    if (StdEventNumber(list[i]) == std) return i;
  return -1;
}

static void RaiseStd(Control* ctl, int std, void* params) {
  if (State().mode != MODE_RUN) return;
  int i = StdEventIndex(ctl, std);
  if (i >= 0) FireEvent(ctl, static_cast<USHORT>(i), params);
}

static SHORT ShiftState() {
  return static_cast<SHORT>((GetKeyState(VK_SHIFT) < 0 ? 1 : 0) |
                            (GetKeyState(VK_CONTROL) < 0 ? 2 : 0) |
                            (GetKeyState(VK_MENU) < 0 ? 4 : 0));
}

static void RaiseMouse(Control* ctl, int std, WPARAM wp, LPARAM lp, SHORT button) {
  if (button == 0)
    button = static_cast<SHORT>(((wp & MK_LBUTTON) ? 1 : 0) | ((wp & MK_RBUTTON) ? 2 : 0) |
                                ((wp & MK_MBUTTON) ? 4 : 0));
  SHORT params[4] = {button, ShiftState(), static_cast<SHORT>(LOWORD(lp)),
                     static_cast<SHORT>(HIWORD(lp))};
  RaiseStd(ctl, std, params);
}

// The standard events the host raises from the messages a control passes on.
static void RaiseStandardEvents(Control* ctl, UINT msg, WPARAM wp, LPARAM lp) {
  enum {
    CLICK = 0,
    DBLCLICK = 1,
    GOTFOCUS = 4,
    KEYDOWN = 5,
    KEYPRESS = 6,
    KEYUP = 7,
    LOSTFOCUS = 9,
    MOUSEDOWN = 10,
    MOUSEMOVE = 11,
    MOUSEUP = 12
  };
  switch (msg) {
    case WM_MOUSEMOVE:
      RaiseMouse(ctl, MOUSEMOVE, wp, lp, 0);
      break;
    case WM_LBUTTONDOWN:
      RaiseMouse(ctl, MOUSEDOWN, wp, lp, 1);
      break;
    case WM_RBUTTONDOWN:
      RaiseMouse(ctl, MOUSEDOWN, wp, lp, 2);
      break;
    case WM_MBUTTONDOWN:
      RaiseMouse(ctl, MOUSEDOWN, wp, lp, 4);
      break;
    case WM_LBUTTONUP:
      RaiseMouse(ctl, MOUSEUP, wp, lp, 1);
      RaiseStd(ctl, CLICK, nullptr);
      break;
    case WM_RBUTTONUP:
      RaiseMouse(ctl, MOUSEUP, wp, lp, 2);
      break;
    case WM_MBUTTONUP:
      RaiseMouse(ctl, MOUSEUP, wp, lp, 4);
      break;
    case WM_LBUTTONDBLCLK:
      RaiseStd(ctl, DBLCLICK, nullptr);
      break;
    case WM_SETFOCUS:
      RaiseStd(ctl, GOTFOCUS, nullptr);
      break;
    case WM_KILLFOCUS:
      RaiseStd(ctl, LOSTFOCUS, nullptr);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP: {
      SHORT params[2] = {static_cast<SHORT>(wp), ShiftState()};
      RaiseStd(ctl, msg == WM_KEYDOWN ? KEYDOWN : KEYUP, params);
      break;
    }
    case WM_CHAR: {
      SHORT key = static_cast<SHORT>(wp);
      RaiseStd(ctl, KEYPRESS, &key);
      break;
    }
  }
}

// ---- Default processing -----------------------------------------------------------------

static LRESULT PassOn(Control* ctl, UINT msg, WPARAM wp, LPARAM lp) {
  ModelEntry* m = FindModel(ctl->model);
  if (m && m->parentProc) return CallWindowProcA(m->parentProc, ctl->hwnd, msg, wp, lp);
  return DefWindowProcA(ctl->hwnd, msg, wp, lp);
}

static LRESULT EraseBackground(Control* ctl, HDC hdc) {
  RECT r;
  GetClientRect(ctl->hwnd, &r);
  auto it = ctl->stdValues.find(STD_BACKCOLOR);
  COLORREF color =
      it != ctl->stdValues.end() ? static_cast<COLORREF>(it->second) : GetSysColor(COLOR_WINDOW);
  gdi::Brush brush(CreateSolidBrush(color));
  FillRect(hdc, &r, brush);
  return 1;
}

LONG DefControlProc(Control* ctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp) {
  HostState& s = State();
  // The message in hand, with its full parameters, when this is the call for it.
  Call* call = nullptr;
  if (!s.calls.empty()) {
    Call& c = s.calls.back();
    if (c.ctl == ctl && static_cast<USHORT>(c.msg) == msg && static_cast<USHORT>(c.wp) == wp &&
        static_cast<LONG>(c.lp) == lp)
      call = &c;
  }
  UINT fullMsg = call ? call->msg : msg;
  WPARAM fullWp = call ? call->wp : wp;
  LPARAM fullLp = call ? call->lp : static_cast<LPARAM>(lp);
  if (!ctl->hwnd) ctl->hwnd = hwnd;

  switch (msg) {
    case VBM_SETPROPERTY:
      return DefaultSetProperty(ctl, wp, lp);
    case VBM_GETPROPERTY:
      return DefaultGetProperty(ctl, wp, reinterpret_cast<void*>(fullLp));
    case VBM_GETDEFSIZE:
      return MAKELONG(kDefaultWidth, kDefaultHeight);
    case WM_ERASEBKGND:
      if (!FindModel(ctl->model)->parentProc)
        return static_cast<LONG>(EraseBackground(ctl, reinterpret_cast<HDC>(fullWp)));
      break;
    case WM_PAINT:
      if (!FindModel(ctl->model)->parentProc) {
        gdi::PaintDC validated(ctl->hwnd);  // nothing to draw; the paint only validates
        return 0;
      }
      break;
    default:
      // Host messages not handled above have no default action, and are not passed
      // to a window class that would not know them.
      if (msg >= VBM__BASE && msg < VBN__BASE + 0x1000) return 0;
      RaiseStandardEvents(ctl, fullMsg, fullWp, fullLp);
      break;
  }
  LRESULT r = PassOn(ctl, fullMsg, fullWp, fullLp);
  if (call) {
    call->hasDefault = true;
    call->defaultResult = r;
  }
  return static_cast<LONG>(r);
}

}  // namespace vbhost

using namespace vbhost;

extern "C" {

LPCSTR VBHostStdPropertyName(PPROPINFO entry) {
  int n = StdPropertyNumber(entry);
  return n < 0 ? nullptr : kStdProperties[n].name;
}

LPCSTR VBHostStdEventName(PEVENTINFO entry) {
  int n = StdEventNumber(entry);
  return n < 0 ? nullptr : kStdEvents[n];
}

}  // extern "C"
