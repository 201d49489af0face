#include "description/description_reader.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "base/strings.h"
#include "description/input_text.h"
#include "description/json_input.h"
#include "description/saved_project.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"
#include "model/validation.h"

namespace {

using nlohmann::json;

// A refusal on the way in: the key (or the value) and what is wrong with it.
struct BadInput {
  std::string key;
  std::string message;
};

// A text of the description (held in code page 1252) as a message echoes it: in the file's
// own UTF-8, quoted, cut short, its control characters shown as escapes.
std::string Quote(std::string_view s) { return EchoText(Windows1252ToUtf8(s)); }

// A rule's message with the text it names, echoed plain when it is a short printable word
// and as Quote does otherwise.
std::string Message(const Refusal& r) {
  return FormatMessageText(r.message, EchoKey(Windows1252ToUtf8(r.subject)),
                           r.other.empty() ? std::string() : EchoKey(Windows1252ToUtf8(r.other)));
}

// Names compared without regard to case, as the dialogs compare them, in a hash: a list of
// thousands of entries is read in linear time.
std::string CaseKey(std::string_view name) { return base::UpperAscii(name); }

class Reader {
 public:
  Reader(Description& d) : d_(d) {}

  void Read(const json& root, std::string_view defaultProjectDirectory,
            std::string_view supportDirectory);

 private:
  // Keys of an object: every key must be one of `known`.
  void Keys(const json& object, const std::string& where,
            std::initializer_list<const char*> known) {
    if (!object.is_object()) Fail(where.empty() ? "(top level)" : where, "must be an object");
    for (const auto& [key, value] : object.items()) {
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) Fail(Join(where, EchoKey(key)), "unknown key");
    }
  }
  static std::string Join(const std::string& where, std::string_view key) {
    return where.empty() ? std::string(key) : where + "." + std::string(key);
  }
  static std::string At(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
  }
  [[noreturn]] static void Fail(std::string key, std::string message) {
    throw BadInput{std::move(key), std::move(message)};
  }

  const json* Find(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }
  // The program keeps its texts in the Windows code page (1252), as the dialogs hand them over;
  // a description file is UTF-8, so its texts are converted, and one that has no such
  // character is refused rather than written as stray bytes.
  std::string String(const json& v, const std::string& key) {
    if (!v.is_string()) Fail(key, "must be a text");
    std::string text;
    if (!Utf8ToWindows1252(v.get<std::string>(), text))
      Fail(key, "holds a character that Windows code page 1252 does not have");
    return text;
  }
  bool Bool(const json& v, const std::string& key) {
    if (!v.is_boolean()) Fail(key, "must be true or false");
    return v.get<bool>();
  }
  long long Integer(const json& v, const std::string& key, long long low, long long high) {
    // A whole number too long for 64 bits arrives as a double: it is out of range, not a
    // fraction.
    if (v.is_number_float()) {
      double x = v.get<double>();
      if (std::isfinite(x) && x == std::trunc(x) && (x < double(low) || x > double(high)))
        Fail(key, "must be " + std::to_string(low) + " to " + std::to_string(high));
    }
    if (!v.is_number_integer()) Fail(key, "must be a whole number");
    long long n = v.is_number_unsigned() && v.get<unsigned long long>() > (unsigned long long)high
                      ? high + 1
                      : v.get<long long>();
    if (n < low || n > high)
      Fail(key, "must be " + std::to_string(low) + " to " + std::to_string(high));
    return n;
  }
  // A position of the Preferences dialog's lists, (none) being 0 and -1 no selection. A
  // position past the end (what the dialog leaves when its list shrinks) names entry 0; one
  // inside the list must fit the model's byte for it.
  int16_t Position(const json& v, const std::string& key, long long count, long long max) {
    long long n = Integer(v, key, -1, 32767);
    if (n <= count && n > max) Fail(key, FormatMessageText(5062, std::to_string(n)));
    return int16_t(n);
  }
  std::vector<std::string> Strings(const json& v, const std::string& key) {
    if (!v.is_array()) Fail(key, "must be a list of texts");
    std::vector<std::string> out;
    for (size_t i = 0; i < v.size(); ++i) out.push_back(String(v[i], At(key, i)));
    return out;
  }
  // Each word must be an entry of the list (exactly as the catalog spells it), once.
  std::vector<int> Positions(const std::vector<std::string>& words, const ChoiceList& list,
                             const std::string& key, const char* what) {
    std::vector<int> positions;
    std::set<int> seen;
    std::unordered_map<std::string_view, int> index;
    for (int k = list.Count() - 1; k >= 0; --k)
      index[list.Text(k)] = k;  // the first of equal entries
    for (size_t i = 0; i < words.size(); ++i) {
      auto found = index.find(words[i]);
      int at = found == index.end() ? -1 : found->second;
      if (at < 0) Fail(At(key, i), Quote(words[i]) + " is not " + what);
      if (!seen.insert(at).second) Fail(At(key, i), Quote(words[i]) + " is listed twice");
      positions.push_back(at);
    }
    return positions;
  }
  void Select(ChoiceList& list, const json* v, const std::string& key, const char* what) {
    if (!v) return;
    auto positions = Positions(Strings(*v, key), list, key, what);
    list.ClearSelection();
    for (int p : positions) list.Select(p);
  }
  // A name of the control, a property or an event; empty is the dialog's own message.
  std::string Name(const json* v, const std::string& key, int emptyMessage) {
    if (!v) Fail(key, "is required");
    std::string name = String(*v, key);
    if (name.empty()) Fail(key, LoadTemplate(emptyMessage));
    if (Refusal r = CheckName(name)) Fail(key, Message(r));
    return name;
  }

