// Identifiers a compiler tells apart. Pascal 7.0 and Delphi read only the first 63
// characters of an identifier (and no case), Borland C++ 4.x the first 32 by default: two
// different identifiers of a generated source that agree in those would be one to it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

// How many leading characters of an identifier the compiler reads; 0 when it reads more than
// any generated identifier holds (Visual C++ 1.x keeps 247).
size_t SignificantIdentifierLength(CompilerKind compiler);

// The identifiers of a C or Pascal source, each once, in the order they first appear (in
// Pascal, spellings that differ only in case are one identifier). An identifier is a word
// of letters, digits and underscores that begins with a letter or an underscore, outside
// quoted texts and comments; numbers are no identifiers (nor, in Pascal, what follows a $ or
// a #).
std::vector<std::string> SourceIdentifiers(std::string_view source, bool pascal);

// Where an identifier stands in a source, as far as the scope rules care.
struct IdentifierPlace {
  std::string word;
  bool fileLevel = false;  // outside every brace, parenthesis and (Pascal) begin/record block
  bool macro = false;      // C: the name a #define defines
  bool field = false;      // a field declared in a struct (C) or record (Pascal) body
};
// Every identifier of a source where it stands, in order (a word as often as it appears).
std::vector<IdentifierPlace> SourceIdentifierPlaces(std::string_view source, bool pascal);

// Two different identifiers that agree in their first `significant` characters: the one
// that appears first, and the first one after it that it clashes with.
struct IdentifierClash {
  std::string first;
  std::string second;
};

// The first clash among the identifiers of a source for a compiler, or nothing. For the C
// family pass the header and the source together: the source includes the header.
std::optional<IdentifierClash> FindIdentifierClash(std::string_view source, CompilerKind compiler);
