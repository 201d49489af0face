/*
 * Answers whether a word is a keyword of a given compiler or a name its headers or units declare.
 * Keyword tables are put together once per compiler from the arrays below and then shared by
 * lookup and listing; the header and unit names come ready-made from the included tables. C names
 * are matched with case, while Pascal words are lowered first.
 */
#include "model/compiler_names.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "base/strings.h"

namespace {

#include "model/header_type_names.inc"

// The table must be sorted by plain byte order, where capitals come before the underscore and the
// underscore before small letters. An entry out of that order can be missed.
template <size_t N>
bool InSorted(const char* const (&table)[N], std::string_view name) {
  return std::binary_search(std::begin(table), std::end(table), name,
                            [](std::string_view a, std::string_view b) { return a < b; });
}

// The views point at the table's own strings, which last as long as the program, so callers may
// keep them.
template <size_t N>
std::vector<std::string_view> All(const char* const (&table)[N]) {
  return {std::begin(table), std::end(table)};
}

// Tables laid out by hand.
// clang-format off
// C's keywords, and those GNU C (gnu17, the mode the projects build in here) adds.
constexpr const char* kCKeywords[] = {
    "auto", "break", "case", "char", "const", "continue", "default", "do", "double", "else",
    "enum", "extern", "float", "for", "goto", "if", "inline", "int", "long", "register",
    "restrict", "return", "short", "signed", "sizeof", "static", "struct", "switch", "typedef",
    "union", "unsigned", "void", "volatile", "while", "_Alignas", "_Alignof", "_Atomic",
    "_Bool", "_Complex", "_Generic", "_Imaginary", "_Noreturn", "_Static_assert",
    "_Thread_local", "asm", "typeof", "__asm", "__asm__", "__attribute", "__attribute__",
    "__builtin_offsetof", "__builtin_va_arg", "__builtin_va_list", "__complex__", "__const",
    "__const__", "__extension__", "__imag__", "__inline", "__inline__", "__int128", "__label__",
    "__real__", "__restrict", "__restrict__", "__signed", "__signed__", "__typeof",
    "__typeof__", "__volatile", "__volatile__", "__thread", "__auto_type", "__alignof",
    "__alignof__",
    // The 16-bit compilers both take these without underscores.
    "far", "near", "huge", "pascal", "cdecl", "interrupt",
};
// Visual C++ 1.x: fortran, and the one- and two-underscore forms of its modifiers.
constexpr const char* kVisualCStems[] = {
    "far", "near", "huge", "pascal", "cdecl", "fortran", "export", "loadds", "saveregs",
    "interrupt", "asm", "based", "segment", "segname", "self", "fastcall",
};
// Borland C++ 4.x: the underscore forms of its modifiers, its segment keywords and its
// pseudo-registers.
constexpr const char* kBorlandStems[] = {
    "far", "near", "huge", "pascal", "cdecl", "export", "loadds", "saveregs", "interrupt",
    "asm", "fastcall", "cs", "ds", "es", "ss", "seg",
};
// Taken as they stand, without the stem prefixes. Case keeps _CS here apart from the _cs that the
// stems produce.
constexpr const char* kBorlandWords[] = {
    "_AX", "_BX", "_CX", "_DX", "_SI", "_DI", "_BP", "_SP", "_AL", "_AH", "_BL", "_BH", "_CL",
    "_CH", "_DL", "_DH", "_CS", "_DS", "_ES", "_SS", "_FLAGS",
};
// Pascal 7.0's and Delphi's reserved words, and those Free Pascal's TP mode adds (operator,
// self, reintroduce), since that is the compiler that builds the projects here.
constexpr const char* kPascalKeywords[] = {
    "and", "array", "as", "asm", "begin", "case", "class", "const", "constructor",
    "destructor", "div", "do", "downto", "else", "end", "except", "exports", "file",
    "finalization", "finally", "for", "function", "goto", "if", "implementation", "in",
    "inherited", "initialization", "inline", "interface", "is", "label", "library", "mod",
    "nil", "not", "object", "of", "or", "packed", "procedure", "program", "property", "raise",
    "record", "repeat", "set", "shl", "shr", "string", "then", "to", "try", "type", "unit",
    "until", "uses", "var", "while", "with", "xor", "operator", "self", "reintroduce",
};
// clang-format on

std::vector<std::string> Keywords(CompilerKind compiler) {
  std::vector<std::string> out;
  // Both Pascal compilers share one list. It's returned unsorted, with operator, self and
  // reintroduce at its end, which is why IsCompilerKeyword searches it linearly.
  if (IsPascalFamily(compiler)) {
    out.assign(std::begin(kPascalKeywords), std::end(kPascalKeywords));
    return out;
  }
  out.assign(std::begin(kCKeywords), std::end(kCKeywords));
  // Each stem yields two words: far gives _far and __far. The plain far is already in kCKeywords.
  auto stems = [&](auto& table) {
    for (const char* stem : table) {
      out.push_back(std::string("_") + stem);
      out.push_back(std::string("__") + stem);
    }
  };
  if (compiler == CompilerKind::VisualCpp1) {
    out.push_back("fortran");
    stems(kVisualCStems);
  } else {
    stems(kBorlandStems);
    out.insert(out.end(), std::begin(kBorlandWords), std::end(kBorlandWords));
  }
  // Sorting serves two needs: unique removes just adjacent duplicates, and IsCompilerKeyword does
  // a binary search. Duplicates do arise, since the stem asm yields __asm, which kCKeywords also
  // holds.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

const std::vector<std::string>& KeywordsOf(CompilerKind compiler) {
  // Built on the first call and kept until the program ends, so the views CompilerKeywords hands
  // out stay valid. The order here is tied to the switch below, not to the enum's values.
  static const std::vector<std::string> tables[] = {
      Keywords(CompilerKind::Pascal7), Keywords(CompilerKind::Delphi),
      Keywords(CompilerKind::VisualCpp1), Keywords(CompilerKind::BorlandCpp4)};
  switch (compiler) {
    case CompilerKind::Pascal7:
      return tables[0];
    case CompilerKind::Delphi:
      return tables[1];
    case CompilerKind::VisualCpp1:
      return tables[2];
    case CompilerKind::BorlandCpp4:
      return tables[3];
  }
  // A value outside the four enumerators gets the Visual C++ table.
  return tables[2];
}

}  // namespace

bool IsCompilerKeyword(CompilerKind compiler, std::string_view word) {
  const std::vector<std::string>& table = KeywordsOf(compiler);
  // Lowering the word makes Begin match begin. The C branch leaves case alone, so far is a keyword
  // and Far is not.
  if (IsPascalFamily(compiler)) {
    const std::string lower = base::LowerAscii(word);
    return std::find(table.begin(), table.end(), lower) != table.end();
  }
  return std::binary_search(table.begin(), table.end(), word);
}

std::vector<std::string_view> CompilerKeywords(CompilerKind compiler) {
  const std::vector<std::string>& table = KeywordsOf(compiler);
  return {table.begin(), table.end()};
}

bool IsHeaderName(std::string_view name) { return InSorted(kHeaderNames, name); }
bool IsHeaderMacro(std::string_view name) { return InSorted(kHeaderMacroNames, name); }
bool IsPascalUnitName(std::string_view name) {
  // Only the name is lowered, so the unit table must hold lower-case entries for a match to be
  // found.
  return InSorted(kPascalUnitNames, base::LowerAscii(name));
}

std::vector<std::string_view> HeaderNames() { return All(kHeaderNames); }
std::vector<std::string_view> HeaderMacroNames() { return All(kHeaderMacroNames); }
std::vector<std::string_view> PascalUnitNames() { return All(kPascalUnitNames); }
