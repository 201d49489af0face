// The two build files of the C family besides the source and the header: the module
// definition (both C compilers) and the Visual C++ 1.x makefile. Both are fixed texts that
// differ from project to project only by the file name, the control name and the project
// directory, which the finishing pass puts in.
#include "generation/generators.h"
#include "generation/source_buffer.h"

namespace {

// Appends templates first..last, each on a line of its own.
void AppendLines(SourceBuffer& b, int first, int last) {
  for (int n = first; n <= last; ++n) {
    b.AppendTemplate(n);
    b.AppendLineEnd();
  }
}

}  // namespace

std::string BuildDefText(const Description& d) {
  SourceBuffer b;
  AppendLines(b, 3200, 3213);
  b.ExpandPlaceholders(PlaceholderValues::From(d));
  return b.Text();
}

std::string BuildMakText(const Description& d) {
  SourceBuffer b;
  // 3335, 3367 and 3373 are not part of the makefile.
  AppendLines(b, 3300, 3334);
  AppendLines(b, 3336, 3366);
  AppendLines(b, 3368, 3372);
  AppendLines(b, 3374, 3382);
  b.ExpandPlaceholders(PlaceholderValues::From(d));
  return b.Text();
}
