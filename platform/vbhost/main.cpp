// vbhost: loads a custom control library into the host of VBAPI.DLL and reports on it.
#include "vbhost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: vbhost [--run] COMMAND LIBRARY [ARGUMENTS]\n"
    "\n"
    "Loads a custom control library, calls its VBINITCC and acts on the control it registers.\n"
    "\n"
    "  --dump-model LIB          print the registered model as JSON (a JSON array when the\n"
    "                            library registers several)\n"
    "  --defsize LIB             make an instance, send it VBM_GETDEFSIZE and print\n"
    "                            {\"result\": R, \"width\": W, \"height\": H}\n"
    "  --popup LIB INDEX         make an instance, send it VBM_INITPROPPOPUP for property\n"
    "                            INDEX, let it run; a dialog it opens with VBDialogBoxParam is\n"
    "                            answered with Cancel. Prints {\"result\": R, \"dialogs\":\n"
    "                            [TEMPLATE, ...], \"closed\": true|false} (closed: every dialog\n"
    "                            ended by itself on Cancel, none had to be ended by the host)\n"
    "  --send LIB MSG [WP [LP]]  make an instance, send message MSG (a number, 0x for hex)\n"
    "                            with WP and LP to its control procedure, print\n"
    "                            {\"result\": R}\n"
    "  --run                     run mode (VBGetMode gives 2) instead of design mode\n"
    "  --help                    this text\n"
    "\n"
    "Exit status: 0 done; 1 the library could not be loaded or registered nothing (the reason\n"
    "is written to standard error) or no instance could be made; 2 wrong arguments.\n";

// ---- JSON -----------------------------------------------------------------------------

// A text of the library, in the ANSI code page, as UTF-8: JSON is UTF-8, and a byte of an
// enumerated value above 0x7F is a character of that code page.
std::string AnsiToUtf8(const char* s) {
  std::string text(s);
  if (text.empty()) return text;
  int wide = MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), nullptr, 0);
  if (wide <= 0) return text;
  std::wstring w(size_t(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), int(text.size()), w.data(), wide);
  int bytes = WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return text;
  std::string out(size_t(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), wide, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::string Quote(const char* s) {
  if (!s) return "null";
  const std::string utf8 = AnsiToUtf8(s);
  std::string out = "\"";
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8.c_str()); *p; ++p) {
    switch (*p) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (*p < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", *p);
          out += buf;
        } else
          out += static_cast<char>(*p);
    }
  }
  return out + "\"";
}

std::string Num(long long n) { return std::to_string(n); }

// The items of an enumerated list: texts each ended by a NUL, the list by one more.
std::string EnumList(const char* list) {
  if (!list) return "null";
  std::string out = "[";
  for (const char* p = list; *p; p += std::strlen(p) + 1) {
    if (out.size() > 1) out += ", ";
    out += Quote(p);
  }
  return out + "]";
}

std::string PropertyJson(PPROPINFO pi) {
  if (LPCSTR std = VBHostStdPropertyName(pi)) return "{\"standard\": " + Quote(std) + "}";
  return "{\"name\": " + Quote(pi->npszName) + ", \"dataType\": " + Num(pi->fl & PF_datatype) +
         ", \"flags\": " + Num(pi->fl) + ", \"offset\": " + Num(pi->offsetData) +
         ", \"infoData\": " + Num(pi->infoData) + ", \"default\": " + Num(pi->dataDefault) +
         ", \"enumList\": " + EnumList(pi->npszEnumList) + ", \"enumMax\": " + Num(pi->enumMax) +
         "}";
}

std::string EventJson(PEVENTINFO ei) {
  if (LPCSTR std = VBHostStdEventName(ei)) return "{\"standard\": " + Quote(std) + "}";
  std::string types = "null";
  if (ei->npParmTypes) {
    types = "[";
    for (int i = 0; i < ei->cParms; ++i) types += (i ? ", " : "") + Num(ei->npParmTypes[i]);
    types += "]";
  }
  return "{\"name\": " + Quote(ei->npszName) + ", \"parameterCount\": " + Num(ei->cParms) +
         ", \"parameterWords\": " + Num(ei->cwParms) + ", \"parameterTypes\": " + types +
         ", \"profile\": " + Quote(ei->npszParmProf) + ", \"flags\": " + Num(ei->fl) + "}";
}

std::string ModelJson(LPMODEL m) {
  std::string props, events;
  for (int i = 0; i < VBHostPropertyCount(m); ++i)
    props += (i ? ", " : "") + PropertyJson(m->npproplist[i]);
  for (int i = 0; i < VBHostEventCount(m); ++i)
    events += (i ? ", " : "") + EventJson(m->npeventlist[i]);
  return "{\"version\": " + Num(m->usVersion) + ", \"flags\": " + Num(m->fl) +
         ", \"classStyle\": " + Num(m->fsClassStyle) + ", \"windowStyle\": " + Num(m->flWndStyle) +
         ", \"cbCtlExtra\": " + Num(m->cbCtlExtra) +
         ", \"paletteBitmap\": " + Num(m->idBmpPalette) +
         ", \"defaultName\": " + Quote(m->npszDefCtlName) +
         ", \"className\": " + Quote(m->npszClassName) +
         ", \"parentClass\": " + Quote(m->npszParentClassName) + ", \"properties\": [" + props +
         "], \"events\": [" + events + "], \"defaultProperty\": " + Num(m->nDefProp) +
         ", \"defaultEvent\": " + Num(m->nDefEvent) + ", \"valueProperty\": " + Num(m->nValueProp) +
         "}";
}

