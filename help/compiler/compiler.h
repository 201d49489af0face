// The help compiler: a help project (.HPJ) and the RTF topic files it names in, a WinHelp 3.1
// help file (.HLP) out, with a compiler's messages about the sources on the way.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace hc {

struct CompileOptions {
  std::string project;  // the .HPJ
  std::string output;   // the .HLP; "" the project's name with .HLP, beside it
  // Where Windows drive letters point on a machine without them (Linux): drive letter and
  // directory. Wine's own (the dosdevices links of WINEPREFIX, else ~/.wine) come after these.
  std::vector<std::pair<char, std::string>> drives;
};

struct CompileResult {
  int errors = 0, warnings = 0;
  bool written = false;
  std::string output;  // the file written
  int topics = 0;
  bool projectRead = false;    // false: the project file could not be read at all
  bool outputIsInput = false;  // the help file named would have overwritten a source
};

// Compiles; messages ("FILE:LINE: error: TEXT", "FILE:LINE: warning: TEXT") and a closing
// summary go to `messages`, and to the project's ERRORLOG file when it names one. Nothing is
// written when there is an error.
CompileResult Compile(const CompileOptions& options, std::ostream& messages);

}  // namespace hc
