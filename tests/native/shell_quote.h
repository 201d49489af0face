// Words for a shell command line that a test builds: a path of the checkout or the build tree
// may hold blanks and quotes, and must reach the program as one argument.
#pragma once

#include <string>
#include <string_view>

// `word` in single quotes, each single quote in it written '\'': the shell takes it whole
// and as it is, whatever it holds.
inline std::string ShellQuote(std::string_view word) {
  std::string quoted = "'";
  for (char ch : word) {
    if (ch == '\'')
      quoted += "'\\''";
    else
      quoted += ch;
  }
  return quoted + "'";
}