  void ReadControl(const json& c, const std::string& where);
  void ReadProperties(const json* v, const std::string& key);
  void ReadSelectedProperties(const json* v, const std::string& key);
  void ReadEvents(const json* v, const std::string& key);

  Description& d_;
  ControlRecord* c_ = nullptr;
  // The names taken so far, by CaseKey: custom properties (with the fixed four), entries
  // of EventList.
  std::unordered_set<std::string> propertyNames_, eventNames_;
};

void Reader::Read(const json& root, std::string_view defaultProjectDirectory,
                  std::string_view supportDirectory) {
  Keys(root, "",
       {"fileName", "projectDirectory", "compiler", "createResourceFile", "contextHelp", "control",
        "saved"});
  ProjectSettings& s = d_.Settings;

  const json* v = Find(root, "fileName");
  if (!v) Fail("fileName", "is required");
  s.FileName = String(*v, "fileName");
  if (s.FileName.empty()) Fail("fileName", LoadTemplate(5000));
  if (Refusal r = CheckFileName(s.FileName)) Fail("fileName", Message(r));

  if ((v = Find(root, "projectDirectory"))) {
    // The directory as the Project page makes it: without its trailing separator.
    s.ProjectDirectory = BuildProjectDirectory(String(*v, "projectDirectory"), {});
    if (s.ProjectDirectory.empty()) Fail("projectDirectory", "must not be empty");
    if (Refusal r = CheckProjectDirectory(s.ProjectDirectory)) Fail("projectDirectory", Message(r));
  } else {
    // The folder the files go to, as the caller made it a Windows path: it must be a text a
    // typed projectDirectory could be, or the description has to give one.
    s.ProjectDirectory = std::string(defaultProjectDirectory);
    if (Refusal r = CheckProjectDirectory(s.ProjectDirectory))
      Fail("projectDirectory", "is not given, and the output folder cannot stand for it: " +
                                   Message(r) + " Give projectDirectory in the description.");
  }
  s.SupportDirectory = std::string(supportDirectory);

  if ((v = Find(root, "compiler"))) {
    std::string name = String(*v, "compiler");
    if (!ParseCompilerName(name, s.Compiler))
      Fail(
          "compiler",
          Quote(name) +
              " is not one of \"Borland C++ 4.x\", \"Delphi\", \"Pascal 7.0\", \"Visual C++ 1.x\"");
  }
  if ((v = Find(root, "createResourceFile"))) s.CreateResourceFile = Bool(*v, "createResourceFile");
  if ((v = Find(root, "contextHelp"))) s.ContextHelp = Bool(*v, "contextHelp");

  v = Find(root, "control");
  if (!v) Fail("control", "is required");
  d_.NewControl();
  c_ = d_.CurrentControl;
  ReadControl(*v, "control");
}

