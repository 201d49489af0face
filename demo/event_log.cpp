// The event log window (event_log.h).
#include "event_log.h"
#include "window_class.h"
#include "font.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace demo {
namespace {

const char kClass[] = "DemoEventLog";

struct StdEvent {
  const char* upper;
  const char* shown;
  // The parameters the host passes (SHORTs), by name; null for none.
  std::vector<const char*> params;
};

const StdEvent kStdEvents[] = {
    {"CLICK", "Click", {}},
    {"DBLCLICK", "DblClick", {}},
    {"DRAGDROP", "DragDrop", {}},
    {"DRAGOVER", "DragOver", {}},
    {"GOTFOCUS", "GotFocus", {}},
    {"KEYDOWN", "KeyDown", {"KeyCode", "Shift"}},
    {"KEYPRESS", "KeyPress", {"KeyAscii"}},
    {"KEYUP", "KeyUp", {"KeyCode", "Shift"}},
    {"LAST", "Last", {}},
    {"LOSTFOCUS", "LostFocus", {}},
    {"MOUSEDOWN", "MouseDown", {"Button", "Shift", "X", "Y"}},
    {"MOUSEMOVE", "MouseMove", {"Button", "Shift", "X", "Y"}},
    {"MOUSEUP", "MouseUp", {"Button", "Shift", "X", "Y"}},
    {"LINKCLOSE", "LinkClose", {}},
    {"LINKERROR", "LinkError", {}},
    {"LINKNOTIFY", "LinkNotify", {}},
    {"LINKOPEN", "LinkOpen", {}},
    {"NONE", "None", {}},
};

const StdEvent* Standard(PEVENTINFO ei) {
  LPCSTR name = VBHostStdEventName(ei);
  if (!name) return nullptr;
  for (const StdEvent& e : kStdEvents)
    if (std::strcmp(e.upper, name) == 0) return &e;
  return nullptr;
}

// The parameter names of a profile "X As Integer, ByVal Y As Long".
std::vector<std::string> ParameterNames(const char* profile, int count) {
  std::vector<std::string> names;
  std::string p = profile ? profile : "";
  size_t at = 0;
  while (static_cast<int>(names.size()) < count) {
    size_t comma = p.find(',', at);
    std::string part = p.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    char word[80] = "", second[80] = "";
    int n = std::sscanf(part.c_str(), "%79s %79s", word, second);
    std::string name = n >= 1 ? word : "";
    if (n == 2 && (std::strcmp(word, "ByVal") == 0 || std::strcmp(word, "byval") == 0))
      name = second;
    names.push_back(name.empty() ? "P" + std::to_string(names.size() + 1) : name);
    if (comma == std::string::npos)
      at = p.size();
    else
      at = comma + 1;
  }
  return names;
}

// A custom event's parameter block holds a pointer to each parameter, the last parameter
// first, as a Basic event procedure's arguments are passed.
std::string CustomValue(WORD type, const void* at) {
  if (!at || IsBadReadPtr(at, 8)) return "?";
  char buf[64];
  switch (type) {
    case ET_I2:
      return std::to_string(*static_cast<const SHORT*>(at));
    case ET_I4:
      return std::to_string(*static_cast<const LONG*>(at));
    case ET_R4:
      std::snprintf(buf, sizeof buf, "%g", *static_cast<const float*>(at));
      return buf;
    case ET_R8:
      std::snprintf(buf, sizeof buf, "%g", *static_cast<const double*>(at));
      return buf;
    case ET_CY:
      std::snprintf(buf, sizeof buf, "%.4f",
                    static_cast<double>(*static_cast<const LONGLONG*>(at)) / 10000.0);
      return buf;
    case ET_SD:
      return std::string("\"") + VBHostString(*static_cast<const HSZ*>(at)) + "\"";
    default:
      return "?";
  }
}

}  // namespace

bool EventLog::Register(HINSTANCE instance) { return RegisterPartClass(instance, kClass, WndProc); }

