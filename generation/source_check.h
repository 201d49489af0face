// What the target compiler would refuse in the generated sources, found before anything is
// written: Save and the batch generator refuse such a description, and the user shortens
// the names it names.
#pragma once

#include "model/model.h"
#include "model/validation.h"

// Refuses, naming what to shorten:
// - two different identifiers of the sources the compiler reads together (the Pascal file,
//   or the C header and source) that agree in the compiler's significant length: 5051 for
//   Pascal 7.0 and Delphi (63 characters, case not told apart), 5052 for Borland C++ (32);
// - for the Pascal family, a line still longer than 127 characters after folding, which
//   only a name too long to break makes (5053, naming its longest word).
Refusal CheckGeneratedSources(const ProjectSettings& s, const ControlRecord& c);
