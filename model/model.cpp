#include "model/model.h"

#include "model/catalogs.h"

int ControlRecord::AppendProperty() {
  PropertyCursor = int(Properties.size());
  Properties.emplace_back();
  return PropertyCursor;
}

int ControlRecord::AppendEvent() {
  EventCursor = int(Events.size());
  Events.emplace_back();
  return EventCursor;
}

CustomProperty* ControlRecord::CurrentProperty() {
  return PropertyCursor >= 0 && PropertyCursor < int(Properties.size())
             ? &Properties[PropertyCursor]
             : nullptr;
}

const CustomProperty* ControlRecord::CurrentProperty() const {
  return PropertyCursor >= 0 && PropertyCursor < int(Properties.size())
             ? &Properties[PropertyCursor]
             : nullptr;
}

CustomEvent* ControlRecord::CurrentEvent() {
  return EventCursor >= 0 && EventCursor < int(Events.size()) ? &Events[EventCursor] : nullptr;
}

int ControlRecord::ParentClass() const {
  auto chosen = ParentClassChoice.SelectedPositions();
  return chosen.empty() ? 0 : chosen.front();
}

Description::Description(const Description& other) { *this = other; }

Description& Description::operator=(const Description& other) {
  if (this == &other) return *this;
  Settings = other.Settings;
  Controls = other.Controls;
  CurrentControl = nullptr;
  auto mine = Controls.begin();
  for (auto theirs = other.Controls.begin(); theirs != other.Controls.end(); ++theirs, ++mine)
    if (&*theirs == other.CurrentControl) CurrentControl = &*mine;
  return *this;
}

bool Description::AppendControl() {
  ControlRecord& c = Controls.emplace_back();
  FillControlLists(c);
  CurrentControl = &c;
  return true;
}

bool Description::NewControl() {
  if (!AppendControl()) return false;
  MakeAboutProperty(CurrentControl->Properties[CurrentControl->AppendProperty()]);
  return true;
}

bool Description::FindProperty(std::string_view name) {
  if (!CurrentControl) return false;
  auto& props = CurrentControl->Properties;
  for (size_t i = 0; i < props.size(); ++i)
    if (props[i].Name == name) {
      CurrentControl->PropertyCursor = int(i);
      return true;
    }
  CurrentControl->PropertyCursor = -1;
  return false;
}

bool Description::DeleteProperty(std::string_view name) {
  if (!CurrentControl) return false;
  auto& props = CurrentControl->Properties;
  for (auto it = props.begin(); it != props.end(); ++it)
    if (it->Name == name) {
      props.erase(it);
      CurrentControl->PropertyCursor = -1;
      return true;
    }
  return false;
}

void Description::FreeProperties() {
  if (!CurrentControl) return;
  CurrentControl->Properties.clear();
  CurrentControl->PropertyCursor = -1;
}

void Description::FreeEvents() {
  if (!CurrentControl) return;
  CurrentControl->Events.clear();
  CurrentControl->EventCursor = -1;
}

void Description::FreeControls() {
  Controls.clear();
  CurrentControl = nullptr;
}

CustomProperty NewCustomProperty() {
  CustomProperty p;
  p.DataType = PropertyDataType::Boolean;
  for (int flag : {PF_fGetData, PF_fSaveData, PF_fSetData, PF_fSetMsg}) p.Flags[flag] = true;
  return p;
}

void MakeAboutProperty(CustomProperty& p) {
  p = CustomProperty{};
  p.Name = "About";
  p.DataType = PropertyDataType::Enum;
  p.Flags[PF_fGetData] = true;
  p.Flags[PF_fSetData] = true;
  p.Flags[PF_fSetMsg] = true;
}

std::string EnumItemEntry(int index, std::string_view value) {
  return std::to_string(index) + " - " + std::string(value);
}

std::string EnumItemValue(std::string_view entry) {
  size_t dash = entry.find(" - ");
  return std::string(dash == std::string_view::npos ? entry : entry.substr(dash + 3));
}
