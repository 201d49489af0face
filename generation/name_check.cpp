#include "generation/name_check.h"

#include <unordered_map>
#include <unordered_set>

#include "base/strings.h"
#include "generation/generators.h"
#include "model/compiler_names.h"
#include "model/identifiers.h"

namespace {

// The marker that stands for the user's name number i: a word no template and no header has.
std::string Marker(size_t i) { return "Qzq" + std::to_string(i) + "qzQ"; }

struct Marked {
  ProjectSettings settings;
  ControlRecord control;
  std::vector<std::string> names;  // the user's names, by marker number
};

// The control with each of the user's names (the control's, its custom properties' and
// events') replaced by its marker, wherever the record keeps it. The file name names the
// Pascal library, a scope of its own around the units, and no identifier of the C source; its
// own rules are CheckFileName's.
Marked MarkNames(const ProjectSettings& s, const ControlRecord& c) {
  Marked m{s, c, {}};
  auto mark = [&m](std::string& name) {
    if (name.empty()) return;
    m.names.push_back(name);
    name = Marker(m.names.size() - 1);
  };
  mark(m.control.Name);
  std::unordered_map<std::string, std::string> properties;  // name -> marker
  for (size_t i = 0; i < m.control.Properties.size(); ++i) {
    CustomProperty& p = m.control.Properties[i];
    if (i == 0 && p.Name == "About") continue;  // the built-in one is the template's
    const std::string name = p.Name;
    mark(p.Name);
    properties.emplace(name, p.Name);
  }
  std::unordered_map<std::string, std::string> events;  // lower-case name -> marker
  for (CustomEvent& e : m.control.Events) {
    const std::string lower = base::LowerAscii(e.Name);
    mark(e.Name);
    events.emplace(lower, e.Name);
  }
  ChoiceList selected(m.control.SelectedPropertyList.order());
  for (const ChoiceList::Entry& e : m.control.SelectedPropertyList.Entries()) {
    auto it = properties.find(e.text);
    selected.Add(it == properties.end() ? e.text : it->second, e.selected);
  }
  m.control.SelectedPropertyList = std::move(selected);
  ChoiceList eventList(m.control.EventList.order());
  for (const ChoiceList::Entry& e : m.control.EventList.Entries()) {
    auto it = events.find(base::LowerAscii(e.text));
    eventList.Add(it == events.end() ? e.text : it->second, e.selected);
  }
  m.control.EventList = std::move(eventList);
  return m;
}

// The first user name a marked identifier holds, and the identifier with every marker put
// back as its name; nothing for an identifier of the template's own.
struct Unmarked {
  bool marked = false;
  size_t first = 0;
  std::string word;
};

Unmarked Unmark(const std::string& word, const std::vector<std::string>& names) {
  Unmarked u;
  for (size_t i = 0; i < word.size();) {
    size_t at = word.find("Qzq", i);
    size_t close = at == std::string::npos ? std::string::npos : word.find("qzQ", at + 3);
    if (close == std::string::npos) {
      u.word += word.substr(i);
      break;
    }
    size_t number = std::stoul(word.substr(at + 3, close - at - 3));
    if (!u.marked) u.first = number;
    u.marked = true;
    u.word += word.substr(i, at - i) + names.at(number);
    i = close + 3;
  }
  return u;
}

// What the scope rules say of one identifier of the marked source, over all its places.
struct Kind {
  bool fileLevel = false, macro = false, field = false;
};

constexpr int kKeyword = 5120, kHeaderName = 5121, kHeaderMacro = 5122, kUnitName = 5123,
              kTemplateName = 5124, kTwoNames = 5125;

}  // namespace