// ---- Instances --------------------------------------------------------------------------

LRESULT CALLBACK FormProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  LRESULT r;
  if (VBHostReflectMessage(hwnd, msg, wp, lp, &r)) return r;
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// The hidden form the instances live on.
HWND MakeForm() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = FormProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "VBHostForm";
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  RegisterClassA(&wc);
  return CreateWindowExA(0, "VBHostForm", "vbhost", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                         400, 300, nullptr, nullptr, wc.hInstance, nullptr);
}

HCTL MakeInstance(HWND form) {
  HCTL hctl = VBHostCreateControl(VBHostGetModel(0), form, 10, 10, -1, -1);
  if (!hctl) std::fprintf(stderr, "vbhost: no instance of the control could be made\n");
  return hctl;
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// ---- --popup ---------------------------------------------------------------------------

struct PopupLog {
  std::vector<std::string> dialogs;
  int open = 0;
  bool forced = false;
  HWND current = nullptr;
};

PopupLog g_popup;

// A dialog that did not end on Cancel is ended by the host, so the run always finishes.
void CALLBACK EndStuckDialog(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_popup.open && g_popup.current) {
    g_popup.forced = true;
    EndDialog(g_popup.current, 0);
  }
}

void CALLBACK OnDialog(LPVOID, HWND hDlg, LPCSTR name, BOOL opened, int) {
  if (opened) {
    g_popup.dialogs.push_back(name);
    ++g_popup.open;
    g_popup.current = hDlg;
    PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    SetTimer(nullptr, 0, 5000, EndStuckDialog);
  } else {
    --g_popup.open;
    g_popup.current = nullptr;
  }
}

bool ParseNumber(const char* s, long* out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 0);
  if (!*s || *end) return false;
  *out = v;
  return true;
}

int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  bool run = false;
  if (!args.empty() && args[0] == "--run") {
    run = true;
    args.erase(args.begin());
  }
  if (args.size() == 1 && args[0] == "--help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.size() < 2) return Usage();
  const std::string& command = args[0];
  std::vector<long> numbers;
  for (size_t i = 2; i < args.size(); ++i) {
    long v;
    if (!ParseNumber(args[i].c_str(), &v)) return Usage();
    numbers.push_back(v);
  }
  bool known = (command == "--dump-model" && numbers.empty()) ||
               (command == "--defsize" && numbers.empty()) ||
               (command == "--popup" && numbers.size() == 1) ||
               (command == "--send" && numbers.size() >= 1 && numbers.size() <= 3);
  if (!known) return Usage();

  VBHostSetMode(run ? MODE_RUN : MODE_DESIGN);
  char msg[512];
  HMODULE lib = VBHostLoadLibrary(args[1].c_str(), msg, sizeof msg);
  if (!lib) {
    std::fprintf(stderr, "vbhost: %s\n", msg);
    return 1;
  }

  int status = 0;
  if (command == "--dump-model") {
    int n = VBHostModelCount();
    std::string out = n == 1 ? ModelJson(VBHostGetModel(0)) : "[";
    for (int i = 0; n != 1 && i < n; ++i) out += (i ? ", " : "") + ModelJson(VBHostGetModel(i));
    if (n != 1) out += "]";
    std::printf("%s\n", out.c_str());
  } else {
    HWND form = MakeForm();
    HCTL hctl = form ? MakeInstance(form) : nullptr;
    if (!hctl)
      status = 1;
    else if (command == "--defsize") {
      LONG r = VBHostSendControlMessage(hctl, VBM_GETDEFSIZE, 0, 0);
      std::printf("{\"result\": %ld, \"width\": %d, \"height\": %d}\n", static_cast<long>(r),
                  static_cast<SHORT>(LOWORD(r)), static_cast<SHORT>(HIWORD(r)));
    } else if (command == "--popup") {
      VBHostSetDialogListener(OnDialog, nullptr);
      LONG r =
          VBHostSendControlMessage(hctl, VBM_INITPROPPOPUP, static_cast<USHORT>(numbers[0]), 0);
      Pump();
      std::string names;
      for (auto& d : g_popup.dialogs)
        names += (names.empty() ? "" : ", ") + std::string("\"") + d + "\"";
      std::printf("{\"result\": %ld, \"dialogs\": [%s], \"closed\": %s}\n", static_cast<long>(r),
                  names.c_str(), g_popup.forced || g_popup.open ? "false" : "true");
    } else {
      LONG wp = numbers.size() > 1 ? numbers[1] : 0, lp = numbers.size() > 2 ? numbers[2] : 0;
      LONG r = VBHostSendControlMessage(hctl, static_cast<USHORT>(numbers[0]),
                                        static_cast<USHORT>(wp), lp);
      Pump();
      std::printf("{\"result\": %ld}\n", static_cast<long>(r));
    }
    if (form) DestroyWindow(form);
  }
  std::fflush(stdout);
  VBHostFreeLibrary(lib);
  return status;
}
