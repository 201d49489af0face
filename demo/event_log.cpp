// The event log window (event_log.h).
#include "event_log.h"
#include "window_class.h"
#include "font.h"
#include "resource.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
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

// The parameters an event's block holds, "Name = value" each.
std::vector<std::string> Parameters(PEVENTINFO ei, LPVOID params) {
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
  return parts;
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
  auto button = [&](const char* text, int id, DWORD style) {
    return CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 0, 0, 10,
                           10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance,
                           nullptr);
  };
  pause_ = button("&Pause", kPauseId, BS_AUTOCHECKBOX | BS_PUSHLIKE);
  options_ = button("E&vents...", kOptionsId, BS_PUSHBUTTON);
  copy_ = button("Cop&y", kCopyId, BS_PUSHBUTTON);
  save_ = button("Sa&ve...", kSaveId, BS_PUSHBUTTON);
  for (HWND w : {title_, list_, clear_, pause_, options_, copy_, save_})
    SendMessageA(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  Layout();
  return true;
}

void EventLog::Layout() {
  RECT r;
  GetClientRect(hwnd_, &r);
  MoveWindow(title_, 4, 4, 200, 14, TRUE);
  int x = r.right - 68;
  for (HWND w : {clear_, save_, copy_, options_, pause_}) {
    MoveWindow(w, x, 2, 64, 20, TRUE);
    x -= 66;
  }
  MoveWindow(list_, 4, 24, r.right - 8, r.bottom - 28, TRUE);
}

void EventLog::Add(const std::string& line) {
  if (Count() >= kMaxLines) {
    SendMessageA(list_, LB_DELETESTRING, 0, 0);
    if (!entries_.empty()) entries_.erase(entries_.begin());
  }
  Entry e;
  GetLocalTime(&e.time);
  e.text = line;
  entries_.push_back(std::move(e));
  std::string shown = Shown(entries_.size() - 1);
  LRESULT at = SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  // The newest line stays in view.
  if (at >= 0) SendMessageA(list_, LB_SETTOPINDEX, at, 0);
}

void EventLog::AddEvent(LPMODEL model, USHORT idEvent, const std::string& line) {
  if (!Shows(model, idEvent)) return;
  if (paused_) {
    ++missed_;
    return;
  }
  Add(line);
}

void EventLog::Clear() {
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  entries_.clear();
}

std::string EventLog::Shown(size_t entry) const {
  const Entry& e = entries_[entry];
  if (!times_) return e.text;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%02u:%02u:%02u.%03u  ", e.time.wHour, e.time.wMinute,
                e.time.wSecond, e.time.wMilliseconds);
  return stamp + e.text;
}

void EventLog::Show() {
  SendMessageA(list_, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list_, LB_RESETCONTENT, 0, 0);
  for (size_t i = 0; i < entries_.size(); ++i)
    SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Shown(i).c_str()));
  SendMessageA(list_, WM_SETREDRAW, TRUE, 0);
  if (!entries_.empty()) SendMessageA(list_, LB_SETTOPINDEX, entries_.size() - 1, 0);
  InvalidateRect(list_, nullptr, TRUE);
}

namespace {
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

std::string EventLog::EventKey(LPMODEL model, USHORT idEvent) {
  return std::string(model && model->npszClassName ? model->npszClassName : "?") + "." +
         EventName(model, idEvent);
}

bool EventLog::Shows(LPMODEL model, USHORT idEvent) const {
  return off_.empty() || !off_.count(Lower(EventKey(model, idEvent)));
}

std::vector<std::string> EventLog::LeftOut() const {
  std::vector<std::string> keys;
  for (const auto& [lower, key] : off_) keys.push_back(key);
  return keys;
}

void EventLog::SetShown(const std::string& classAndEvent, bool shown) {
  if (shown)
    off_.erase(Lower(classAndEvent));
  else
    off_[Lower(classAndEvent)] = classAndEvent;
}

void EventLog::SetLeftOut(const std::vector<std::string>& off) {
  off_.clear();
  for (const std::string& k : off) off_[Lower(k)] = k;
}

void EventLog::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  SendMessageA(pause_, BM_SETCHECK, paused ? BST_CHECKED : BST_UNCHECKED, 0);
  if (!paused && missed_ > 0)
    Add("(" + std::to_string(missed_) + (missed_ == 1 ? " event" : " events") +
        " while the log was paused)");
  missed_ = 0;
}

void EventLog::SetTimes(bool on) {
  if (on == times_) return;
  times_ = on;
  Show();
}

std::string EventLog::Text() const {
  std::string text;
  for (size_t i = 0; i < entries_.size(); ++i) text += Shown(i) + "\r\n";
  return text;
}

bool EventLog::CopyToClipboard() const {
  std::string text = Text();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (!mem) return false;
  std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
  GlobalUnlock(mem);
  if (!OpenClipboard(hwnd_)) {
    GlobalFree(mem);
    return false;
  }
  EmptyClipboard();
  bool ok = SetClipboardData(CF_TEXT, mem) != nullptr;
  CloseClipboard();
  if (!ok) GlobalFree(mem);
  return ok;
}

bool EventLog::SaveText(const std::string& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << Text();
  out.close();
  return static_cast<bool>(out);
}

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
                               LPVOID params, int arrayIndex) {
  std::string line = name + "_" + EventName(model, idEvent);
  std::vector<std::string> parts;
  if (arrayIndex >= 0) parts.push_back("Index = " + std::to_string(arrayIndex));
  PEVENTINFO ei =
      model && idEvent < VBHostEventCount(model) ? model->npeventlist[idEvent] : nullptr;
  std::vector<std::string> given =
      ei && params ? Parameters(ei, params) : std::vector<std::string>{};
  parts.insert(parts.end(), given.begin(), given.end());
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
        if (HIWORD(wp) != BN_CLICKED) return 0;
        switch (LOWORD(wp)) {
          case kClearId:
            log->Clear();
            break;
          case kPauseId:
            log->SetPaused(SendMessageA(log->pause_, BM_GETCHECK, 0, 0) == BST_CHECKED);
            break;
          case kCopyId:
            log->CopyToClipboard();
            break;
          case kOptionsId:
          case kSaveId:
            // The container asks which events, or where to: its menu commands.
            SendMessageA(GetParent(hwnd), WM_COMMAND,
                         LOWORD(wp) == kOptionsId ? IDM_LOGOPTIONS : IDM_SAVELOG, 0);
            break;
        }
        return 0;
    }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

}  // namespace demo
