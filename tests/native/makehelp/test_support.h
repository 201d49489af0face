// Descriptions and text helpers shared by the build-file and help-file tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/catalogs.h"
#include "model/model.h"

// The control of the examples: project DIAL in C:\WORK, control Meter, Visual C++ 1.x, with
// the lists a new control starts with.
inline Description DialDescription(std::string directory = "C:\\WORK") {
  Description d;
  d.NewControl();
  d.Settings.FileName = "DIAL";
  d.Settings.ProjectDirectory = std::move(directory);
  d.Settings.Compiler = CompilerKind::VisualCpp1;
  d.CurrentControl->Name = "Meter";
  return d;
}

// A generator's text of a description: its settings and its current control.
inline std::string Generate(std::string (*build)(const ProjectSettings&, const ControlRecord&),
                            const Description& d) {
  return build(d.Settings, *d.CurrentControl);
}

// A custom property as the property dialog makes it: a record and an entry of the
// selected property list.
inline void AddProperty(Description& d, std::string name, PropertyDataType type) {
  d.CurrentControl->AppendProperty();
  d.CurrentControl->CurrentProperty()->Name = name;
  d.CurrentControl->CurrentProperty()->DataType = type;
  d.CurrentControl->SelectedPropertyList.Add(std::move(name));
}

// A custom event as the event dialog makes it: a record and a selected entry of the event
// list (the test may clear the selection afterwards).
inline void AddEvent(Description& d, std::string name, std::string parameters) {
  d.CurrentControl->AppendEvent();
  d.CurrentControl->CurrentEvent()->Name = name;
  d.CurrentControl->CurrentEvent()->Parameters = std::move(parameters);
  d.CurrentControl->EventList.Add(std::move(name), true);
}

inline void SelectEntry(ChoiceList& list, std::string_view text, bool selected = true) {
  list.Select(list.Find(text), selected);
}

// A golden text written with plain line feeds, as the generators write it: CR LF.
inline std::string Crlf(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\n') out += '\r';
    out += ch;
  }
  return out;
}

// The lines of a CR LF text, without their line ends; a last line without one is kept.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) {
      out.push_back(text.substr(at));
      break;
    }
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}
