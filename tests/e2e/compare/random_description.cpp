#include "tests/e2e/compare/random_description.h"

#include <algorithm>
#include <set>
#include <vector>

#include "model/catalogs.h"
#include "model/compiler_names.h"
#include "model/validation.h"

using nlohmann::json;

namespace {

constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr const char* kWordCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";

// Pieces of enumerated values and parameter names that have broken generated projects or
// could: the quotes and escapes of both languages, placeholders, trigraphs, comment marks,
// and text that reads like the address forms the Pascal tests rewrite.
constexpr const char* kAwkwardPieces[] = {
    "'",    "''",     "\"",      "\\",           "\\0",  "%",    "%c",   "%l",   "%n", "%o",
    "%f",   "%p",     "%e",      "%1",           "?\?=", "?\?/", "?\?'", "?\?(", "?",  "{",
    "}",    "(*",     "*)",      "//",           "/*",   "*/",   "#0",   "+",    ",",  ";",
    "Ofs(", "NPnt(@", "PChar('", "NPnt(PChar('", "0);",  " ",    "  ",   "&",    "@",  "$FF",
};

// The data types as a description names them, in the property dialog's order.
constexpr const char* kDataTypeLabels[kDataTypeCount] = {
    "Boolean", "Color", "Enum",  "HLString", "HSZ",   "LongInt", "Object",
    "Picture", "Real",  "Short", "XPos",     "XSize", "YPos",    "YSize"};

constexpr const char* kParameterTypes[] = {"Integer", "Long",     "Single",
                                           "Double",  "Currency", "String"};

std::vector<std::string> Words(int first, int last) { return Catalog::Texts(first, last); }

// Names that break generated sources where the checks miss them: the headers' names and
// macros, the units' names and those that become them as P<name> or T<name>, the compilers'
// keywords, and the generated code's own names and the shapes of its tables.
// Each list on its own, so that the short ones come up as often as the headers' thousands.
const std::vector<std::vector<std::string>>& TroubleNames() {
  static const std::vector<std::vector<std::string>> lists = [] {
    std::vector<std::vector<std::string>> out(5);
    for (std::string_view n : HeaderNames()) out[0].emplace_back(n);
    for (std::string_view n : HeaderMacroNames()) out[1].emplace_back(n);
    for (std::string_view n : PascalUnitNames()) {
      out[2].emplace_back(n);
      if (n.size() > 1 && (n[0] == 'p' || n[0] == 't')) out[2].emplace_back(n.substr(1));
    }
    for (CompilerKind k :
         {CompilerKind::VisualCpp1, CompilerKind::BorlandCpp4, CompilerKind::Delphi})
      for (std::string_view n : CompilerKeywords(k)) out[3].emplace_back(n);
    for (const char* n :
         {"AboutDlgProc",   "LibMain",       "hmodDLL",     "VBINITCC",     "VBInitCC",
          "Methods",        "OFFSETIN",      "VBX_VERSION", "RC_INVOKED",   "hInstance",
          "Property_About", "roperty_About", "ModelMeter",  "EventList",    "PropList",
          "Event_",         "Params_Event_", "Property_",   "IPROP_",       "IEVENT_",
          "IDBMP_",         "tag",           "LP",          "ostMessage",   "rue",
          "alse",           "FarProc",       "Model",       "PropInfo_Std_"})
      out[4].emplace_back(n);
    return out;
  }();
  return lists;
}

}  // namespace

int RandomDescription::Between(int low, int high) {
  if (high <= low) return low;
  return low + int(rng_() % uint32_t(high - low + 1));
}

bool RandomDescription::Chance(int percent) { return Between(1, 100) <= percent; }

std::string RandomDescription::Identifier(size_t length) {
  std::string s;
  s += Chance(5) ? '_' : kLetters[Between(0, 51)];
  while (s.size() < length) s += kWordCharacters[Between(0, 62)];
  return s;
}

// A name of the pages' rules: an identifier, no reserved word. Mostly short, now and then as
// long as allowed.
std::string RandomDescription::Name(size_t maxLength) {
  for (;;) {
    size_t length =
        Chance(15) ? maxLength : size_t(Between(1, int(std::min<size_t>(maxLength, 16))));
    std::string name = Identifier(std::max<size_t>(length, 1));
    if (Chance(kTroublePercent)) {  // a name of the lists, now and then with a random tail
      const auto& lists = TroubleNames();
      const std::vector<std::string>& list = lists[size_t(Between(0, int(lists.size()) - 1))];
      name = list[size_t(Between(0, int(list.size()) - 1))];
      if (Chance(20)) name += Identifier(size_t(Between(1, 6)));
      if (name.size() > maxLength) continue;
    }
    if (!CheckName(name) && !CheckControlName(name)) return name;
  }
}

