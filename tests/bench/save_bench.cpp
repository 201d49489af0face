// quillon-save-bench [SUPPORT_DIR]: times generating and saving the largest description the
// input limits allow, at two sizes, beside `cp -r` of the same output files (the floor for the
// disk work). Run it by hand; it is not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "model/catalogs.h"
#include "output/project_writer.h"
#include "output/safe_files.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

struct Quiet : SaveMessages {
  void Show(int, std::string_view, bool) override {}
  void Refuse(const Refusal&) override {}
};

// Every list at its fullest: all offered standard properties and `properties` custom ones
// with 32 enumerated items each, every standard event and `events` custom events of five
// parameters, every method and every message.
Description Largest(CompilerKind compiler, int properties, int events) {
  Description d;
  d.Settings.FileName = "BENCH";
  d.Settings.ProjectDirectory = "C:\\WORK\\BENCH";
  d.Settings.Compiler = compiler;
  d.NewControl();
  ControlRecord& c = *d.CurrentControl;
  c.Name = "Bench";
  for (const auto& p : c.AvailablePropertyList.Texts())
    if (c.SelectedPropertyList.Find(p) < 0) c.SelectedPropertyList.Add(p);
  for (int i = 0; i < properties; ++i) {
    d.CurrentControl->AppendProperty();
    CustomProperty& p = *c.CurrentProperty();
    p.Name = "Property" + std::to_string(i);
    p.DataType = PropertyDataType(i % kDataTypeCount);
    for (int f = 0; f < kPropertyFlagCount; f += 3) p.Flags[f] = true;
    for (int k = 0; k < 32; ++k)
      p.EnumItems.push_back(EnumItemEntry(k, "Value number " + std::to_string(k)));
    c.SelectedPropertyList.Add(p.Name);
  }
  for (int i = 0; i < c.EventList.Count(); ++i) c.EventList.Select(i);
  for (int i = 0; i < events; ++i) {
    d.CurrentControl->AppendEvent();
    CustomEvent& e = *c.CurrentEvent();
    e.Name = "Event" + std::to_string(i);
    e.Parameters = "A As Integer, B As Long, ByVal C As Single, D As Double, E As String";
    c.EventList.Add(e.Name, true);
  }
  for (int i = 0; i < c.MethodList.Count(); ++i) c.MethodList.Select(i);
  for (const auto& m : Catalog::Texts(Catalog::WindowsMessagesFirst, Catalog::VbMessagesLast))
    c.SelectedMessageList.Add(m);
  return d;
}

// The same save with the disk taken away: support files read once, writes dropped.
struct NoDisk : ProjectFiles {
  DirectoryFiles& disk;
  std::map<std::string, std::string> cache;
  explicit NoDisk(DirectoryFiles& d) : disk(d) {}
  bool MakeProjectDirectory() override { return true; }
  bool WriteFile(std::string_view, std::string_view) override { return true; }
  bool ReadFile(std::string_view name, std::string& bytes) override {
    auto [it, added] = cache.try_emplace(std::string(name));
    if (added && !disk.ReadFile(name, it->second)) return false;
    bytes = it->second;
    return true;
  }
  std::string ProjectDirectoryName() const override { return {}; }
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// The best of `runs` timings of `work`.
template <class Work>
double Best(int runs, Work work) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    work();
    best = std::min(best, Seconds(Clock::now() - start));
  }
  return best;
}

uintmax_t Bytes(const fs::path& dir) {
  uintmax_t total = 0;
  for (const auto& e : fs::directory_iterator(dir)) total += fs::file_size(e.path());
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  std::string support = argc > 1 ? argv[1] : QUILLON_SUPPORT_DIR;
  if (support.back() != '/') support += '/';
  fs::path root = fs::temp_directory_path() / ("quillon_bench_" + std::to_string(getpid()));
  const int runs = 15;
  std::printf("%-16s %5s %6s %9s %9s %9s %9s %6s\n", "compiler", "props", "events", "bytes",
              "texts ms", "save ms", "cp -r ms", "ratio");
  for (CompilerKind compiler :
       {CompilerKind::BorlandCpp4, CompilerKind::VisualCpp1, CompilerKind::Delphi}) {
    for (int scale : {1, 2}) {  // half the largest, and the largest
      int properties = 50 * scale, events = 25 * scale;
      Description d = Largest(compiler, properties, events);
      fs::path out = root / "out", copy = root / "copy";
      fs::remove_all(root);
      DirectoryFiles files(out.string(), support);
      Quiet quiet;
      NoDisk memory(files);
      double texts = Best(runs, [&] { SaveProject(d.Settings, *d.CurrentControl, memory, quiet); });
      double save = Best(runs, [&] { SaveProject(d.Settings, *d.CurrentControl, files, quiet); });
      std::string cp = "cp -r '" + out.string() + "' '" + copy.string() + "'";
      double floor = Best(runs, [&] {
        fs::remove_all(copy);
        if (std::system(cp.c_str()) != 0) std::fprintf(stderr, "cp failed\n");
      });
      std::printf("%-16s %5d %6d %9ju %9.2f %9.2f %9.2f %6.2f\n", CompilerName(compiler).c_str(),
                  properties, events, Bytes(out), texts * 1e3, save * 1e3, floor * 1e3,
                  save / floor);
    }
  }
  fs::remove_all(root);
  return 0;
}
