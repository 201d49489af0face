// The control description: what the three pages and their dialogs collect, and what every
// generator reads. One Description lives for the whole run.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "model/choice_list.h"

// The target compiler: the position of its name in the sorted compiler list.
enum class CompilerKind : uint8_t {
  BorlandCpp4 = 0,
  Delphi = 1,
  Pascal7 = 2,
  VisualCpp1 = 3,
};

inline bool IsPascalFamily(CompilerKind c) {
  return c == CompilerKind::Delphi || c == CompilerKind::Pascal7;
}
inline bool IsCFamily(CompilerKind c) { return !IsPascalFamily(c); }

// The property dialog's radio buttons, in their order.
enum class PropertyDataType : uint8_t {
  Boolean = 0,
  Color = 1,
  Enum = 2,
  HLString = 3,
  HSZ = 4,
  LongInt = 5,
  Object = 6,
  Picture = 7,
  Real = 8,
  Short = 9,
  XPos = 10,
  XSize = 11,
  YPos = 12,
  YSize = 13,
};
constexpr int kDataTypeCount = 14;

// Property flag i is the vocabulary word 460 + i (PF_fDefVal .. PF_fUpdateOnEdit).
constexpr int kPropertyFlagCount = 20;
enum PropertyFlag : int {
  PF_fDefVal = 0,
  PF_fEditable,
  PF_fGetData,
  PF_fGetHszMsg,
  PF_fGetMsg,
  PF_fLoadMsgOnly,
  PF_fLoadDataOnly,
  PF_fNoMultiSelect,
  PF_fNoInitDef,
  PF_fNoRuntimeR,
  PF_fNoRuntimeW,
  PF_fNoShow,
  PF_fPreHwnd,
  PF_fPropArray,
  PF_fSaveData,
  PF_fSaveMsg,
  PF_fSetCheck,
  PF_fSetData,
  PF_fSetMsg,
  PF_fUpdateOnEdit,
};

// Input limits. Texts are std::string; these are the capacities of the fields the
// generated projects and the dialogs were designed around, enforced where text enters.
constexpr size_t kMaxNameLength = 79;         // control, property and event names
constexpr size_t kMaxFileNameLength = 8;      // FileName
constexpr size_t kMaxSubdirectoryLength = 8;  // the "New Subdirectory" text
constexpr size_t kMaxPathLength = 79;         // ProjectDirectory, SupportDirectory
constexpr size_t kMaxParametersLength = 255;  // an event's parameter text
constexpr size_t kMaxEnumItems = 32;          // entries of an enumerated list
constexpr size_t kMaxEnumItemLength = 31;     // one entry, "i - " prefix included

struct CustomProperty {
  std::string Name;
  PropertyDataType DataType = PropertyDataType::Boolean;
  bool Flags[kPropertyFlagCount] = {};
  // The values as the property dialog lists them ("0 - Red"), in order. Generators write
  // the list from these in the form of the compiler chosen when they run.
  std::vector<std::string> EnumItems;
};

struct CustomEvent {
  std::string Name;
  std::string Parameters;  // Basic declarations separated by commas; may be empty
  bool NoUnload = false;
};

// Message families of the Add page's filter check boxes.
struct MessageFamilies {
  bool Windows = false;
  bool VisualBasic = true;  // the only one on when the Add page opens
  bool MultiMedia = false;
  bool DDE = false;
};

struct ControlRecord {
  std::string Name;

  std::vector<CustomProperty> Properties;  // creation order; About first
  int PropertyCursor = -1;                 // the current property, -1 for none
  std::vector<CustomEvent> Events;         // creation order
  int EventCursor = -1;

  int16_t DefaultWidth = 81;
  int16_t DefaultHeight = 33;
  int16_t DefaultPropertyIndex = 0;  // 0 "(none)", k the k-th entry of SelectedPropertyList
  int16_t DefaultEventIndex = 0;     // 0 "(none)", k the k-th selected entry of EventList
  bool CopyApiUnit = true;
  bool CopyApiHeader = true;
  bool CopyApiLibrary = true;

  // The Control page's choices.
  ChoiceList ParentClassChoice{ChoiceList::Order::Insertion};  // exactly one chosen
  ChoiceList WindowStyleList{ChoiceList::Order::Sorted};
  ChoiceList ModelFlagList{ChoiceList::Order::Sorted};
  ChoiceList ClassStyleList{ChoiceList::Order::Sorted};
  int VersionChoice = 2;  // 0 "1.0", 1 "2.0", 2 "3.0"

  // The Add page's choices.
  ChoiceList SelectedPropertyList{ChoiceList::Order::Insertion};
  ChoiceList EventList{ChoiceList::Order::Insertion};
  ChoiceList MethodList{ChoiceList::Order::Sorted};
  ChoiceList SelectedMessageList{ChoiceList::Order::Sorted};
  // What the Add page offers to pick from.
  ChoiceList AvailablePropertyList{ChoiceList::Order::Sorted};
  ChoiceList AvailableMessageList{ChoiceList::Order::Sorted};
  MessageFamilies Families;

  // Appends an empty property (event) and leaves the cursor on it; returns the count before,
  // which is the new entry's position.
  int AppendProperty();
  int AppendEvent();

  // The record's current property or event (the cursors), or nullptr.
  CustomProperty* CurrentProperty();
  const CustomProperty* CurrentProperty() const;
  CustomEvent* CurrentEvent();

  int ParentClass() const;  // position chosen in ParentClassChoice, 0 for None
};

struct ProjectSettings {
  std::string FileName;
  std::string ProjectDirectory;
  bool CreateResourceFile = true;
  bool ContextHelp = true;
  CompilerKind Compiler = CompilerKind::Delphi;
  std::string SupportDirectory;
};

// The whole description of a run: the project settings and the control list.
struct Description {
  ProjectSettings Settings;
  std::list<ControlRecord> Controls;  // FirstControl is Controls.front()
  ControlRecord* CurrentControl = nullptr;

  Description() = default;
  // A copy's CurrentControl is its own record at the same place in its list.
  Description(const Description& other);
  Description& operator=(const Description& other);
  Description(Description&&) = default;  // list nodes move with their addresses
  Description& operator=(Description&&) = default;

  // Appends a ControlRecord with its defaults, makes it current and fills its choice lists
  // with their first contents (the catalogs). Returns false when it cannot be had.
  bool AppendControl();
  // A new control as the Control page makes it: AppendControl, then the built-in About.
  bool NewControl();

  // These work on CurrentControl.
  // Exact, case-sensitive match; moves PropertyCursor to it (or to none).
  bool FindProperty(std::string_view name);
  // Removes the first property of exactly this name; the cursor is reset to none.
  bool DeleteProperty(std::string_view name);
  void FreeProperties();
  void FreeEvents();
  void FreeControls();
};

// A new custom property before the user changes it: Boolean, with GetData, SaveData, SetData
// and SetMsg.
CustomProperty NewCustomProperty();
// Fills a property as the built-in About: Enum, with GetData, SetData and SetMsg.
void MakeAboutProperty(CustomProperty& p);

// "i - value" for the i-th entry of an enumerated list, and the value back from an entry.
std::string EnumItemEntry(int index, std::string_view value);
std::string EnumItemValue(std::string_view entry);
