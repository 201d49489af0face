// Writes a Description as a description file (JSON, version 1): the inverse of the reader.
// Every key is written, so the file says what the pages showed, not what defaults were.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "model/model.h"

// The description as a JSON object, its keys in the order the format lists them. Texts are
// turned from the program's code page (1252) into UTF-8.
nlohmann::ordered_json DescriptionJson(const Description& d);
// The same as the text of a file: two-space indents, a line end after the closing brace.
std::string WriteDescription(const Description& d);
