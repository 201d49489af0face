#include "model/catalogs.h"

#include "base/strings.h"
#include "texts/template_bank.h"

namespace Catalog {

std::vector<std::string> Texts(int first, int last) {
  std::vector<std::string> out;
  out.reserve(last - first + 1);
  for (int n = first; n <= last; ++n) out.push_back(LoadTemplate(n));
  return out;
}

std::pair<int, int> WindowStyleRange(int parentClass) {
  static constexpr std::pair<int, int> ranges[] = {
      {GeneralWindowStylesFirst, GeneralWindowStylesLast},  // None
      {480, 499},                                           // Button
      {500, 509},                                           // ComboBox
      {510, 520},                                           // Edit
      {521, 533},                                           // ListBox
      {534, 542},                                           // ScrollBar
      {543, 556},                                           // Static
  };
  return ranges[parentClass >= 0 && parentClass < 7 ? parentClass : 0];
}

}  // namespace Catalog

namespace {

void AddFrom(ChoiceList& list, int first, int last) {
  for (std::string& text : Catalog::Texts(first, last)) list.Add(std::move(text));
}

void FillFrom(ChoiceList& list, int first, int last) {
  list.Clear();
  AddFrom(list, first, last);
}

}  // namespace

void FillParentClassChoice(ControlRecord& c) {
  FillFrom(c.ParentClassChoice, Catalog::ParentClassesFirst, Catalog::ParentClassesLast);
  c.ParentClassChoice.SelectOnly(0);
}

void FillWindowStyleList(ControlRecord& c) {
  int parent = c.ParentClass();
  auto [first, last] = Catalog::WindowStyleRange(parent);
  FillFrom(c.WindowStyleList, first, last);
  ForceChildStyle(c);
}

int ForceChildStyle(ControlRecord& c) {
  if (c.ParentClass() != 0) return -1;
  int child = c.WindowStyleList.Find(TemplateBank::Text(Catalog::ChildStyle));
  if (child >= 0) c.WindowStyleList.Select(child);
  return child;
}

void FillModelFlagList(ControlRecord& c) {
  FillFrom(c.ModelFlagList, Catalog::ModelFlagsFirst, Catalog::ModelFlagsLast);
}

void FillClassStyleList(ControlRecord& c) {
  FillFrom(c.ClassStyleList, Catalog::ClassStylesFirst, Catalog::ClassStylesLast);
  // Positions 12, 5 and 0 are selected and 0 cleared again: cs_VRedraw and cs_HRedraw stay.
  c.ClassStyleList.Select(12);
  c.ClassStyleList.Select(5);
}

void FillAvailablePropertyList(ControlRecord& c) {
  c.AvailablePropertyList.Clear();
  for (int n = Catalog::StandardPropertiesFirst; n <= Catalog::StandardPropertiesLast; ++n)
    if (n != Catalog::CtlName && n != Catalog::Hwnd && n != Catalog::Index)
      c.AvailablePropertyList.Add(LoadTemplate(n));
}

void FillSelectedPropertyList(ControlRecord& c) {
  c.SelectedPropertyList.Clear();
  for (int n : {311, 319, 325, 339, 341, 342}) c.SelectedPropertyList.Add(LoadTemplate(n));
}

void FillEventList(ControlRecord& c) {
  FillFrom(c.EventList, Catalog::StandardEventsFirst, Catalog::StandardEventsLast);
}

void FillMethodList(ControlRecord& c) {
  FillFrom(c.MethodList, Catalog::StandardMethodsFirst, Catalog::StandardMethodsLast);
}

void FillMessageList(ControlRecord& c) {
  ChoiceList& list = c.AvailableMessageList;
  list.Clear();
  if (c.Families.Windows)
    AddFrom(list, Catalog::WindowsMessagesFirst, Catalog::WindowsMessagesLast);
  if (c.Families.VisualBasic) AddFrom(list, Catalog::VbMessagesFirst, Catalog::VbMessagesLast);
  if (c.Families.MultiMedia)
    AddFrom(list, Catalog::MultiMediaMessagesFirst, Catalog::MultiMediaMessagesLast);
  if (c.Families.DDE) AddFrom(list, Catalog::DdeMessagesFirst, Catalog::DdeMessagesLast);
}

