// The installation's time against copying the same files: SETUP.EXE from the image on drive A:
// installs into C:\BENCH (from OK on MAIN to the group question), then the files SETUP.INF
// lists are copied with CopyFile into C:\BENCHCOPY. Run in a fresh prefix by the cross
// tree's target setup-bench-run (`cmake --build build/win --target setup-bench-run`); prints both
// times and their ratio.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "setup/setup_ids.h"
#include "tests/windows/support/items.h"
#include "tests/windows/support/process.h"

namespace {

std::string IniValue(const char* section, const std::string& key) {
  char value[1024] = {};
  GetPrivateProfileStringA(section, key.c_str(), "", value, sizeof value, "A:\\SETUP.INF");
  return value;
}

std::string BoxText(HWND box) { return ItemText(box, 0xFFFF); }

HWND SetupBox(DWORD process, const char* words) {
  HWND box = FindTopWindow("Setup", process);
  return box && BoxText(box).find(words) != std::string::npos ? box : nullptr;
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return double(to.QuadPart - from.QuadPart) * 1000.0 / double(f.QuadPart);
}

}  // namespace

int main() {
  Process setup;
  if (!setup.Start("A:\\SETUP.EXE", "", "A:\\")) {
    std::printf("A:\\SETUP.EXE does not start\n");
    return 1;
  }
  HWND main = WaitForWindow([&] { return FindTopWindow("Quillon 2.11 Installation", setup.Id()); });
  if (!main) return 1;
  SendDlgItemMessageA(main, IDC_INSTALL_DIRECTORY, WM_SETTEXT, 0, LPARAM("C:\\BENCH"));
  LARGE_INTEGER t0, t1, t2, t3;
  QueryPerformanceCounter(&t0);
  Click(main, IDOK);
  HWND question = WaitForWindow([&] { return SetupBox(setup.Id(), "successfully"); }, 120000);
  QueryPerformanceCounter(&t1);
  if (!question) {
    std::printf("no group question\n");
    return 1;
  }
  Click(question, IDNO);
  if (HWND restart = WaitForWindow([&] { return SetupBox(setup.Id(), "Restart"); }))
    Click(restart, IDNO);
  setup.ExitCode();

  // The same files, copied plainly.
  std::vector<std::string> sources;
  for (int n = 1;; ++n) {
    std::string value = IniValue("Files", std::to_string(n));
    if (value.empty()) break;
    sources.push_back(value.substr(0, value.find(',')));
  }
  CreateDirectoryA("C:\\BENCHCOPY", nullptr);
  unsigned long long bytes = 0;
  QueryPerformanceCounter(&t2);
  for (const std::string& s : sources) {
    std::string to = "C:\\BENCHCOPY\\" + s;
    CopyFileA(("A:\\" + s).c_str(), to.c_str(), FALSE);
    WIN32_FILE_ATTRIBUTE_DATA a;
    if (GetFileAttributesExA(to.c_str(), GetFileExInfoStandard, &a)) bytes += a.nFileSizeLow;
  }
  QueryPerformanceCounter(&t3);
  double install = Milliseconds(t0, t1), copy = Milliseconds(t2, t3);
  std::printf(
      "%zu files, %llu bytes\ninstallation %.0f ms (OK to the group question)\n"
      "copying      %.0f ms\nratio        %.1f\n",
      sources.size(), bytes, install, copy, copy > 0 ? install / copy : 0.0);
  return 0;
}
