// Reads a description file's JSON strictly: one value and nothing after it, no NUL byte, no
// key twice in an object, no nesting deeper than a description has use for. Every failure
// the JSON library can report, a number too large for a double included, is a message that
// names where it happened; nothing here throws.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// The deepest nesting a description file may have (the top level is depth 1).
constexpr size_t kMaxJsonDepth = 16;

// Parses `text` into `out`. On failure returns false and sets `error` to "KEY: what" (KEY
// the path of the key, such as control.properties[2].name, or "(top level)") or to
// "not valid JSON: what", with any echoed input quoted short.
bool ParseDescriptionJson(std::string_view text, nlohmann::json& out, std::string& error);