void FillControlLists(ControlRecord& c) {
  FillParentClassChoice(c);
  FillWindowStyleList(c);
  FillModelFlagList(c);
  FillClassStyleList(c);
  FillAvailablePropertyList(c);
  FillSelectedPropertyList(c);
  FillEventList(c);
  FillMethodList(c);
  FillMessageList(c);
}

std::vector<std::string> CompilerNames() {
  ChoiceList sorted(ChoiceList::Order::Sorted);
  for (int n = Catalog::CompilersFirst; n <= Catalog::CompilersLast; ++n)
    sorted.Add(LoadTemplate(n));
  return sorted.Texts();
}

std::string CompilerName(CompilerKind c) { return CompilerNames().at(int(c)); }

bool ParseCompilerName(std::string_view text, CompilerKind& out) {
  auto names = CompilerNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) {
      out = CompilerKind(i);
      return true;
    }
  return false;
}

std::vector<std::string> GeneratedPropertyList(const ControlRecord& c) {
  std::vector<std::string> out;
  out.reserve(c.SelectedPropertyList.Count() + 4);
  for (int n : {Catalog::CtlName, Catalog::Hwnd, Catalog::Index, Catalog::About})
    out.push_back(LoadTemplate(n));
  for (const auto& e : c.SelectedPropertyList.Entries()) out.push_back(e.text);
  return out;
}

int16_t ModelDefaultProperty(const ControlRecord& c) {
  const int k = c.DefaultPropertyIndex;
  return k >= 1 && k <= c.SelectedPropertyList.Count() ? int16_t(k + 3) : int16_t(0);
}

int16_t ModelDefaultEvent(const ControlRecord& c) {
  const int k = c.DefaultEventIndex;
  return k >= 1 && k <= c.EventList.SelectedCount() ? int16_t(k - 1) : int16_t(0);
}

int16_t ModelValueProperty(const ControlRecord& c) { return ModelDefaultProperty(c); }

bool IsFixedPropertyName(std::string_view name) {
  for (int n : {Catalog::CtlName, Catalog::Hwnd, Catalog::Index, Catalog::About})
    if (EqualNoCase(name, TemplateBank::Text(n))) return true;
  return false;
}

bool IsStandardName(std::string_view text, int first, int last) {
  for (int n = first; n <= last; ++n)
    if (TemplateBank::Text(n) == text) return true;
  return false;
}

bool IsStandardProperty(std::string_view name) {
  return IsStandardName(name, Catalog::StandardPropertiesFirst, Catalog::StandardPropertiesLast);
}

bool IsStandardEvent(std::string_view name) {
  return IsStandardName(name, Catalog::StandardEventsFirst, Catalog::StandardEventsLast);
}

std::string DataTypeName(PropertyDataType t) {
  int i = int(t);
  return LoadTemplate(i < 10 ? Catalog::DataTypesFirst + i
                             : Catalog::PositionDataTypesFirst + i - 10);
}

std::string PropertyFlagName(int flag) { return LoadTemplate(Catalog::PropertyFlagsFirst + flag); }

namespace {
const char* const kDataTypeLabels[kDataTypeCount] = {
    "Boolean", "Color", "Enum",  "HLString", "HSZ",   "LongInt", "Object",
    "Picture", "Real",  "Short", "XPos",     "XSize", "YPos",    "YSize"};
}

bool ParseDataTypeLabel(std::string_view label, PropertyDataType& out) {
  for (int i = 0; i < kDataTypeCount; ++i)
    if (label == kDataTypeLabels[i]) {
      out = PropertyDataType(i);
      return true;
    }
  return false;
}

std::string UpperCase(std::string_view text) { return base::UpperAscii(text); }
