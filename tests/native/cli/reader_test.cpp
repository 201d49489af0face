// The description reader: a description file gives the model the pages and dialogs would
// have made, and every kind of bad input is refused with a message naming the key.
#include <gtest/gtest.h>

#include "description/description_reader.h"
#include "generation/generators.h"
#include "model/validation.h"
#include "texts/template_bank.h"

namespace {

struct Read {
  ReadResult result;
  Description d;
  explicit Read(std::string_view text) {
    result = ReadDescription(text, "/tmp/out", "/support/", d);
  }
  ControlRecord& c() { return *d.CurrentControl; }
};

TEST(ReaderTest, AMinimalDescriptionTakesTheDefaultsOfANewRun) {
  Read r(R"({"fileName": "LAMP", "control": {"name": "Lamp"}})");
  ASSERT_TRUE(r.result.ok) << r.result.error;
  const ProjectSettings& s = r.d.Settings;
  EXPECT_EQ(s.FileName, "LAMP");
  EXPECT_EQ(s.ProjectDirectory, "/tmp/out");
  EXPECT_EQ(s.SupportDirectory, "/support/");
  EXPECT_EQ(s.Compiler, CompilerKind::Delphi);
  EXPECT_TRUE(s.CreateResourceFile && s.ContextHelp);
  ControlRecord& c = r.c();
  EXPECT_EQ(c.Name, "Lamp");
  ASSERT_EQ(c.Properties.size(), 1u);
  EXPECT_EQ(c.Properties[0].Name, "About");
  EXPECT_EQ(c.SelectedPropertyList.Texts(),
            (std::vector<std::string>{"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH"}));
  EXPECT_EQ(c.WindowStyleList.SelectedTexts(), std::vector<std::string>{"ws_Child"});
  EXPECT_EQ(c.ClassStyleList.SelectedTexts(),
            (std::vector<std::string>{"cs_HRedraw", "cs_VRedraw"}));
  EXPECT_EQ(c.ParentClass(), 0);
  EXPECT_EQ(c.VersionChoice, 2);
  EXPECT_EQ(c.DefaultWidth, 81);
  EXPECT_EQ(c.DefaultHeight, 33);
  EXPECT_EQ(c.EventList.SelectedCount(), 0);
  EXPECT_EQ(c.MethodList.SelectedCount(), 0);
  EXPECT_TRUE(c.SelectedMessageList.Empty());
  EXPECT_TRUE(c.CopyApiUnit && c.CopyApiHeader && c.CopyApiLibrary);
}

TEST(ReaderTest, PropertiesEventsAndChoicesAreWhatTheDialogsMake) {
  Read r(
      R"({"fileName": "DIAL", "projectDirectory": "C:\\WORK\\DIAL\\", "compiler": "Visual C++ 1.x",
    "createResourceFile": false,
    "control": {"name": "Meter", "parentClass": "Edit", "windowStyles": ["es_Left", "es_AutoHScroll"],
      "classStyles": ["cs_DblClks"], "modelFlags": ["MODEL_fFocusOk"], "version": "1.0",
      "defaultWidth": 0, "defaultHeight": 32767, "copyApiUnit": false,
      "properties": [{"name": "Speed", "dataType": "Short"},
                     {"name": "Mode", "dataType": "Enum", "flags": ["PF_fSetMsg", "PF_fDefVal"],
                      "enumItems": ["Red", "Green"]}],
      "selectedProperties": ["Mode", "TAG", "Speed"],
      "events": [{"name": "Moved", "parameters": "X As Integer, ByVal Y As long", "noUnload": true},
                 {"name": "Reset"}],
      "selectedEvents": ["Reset", "CLICK"],
      "defaultPropertyIndex": 3, "defaultEventIndex": -1,
      "methods": ["REFRESH", "MOVE"], "messages": ["WM_PAINT", "VBM_PAINT", "MM_MCINOTIFY"]}})");
  ASSERT_TRUE(r.result.ok) << r.result.error;
  ControlRecord& c = r.c();
  EXPECT_EQ(r.d.Settings.ProjectDirectory, "C:\\WORK\\DIAL");  // no trailing separator
  EXPECT_FALSE(r.d.Settings.CreateResourceFile);
  EXPECT_EQ(c.ParentClass(), 3);
  EXPECT_EQ(c.WindowStyleList.SelectedTexts(),
            (std::vector<std::string>{"es_AutoHScroll", "es_Left"}));
  EXPECT_EQ(c.ClassStyleList.SelectedTexts(), std::vector<std::string>{"cs_DblClks"});
  EXPECT_EQ(c.ModelFlagList.SelectedTexts(), std::vector<std::string>{"MODEL_fFocusOk"});
  EXPECT_EQ(c.VersionChoice, 0);
  EXPECT_EQ(c.DefaultWidth, 0);
  EXPECT_EQ(c.DefaultHeight, 32767);
  EXPECT_FALSE(c.CopyApiUnit);
  ASSERT_EQ(c.Properties.size(), 3u);
  const CustomProperty& speed = c.Properties[1];
  EXPECT_EQ(speed.DataType, PropertyDataType::Short);
  for (int f = 0; f < kPropertyFlagCount; ++f)
    EXPECT_EQ(speed.Flags[f],
              f == PF_fGetData || f == PF_fSaveData || f == PF_fSetData || f == PF_fSetMsg)
        << f;
  EXPECT_TRUE(speed.EnumItems.empty());
  const CustomProperty& mode = c.Properties[2];
  EXPECT_EQ(mode.EnumItems, (std::vector<std::string>{"0 - Red", "1 - Green"}));
  // the C family's list: each value a C string ended by \0
  EXPECT_NE(
      BuildSourceFile(r.d.Settings, c, "h").value_or("").find("\"0 - Red\\0\" \"1 - Green\\0\",1"),
      std::string::npos);
  EXPECT_TRUE(mode.Flags[PF_fSetMsg] && mode.Flags[PF_fDefVal] && !mode.Flags[PF_fGetData]);
  EXPECT_EQ(c.SelectedPropertyList.Texts(), (std::vector<std::string>{"Mode", "TAG", "Speed"}));
  ASSERT_EQ(c.Events.size(), 2u);
  EXPECT_EQ(c.Events[0].Parameters, "X As Integer, ByVal Y As long");
  EXPECT_TRUE(c.Events[0].NoUnload);
  // The event list keeps its own order: standard events, then custom ones.
  EXPECT_EQ(c.EventList.SelectedTexts(), (std::vector<std::string>{"CLICK", "Reset"}));
  EXPECT_EQ(c.EventList.Count(), 20);
  EXPECT_EQ(c.DefaultPropertyIndex, 3);
  EXPECT_EQ(c.DefaultEventIndex, -1);
  EXPECT_EQ(c.MethodList.SelectedTexts(), (std::vector<std::string>{"MOVE", "REFRESH"}));
  EXPECT_EQ(c.SelectedMessageList.Texts(),
            (std::vector<std::string>{"MM_MCINOTIFY", "VBM_PAINT", "WM_PAINT"}));
}

