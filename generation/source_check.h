// What the target compiler would refuse in the generated sources, found before anything is
// written: Save and the batch generator refuse such a description, and the user shortens
// the names it names.
#pragma once

#include <cstddef>

#include "model/model.h"
#include "model/validation.h"

// Refuses, naming what to change:
// - a name that becomes an identifier the compiler cannot take where it stands: a keyword,
//   a name the headers or units declare, another identifier of its scope (5120 to 5125,
//   FindNameClashes);
// - two different identifiers of the sources the compiler reads together (the Pascal file,
//   or the C header and source) that agree in the compiler's significant length: 5051 for
//   Pascal 7.0 and Delphi (63 characters, case not told apart), 5052 for Borland C++ (32);
// - for the Pascal family, a line still longer than 127 characters after folding, which
//   only a name too long to break makes (5053, naming its longest word);
// - near data of more than 60,000 bytes at 16-bit sizes, the heap the module definition asks
//   for included (5126, giving the total);
// - with Context Help on, two help topics of one context string: a property and an event,
//   or two of either, whose names agree without regard to case (5127, naming both).
Refusal CheckGeneratedSources(const ProjectSettings& s, const ControlRecord& c);

// The near data of the generated library at 16-bit sizes, the heap included.
size_t GeneratedNearData(const ProjectSettings& s, const ControlRecord& c);
