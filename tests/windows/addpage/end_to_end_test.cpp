// A control described through the Add page and its dialogs and saved with Save writes the
// very files the batch generator writes for the same description given as a description
// file: the page's project and quillon-gen's reader with SaveProject are compared byte for
// byte, file by file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "add_page_run.h"
#include "description/description_reader.h"
#include "output/project_writer.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/item_ids.h"
#include "ui/add_page.h"
#include "output/safe_files.h"
#include "ui/event_dialog.h"
#include "ui/message_box.h"
#include "ui/preferences_dialog.h"
#include "ui/program.h"
#include "ui/property_dialog.h"

namespace fs = std::filesystem;

namespace {

using Files = std::map<std::string, std::string>;

Files ReadFiles(const std::string& dir) {
  Files files;
  if (!fs::exists(dir)) return files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = ReadBytes(entry.path().string());
  }
  return files;
}

// The messages of a save, as numbers, for the batch side.
struct RecordedMessages : SaveMessages {
  std::vector<int> numbers;
  void Show(int number, std::string_view, bool) override { numbers.push_back(number); }
  void Refuse(const Refusal& refusal) override { numbers.push_back(refusal.message); }
};

std::string JsonText(const std::string& text) {
  std::string out = "\"";
  for (char ch : text) {
    if (ch == '\\' || ch == '"') out += '\\';
    out += ch;
  }
  return out + "\"";
}

struct Case {
  CompilerKind compiler;
  const char* compilerName;
  const char* directory;
};

class EndToEnd : public ::testing::TestWithParam<Case> {};

