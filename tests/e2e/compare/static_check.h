// What the 16-bit compilers refuse that the compilers of the end-to-end builds let through,
// checked on the generated sources themselves:
// - Pascal 7.0 reads no line over 127 characters and no string constant over 255;
// - Pascal 7.0 and Delphi tell identifiers apart by their first 63 characters, Borland C++
//   4.x by its first 32;
// - an ANSI C compiler reads a trigraph (??= ??/ ??' ??( ??) ??! ??< ??> ??-) as another
//   character, even inside a string;
// - a keyword of the compiler (the 16-bit ones' far, _seg, fortran, _AX, ..., Pascal's
//   reserved words) where the generated code wants a name, and in C a struct field named
//   like a macro of the headers;
// - near data of more than 60,000 bytes at 16-bit sizes, the heap included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"

// Every finding in one source file ("F.pas: line 12 holds 131 characters"). For the C
// family `source` is the header and the C source together, as the compiler reads them.
std::vector<std::string> StaticFindings(std::string_view name, std::string_view source,
                                        CompilerKind compiler);

// The near data of the sources (for the C family the header and source together) and the
// module definition's heap, over the limit: one finding giving the total; none within it.
std::vector<std::string> NearDataFindings(std::string_view source, std::string_view def,
                                          CompilerKind compiler);