// One rule for the Project page and the reader: a project directory keeps no trailing
// separator, a root keeps its own, and the subdirectory follows one backslash.
TEST(ReaderTest, AProjectDirectoryIsMadeByThePagesRule) {
  struct Case {
    const char* directory;
    const char* subdirectory;
    const char* expected;
  };
  const Case cases[] = {
      {"C:\\", "METER", "C:\\METER"},
      {"C:\\", "", "C:\\"},
      {"C:\\WORK", "METER", "C:\\WORK\\METER"},
      {"C:\\WORK", "", "C:\\WORK"},
      {"C:\\WORK\\", "", "C:\\WORK"},
      {"C:\\WORK\\/\\", "", "C:\\WORK"},
      {"/tmp/x/", "", "/tmp/x"},
      {"C:\\\\", "", "C:\\"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BuildProjectDirectory(c.directory, c.subdirectory), c.expected) << c.directory;
    if (*c.subdirectory) continue;
    // What a description gives is taken as the page would have made it.
    std::string json = R"({"fileName": "LAMP", "control": {"name": "Lamp"}, "projectDirectory": ")";
    for (const char* ch = c.directory; *ch; ++ch)
      json += *ch == '\\' ? std::string("\\\\") : std::string(1, *ch);
    Read r(json + "\"}");
    ASSERT_TRUE(r.result.ok) << r.result.error;
    EXPECT_EQ(r.d.Settings.ProjectDirectory, c.expected) << c.directory;
  }
}

