#include "generation/source_check.h"

#include <cctype>

#include <unordered_map>

#include "base/strings.h"
#include "generation/generators.h"
#include "generation/name_check.h"
#include "generation/near_data.h"
#include "generation/pascal_fold.h"
#include "model/identifiers.h"

namespace {

// The longest word of letters, digits and underscores on a line: the name that makes it long.
std::string LongestWord(std::string_view line) {
  std::string_view longest;
  for (size_t i = 0; i < line.size();) {
    size_t j = i;
    while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_'))
      ++j;
    if (j - i > longest.size()) longest = line.substr(i, j - i);
    i = j == i ? i + 1 : j;
  }
  return std::string(longest);
}

Refusal LongLine(std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    if (end - start > kMaxPascalLine) return {5053, LongestWord(text.substr(start, end - start))};
    start = end + 2;
  }
  return {};
}

// Two topics of the help file with one context string: "_" and a property's or an event's
// name, which the help compiler compares without regard to case. The events' topics are
// written when an event is selected.
Refusal SharedHelpContext(const ProjectSettings& s, const ControlRecord& c) {
  if (!s.ContextHelp) return {};
  std::unordered_map<std::string, std::string> topics;  // lower-case name -> name
  auto add = [&topics](const std::string& name) -> Refusal {
    auto [it, added] = topics.emplace(base::LowerAscii(name), name);
    return added ? Refusal{} : Refusal{5127, it->second, name};
  };
  for (const CustomProperty& p : c.Properties)
    if (Refusal r = add(p.Name)) return r;
  if (c.EventList.SelectedCount() > 0)
    for (const CustomEvent& e : c.Events)
      if (Refusal r = add(e.Name)) return r;
  return {};
}

}  // namespace

size_t GeneratedNearData(const ProjectSettings& s, const ControlRecord& c) {
  if (IsPascalFamily(s.Compiler)) return NearDataBytes(BuildPascalText(s, c), true);
  return NearDataBytes(BuildHeaderText(s, c) + BuildSourceText(s, c), false) +
         DefinitionHeapSize(BuildDefText(s, c));
}

Refusal CheckGeneratedSources(const ProjectSettings& s, const ControlRecord& c) {
  const bool pascal = IsPascalFamily(s.Compiler);
  const std::vector<Refusal> names = FindNameClashes(s, c);
  if (!names.empty()) return names.front();
  const std::string sources =
      pascal ? BuildPascalText(s, c) : BuildHeaderText(s, c) + BuildSourceText(s, c);
  if (std::optional<IdentifierClash> clash = FindIdentifierClash(sources, s.Compiler))
    return {pascal ? 5051 : 5052, clash->first, clash->second};
  if (pascal)
    if (Refusal r = LongLine(sources)) return r;
  const size_t nearData =
      NearDataBytes(sources, pascal) + (pascal ? 0 : DefinitionHeapSize(BuildDefText(s, c)));
  if (nearData > kMaxNearData) return {5126, std::to_string(nearData)};
  return SharedHelpContext(s, c);
}