void Reader::ReadControl(const json& c, const std::string& where) {
  Keys(c, where,
       {"name", "parentClass", "windowStyles", "modelFlags", "classStyles", "version",
        "defaultWidth", "defaultHeight", "defaultPropertyIndex", "defaultEventIndex",
        "copyApiHeader", "copyApiLibrary", "copyApiUnit", "properties", "selectedProperties",
        "events", "selectedEvents", "methods", "messages"});
  ControlRecord& r = *c_;
  auto key = [&](const char* k) { return Join(where, k); };
  r.Name = Name(Find(c, "name"), key("name"), 5001);
  if (Refusal k = CheckControlName(r.Name)) Fail(key("name"), Message(k));

  if (const json* v = Find(c, "parentClass")) {
    std::string parent = String(*v, key("parentClass"));
    int at = r.ParentClassChoice.Find(parent);
    if (at < 0) Fail(key("parentClass"), Quote(parent) + " is not a parent class");
    r.ParentClassChoice.SelectOnly(at);
    FillWindowStyleList(r);  // a new parent class offers its own styles
  }
  Select(r.WindowStyleList, Find(c, "windowStyles"), key("windowStyles"),
         "a window style of this parent class");
  ForceChildStyle(r);
  Select(r.ModelFlagList, Find(c, "modelFlags"), key("modelFlags"), "a model flag");
  Select(r.ClassStyleList, Find(c, "classStyles"), key("classStyles"), "a class style");

  if (const json* v = Find(c, "version")) {
    std::string version = String(*v, key("version"));
    if (version == "1.0")
      r.VersionChoice = 0;
    else if (version == "2.0")
      r.VersionChoice = 1;
    else if (version == "3.0")
      r.VersionChoice = 2;
    else
      Fail(key("version"), Quote(version) + " is not one of \"1.0\", \"2.0\", \"3.0\"");
  }
  if (const json* v = Find(c, "defaultWidth"))
    r.DefaultWidth = int16_t(Integer(*v, key("defaultWidth"), 0, 32767));
  if (const json* v = Find(c, "defaultHeight"))
    r.DefaultHeight = int16_t(Integer(*v, key("defaultHeight"), 0, 32767));
  if (const json* v = Find(c, "copyApiHeader")) r.CopyApiHeader = Bool(*v, key("copyApiHeader"));
  if (const json* v = Find(c, "copyApiLibrary")) r.CopyApiLibrary = Bool(*v, key("copyApiLibrary"));
  if (const json* v = Find(c, "copyApiUnit")) r.CopyApiUnit = Bool(*v, key("copyApiUnit"));

  ReadProperties(Find(c, "properties"), key("properties"));
  ReadSelectedProperties(Find(c, "selectedProperties"), key("selectedProperties"));
  ReadEvents(Find(c, "events"), key("events"));

  if (const json* v = Find(c, "selectedEvents")) {
    Select(r.EventList, v, key("selectedEvents"),
           "a standard event or a custom event of this control");
  }
  Select(r.MethodList, Find(c, "methods"), key("methods"), "a standard method");

  if (const json* v = Find(c, "messages")) {
    auto words = Strings(*v, key("messages"));
    std::set<std::string> seen;
    for (size_t i = 0; i < words.size(); ++i) {
      if (!IsStandardName(words[i], Catalog::WindowsMessagesFirst, Catalog::VbMessagesLast))
        Fail(At(key("messages"), i), Quote(words[i]) + " is not a message of the catalog");
      if (!seen.insert(words[i]).second)
        Fail(At(key("messages"), i), Quote(words[i]) + " is listed twice");
      r.SelectedMessageList.Add(words[i]);
    }
  }

  // The Preferences dialog stores positions in its two lists, (none) being 0 and -1 no
  // selection; a position past the end is what it leaves when a list shrinks after it was
  // chosen, and the model then names entry 0.
  if (const json* v = Find(c, "defaultPropertyIndex"))
    r.DefaultPropertyIndex =
        Position(*v, key("defaultPropertyIndex"), r.SelectedPropertyList.Count(),
                 MaxDefaultPropertyPosition(r.SelectedPropertyList.Count()));
  if (const json* v = Find(c, "defaultEventIndex"))
    r.DefaultEventIndex = Position(*v, key("defaultEventIndex"), r.EventList.SelectedCount(),
                                   MaxDefaultEventPosition(r.EventList.SelectedCount()));
}

