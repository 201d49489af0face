// The character work of the RTF topic file. Its templates write every RTF backslash as a
// slash ("/par") and a literal backslash as two slashes ("//SYSTEM"), so they need no
// escaping in the text bank; these turn such a text into RTF.
#pragma once

#include <string>
#include <string_view>

// Every backslash becomes two slashes: a backslash that must survive as itself (the one of
// a directory) is written the way the templates write a literal backslash.
std::string DoubleBackslashes(std::string_view text);

// SlashesToBackslashes (generation/source_buffer.h) turns the template slashes into RTF
// control words and the doubled slashes into escaped backslashes.

// Opening minus closing group braces of an RTF text. A brace behind a backslash is text,
// not a group ("\{" "\}"), and a backslash behind a backslash is text too ("\\"), so an
// escaped brace typed by the user moves nothing.
int OpenGroupCount(std::string_view rtf);

// Closes the groups left open: appends one "}" for each, nothing when none is open (or when
// more are closed than opened).
void BalanceBraces(std::string& rtf);
