#include "generation/generators.h"

std::vector<std::string_view> SourceFileExtensions(CompilerKind compiler) {
  switch (compiler) {
    case CompilerKind::Pascal7:
      return {"pas"};
    case CompilerKind::Delphi:
      return {"dpr"};
    case CompilerKind::BorlandCpp4:
      return {"c", "h", "def"};
    case CompilerKind::VisualCpp1:
      return {"c", "h", "def", "mak"};
  }
  return {};
}

std::optional<std::string> BuildSourceFile(const ProjectSettings& s, const ControlRecord& c,
                                           std::string_view extension) {
  bool has = false;
  for (std::string_view own : SourceFileExtensions(s.Compiler)) has = has || own == extension;
  if (!has) return std::nullopt;
  if (extension == "pas" || extension == "dpr") return BuildPascalText(s, c);
  if (extension == "c") return BuildSourceText(s, c);
  if (extension == "h") return BuildHeaderText(s, c);
  if (extension == "def") return BuildDefText(s, c);
  return BuildMakText(s, c);
}