TEST(ReaderTest, DefaultListsFollowTheDialogs) {
  // A Pascal compiler ends enum lists in %n; new custom events are checked; custom
  // properties join the six standard entries; with parent None ws_Child stays checked.
  Read r(R"({"fileName": "DIAL", "compiler": "Pascal 7.0", "control": {"name": "Meter",
    "windowStyles": ["ws_Border"],
    "properties": [{"name": "Mode", "enumItems": ["A"]}, {"name": "Tag"}],
    "events": [{"name": "Moved"}, {"name": "Reset", "parameters": ""}]}})");
  ASSERT_TRUE(r.result.ok) << r.result.error;
  ControlRecord& c = r.c();
  EXPECT_NE(BuildSourceFile(r.d.Settings, c, "pas").value_or("").find("'0 - A'+#0+#0)"),
            std::string::npos);
  EXPECT_EQ(c.SelectedPropertyList.Texts(),
            (std::vector<std::string>{"ENABLED", "HEIGHT", "LEFT", "TOP", "VISIBLE", "WIDTH",
                                      "Mode", "Tag"}));
  EXPECT_EQ(c.EventList.SelectedTexts(), (std::vector<std::string>{"Moved", "Reset"}));
  EXPECT_EQ(c.WindowStyleList.SelectedTexts(), (std::vector<std::string>{"ws_Border", "ws_Child"}));

  Read edit(R"({"fileName": "DIAL", "control": {"name": "Meter", "parentClass": "Edit"}})");
  ASSERT_TRUE(edit.result.ok);
  EXPECT_EQ(edit.c().WindowStyleList.SelectedCount(), 0);
  EXPECT_EQ(edit.c().WindowStyleList.Text(0), "es_AutoHScroll");
}

struct BadCase {
  const char* json;
  const char* expected;  // a part of the error
};

