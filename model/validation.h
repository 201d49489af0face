// The rules for what a user may type: names are identifiers, the file name and the new
// subdirectory are short plain words, enumerated lists are bounded, event parameters are
// Basic declarations of the six event types. The dialogs and the batch generator refuse
// anything else with the message these checks name.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A refusal: the message number (5030 and on) and the text it names (and a second and third
// text for a message that names more), or number 0 for none.
struct Refusal {
  int message = 0;
  std::string subject;
  std::string other;
  std::string third;

  Refusal() = default;
  Refusal(int number, std::string text, std::string second = {}, std::string last = {})
      : message(number),
        subject(std::move(text)),
        other(std::move(second)),
        third(std::move(last)) {}
  explicit operator bool() const { return message != 0; }
};

// The message of a refusal with the texts it names put in.
std::string RefusalText(const Refusal& refusal);

// A reserved word of C, or of Pascal (compared without regard to case).
bool IsReservedWord(std::string_view name);

// Control, property and event names: a letter or underscore, then letters, digits or
// underscores, at most 79 characters, no reserved word. The empty name is the caller's own
// message (5001, 5002, 5003) and is not checked here.
Refusal CheckName(std::string_view name);
// The control name: a name as above. What the generated code makes of it, and whether that
// meets a name the headers, units or the code itself declare, is the generation floor's
// check for the chosen compiler (FindNameClashes, CheckGeneratedSources).
Refusal CheckControlName(std::string_view name);
// FileName: 1 to 8 characters of the same kind, no reserved word (empty: 5000, the caller's),
// and not the name of a unit the generated Pascal uses nor of a file Save copies (the API
// header, the toolbox bitmaps).
Refusal CheckFileName(std::string_view name);
// The new subdirectory: 0 to 8 letters, digits, underscores or hyphens.
Refusal CheckSubdirectory(std::string_view name);
// ProjectDirectory from a directory and the New Subdirectory text, for the Project page and
// a description's projectDirectory alike: the directory without a trailing separator (a root,
// 3 characters such as C:\, keeps its own), then a backslash and the subdirectory when there
// is one. So no path made from ProjectDirectory carries a doubled separator.
std::string BuildProjectDirectory(std::string_view directory, std::string_view subdirectory);
// A directory text for ProjectDirectory and SupportDirectory: at most 79 characters.
Refusal CheckPathLength(std::string_view path);
// Enumerated lists: at most 32 entries of at most 31 characters, prefix included, and no
// control characters.
Refusal CheckEnumItemCount(size_t count);
Refusal CheckEnumItemEntry(std::string_view entry);
// A whole enumerated list, entries with their "i - " prefixes: each entry and its zero byte,
// and the zero byte that closes the list, in at most 255 characters, which is all a string
// constant of Pascal 7.0 and Delphi holds (a longer one is cut and loses its closing zeros).
// The limit holds for every compiler, so a list stays valid when the compiler changes.
// Refuses (5050) naming the first entry with which the list passes the limit.
constexpr size_t kMaxEnumListLength = 255;
size_t EnumListLength(const std::vector<std::string>& entries);
Refusal CheckEnumListLength(const std::vector<std::string>& entries);
// The same for one entry typed into the list: `entry` in place of entry `index`, or added at
// the end for an index past the last; refused (5050) naming that entry.
Refusal CheckEnumListEntry(const std::vector<std::string>& entries, size_t index,
                           std::string_view entry);

// One parameter of a custom event.
struct EventParameter {
  bool ByVal = false;
  std::string Name;
  std::string Type;      // as typed: Integer, Long, Single, Double, Currency or String
  std::string TypeCode;  // ET_I2, ET_I4, ET_R4, ET_R8, ET_CY or ET_SD
};

// Splits an event's parameter text at commas. An empty text is no parameters; a text with a
// tab, line end or other control character is refused (5128, naming the text); a text of
// blanks only, or any parameter that is not "[ByVal ]<name> As <type>", is refused (5036,
// naming the parameter).
Refusal ParseEventParameters(std::string_view text, std::vector<EventParameter>& out);

// A name Windows keeps for a device in every folder (CON, NUL, AUX, PRN, COM1 to COM9,
// LPT1 to LPT9, CLOCK$), in any case: a file or folder of that name opens the device.
bool IsDeviceName(std::string_view name);

// ProjectDirectory as it becomes %p in the generated files: at most 79 characters (5037)
// and no control characters (5061), which would end a line of a makefile or help project
// and start one of the text's own.
// Also none of { } # $ ^, which change what F.rtf and F.mak read (a group of the RTF, a
// makefile's comment, macro or escape), nor " < > | ? *, which Windows refuses in a path
// (5210, naming the character and the path).
Refusal CheckProjectDirectory(std::string_view path);
// The characters alone, whatever the length.
Refusal CheckProjectDirectoryCharacters(std::string_view path);

// The numbers of a control as they go into its fields and the generated model: the default
// size 0 to 32767, the default property and event positions from -1 (none chosen) on, as
// far as the index written for them fits the model's byte. A number that does not
// fit is refused (5062, naming the field and the number) rather than cut.
Refusal CheckControlNumbers(const struct ControlRecord& c);
// The largest default property or event position of a list of `count` entries whose index
// fits the model's byte.
long long MaxDefaultPropertyPosition(long long count);
long long MaxDefaultEventPosition(long long count);
