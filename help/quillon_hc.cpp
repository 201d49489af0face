// quillon-hc: the help compiler. A WinHelp 3.1 help project in, its .HLP file out.
#include <cctype>
#include <cstdio>
#include <iostream>
#include <new>
#include <string>

#include "base/memory_reserve.h"
#include "help/compiler/compiler.h"

namespace {

constexpr const char* kUsage = "usage: quillon-hc PROJECT.HPJ [-o OUT.HLP] [--drive X=DIR]...\n";

constexpr const char* kHelp =
    "Compiles a Windows Help project (.HPJ) and the RTF topic files of its [FILES] section into\n"
    "a help file in the WinHelp 3.1 format.\n"
    "\n"
    "  -o OUT.HLP      the help file to write (default: the project's name with .HLP, beside it)\n"
    "  --drive X=DIR   on a system without drive letters, the directory that drive X: of the\n"
    "                  project's paths stands for (may be given for several drives); Wine's\n"
    "                  drives (WINEPREFIX, else ~/.wine) are used for the others\n"
    "  --help          this text\n"
    "\n"
    "Messages name the file and line: FILE:LINE: error: TEXT, or warning:; the first 100 are\n"
    "shown, then a count of the rest. Nothing is written when there is an error. Exit status:\n"
    "0 written (warnings allowed), 1 errors in the sources or not enough memory, 2 bad command\n"
    "line (-o naming one of the project's own files too) or unreadable project.\n"
    "\n"
    "Sources are read only when they are regular files of at most 64 MB. ERRORLOG must name a\n"
    "file inside the project's folder. COMPRESS=YES, TRUE, 1, MEDIUM or LOW compresses the\n"
    "topics with LZ77, HIGH with phrases as well.\n";

}  // namespace

static int Run(int argc, char** argv) {
  hc::CompileOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::cout << kUsage << "\n" << kHelp;
      return 0;
    }
    if (a == "-o" && i + 1 < argc) {
      options.output = argv[++i];
    } else if (a == "--drive" && i + 1 < argc) {
      const std::string d = argv[++i];
      if (d.size() < 3 || d[1] != '=' || !std::isalpha(static_cast<unsigned char>(d[0]))) {
        std::cerr << "quillon-hc: --drive takes X=DIR, not '" << d << "'\n" << kUsage;
        return 2;
      }
      options.drives.emplace_back(d[0], d.substr(2));
    } else if (!a.empty() && a[0] == '-') {
      std::cerr << "quillon-hc: unknown option " << a << "\n" << kUsage;
      return 2;
    } else if (options.project.empty()) {
      options.project = a;
    } else {
      std::cerr << "quillon-hc: one project at a time\n" << kUsage;
      return 2;
    }
  }
  if (options.project.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  const hc::CompileResult r = hc::Compile(options, std::cerr);
  if (r.written) return 0;
  return r.projectRead && !r.outputIsInput ? 1 : 2;
}

int main(int argc, char** argv) {
  // The help file is written only once it is whole in memory: out of memory before that
  // leaves no file, or the earlier one as it was. A fixed text needs no memory to say.
  constexpr const char* kOutOfMemory =
      "quillon-hc: Not enough memory for this operation: no help file was written.\n";
  // Memory for the way out of a failed allocation (freeing what was built allocates too).
  if (!base::MemoryReserve::Keep(4 << 20, 512 << 10)) {
    std::fputs(kOutOfMemory, stderr);
    return 1;
  }
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs(kOutOfMemory, stderr);
    return 1;
  }
}