TEST_P(EndToEnd, SavedThroughThePageEqualsTheBatchGeneratorsProject) {
  const Case& c = GetParam();
  NewRun(c.compiler);
  Description& d = TheDescription();
  TempFolder project(c.directory, false);  // Save makes it
  d.Settings.ProjectDirectory = project.Path();
  d.Settings.SupportDirectory = WindowsPath(QUILLON_TEST_SUPPORT_DIR);
  HWND page = OpenAddPage();

  // Properties: a standard one, an Enum and a Short with DefValue.
  DoubleClick(page, AddId::AvailableProperties, "CAPTION");
  {
    Script s;
    OnDialog(s, "Add Custom Property", [](HWND dlg) {
      ClickRadio(dlg, PropertyId::FirstDataType, PropertyId::LastDataType,
                 PropertyId::EnumDataType);
    });
    AddEnumItem(s, "Slow");
    AddEnumItem(s, "Fast");
    OnDialog(s, "Add Custom Property", [](HWND dlg) {
      Type(dlg, PropertyId::Name, "Speed");
      Click(dlg, PropertyId::Ok);
    });
    ASSERT_EQ(RunCommand(s, page, AddId::CustomProperty), "");
  }
  {
    Script s;
    OnDialog(s, "Add Custom Property", [](HWND dlg) {
      ClickRadio(dlg, PropertyId::FirstDataType, PropertyId::LastDataType,
                 DataTypeRadio(PropertyDataType::Short));
      ClickBox(dlg, FlagBox(PF_fDefVal));
      Type(dlg, PropertyId::Name, "Level");
      Click(dlg, PropertyId::Ok);
    });
    ASSERT_EQ(RunCommand(s, page, AddId::CustomProperty), "");
  }
  // Events: CLICK and a custom event; a method; two messages of two families.
  SelectTab(page, 1);
  ToggleEntry(page, AddId::Events, "CLICK");
  {
    Script s;
    OnDialog(s, "Add Custom Event", [](HWND dlg) {
      Type(dlg, EventId::Name, "Moved");
      Type(dlg, EventId::Parameters, "X As Integer, Y As Single");
      Click(dlg, EventId::Ok);
    });
    ASSERT_EQ(RunCommand(s, page, AddId::CustomEvent), "");
  }
  SelectTab(page, 2);
  ToggleEntry(page, AddId::Methods, "REFRESH");
  SelectTab(page, 3);
  DoubleClick(page, AddId::AvailableMessages, "VBM_PAINT");
  ClickBox(page, AddId::WindowsFilter);
  DoubleClick(page, AddId::AvailableMessages, "WM_PAINT");
  // Preferences: two steps wider, HEIGHT and Moved as the defaults.
  {
    Script s;
    OnDialog(s, "Control Preferences", [](HWND dlg) {
      for (int i = 0; i < 2; ++i) SendMessageA(dlg, WM_COMMAND, PreferencesId::WidthSpin, 1);
      SendDlgItemMessageA(dlg, PreferencesId::DefaultProperty, CB_SETCURSEL, 2, 0);
      SendDlgItemMessageA(dlg, PreferencesId::DefaultEvent, CB_SETCURSEL, 2, 0);
      Click(dlg, PreferencesId::Ok);
    });
    ASSERT_EQ(RunCommand(s, page, AddId::Preferences), "");
  }

  // Save: every box it shows is answered and counted.
  std::vector<int> shown;
  {
    Script s;
    int closing = 0;
    // Answer boxes until the closing notice (6005 or 6006).
    for (int i = 0; i < 20; ++i)
      s.When(
          "a box", [&] { return closing == 0 && FindMessageBox() != nullptr; },
          [&] {
            HWND box = FindMessageBox();
            std::string text = MessageBoxText(box);
            for (int n : {5004, 5007, 5009, 5010, 5011, 5012, 5013, 5016, 5017, 5018, 5019, 5020,
                          5023, 5029, 6005, 6006})
              if (text == LoadMessageText(n)) shown.push_back(n);
            if (text == LoadMessageText(6005) || text == LoadMessageText(6006)) closing = 1;
            Click(box, MessageOkId);
          });
    s.Run([&] { SendMessageA(page, WM_COMMAND, AddId::Save, 0); });
    ASSERT_EQ(closing, 1) << s.Failure();
  }
  CloseAddPage(page);

  // The same control as a description file.
  std::string json =
      std::string("{\"fileName\": \"DIAL\", \"projectDirectory\": ") +
      JsonText(d.Settings.ProjectDirectory) + ", \"compiler\": \"" + c.compilerName +
      "\", \"control\": {\"name\": \"Dial\"," +
      " \"defaultWidth\": 83, \"defaultPropertyIndex\": 2, \"defaultEventIndex\": 2," +
      (IsPascalFamily(c.compiler) ? " \"copyApiHeader\": false, \"copyApiLibrary\": false,"
                                  : " \"copyApiUnit\": false,") +
      " \"properties\": [{\"name\": \"Speed\", \"dataType\": \"Enum\","
      " \"enumItems\": [\"Slow\", \"Fast\"]}, {\"name\": \"Level\", \"dataType\": "
      "\"Short\", \"flags\": [\"PF_fDefVal\", \"PF_fGetData\", \"PF_fSaveData\","
      " \"PF_fSetData\", \"PF_fSetMsg\"]}],"
      " \"selectedProperties\": [\"ENABLED\", \"HEIGHT\", \"LEFT\", \"TOP\","
      " \"VISIBLE\", \"WIDTH\", \"CAPTION\", \"Speed\", \"Level\"],"
      " \"events\": [{\"name\": \"Moved\", \"parameters\": "
      "\"X As Integer, Y As Single\"}], \"selectedEvents\": [\"CLICK\", \"Moved\"],"
      " \"methods\": [\"REFRESH\"], \"messages\": [\"WM_PAINT\", \"VBM_PAINT\"]}}";
  Description batch;
  ReadResult read = ReadDescription(json, "unused", d.Settings.SupportDirectory, batch);
  ASSERT_TRUE(read.ok) << read.error;
  TempFolder batchFolder(std::string(c.directory) + "_batch", false);
  std::string batchDir = batchFolder.Path();
  DirectoryFiles files(batchDir, d.Settings.SupportDirectory);
  RecordedMessages messages;
  SaveProject(batch.Settings, *batch.CurrentControl, files, messages);

  Files saved = ReadFiles(d.Settings.ProjectDirectory), expected = ReadFiles(batchDir);
  ASSERT_FALSE(saved.empty());
  std::vector<std::string> savedNames, expectedNames;
  for (auto& [name, _] : saved) savedNames.push_back(name);
  for (auto& [name, _] : expected) expectedNames.push_back(name);
  EXPECT_EQ(savedNames, expectedNames);
  for (auto& [name, bytes] : expected) EXPECT_TRUE(saved[name] == bytes) << name << " differs";
  EXPECT_EQ(shown, messages.numbers);
  // What was described is in the files.
  std::string source = IsPascalFamily(c.compiler) ? saved["DIAL.dpr"] : saved["DIAL.h"];
  for (const char* word : {"Speed", "Level", "Moved", "CAPTION"})
    EXPECT_NE(source.find(word), std::string::npos) << word;
}

INSTANTIATE_TEST_SUITE_P(
    Compilers, EndToEnd,
    ::testing::Values(Case{CompilerKind::VisualCpp1, "Visual C++ 1.x", "quillon_e2e_vc"},
                      Case{CompilerKind::BorlandCpp4, "Borland C++ 4.x", "quillon_e2e_bc"},
                      Case{CompilerKind::Delphi, "Delphi", "quillon_e2e_delphi"}),
    [](const auto& info) { return std::string(info.param.directory).substr(12); });

}  // namespace
