// A C-family description to generate from, and small helpers to shape it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/catalogs.h"
#include "model/model.h"

namespace cgen_test {

inline const std::string kRule = "//" + std::string(75, '-');

// A new control Dial in project DIAL for Visual C++ 1.x, lists as the pages first fill them.
inline Description DefaultDescription() {
  Description d;
  d.Settings.FileName = "DIAL";
  d.Settings.ProjectDirectory = "C:\\WORK\\DIAL";
  d.Settings.Compiler = CompilerKind::VisualCpp1;
  d.NewControl();
  d.CurrentControl->Name = "Dial";
  return d;
}

// A custom property as the property dialog saves it (it also joins SelectedPropertyList).
inline CustomProperty& AddProperty(Description& d, std::string name, PropertyDataType type,
                                   std::vector<int> flags = {},
                                   std::vector<std::string> items = {}) {
  d.CurrentControl->AppendProperty();
  CustomProperty& p = *d.CurrentControl->CurrentProperty();
  p.Name = name;
  p.DataType = type;
  for (int f : flags) p.Flags[f] = true;
  p.EnumItems = items;
  d.CurrentControl->SelectedPropertyList.Add(name);
  return p;
}

// A custom event as the event dialog saves it: appended to EventList, selected or not.
inline void AddEvent(Description& d, std::string name, std::string parameters,
                     bool selected = true) {
  d.CurrentControl->AppendEvent();
  CustomEvent& e = *d.CurrentControl->CurrentEvent();
  e.Name = name;
  e.Parameters = parameters;
  d.CurrentControl->EventList.Add(name, selected);
}

inline void SelectEntry(ChoiceList& list, std::string_view text) {
  int position = list.Find(text);
  if (position < 0) throw std::string("no entry ") + std::string(text);
  list.Select(position);
}

// Lines separated by CR LF, with "RULE" standing for the rule line.
inline std::string Lines(std::string_view text) {
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    out += line == "RULE" ? kRule : std::string(line);
    out += "\r\n";
    start = end + 1;
  }
  return out;
}

inline int CountOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace cgen_test
