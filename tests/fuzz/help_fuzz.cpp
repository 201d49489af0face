// The fuzz target of the help compiler: one input is a help project and the files it may
// name, cut at lines reading "-----": P.HPJ, P.RTF, H.H (for [MAP]'s #include) and B.BMP.
// They are written into a folder of this process's own and compiled. Whatever the bytes,
// nothing may crash, throw or write outside that folder; a help file written must read back
// through an independent reader of the format, with as many topics as the compiler counted.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "help/compiler/compiler.h"
#include "tests/native/help/hlp_reader.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Broken(const char* what, std::string_view detail) {
  std::fprintf(stderr, "help_fuzz: %s: %.*s\n", what,
               int(detail.size() > 300 ? 300 : detail.size()), detail.data());
  std::abort();
}

// The folder the inputs are written to, made once, and removed with everything in it when the
// process ends.
struct Folder {
  fs::path path;
  Folder() {
    std::string t = (fs::temp_directory_path() / "help-fuzz-XXXXXX").string();
    if (!::mkdtemp(t.data())) Broken("no temporary folder", t);
    path = t;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path, ec);
  }
};

std::vector<std::string> Parts(std::string_view input) {
  std::vector<std::string> parts(1);
  for (size_t at = 0; at < input.size();) {
    size_t end = input.find('\n', at);
    end = end == std::string_view::npos ? input.size() : end + 1;
    const std::string_view line = input.substr(at, end - at);
    if (line == "-----\n" && parts.size() < 4)
      parts.emplace_back();
    else
      parts.back() += line;
    at = end;
  }
  return parts;
}

// What the folder holds, by name and size: nothing else may appear.
std::vector<std::pair<std::string, uintmax_t>> Listing(const fs::path& dir) {
  std::vector<std::pair<std::string, uintmax_t>> out;
  for (const auto& e : fs::directory_iterator(dir))
    out.emplace_back(e.path().filename().string(), e.is_regular_file() ? e.file_size() : 0);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Folder folder;
  const fs::path dir = folder.path / "project", outside = folder.path / "outside";
  std::error_code ec;
  fs::remove_all(dir, ec);
  fs::create_directories(dir);
  fs::create_directories(outside);
  const std::vector<std::string> parts =
      Parts(std::string_view(reinterpret_cast<const char*>(data), size));
  const char* const names[] = {"P.HPJ", "P.RTF", "H.H", "B.BMP"};
  for (size_t i = 0; i < parts.size(); ++i)
    std::ofstream(dir / names[i], std::ios::binary) << parts[i];
  // A file beside the project, which no input may change (ERRORLOG=..\outside\LOG and the like).
  std::ofstream(outside / "LOG", std::ios::binary) << "kept";

  hc::CompileOptions options;
  options.project = (dir / "P.HPJ").string();
  options.drives.emplace_back('C', dir.string());
  std::ostringstream messages;
  hc::CompileResult r;
  try {
    r = hc::Compile(options, messages);
  } catch (const std::exception& e) {
    Broken("the compiler threw", e.what());
  }
  if (r.written != (r.errors == 0)) Broken("written and errors disagree", messages.str());
  if (Listing(outside) != std::vector<std::pair<std::string, uintmax_t>>{{"LOG", 4}})
    Broken("a file outside the project changed", messages.str());
  if (r.written) {
    hlp::File f;
    try {
      f = hlp::ReadPath((dir / "P.HLP").string());
    } catch (const std::exception& e) {
      Broken("the help file written does not read back", e.what());
    }
    if (int(f.topics.size()) != r.topics) Broken("topics lost", messages.str());
  }
  return 0;
}
