#include "harness.h"

#include <cstdio>
#include <fstream>

#include "ui/centre.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/project_page.h"

std::vector<std::string> HelpKeysAsked;

namespace {

constexpr DWORD StepTimeout = 8000;
Script* g_running = nullptr;

void RecordHelp(HWND, const char* key) { HelpKeysAsked.push_back(key); }

struct FindBox {
  HWND found = nullptr;
};

BOOL CALLBACK FindBoxProc(HWND window, LPARAM lParam) {
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(window) &&
      GetDlgItem(window, MessageTextId) && WindowText(window) == "Quillon") {
    reinterpret_cast<FindBox*>(lParam)->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

Script& Script::When(std::string what, Condition ready, Action act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

Script& Script::Pause(DWORD ms) {
  return When(
      "a pause", [this, ms] { return GetTickCount() - waitingSince_ >= ms; }, [] {});
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_running) g_running->OnTick();
}

void Script::OnTick() {
  if (!failure_.empty()) return;
  if (next_ >= steps_.size()) {
    // Every step done, yet the run goes on: something opened that nobody answers.
    if (GetTickCount() - waitingSince_ > StepTimeout) {
      failure_ = "the run did not end after its last step";
      PostQuitMessage(0);
    }
    return;
  }
  Step& step = steps_[next_];
  if (!step.ready()) {
    if (GetTickCount() - waitingSince_ > StepTimeout) {
      failure_ = "timed out waiting for: " + step.what;
      PostQuitMessage(0);  // ends every loop of the run
    }
    return;
  }
  ++next_;  // before acting: the act may run a nested loop in which later steps tick
  waitingSince_ = GetTickCount();
  step.act();
}

void Script::Run(const std::function<void()>& modal) {
  Script* outer = g_running;
  g_running = this;
  waitingSince_ = GetTickCount();
  timer_ = SetTimer(nullptr, 0, 15, Tick);
  modal();
  KillTimer(nullptr, timer_);
  g_running = outer;
  if (failure_.empty() && !Finished())
    failure_ = "the run ended before step: " + steps_[next_].what;
}

void Script::RunProjectPage() {
  Run([] { ::RunProjectPage(nullptr); });
  DrainQuit();
}

std::string Script::Report() const { return failure_; }

void ResetRun() {
  TheDescription() = Description{};
  Pages = PageHandles{};
  HelpKeysAsked.clear();
  SetHelpHandler(RecordHelp);
  DrainQuit();
}

void DrainQuit() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message != WM_QUIT) DispatchMessageA(&msg);
  }
}

void Click(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

void PressKey(UINT key) {
  HWND focus = GetFocus();
  PostMessageA(focus, WM_KEYDOWN, key, 1);
  PostMessageA(focus, WM_KEYUP, key, 0xC0000001);
}

void Type(HWND dialog, int id, const char* text) { SetDlgItemTextA(dialog, id, text); }

HWND FindMessageBox() {
  FindBox box;
  EnumThreadWindows(GetCurrentThreadId(), FindBoxProc, LPARAM(&box));
  return box.found;
}

std::string MessageBoxText(HWND box) { return GetItemText(box, MessageTextId); }

bool MessageShown(int number) {
  HWND box = FindMessageBox();
  return box && MessageBoxText(box) == LoadMessageText(number);
}

bool Visible(HWND window) { return window && IsWindowVisible(window); }

std::string WindowText(HWND window) {
  char text[256] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

bool IsCentred(HWND window) {
  RECT client, outer;
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  POINT p = CentredPosition(client.right, client.bottom);
  return outer.left == p.x && outer.top == p.y;
}

void SaveScreenshot(HWND window, const char* name) {
  const char* dir = std::getenv("QUILLON_SCREENSHOT_DIR");
  if (!dir || !*dir || !window) return;
  RECT r;
  GetWindowRect(window, &r);
  int w = r.right - r.left, h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, dib);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  int stride = (w * 3 + 3) & ~3;
  BITMAPFILEHEADER fh = {};
  fh.bfType = 0x4D42;
  fh.bfOffBits = sizeof fh + sizeof bi.bmiHeader;
  fh.bfSize = fh.bfOffBits + DWORD(stride * h);
  std::ofstream out(std::string(dir) + "\\" + name + ".bmp", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&fh), sizeof fh);
  out.write(reinterpret_cast<const char*>(&bi.bmiHeader), sizeof bi.bmiHeader);
  out.write(static_cast<const char*>(bits), stride * h);
  SelectObject(memory, old);
  DeleteObject(dib);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}
