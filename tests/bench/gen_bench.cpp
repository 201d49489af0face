// quillon-gen-bench [QUILLON_GEN [SUPPORT_DIR]]: times quillon-gen on a description at 1, 16,
// 256 and 1024 times its size (copies of a property and an event, each copy with names of its own)
// beside `cp -r` of the project it writes, the floor for the disk work, and prints the ratio of
// each to the floor and the growth from 16 copies on beside linear growth. Run it by hand; it is
// not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Copies of a short property and an event without parameters, selected: 1024 of them
// keep the near data of the C build within the 60,000 bytes a 16-bit data segment leaves, so
// the largest size is a project written too.
std::string Description(int copies) {
  std::string properties, events, selected;
  for (int i = 0; i < copies; ++i) {
    const std::string n = std::to_string(i);
    if (i) properties += ",", events += ",", selected += ",";
    properties += R"({"name": "L)" + n + R"(", "dataType": "Short"})";
    events += R"({"name": "E)" + n + R"("})";
    selected += R"("E)" + n + R"(")";
  }
  return R"({"fileName": "BENCH", "compiler": "Visual C++ 1.x", "projectDirectory": "C:\\BENCH",)"
         R"( "control": {"name": "Bench", "properties": [)" +
         properties + R"(], "events": [)" + events + R"(], "selectedEvents": [)" + selected + "]}}";
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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

void Run(const std::string& command) {
  if (std::system(command.c_str()) != 0) std::fprintf(stderr, "failed: %s\n", command.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::string gen = argc > 1 ? argv[1] : QUILLON_GEN;
  const std::string support = argc > 2 ? argv[2] : QUILLON_SUPPORT_DIR;
  fs::path root = fs::temp_directory_path() / ("quillon_gen_bench_" + std::to_string(getpid()));
  fs::create_directories(root);
  std::printf("%6s %9s %10s %10s %7s %16s\n", "copies", "bytes", "gen ms", "cp -r ms", "ratio",
              "over 16x (lin.)");
  double at16 = 0;
  for (int copies : {1, 16, 256, 1024}) {
    const fs::path desc = root / "d.json", out = root / "out", copy = root / "copy";
    std::ofstream(desc, std::ios::binary) << Description(copies);
    const int runs = copies >= 256 ? 7 : 15;
    const std::string command = "'" + gen + "' '" + desc.string() + "' --out '" + out.string() +
                                "' --support '" + support + "' >/dev/null";
    double gen_s = Best(runs, [&] {
      fs::remove_all(out);
      Run(command);
    });
    const std::string cp = "cp -r '" + out.string() + "' '" + copy.string() + "'";
    double floor = Best(runs, [&] {
      fs::remove_all(copy);
      Run(cp);
    });
    uintmax_t bytes = 0;
    for (const auto& e : fs::directory_iterator(out)) bytes += fs::file_size(e.path());
    if (copies == 16) at16 = gen_s;
    std::printf("%6d %9ju %10.2f %10.2f %7.2f", copies, bytes, gen_s * 1e3, floor * 1e3,
                gen_s / floor);
    // Linear growth from 16 copies would cost copies / 16 times as much.
    if (copies > 16 && at16 > 0) std::printf(" %8.2f (%5.0f)", gen_s / at16, copies / 16.0);
    std::printf("\n");
  }
  fs::remove_all(root);
  return 0;
}
