// The names a generated source cannot take for its own identifiers: the keywords of the
// compiler it is written for (and of the compilers that build it here), and the names the
// headers and units it includes or uses declare.
#pragma once

#include <string_view>
#include <vector>

#include "model/model.h"

// A keyword of that compiler: C's own and, for the C family, the 16-bit compilers' extended
// keywords (Visual C++ 1.x's fortran and _far/__far forms, Borland C++ 4.x's segment
// keywords and pseudo-registers) and those of the GNU C that builds the projects here; for
// the Pascal family, the reserved words of Pascal 7.0, Delphi and Free Pascal's TP mode,
// compared without regard to case.
bool IsCompilerKeyword(CompilerKind compiler, std::string_view word);
// Every keyword of that compiler, for tests and the random descriptions.
std::vector<std::string_view> CompilerKeywords(CompilerKind compiler);

// A name <windows.h> or vbapi.h declares: a type, function, variable, enumeration constant,
// struct tag or object-like macro.
bool IsHeaderName(std::string_view name);
// An object-like macro of those headers: the preprocessor replaces every identifier of its
// name, a struct field too.
bool IsHeaderMacro(std::string_view name);
// A name the units a generated Pascal library uses declare (System, WinTypes, WinProcs,
// VBApi), compared without regard to case.
bool IsPascalUnitName(std::string_view name);

// The tables themselves, for the random descriptions of the end-to-end tests.
std::vector<std::string_view> HeaderNames();
std::vector<std::string_view> HeaderMacroNames();
std::vector<std::string_view> PascalUnitNames();
