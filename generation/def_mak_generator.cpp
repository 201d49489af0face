// The two build files of the C family besides the source and the header: the module
// definition (both C compilers) and the Visual C++ 1.x makefile. Both are fixed texts that
// differ from project to project only by the file name, the control name and the project
// directory, which the finishing pass puts in.
#include "generation/generators.h"
#include "generation/source_buffer.h"

std::string BuildDefText(const ProjectSettings& s, const ControlRecord& c) {
  SourceBuffer b;
  b.AppendTemplateLines(3200, 3213);
  b.ExpandPlaceholders(PlaceholderValues::From(s, c));
  return b.Text();
}

std::string BuildMakText(const ProjectSettings& s, const ControlRecord& c) {
  SourceBuffer b;
  // 3335, 3367 and 3373 are not part of the makefile.
  b.AppendTemplateLines(3300, 3334);
  b.AppendTemplateLines(3336, 3366);
  b.AppendTemplateLines(3368, 3372);
  b.AppendTemplateLines(3374, 3382);
  b.ExpandPlaceholders(PlaceholderValues::From(s, c));
  return b.Text();
}
