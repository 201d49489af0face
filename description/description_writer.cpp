/*
 * Turns a Description into JSON text by building an ordered_json tree from the inside out:
 * properties and events go into the control, the control into the top-level object, and
 * WriteDescription dumps that. Nothing is changed in the Description and no state is kept between
 * calls. Keys come out in the order they are assigned, so moving an assignment moves the key in
 * the file.
 */
#include "description/description_writer.h"

#include "description/input_text.h"
#include "model/catalogs.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// The property dialog's data-type labels, in the order of PropertyDataType.
constexpr const char* kDataTypeLabels[kDataTypeCount] = {
    "Boolean", "Color", "Enum",  "HLString", "HSZ",   "LongInt", "Object",
    "Picture", "Real",  "Short", "XPos",     "XSize", "YPos",    "YSize"};

// A byte above 0x7f copied as it stands would generally be invalid UTF-8, on which dump() throws;
// a stored 0x80 goes out as the euro sign.
std::string Utf8(std::string_view text) { return Windows1252ToUtf8(text); }

ordered_json Texts(const std::vector<std::string>& texts) {
  // Started as an array so that no texts give [] and not null, which a default-constructed value
  // would be.
  ordered_json list = ordered_json::array();
  for (const std::string& t : texts) list.push_back(Utf8(t));
  return list;
}

ordered_json PropertyJson(const CustomProperty& p) {
  ordered_json flags = ordered_json::array();
  // Set flags are written by name in index order; with none set the list stays [].
  for (int f = 0; f < kPropertyFlagCount; ++f)
    if (p.Flags[f]) flags.push_back(PropertyFlagName(f));
  ordered_json values = ordered_json::array();
  for (const std::string& entry : p.EnumItems) values.push_back(Utf8(EnumItemValue(entry)));
  ordered_json out;
  out["name"] = Utf8(p.Name);
  // The remainder wraps a value equal to kDataTypeCount to "Boolean".
  out["dataType"] = kDataTypeLabels[int(p.DataType) % kDataTypeCount];
  out["flags"] = std::move(flags);
  out["enumItems"] = std::move(values);
  return out;
}

ordered_json ControlJson(const ControlRecord& c) {
  static constexpr const char* kVersions[] = {"1.0", "2.0", "3.0"};
  ordered_json out;
  out["name"] = Utf8(c.Name);
  out["parentClass"] = Utf8(c.ParentClassChoice.Text(c.ParentClass()));
  out["windowStyles"] = Texts(c.WindowStyleList.SelectedTexts());
  out["modelFlags"] = Texts(c.ModelFlagList.SelectedTexts());
  out["classStyles"] = Texts(c.ClassStyleList.SelectedTexts());
  // An index outside 0 to 2 is written as "3.0"; 1 gives "2.0".
  out["version"] = kVersions[c.VersionChoice >= 0 && c.VersionChoice <= 2 ? c.VersionChoice : 2];
  out["defaultWidth"] = c.DefaultWidth;
  out["defaultHeight"] = c.DefaultHeight;
  // Both indexes go out as the record holds them, not shifted for the entry the property list
  // leaves out.
  out["defaultPropertyIndex"] = c.DefaultPropertyIndex;
  out["defaultEventIndex"] = c.DefaultEventIndex;
  out["copyApiHeader"] = c.CopyApiHeader;
  out["copyApiLibrary"] = c.CopyApiLibrary;
  out["copyApiUnit"] = c.CopyApiUnit;
  // The built-in About comes first in the record and is no custom property.
  ordered_json properties = ordered_json::array();
  for (size_t i = 1; i < c.Properties.size(); ++i)
    properties.push_back(PropertyJson(c.Properties[i]));
  out["properties"] = std::move(properties);
  out["selectedProperties"] = Texts(c.SelectedPropertyList.Texts());
  ordered_json events = ordered_json::array();
  for (const CustomEvent& e : c.Events) {
    ordered_json event;
    event["name"] = Utf8(e.Name);
    event["parameters"] = Utf8(e.Parameters);
    event["noUnload"] = e.NoUnload;
    events.push_back(std::move(event));
  }
  out["events"] = std::move(events);
  out["selectedEvents"] = Texts(c.EventList.SelectedTexts());
  out["methods"] = Texts(c.MethodList.SelectedTexts());
  out["messages"] = Texts(c.SelectedMessageList.Texts());
  return out;
}

}  // namespace

ordered_json DescriptionJson(const Description& d) {
  const ProjectSettings& s = d.Settings;
  ordered_json out;
  out["fileName"] = Utf8(s.FileName);
  out["projectDirectory"] = Utf8(s.ProjectDirectory);
  out["compiler"] = CompilerName(s.Compiler);
  out["createResourceFile"] = s.CreateResourceFile;
  out["contextHelp"] = s.ContextHelp;
  // Without a current control the key is absent, not null.
  if (d.CurrentControl) out["control"] = ControlJson(*d.CurrentControl);
  return out;
}

// dump() ends at the closing brace, hence the added line end.
std::string WriteDescription(const Description& d) { return DescriptionJson(d).dump(2) + "\n"; }