void Reader::ReadProperties(const json* v, const std::string& key) {
  if (!v) return;
  if (!v->is_array()) Fail(key, "must be a list of properties");
  for (size_t i = 0; i < v->size(); ++i) {
    const json& p = (*v)[i];
    std::string where = At(key, i);
    Keys(p, where, {"name", "dataType", "flags", "enumItems"});
    std::string name = Name(Find(p, "name"), Join(where, "name"), 5002);
    // The four fixed properties and every property made so far are taken (5022).
    if (IsFixedPropertyName(name) || !propertyNames_.insert(CaseKey(name)).second)
      Fail(Join(where, "name"), LoadTemplate(5022) + " " + Quote(name));

    const CustomProperty fresh = NewCustomProperty();
    PropertyDataType type = fresh.DataType;
    if (const json* t = Find(p, "dataType")) {
      std::string label = String(*t, Join(where, "dataType"));
      if (!ParseDataTypeLabel(label, type))
        Fail(Join(where, "dataType"),
             Quote(label) +
                 " is not a data type (Boolean, Color, Enum, HLString, HSZ, "
                 "LongInt, Object, Picture, Real, Short, XPos, XSize, YPos, YSize)");
    }
    bool flags[kPropertyFlagCount] = {};
    if (const json* f = Find(p, "flags")) {
      auto words = Strings(*f, Join(where, "flags"));
      for (size_t k = 0; k < words.size(); ++k) {
        int flag = -1;
        for (int j = 0; j < kPropertyFlagCount; ++j)
          if (PropertyFlagName(j) == words[k]) flag = j;
        if (flag < 0)
          Fail(At(Join(where, "flags"), k), Quote(words[k]) + " is not a property flag");
        if (flags[flag]) Fail(At(Join(where, "flags"), k), Quote(words[k]) + " is listed twice");
        flags[flag] = true;
      }
    } else {
      std::copy(std::begin(fresh.Flags), std::end(fresh.Flags), flags);
    }
    std::vector<std::string> entries;
    if (const json* e = Find(p, "enumItems")) {
      auto values = Strings(*e, Join(where, "enumItems"));
      if (Refusal r = CheckEnumItemCount(values.size())) Fail(Join(where, "enumItems"), Message(r));
      for (size_t k = 0; k < values.size(); ++k) {
        entries.push_back(EnumItemEntry(int(k), values[k]));
        if (Refusal r = CheckEnumItemEntry(entries.back()))
          Fail(At(Join(where, "enumItems"), k), Message(r) + " " + Quote(entries.back()));
        if (Refusal r = CheckEnumListLength(entries))
          Fail(At(Join(where, "enumItems"), k), Message(r));
      }
    }

    CustomProperty& made = c_->Properties[c_->AppendProperty()];
    made.Name = name;
    made.DataType = type;
    std::copy(std::begin(flags), std::end(flags), made.Flags);
    made.EnumItems = std::move(entries);
  }
}