// An enumerated value of at most maxLength characters, made of letters, blanks and the
// awkward pieces.
std::string RandomDescription::ValueText(size_t maxLength) {
  std::string s;
  size_t target = size_t(Between(0, int(maxLength)));
  while (s.size() < target) {
    std::string piece;
    if (Chance(35))
      piece = kAwkwardPieces[Between(0, int(std::size(kAwkwardPieces)) - 1)];
    else
      piece = std::string(1, kWordCharacters[Between(0, 61)]);
    if (s.size() + piece.size() > maxLength) break;
    s += piece;
  }
  return s;
}

json RandomDescription::Properties(size_t maxName, json& names) {
  json properties = json::array();
  // Now and then many properties, so that the instance data passes 255 bytes.
  int count = Chance(10) ? Between(40, 90) : Between(0, 8);
  std::set<std::string> taken;  // upper case: names are one without regard to case
  for (const char* fixed : {"CTLNAME", "HWND", "INDEX", "ABOUT"}) taken.insert(fixed);
  for (const std::string& standard :
       Words(Catalog::StandardPropertiesFirst, Catalog::StandardPropertiesLast))
    taken.insert(UpperCase(standard));
  for (int i = 0; i < count; ++i) {
    std::string name;
    do name = Name(maxName);
    while (!taken.insert(UpperCase(name)).second);
    json p;
    p["name"] = name;
    // Enumerated properties more often than one in fourteen: their lists are where the
    // texts of both languages meet.
    int type = count > 30 && Chance(80) ? int(PropertyDataType::LongInt)
               : Chance(25)             ? int(PropertyDataType::Enum)
                                        : Between(0, kDataTypeCount - 1);
    p["dataType"] = kDataTypeLabels[type];
    if (Chance(70)) {
      json flags = json::array();
      bool every = Chance(10);
      for (int f = 0; f < kPropertyFlagCount; ++f)
        if (every || Chance(25)) flags.push_back(PropertyFlagName(f));
      p["flags"] = flags;
    }
    if (type == int(PropertyDataType::Enum) && Chance(85)) {
      // Up to 32 values within the 255 characters of a list (each entry is "i - value" and
      // its zero byte; one more zero closes the list). Sometimes the list is filled to the
      // last character.
      json items = json::array();
      int wanted = Chance(20) ? 32 : Between(0, 12);
      bool fill = Chance(25);
      size_t used = 1;
      for (int k = 0; k < wanted; ++k) {
        size_t prefix = EnumItemEntry(k, "").size();
        if (used + prefix + 1 > 255) break;
        size_t room = std::min<size_t>(kMaxEnumItemLength - prefix, 255 - used - prefix - 1);
        size_t longest = fill ? room : std::min<size_t>(room, size_t(Between(0, 12)));
        std::string value = ValueText(longest);
        if (fill) value += std::string(room - value.size(), 'x');
        items.push_back(value);
        used += prefix + value.size() + 1;
      }
      p["enumItems"] = items;
    }
    names.push_back(name);
    properties.push_back(p);
  }
  return properties;
}

// "[ByVal ]Name As Type" parameters, commas between, in any case and with blanks around,
// at most 255 characters in all.
std::string RandomDescription::Parameters() {
  std::string text;
  int count = Chance(20) ? 0 : Between(1, Chance(15) ? 20 : 5);
  for (int i = 0; i < count; ++i) {
    std::string type = kParameterTypes[Between(0, 5)];
    if (Chance(20)) type = UpperCase(type);
    std::string parameter = (Chance(20) ? "ByVal " : "") + Identifier(size_t(Between(1, 10))) +
                            (Chance(10) ? "  as " : " As ") + type;
    if (Chance(10)) parameter = " " + parameter + " ";
    std::string next = text.empty() ? parameter : text + "," + parameter;
    if (next.size() > kMaxParametersLength) break;
    text = next;
  }
  return text;
}

