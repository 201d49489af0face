// The generators: one per generated file. Each reads the project settings and the control
// only and returns the finished text of its file (placeholders expanded), byte for byte what
// Save writes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

// F.pas (Pascal 7.0) or F.dpr (Delphi): the Pascal family's one source file.
std::string BuildPascalText(const ProjectSettings& s, const ControlRecord& c);
// The C family's header F.h and source F.c.
std::string BuildHeaderText(const ProjectSettings& s, const ControlRecord& c);
std::string BuildSourceText(const ProjectSettings& s, const ControlRecord& c);
// The module definition F.def and the Visual C++ makefile F.mak.
std::string BuildDefText(const ProjectSettings& s, const ControlRecord& c);
std::string BuildMakText(const ProjectSettings& s, const ControlRecord& c);
// The help project F.hpj and its RTF topic file F.rtf.
std::string BuildHelpProjectText(const ProjectSettings& s, const ControlRecord& c);
std::string BuildHelpTopicsText(const ProjectSettings& s, const ControlRecord& c);

// The source files of a project for COMPILER, by extension, in the order the source viewer
// lists them: "pas" (Pascal 7.0) or "dpr" (Delphi); "c", "h", "def" and, for Visual C++,
// "mak". The help files and the IDE project are not among them.
std::vector<std::string_view> SourceFileExtensions(CompilerKind compiler);
// The text of the project's source file of that extension, or nothing when a project for
// the settings' compiler has no such file (a file of the other family would come out
// with that family's literals and list ends).
std::optional<std::string> BuildSourceFile(const ProjectSettings& s, const ControlRecord& c,
                                           std::string_view extension);

// The date line of the Pascal unit reads today's date; tests and reproducible builds fix it.
// SOURCE_DATE_EPOCH, when set, is the moment used (seconds since 1970, UTC).
struct GenerationDate {
  int Year = 0, Month = 0, Day = 0;
  static GenerationDate Today();  // SOURCE_DATE_EPOCH when set, else the local date
};
std::string BuildPascalText(const ProjectSettings& s, const ControlRecord& c,
                            const GenerationDate& date);