TEST(ReaderTest, RefusesBadInputNamingTheKeyOrTheValue) {
  const BadCase cases[] = {
      // malformed, unknown keys, wrong types, missing keys
      {R"({"fileName": "DIAL",)", "not valid JSON"},
      {R"([1, 2])", "(top level): must be an object"},
      {R"({"fileName": "DIAL", "control": {"name": "M"}, "colour": 1})", "colour: unknown key"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "P", "type": "Short"}]}})",
       "control.properties[0].type: unknown key"},
      {R"({"fileName": 5, "control": {"name": "M"}})", "fileName: must be a text"},
      {R"({"fileName": "DIAL", "contextHelp": "yes", "control": {"name": "M"}})",
       "contextHelp: must be true or false"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "defaultWidth": 81.5}})",
       "control.defaultWidth: must be a whole number"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "defaultHeight": 32768}})",
       "control.defaultHeight: must be 0 to 32767"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "defaultWidth": -1}})",
       "control.defaultWidth: must be 0 to 32767"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "defaultPropertyIndex": -2}})",
       "control.defaultPropertyIndex: must be -1 to 32767"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "defaultEventIndex": 32768}})",
       "control.defaultEventIndex: must be -1 to 32767"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": {"name": "P"}}})",
       "control.properties: must be a list"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "methods": "REFRESH"}})",
       "control.methods: must be a list of texts"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "messages": [1]}})",
       "control.messages[0]: must be a text"},
      {R"({"fileName": "DIAL"})", "control: is required"},
      {R"({"control": {"name": "M"}})", "fileName: is required"},
      {R"({"fileName": "DIAL", "control": {}})", "control.name: is required"},
      // catalog words
      {R"({"fileName": "DIAL", "compiler": "Turbo C", "control": {"name": "M"}})",
       "compiler: \"Turbo C\" is not one of"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "parentClass": "Frame"}})",
       "control.parentClass: \"Frame\" is not a parent class"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "windowStyles": ["bs_3State"]}})",
       "control.windowStyles[0]: \"bs_3State\" is not a window style"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "classStyles": ["cs_hredraw"]}})",
       "control.classStyles[0]: \"cs_hredraw\" is not a class style"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "modelFlags": ["MODEL_fFast"]}})",
       "control.modelFlags[0]: \"MODEL_fFast\" is not a model flag"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "version": "4.0"}})",
       "control.version: \"4.0\" is not one of"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "P", "dataType": "Float"}]}})",
       "control.properties[0].dataType: \"Float\" is not a data type"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "P", "flags": ["PF_fFast"]}]}})",
       "control.properties[0].flags[0]: \"PF_fFast\" is not a property flag"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "selectedProperties": ["COLOUR"]}})",
       "control.selectedProperties[0]: \"COLOUR\" is neither"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "selectedProperties": ["HWND"]}})",
       "control.selectedProperties[0]: \"HWND\" is neither"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "selectedEvents": ["Clack"]}})",
       "control.selectedEvents[0]: \"Clack\" is not a standard event"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "methods": ["FLY"]}})",
       "control.methods[0]: \"FLY\" is not a standard method"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "messages": ["WM_FOO"]}})",
       "control.messages[0]: \"WM_FOO\" is not a message"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "messages": ["ENABLED"]}})",
       "control.messages[0]: \"ENABLED\" is not a message"},
      // names: identifiers, no reserved word, a file name of 1 to 8 characters
      {R"({"fileName": "DIAL", "control": {"name": "3D"}})",
       "control.name: A name begins with a letter or an underscore, followed by letters, digits or "
       "underscores, at most 79 characters: 3D"},
      {R"({"fileName": "DIAL", "control": {"name": ""}})",
       "control.name: Please, enter Control Name."},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "begin"}]}})",
       "control.properties[0].name: This name is a reserved word of C or Pascal, please choose "
       "another: begin"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": ""}]}})",
       "Please, enter Property Name."},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "int"}]}})",
       "control.events[0].name: This name is a reserved word"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "Go now"}]}})",
       "control.events[0].name: A name begins"},
      {R"({"fileName": "PROGRAM", "control": {"name": "M"}})",
       "fileName: This name is a reserved word of C or Pascal, please choose another: PROGRAM"},
      {R"({"fileName": "DI-AL", "control": {"name": "M"}})",
       "fileName: The File Name is 1 to 8 letters, digits or underscores: DI-AL"},
      {R"({"fileName": "ABCDEFGHI", "control": {"name": "M"}})",
       "fileName: The File Name is 1 to 8 letters, digits or underscores: ABCDEFGHI"},
      {R"({"fileName": "", "control": {"name": "M"}})", "fileName: Please, enter File Name."},
      // duplicates
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "Speed"}, {"name": "speed"}]}})",
       "control.properties[1].name: Property name already exist. \"speed\""},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "about"}]}})",
       "control.properties[0].name: Property name already exist. \"about\""},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "Hwnd"}]}})",
       "Property name already exist. \"Hwnd\""},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "Enabled"}]}})",
       "control.properties[0].name: Property name already exist. \"Enabled\""},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "Enabled"}], "selectedProperties": ["ENABLED", "Enabled"]}})",
       "control.selectedProperties[1]: Property name already exist. \"Enabled\" is listed twice"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "selectedProperties": ["TOP", "TOP"]}})",
       "control.selectedProperties[1]: \"TOP\" is listed twice"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "Speed"}], "selectedProperties": ["TOP"]}})",
       "control.selectedProperties: lacks the custom property \"Speed\""},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "Click"}]}})",
       "control.events[0].name: Event name already exist. \"Click\""},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "Moved"}, {"name": "MOVED"}]}})",
       "control.events[1].name: Event name already exist."},
      {R"({"fileName": "DIAL", "control": {"name": "M", "messages": ["WM_PAINT", "WM_PAINT"]}})",
       "control.messages[1]: \"WM_PAINT\" is listed twice"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "methods": ["MOVE", "MOVE"]}})",
       "control.methods[1]: \"MOVE\" is listed twice"},
      // enumerated lists: an entry of at most 31 characters, its index included
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "P", "enumItems": ["1234567890123456789012345678"]}]}})",
       "control.properties[0].enumItems[0]: An enumerated item holds at most 31 characters, its "
       "number included."},
      // event parameters: "[ByVal ]Name As Type" of the six event types, nothing blank
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "E", "parameters": "X As Float"}]}})",
       "control.events[0].parameters: A parameter reads [ByVal ]Name As Type, the type Integer, "
       "Long, Single, Double, Currency or String: X As Float"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "E", "parameters": "X As Integer, Y"}]}})",
       "String: Y"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "E", "parameters": "X As\tInteger"}]}})",
       "control.events[0].parameters: An event's parameters hold no tabs, line ends or other "
       "control characters"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "E", "parameters": "   "}]}})",
       "control.events[0].parameters: A parameter reads"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "E", "parameters": "X As Integer,"}]}})",
       "control.events[0].parameters: A parameter reads"},
      {R"({"fileName": "DIAL", "projectDirectory": "C:\\0123456789012345678901234567890123456789012345678901234567890123456789012345678", "control": {"name": "M"}})",
       "projectDirectory: The project directory is longer than 79 characters"},
  };
  for (const auto& c : cases) {
    Read r(c.json);
    EXPECT_FALSE(r.result.ok) << c.json;
    EXPECT_NE(r.result.error.find(c.expected), std::string::npos)
        << c.json << "\n  gave: " << r.result.error;
  }
}