json RandomDescription::Events(size_t maxName, json& names) {
  json events = json::array();
  std::set<std::string> taken;
  for (const std::string& standard :
       Words(Catalog::StandardEventsFirst, Catalog::StandardEventsLast))
    taken.insert(UpperCase(standard));
  int count = Between(0, 5);
  for (int i = 0; i < count; ++i) {
    std::string name;
    do name = Name(maxName);
    while (!taken.insert(UpperCase(name)).second);
    json e;
    e["name"] = name;
    std::string parameters = Parameters();
    if (!parameters.empty() || Chance(50)) e["parameters"] = parameters;
    if (Chance(40)) e["noUnload"] = Chance(50);
    names.push_back(name);
    events.push_back(e);
  }
  return events;
}

json RandomDescription::Next(size_t maxNameLength) {
  maxNameLength = std::clamp<size_t>(maxNameLength, 1, kMaxNameLength);
  json d;
  std::string file;
  do file = UpperCase(Identifier(size_t(Between(1, 8))));
  while (CheckFileName(file));
  d["fileName"] = file;
  d["compiler"] = "Delphi";  // each case replaces it
  if (Chance(30)) d["createResourceFile"] = false;
  d["contextHelp"] = Chance(50);

  json c;
  std::string control;
  do control = Name(maxNameLength);
  while (CheckControlName(control));
  c["name"] = control;
  const int parent = Between(0, 6);
  c["parentClass"] = Words(Catalog::ParentClassesFirst, Catalog::ParentClassesLast)[parent];
  auto pick = [&](int first, int last, int percent) {
    json words = json::array();
    for (const std::string& w : Words(first, last))
      if (Chance(percent)) words.push_back(w);
    return words;
  };
  auto [styleFirst, styleLast] = Catalog::WindowStyleRange(parent);
  c["windowStyles"] = pick(styleFirst, styleLast, Chance(10) ? 100 : 30);
  c["modelFlags"] = pick(Catalog::ModelFlagsFirst, Catalog::ModelFlagsLast, 30);
  c["classStyles"] = pick(Catalog::ClassStylesFirst, Catalog::ClassStylesLast, 25);
  c["version"] = std::vector<const char*>{"1.0", "2.0", "3.0"}[Between(0, 2)];
  auto size = [&] { return Chance(25) ? 0 : Chance(10) ? 32767 : Between(1, 400); };
  c["defaultWidth"] = size();
  c["defaultHeight"] = size();
  if (Chance(20)) c["copyApiHeader"] = false;
  if (Chance(20)) c["copyApiLibrary"] = false;
  if (Chance(20)) c["copyApiUnit"] = false;

  json propertyNames = json::array();
  c["properties"] = Properties(maxNameLength, propertyNames);
  // The Add page's selection: some standard properties and every custom one, in any order.
  json selected = pick(Catalog::StandardPropertiesFirst, Catalog::StandardPropertiesLast, 15);
  for (auto it = selected.begin(); it != selected.end();) {
    std::string w = *it;
    if (w == "CTLNAME" || w == "HWND" || w == "INDEX")
      it = selected.erase(it);
    else
      ++it;
  }
  for (const json& n : propertyNames)
    selected.insert(selected.begin() + Between(0, int(selected.size())), n);
  c["selectedProperties"] = selected;

  json eventNames = json::array();
  c["events"] = Events(maxNameLength, eventNames);
  json chosen = pick(Catalog::StandardEventsFirst, Catalog::StandardEventsLast, 25);
  for (const json& n : eventNames)
    if (Chance(80)) chosen.insert(chosen.begin() + Between(0, int(chosen.size())), n);
  c["selectedEvents"] = chosen;
  c["methods"] = pick(Catalog::StandardMethodsFirst, Catalog::StandardMethodsLast, 25);
  c["messages"] = pick(Catalog::WindowsMessagesFirst, Catalog::VbMessagesLast, Chance(10) ? 60 : 4);

  // Positions as the Preferences dialog stores them: (none), an entry, no selection, or one
  // past the end of a list that has shrunk since.
  auto position = [&](int entries) {
    int roll = Between(1, 10);
    if (roll == 1) return -1;
    if (roll == 2) return 0;
    if (roll == 3) return entries + 1;
    if (roll == 4) return entries;
    return Between(0, entries);
  };
  c["defaultPropertyIndex"] = position(int(selected.size()));
  c["defaultEventIndex"] = position(int(chosen.size()));
  d["control"] = c;
  return d;
}
