#include "support.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr DWORD StepTimeout = 15000;
Script* g_running = nullptr;

struct Search {
  const char* caption;
  const std::string* text;
  DWORD process;
  HWND found = nullptr;
};

std::string WindowTextOf(HWND window) {
  char text[4096] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, LPARAM(text), SMTO_ABORTIFHUNG, 2000, &got);
  return text;
}

bool Matches(HWND window, Search& s) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  DWORD want = s.process ? s.process : GetCurrentProcessId();
  if ((s.process != AnyProcess && pid != want) || !IsWindowVisible(window)) return false;
  if (WindowTextOf(window) != s.caption) return false;
  if (s.text && BoxText(window) != *s.text) return false;
  return true;
}

BOOL CALLBACK SearchProc(HWND window, LPARAM lParam) {
  auto& s = *reinterpret_cast<Search*>(lParam);
  if (Matches(window, s)) {
    s.found = window;
    return FALSE;
  }
  return TRUE;
}

HWND SearchTop(Search s) {
  EnumWindows(SearchProc, LPARAM(&s));
  return s.found;
}

}  // namespace

Script& Script::When(std::string what, Condition ready, Action act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_running) g_running->OnTick();
}

void Script::OnTick() {
  if (!failure_.empty()) {
    // After a failure every box that comes up is answered, so the run can end and the test
    // fail, rather than wait for good on a box nobody answers.
    if (HWND box = AnySetupBox()) Click(box, IDNO), Click(box, IDOK);
    return;
  }
  if (next_ >= steps_.size()) return;
  Step& step = steps_[next_];
  if (!step.ready()) {
    if (GetTickCount() - waitingSince_ > StepTimeout) {
      failure_ = "timed out waiting for: " + step.what;
      if (HWND box = AnySetupBox()) {
        failure_ += " (a box shows: " + BoxText(box) + ")";
        Click(box, IDNO), Click(box, IDOK);
      }
    }
    return;
  }
  ++next_;
  waitingSince_ = GetTickCount();
  step.act();
}

void Script::Run(const std::function<void()>& modal) {
  Script* outer = g_running;
  g_running = this;
  waitingSince_ = GetTickCount();
  UINT_PTR timer = SetTimer(nullptr, 0, 15, Tick);
  modal();
  KillTimer(nullptr, timer);
  g_running = outer;
  if (failure_.empty() && next_ < steps_.size())
    failure_ = "the run ended before step: " + steps_[next_].what;
}

HWND FindTopWindow(const char* caption, DWORD process) {
  return SearchTop({caption, nullptr, process});
}

HWND FindSetupBox(const std::string& text, DWORD process) {
  return SearchTop({"Setup", &text, process});
}

HWND AnySetupBox(DWORD process) { return SearchTop({"Setup", nullptr, process}); }

std::string BoxText(HWND box) {
  // A message box's text is its static control 0xFFFF.
  HWND text = GetDlgItem(box, 0xFFFF);
  return text ? WindowTextOf(text) : std::string();
}

std::string ItemText(HWND dialog, int id) {
  HWND item = GetDlgItem(dialog, id);
  return item ? WindowTextOf(item) : std::string();
}

void Click(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

HWND WaitForWindow(const std::function<HWND()>& found, DWORD ms) {
  for (DWORD t0 = GetTickCount(); GetTickCount() - t0 < ms;) {
    if (HWND w = found()) return w;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    Sleep(20);
  }
  return nullptr;
}

std::string WinePath(std::string path) {
  for (char& ch : path)
    if (ch == '/') ch = '\\';
  if (!path.empty() && path[0] == '\\') path = "Z:" + path;
  return path;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out.flush());
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::string ProfileValue(const char* section, const char* key) {
  char value[1024] = {};
  GetProfileStringA(section, key, "", value, sizeof value);
  return value;
}

std::string SystemDirectory() {
  char dir[MAX_PATH] = {};
  GetSystemDirectoryA(dir, MAX_PATH);
  return dir;
}

void SaveScreen(const char* name) {
  const char* dir = std::getenv("QUILLON_SCREENSHOT_DIR");
  if (!dir || !*dir) return;
  RECT r = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  std::vector<COLORREF> pixels = CaptureScreen(r);
  int w = r.right, h = r.bottom, stride = (w * 3 + 3) & ~3;
  std::string bytes(size_t(stride) * h, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = pixels[size_t(h - 1 - y) * w + x];
      char* p = &bytes[size_t(y) * stride + x * 3];
      p[0] = char(GetBValue(c)), p[1] = char(GetGValue(c)), p[2] = char(GetRValue(c));
    }
  BITMAPFILEHEADER fh = {};
  BITMAPINFOHEADER ih = {};
  ih.biSize = sizeof ih, ih.biWidth = w, ih.biHeight = h, ih.biPlanes = 1, ih.biBitCount = 24;
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof ih;
  fh.bfSize = fh.bfOffBits + DWORD(bytes.size());
  std::ofstream out(std::string(dir) + "\\" + name + ".bmp", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&ih), sizeof ih);
  out << bytes;
}
