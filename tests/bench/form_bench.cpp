// DEMO's form benchmark: opens and saves forms of 200, 2,000 and 10,000 Gizmo controls in the
// container, as Open Form and Save Form do, and prints the times. Built with the cross tree
// beside GIZMO.VBX, run by hand under Wine:
//   wine build/win/vbhost/demo-form-bench.exe [COUNT...]
// Goal: time linear in the controls, 10,000 in under 10 s each way.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "container.h"

namespace {

// Cuts the running program's full path just after its last backslash and appends `file`, so the
// result does not depend on the current directory. An empty `file` gives the directory itself,
// with its trailing backslash.
std::string Beside(const std::string& file) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string dir(path, n);
  return dir.substr(0, dir.find_last_of('\\') + 1) + file;
}

// Lays the controls out on a grid of 40 columns and 30 rows, 12 units apart, which wraps every
// 1,200 controls: i = 1205 gives Left = 5 * 12 = 60 and Top = 30 % 30 * 12 = 0, on top of control
// i = 5.
std::string FormText(int count) {
  std::string text = "Library \"GIZMO.VBX\"\r\n";
  for (int i = 0; i < count; ++i) {
    text += "Begin Gizmo Gizmo" + std::to_string(i + 1) + "\r\n";
    text += "    Left = " + std::to_string(i % 40 * 12) + "\r\n";
    text += "    Top = " + std::to_string(i / 40 % 30 * 12) + "\r\n";
    text += "    Width = 10\r\n    Height = 10\r\n";
    text += "    Speed = " + std::to_string(i % 1000) + "\r\n";
    text += "End\r\n";
  }
  return text;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {200, 2000, 10000};
  std::string dir = Beside("");
  int status = 0;
  for (int count : counts) {
    // A new container for each count, so that the instances counted below come from this form
    // alone.
    demo::Container container;
    if (!container.Create(false)) return 1;
    std::vector<std::string> said;
    // Answers each question with OK and keeps its text, so a run needs nobody at the screen.
    container.SetAsker([&](const std::string& text, UINT) {
      said.push_back(text);
      return IDOK;
    });
    std::string in = dir + "form_bench_in.frm", out = dir + "form_bench_out.frm";
    std::string text = FormText(count);
    // Opened with no sharing, so the handle must be closed before OpenForm can read the file.
    HANDLE h = CreateFileA(in.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
    CloseHandle(h);
    LARGE_INTEGER t0, t1, t2;
    // Starts after the input is written; t1 both ends the open and starts the save.
    QueryPerformanceCounter(&t0);
    bool opened = container.OpenForm(in);
    QueryPerformanceCounter(&t1);
    bool saved = container.SaveForm(out);
    QueryPerformanceCounter(&t2);
    size_t made = container.TheForm().Instances().size();
    std::printf(
        "%6d controls: open %.2f s, save %.2f s%s\n", count, Seconds(t0, t1), Seconds(t1, t2),
        opened && saved && made == static_cast<size_t>(count) && said.empty() ? "" : " (FAILED)");
    if (!said.empty()) std::printf("  said: %.300s\n", said[0].c_str());
    if (!opened || !saved || made != static_cast<size_t>(count)) status = 1;
    std::fflush(stdout);
    DeleteFileA(in.c_str());
    DeleteFileA(out.c_str());
  }
  return status;
}