void Reader::ReadSelectedProperties(const json* v, const std::string& key) {
  ControlRecord& r = *c_;
  const auto& props = r.Properties;
  std::unordered_set<std::string> listed;  // CaseKey of each entry of SelectedPropertyList
  if (!v) {
    // The Add page's six entries, then each custom property as its dialog appended it.
    for (int k = 0; k < r.SelectedPropertyList.Count(); ++k)
      listed.insert(CaseKey(r.SelectedPropertyList.Text(k)));
    for (size_t i = 1; i < props.size(); ++i) {
      if (!listed.insert(CaseKey(props[i].Name)).second)
        Fail(Join(At("control.properties", i - 1), "name"),
             LoadTemplate(5022) + " " + Quote(props[i].Name));
      r.SelectedPropertyList.Add(props[i].Name);
    }
    return;
  }
  std::unordered_set<std::string_view> customNames, customListed;
  for (size_t k = 1; k < props.size(); ++k) customNames.insert(props[k].Name);
  auto words = Strings(*v, key);
  r.SelectedPropertyList.Clear();
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    bool custom = customNames.count(w) > 0;
    if (!custom && r.AvailablePropertyList.Find(w) < 0)
      Fail(At(key, i),
           Quote(w) +
               " is neither an offered standard property nor a custom property of this control");
    if (!listed.insert(CaseKey(w)).second)
      Fail(At(key, i),
           (custom ? LoadTemplate(5022) + " " : std::string()) + Quote(w) + " is listed twice");
    if (custom) customListed.insert(w);
    r.SelectedPropertyList.Add(w);
  }
  // Deleting a custom property's entry deletes the property, so every one is listed.
  for (size_t k = 1; k < props.size(); ++k)
    if (!customListed.count(props[k].Name))
      Fail(key, "lacks the custom property " + Quote(props[k].Name) +
                    " (every custom property is listed)");
}

void Reader::ReadEvents(const json* v, const std::string& key) {
  if (!v) return;
  if (!v->is_array()) Fail(key, "must be a list of events");
  ControlRecord& r = *c_;
  for (int k = 0; k < r.EventList.Count(); ++k) eventNames_.insert(CaseKey(r.EventList.Text(k)));
  for (size_t i = 0; i < v->size(); ++i) {
    const json& e = (*v)[i];
    std::string where = At(key, i);
    Keys(e, where, {"name", "parameters", "noUnload"});
    std::string name = Name(Find(e, "name"), Join(where, "name"), 5003);
    if (!eventNames_.insert(CaseKey(name)).second)
      Fail(Join(where, "name"), LoadTemplate(5021) + " " + Quote(name));
    std::string parameters;
    if (const json* p = Find(e, "parameters")) {
      parameters = String(*p, Join(where, "parameters"));
      if (parameters.size() > kMaxParametersLength)
        Fail(Join(where, "parameters"), "holds more than 255 characters");
      std::vector<EventParameter> parsed;
      if (Refusal refusal = ParseEventParameters(parameters, parsed))
        Fail(Join(where, "parameters"), Message(refusal));
    }
    bool noUnload = false;
    if (const json* n = Find(e, "noUnload")) noUnload = Bool(*n, Join(where, "noUnload"));

    CustomEvent& made = r.Events[r.AppendEvent()];
    made.Name = name;
    made.Parameters = parameters;
    made.NoUnload = noUnload;
    // A new custom event is appended to the event list, checked.
    r.EventList.Add(name, true);
  }
}

}  // namespace

ReadResult ReadDescription(std::string_view text, std::string_view defaultProjectDirectory,
                           std::string_view supportDirectory, Description& out,
                           SavedRecord* saved) {
  json root;
  std::string error;
  if (!ParseDescriptionJson(text, root, error)) return {false, error};
  Description d;
  SavedRecord record;
  try {
    Reader(d).Read(root, defaultProjectDirectory, supportDirectory);
    // A saved project's record is read whole whenever it is there: a damaged one refuses the
    // file, which is then no description to trust either.
    if (auto it = root.find("saved"); it != root.end() && !ReadSavedRecord(*it, record, error))
      return {false, error};
  } catch (const BadInput& bad) {
    return {false, bad.key + ": " + bad.message};
  } catch (const std::bad_alloc&) {
    throw;  // out of memory is not a fault of the description: the program says so
  } catch (const std::exception& e) {
    // The checks above leave the library nothing to throw on; should it, that is a refusal
    // too, never an end of the program.
    return {false, std::string("unexpected value: ") + EchoText(e.what())};
  }
  // The control record lives in d's list; move the whole description, then point at it anew.
  bool given = root.is_object() && root.contains("projectDirectory");
  out = std::move(d);
  out.CurrentControl = &out.Controls.front();
  if (saved) *saved = std::move(record);
  return {true, {}, !given};
}
