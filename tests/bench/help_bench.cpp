// quillon-help-bench: times the help compiler on projects of 500, 5,000 and 20,000 topics with
// three keywords each (one of its own, one shared by a hundred topics, one shared by all), to
// show that compiling grows linearly with the topics and their keywords (ten and forty times
// the topics should take about ten and forty times as long). Run it by hand; it is not a test.
//   quillon-help-bench [COMPRESS]   (NO by default; YES or HIGH to time compression too)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "help/compiler/compiler.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  const std::string compress = argc > 1 ? argv[1] : "NO";
  const fs::path dir = fs::temp_directory_path() / "quillon-help-bench";
  double previous = 0;
  int previousCount = 0;
  for (int count : {500, 5000, 20000}) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "B.HPJ") << "[OPTIONS]\nTITLE=Bench\nCOMPRESS=" << compress
                                 << "\n[FILES]\nB.RTF\n";
    {
      std::ofstream rtf(dir / "B.RTF");
      rtf << "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}}\n";
      for (int i = 0; i < count; ++i)
        rtf << "#{\\footnote topic" << i << "}${\\footnote Topic " << i << "}K{\\footnote keyword "
            << i << ";group " << i % (count / 100) << ";everything}\n"
            << "The text of topic " << i << ", with {\\uldb a jump}{\\v topic" << (i + 1) % count
            << "}.\\par\\page\n";
      rtf << "}\n";
    }
    hc::CompileOptions o;
    o.project = (dir / "B.HPJ").string();
    std::ostringstream messages;
    const auto start = std::chrono::steady_clock::now();
    const hc::CompileResult r = hc::Compile(o, messages);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%6d topics, %6d keywords: %s in %.3f s", count, count * 3,
                r.written ? "compiled" : "FAILED", seconds);
    if (previous > 0)
      std::printf(" (%.1f times the last for %.0f times the topics)", seconds / previous,
                  double(count) / previousCount);
    std::printf("\n");
    if (!r.written) std::fputs(messages.str().c_str(), stderr);
    previous = seconds, previousCount = count;
  }
  fs::remove_all(dir);
}