bool EventLog::Create(HWND parent) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  hwnd_ = CreateWindowExA(WS_EX_CONTROLPARENT, kClass, "Event Log",
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100, parent,
                          reinterpret_cast<HMENU>(3), instance, this);
  if (!hwnd_) return false;
  HFONT font = ContainerFont();
  title_ = CreateWindowExA(0, "STATIC", "Events:", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, hwnd_,
                           nullptr, instance, nullptr);
  list_ = CreateWindowExA(
      WS_EX_CLIENTEDGE, "LISTBOX", "",
      WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, 0, 0, 10,
      10, hwnd_, reinterpret_cast<HMENU>(kListId), instance, nullptr);
  clear_ =
      CreateWindowExA(0, "BUTTON", "C&lear", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0,
                      0, 10, 10, hwnd_, reinterpret_cast<HMENU>(kClearId), instance, nullptr);
  for (HWND w : {title_, list_, clear_})
    SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Layout();
  return true;
}

void EventLog::Layout() {
  RECT r;
  GetClientRect(hwnd_, &r);
  MoveWindow(title_, 4, 4, 200, 14, TRUE);
  MoveWindow(clear_, r.right - 68, 2, 64, 20, TRUE);
  MoveWindow(list_, 4, 24, r.right - 8, r.bottom - 28, TRUE);
}

void EventLog::Add(const std::string& line) {
  if (Count() >= kMaxLines) SendMessageA(list_, LB_DELETESTRING, 0, 0);
  LRESULT at = SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  // The newest line stays in view.
  if (at >= 0) SendMessageA(list_, LB_SETTOPINDEX, at, 0);
}

void EventLog::Clear() { SendMessageA(list_, LB_RESETCONTENT, 0, 0); }

int EventLog::Count() const { return static_cast<int>(SendMessageA(list_, LB_GETCOUNT, 0, 0)); }

std::string EventLog::Line(int i) const {
  LRESULT n = SendMessageA(list_, LB_GETTEXTLEN, i, 0);
  if (n < 0) return "";
  std::string s(n + 1, '\0');
  SendMessageA(list_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
  s.resize(n);
  return s;
}

std::string EventLog::EventName(LPMODEL model, USHORT idEvent) {
  if (!model || idEvent >= VBHostEventCount(model)) return "Event" + std::to_string(idEvent);
  PEVENTINFO ei = model->npeventlist[idEvent];
  if (const StdEvent* e = Standard(ei)) return e->shown;
  if (VBHostStdEventName(ei)) return VBHostStdEventName(ei);
  return ei->npszName ? ei->npszName : "Event" + std::to_string(idEvent);
}

std::string EventLog::Describe(const std::string& name, LPMODEL model, USHORT idEvent,
                               LPVOID params) {
  std::string line = name + "_" + EventName(model, idEvent);
  if (!model || idEvent >= VBHostEventCount(model) || !params) return line;
  PEVENTINFO ei = model->npeventlist[idEvent];
  std::vector<std::string> parts;
  if (const StdEvent* e = Standard(ei)) {
    auto values = static_cast<const SHORT*>(params);
    for (size_t i = 0; i < e->params.size(); ++i)
      parts.push_back(std::string(e->params[i]) + " = " + std::to_string(values[i]));
  } else if (!VBHostStdEventName(ei) && ei->cParms > 0) {
    std::vector<std::string> names = ParameterNames(ei->npszParmProf, ei->cParms);
    auto pointers = static_cast<void* const*>(params);
    if (!IsBadReadPtr(pointers, sizeof(void*) * ei->cParms))
      for (int i = 0; i < ei->cParms; ++i) {
        WORD type = ei->npParmTypes ? ei->npParmTypes[i] : 0;
        parts.push_back(names[i] + " = " + CustomValue(type, pointers[ei->cParms - 1 - i]));
      }
  }
  for (size_t i = 0; i < parts.size(); ++i) line += (i ? ", " : " (") + parts[i];
  if (!parts.empty()) line += ")";
  return line;
}

LRESULT CALLBACK EventLog::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  auto* log = reinterpret_cast<EventLog*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (log) switch (msg) {
      case WM_SIZE:
        if (log->list_) log->Layout();
        return 0;
      case WM_COMMAND:
        if (LOWORD(wp) == kClearId && HIWORD(wp) == BN_CLICKED) log->Clear();
        return 0;
    }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace demo
