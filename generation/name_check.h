// The identifiers the user's names become in the generated source, and what they meet there:
// the compiler's keywords, the names the included headers or used units declare, and the
// other identifiers of the same scope. Computed from the generated text itself: the source is
// generated once more with every user name replaced by a marker, and each identifier that
// holds a marker is one the user's names make, at the place the generator puts it.
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "model/validation.h"

// Every name that breaks the source of the settings' compiler, as refusals naming the name
// and the identifier it becomes (5120 to 5125), one for each such identifier, in the order
// the identifiers first appear. Empty when the names are all fine.
std::vector<Refusal> FindNameClashes(const ProjectSettings& s, const ControlRecord& c);

// The first of them that names `name` (the name the user is typing on a page), or none.
Refusal CheckNameClashes(const ProjectSettings& s, const ControlRecord& c, std::string_view name);

// The same for a name on the page that takes it, before the record holds it: the control
// renamed, a property added (or `current` renamed), an event added and selected.
Refusal CheckControlNameIn(const ProjectSettings& s, const ControlRecord& c, std::string_view name);
Refusal CheckPropertyNameIn(const ProjectSettings& s, const ControlRecord& c, std::string_view name,
                            const std::string* current);
Refusal CheckEventNameIn(const ProjectSettings& s, const ControlRecord& c, std::string_view name);