std::vector<Refusal> FindNameClashes(const ProjectSettings& s, const ControlRecord& c) {
  const bool pascal = IsPascalFamily(s.Compiler);
  const Marked m = MarkNames(s, c);
  const std::string source =
      pascal ? BuildPascalText(m.settings, m.control)
             : BuildHeaderText(m.settings, m.control) + BuildSourceText(m.settings, m.control);
  auto key = [pascal](const std::string& w) { return pascal ? base::LowerAscii(w) : w; };

  // Each identifier once, with what its places make of it, in the order they appear.
  std::vector<std::string> order;
  std::unordered_map<std::string, Kind> kinds;
  for (const IdentifierPlace& place : SourceIdentifierPlaces(source, pascal)) {
    auto [it, added] = kinds.try_emplace(place.word);
    if (added) order.push_back(place.word);
    it->second.fileLevel |= place.fileLevel || place.macro;
    it->second.macro |= place.macro;
    it->second.field |= place.field;
  }

  // The template's own identifiers: those a file-level name meets (in Pascal every one the
  // unit uses, since a name of its own would hide a unit's name used further down; in C
  // those declared or used outside the bodies), its macros and its fields.
  std::unordered_set<std::string> templateNames, templateMacros, templateFields;
  // The user's identifiers, by scope, and the marked identifier that made each.
  std::unordered_map<std::string, std::string> userNames, userMacros, userFields;
  for (const std::string& word : order) {
    const Kind& k = kinds[word];
    Unmarked u = Unmark(word, m.names);
    const std::string id = key(u.word);
    if (!u.marked) {
      if (pascal || k.fileLevel) templateNames.insert(id);
      if (k.macro) templateMacros.insert(id);
      if (k.field) templateFields.insert(id);
      continue;
    }
    if (k.fileLevel) userNames.emplace(id, word);
    if (k.macro) userMacros.emplace(id, word);
    if (k.field || !k.fileLevel) userFields.emplace(id, word);
  }

  std::vector<Refusal> out;
  std::unordered_set<std::string> refused;
  for (const std::string& word : order) {
    Unmarked u = Unmark(word, m.names);
    if (!u.marked) continue;
    const Kind& k = kinds[word];
    const std::string& name = m.names[u.first];
    const std::string id = key(u.word);
    // Another marked identifier of this scope that reads the same once the names are in.
    auto other = [&](const std::unordered_map<std::string, std::string>& scope) -> std::string {
      auto it = scope.find(id);
      if (it == scope.end() || it->second == word) return {};
      return m.names[Unmark(it->second, m.names).first];
    };
    Refusal r;
    if (IsCompilerKeyword(s.Compiler, u.word)) {
      r = {kKeyword, name, u.word};
    } else if (k.fileLevel) {
      if (!pascal && IsHeaderName(u.word))
        r = {kHeaderName, name, u.word};
      else if (pascal && IsPascalUnitName(u.word))
        r = {kUnitName, name, u.word};
      else if (templateNames.count(id) || templateMacros.count(id))
        r = {kTemplateName, name, u.word};
      else if (std::string o = other(userNames); !o.empty())
        r = {kTwoNames, name, o, u.word};
    }
    if (!r && (k.field || !k.fileLevel)) {
      if (!pascal && IsHeaderMacro(u.word))
        r = {kHeaderMacro, name, u.word};
      else if (templateFields.count(id) || templateMacros.count(id))
        r = {kTemplateName, name, u.word};
      else if (std::string o = other(userFields); !o.empty())
        r = {kTwoNames, name, o, u.word};
      else if (std::string o2 = other(userMacros); !o2.empty())
        r = {kTwoNames, name, o2, u.word};
    }
    if (r && refused.insert(id).second) out.push_back(std::move(r));
  }
  return out;
}

Refusal CheckNameClashes(const ProjectSettings& s, const ControlRecord& c, std::string_view name) {
  for (Refusal& r : FindNameClashes(s, c))
    if (r.subject == name || r.other == name) return std::move(r);
  return {};
}

Refusal CheckControlNameIn(const ProjectSettings& s, const ControlRecord& c,
                           std::string_view name) {
  ControlRecord with = c;
  with.Name = std::string(name);
  return CheckNameClashes(s, with, name);
}

Refusal CheckPropertyNameIn(const ProjectSettings& s, const ControlRecord& c, std::string_view name,
                            const std::string* current) {
  ControlRecord with = c;
  CustomProperty* p = nullptr;
  if (current) {
    for (CustomProperty& q : with.Properties)
      if (q.Name == *current) p = &q;
    int at = with.SelectedPropertyList.FindNoCase(*current);
    if (at >= 0) with.SelectedPropertyList.Delete(at);
  }
  if (!p) p = &with.Properties[with.AppendProperty()];
  p->Name = std::string(name);
  with.SelectedPropertyList.Add(std::string(name));
  return CheckNameClashes(s, with, name);
}

Refusal CheckEventNameIn(const ProjectSettings& s, const ControlRecord& c, std::string_view name) {
  ControlRecord with = c;
  with.Events[with.AppendEvent()].Name = std::string(name);
  with.EventList.Add(std::string(name), true);
  return CheckNameClashes(s, with, name);
}