TEST(ReaderTest, EnumeratedListsHoldAtMost32ItemsOf31CharactersAnd255InAll) {
  auto items = [](std::vector<std::string> values) {
    std::string list;
    for (size_t i = 0; i < values.size(); ++i)
      list += std::string(i ? "," : "") + "\"" + values[i] + "\"";
    return R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "P", "enumItems": [)" +
           list + "]}]}}";
  };
  EXPECT_TRUE(Read(items(std::vector<std::string>(32, "v"))).result.ok);
  Read tooMany(items(std::vector<std::string>(33, "v")));
  EXPECT_FALSE(tooMany.result.ok);
  EXPECT_NE(tooMany.result.error.find(
                "control.properties[0].enumItems: An enumerated list holds at most 32 items."),
            std::string::npos)
      << tooMany.result.error;
  // "0 - " and 27 characters make 31; one more is refused.
  EXPECT_TRUE(Read(items({std::string(27, 'x')})).result.ok);
  EXPECT_FALSE(Read(items({std::string(28, 'x')})).result.ok);

  // Seven entries of 31 characters and one of 29, each with its zero byte, and the closing
  // zero: 255 characters. One more character is refused, naming the entry that passes.
  std::vector<std::string> full(7, std::string(27, 'x'));
  full.push_back(std::string(25, 'y'));
  EXPECT_TRUE(Read(items(full)).result.ok);
  full.back() += 'y';
  Read tooLong(items(full));
  EXPECT_FALSE(tooLong.result.ok);
  EXPECT_NE(tooLong.result.error.find(
                "control.properties[0].enumItems[7]: An enumerated list holds at most 255 "
                "characters, each item with its number and a closing zero: 7 - " +
                std::string(26, 'y')),
            std::string::npos)
      << tooLong.result.error;
}

// A position past the end of its list is what the Preferences dialog leaves when the list
// shrank after the choice; the reader takes it and the model names entry 0.
TEST(ReaderTest, ADefaultPastTheEndOfItsListIsTakenAndNamesEntryZero) {
  Read r(R"({"fileName": "DIAL", "compiler": "Pascal 7.0", "control": {"name": "M",
    "defaultPropertyIndex": 7, "defaultEventIndex": 3, "selectedEvents": ["CLICK"]}})");
  ASSERT_TRUE(r.result.ok) << r.result.error;
  const std::string unit = BuildSourceFile(r.d.Settings, r.c(), "pas").value_or("");
  EXPECT_NE(unit.find("      NDefProp:0;"), std::string::npos);
  EXPECT_NE(unit.find("      NDefEvent:0;"), std::string::npos);
}

}  // namespace

namespace {

// Description files are UTF-8; the program's texts are in code page 1252, as the dialogs make them.
TEST(ReaderTest, TextsAreConvertedToTheWindowsCodePage) {
  Read r(R"({"fileName": "DIAL", "control": {"name": "Meter",
    "properties": [{"name": "Mode", "dataType": "Enum", "enumItems": ["Grün", "5 €", "naïve"]}]}})");
  ASSERT_TRUE(r.result.ok) << r.result.error;
  EXPECT_EQ(r.c().Properties[1].EnumItems,
            (std::vector<std::string>{"0 - Gr\xfcn", "1 - 5 \x80", "2 - na\xefve"}));

  for (const char* item :
       {"\xe6\x97\xa5", "\xf0\x9f\x98\x80", "\xc3"}) {  // no 1252 character, broken UTF-8
    std::string text =
        std::string(
            R"({"fileName": "DIAL", "control": {"name": "Meter", "properties": [{"name": "Mode", "dataType": "Enum", "enumItems": [")") +
        item + R"("]}]}})";
    Read bad(text);
    EXPECT_FALSE(bad.result.ok) << item;
  }
}

}  // namespace
