// A project saved again into its folder: the record F.qln, and the author's changes kept
// through the three-way merge, NAME.bak and NAME.new, on the real disk.
#include <gtest/gtest.h>

#include "tests/native/test_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "description/description_reader.h"
#include "description/description_writer.h"
#include "output/project_writer.h"
#include "output/safe_files.h"
#include "output/sha256.h"
#include "texts/template_bank.h"

namespace fs = std::filesystem;

namespace {

struct Recorded : SaveMessages {
  std::vector<int> numbers;
  std::vector<std::string> arguments;
  std::vector<std::vector<std::string>> asked;
  ReplaceAnswer answer = ReplaceAnswer::KeepThem;
  std::vector<std::pair<std::string, FileFate>> kept;
  void Show(int number, std::string_view argument, bool) override {
    numbers.push_back(number);
    arguments.emplace_back(argument);
  }
  void Refuse(const Refusal&) override { numbers.push_back(-1); }
  ReplaceAnswer AskReplace(const std::vector<std::string>& names) override {
    asked.push_back(names);
    return answer;
  }
  void Kept(std::string_view name, FileFate fate, int) override {
    kept.emplace_back(std::string(name), fate);
  }
};

// `text` with `line` (whole, without its end) replaced by `by`.
std::string Edit(std::string text, const std::string& line, const std::string& by) {
  size_t at = text.find(line);
  EXPECT_NE(at, std::string::npos) << line;
  if (at != std::string::npos) text.replace(at, line.size(), by);
  return text;
}

constexpr const char* kFirst = R"({"fileName": "DIAL", "projectDirectory": "C:\\WORK\\DIAL",
  "compiler": "Visual C++ 1.x",
  "control": {"name": "Meter", "properties": [{"name": "Speed", "dataType": "Short"}],
              "messages": ["WM_PAINT"]}})";
// The same control with a property and an event added.
constexpr const char* kSecond = R"({"fileName": "DIAL", "projectDirectory": "C:\\WORK\\DIAL",
  "compiler": "Visual C++ 1.x",
  "control": {"name": "Meter", "properties": [{"name": "Speed", "dataType": "Short"},
                                              {"name": "Mode", "dataType": "Enum", "enumItems": ["Red", "Green"]}],
              "events": [{"name": "Moved", "parameters": "X As Integer"}],
              "messages": ["WM_PAINT", "WM_SIZE"]}})";

class SecondSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    root = fs::temp_directory_path() / ("second_save_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(QUILLON_SUPPORT_DIR, root / "support", fs::copy_options::recursive);
    project = root / "DIAL";
  }
  void TearDown() override { fs::remove_all(root); }

  Description Load(const char* json) {
    Description d;
    ReadResult r = ReadDescription(json, "C:\\", (root / "support").string() + "/", d);
    EXPECT_TRUE(r.ok) << r.error;
    return d;
  }
  bool SaveAs(const char* json) {
    Description d = Load(json);
    DirectoryFiles disk(project.string(), (root / "support").string() + "/");
    messages = Recorded{};
    messages.answer = answer;
    return SaveProject(d.Settings, *d.CurrentControl, disk, messages);
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(project)) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root, project;
  Recorded messages;
  ReplaceAnswer answer = ReplaceAnswer::KeepThem;
};

TEST_F(SecondSaveTest, TheRecordHoldsTheDescriptionAndEveryFileAsWritten) {
  ASSERT_TRUE(SaveAs(kSecond));
  std::string text = ReadFile(project / "DIAL.qln");
  Description back;
  SavedRecord record;
  ReadResult r = ReadDescription(text, "C:\\", "", back, &record);
  ASSERT_TRUE(r.ok) << r.error;
  // The description part reads back to what was saved, key for key.
  EXPECT_EQ(WriteDescription(back), WriteDescription(Load(kSecond)));
  EXPECT_EQ(record.By, "Quillon 2.11");
  EXPECT_EQ(record.Date, "2023-11-14T22:13:20Z");
  // Every file of the set but the record itself, texts as written, the rest by digest.
  std::vector<std::string> names = Names();
  names.erase(std::find(names.begin(), names.end(), "DIAL.qln"));
  ASSERT_EQ(record.Files.size(), names.size());
  for (const SavedFile& f : record.Files) {
    SCOPED_TRACE(f.Name);
    std::string bytes = ReadFile(project / f.Name);
    EXPECT_EQ(f.Text, IsTextFileName(f.Name));
    EXPECT_EQ(f.Content, f.Text ? bytes : Sha256Hex(bytes));
  }
  for (const char* text : {"DIAL.c", "DIAL.rc", "vbapi.h", "DIAL.rtf"})
    EXPECT_TRUE(record.Find(text) && record.Find(text)->Text) << text;
  for (const char* binary : {"bmp8000.bmp", "about.ico", "vbapi.lib", "DIAL.bmp"})
    EXPECT_TRUE(record.Find(binary) && !record.Find(binary)->Text) << binary;
  // Saved again with nothing changed: the same files, the same record, no question.
  ASSERT_TRUE(SaveAs(kSecond));
  EXPECT_EQ(ReadFile(project / "DIAL.qln"), text);
  EXPECT_EQ(messages.numbers, std::vector<int>{6005});
  EXPECT_TRUE(messages.asked.empty());
}

// The author's loop: save, edit the source and the resource script, change a bitmap, add a
// property and an event, save again. Nothing of the author's is lost and the new property is
// in the header.
TEST_F(SecondSaveTest, TheAuthorsEditsAndTheNewPropertyAreBothKept) {
  ASSERT_TRUE(SaveAs(kFirst));
  std::string c =
      Edit(ReadFile(project / "DIAL.c"), "        case WM_PAINT:\r\n            break;",
           "        case WM_PAINT:\r\n            PaintMeter(hwnd);\r\n            break;");
  WriteFile(project / "DIAL.c", c);
  std::string rc = ReadFile(project / "DIAL.rc") + "MYICON ICON mine.ico\r\n";
  WriteFile(project / "DIAL.rc", rc);
  std::string h = ReadFile(project / "DIAL.h") + "/* the author's note */\r\n";
  WriteFile(project / "DIAL.h", h);
  WriteFile(project / "bmp8001.bmp", "the author's own toolbox picture");
  fs::remove(project / "DIAL.def");  // gone: written again

  ASSERT_TRUE(SaveAs(kSecond));
  EXPECT_TRUE(messages.asked.empty());
  // The source merged: the author's line in the handler and the new message's case.
  std::string source = ReadFile(project / "DIAL.c");
  EXPECT_NE(source.find("        case WM_PAINT:\r\n            PaintMeter(hwnd);\r\n"),
            std::string::npos);
  EXPECT_NE(source.find("        case WM_SIZE:\r\n"), std::string::npos);
  EXPECT_EQ(source.find("<<<<<<<"), std::string::npos);
  EXPECT_EQ(ReadFile(project / "DIAL.c.bak"), c);
  EXPECT_EQ(ReadFile(project / "DIAL.rc"), rc);  // nor the resource script
  std::string merged = ReadFile(project / "DIAL.h");
  EXPECT_NE(merged.find("/* the author's note */"), std::string::npos);
  EXPECT_NE(merged.find("PROPINFO Property_Mode ="), std::string::npos);
  EXPECT_NE(merged.find("EVENTINFO Event_Moved ="), std::string::npos);
  EXPECT_EQ(merged.find("<<<<<<<"), std::string::npos);
  EXPECT_EQ(ReadFile(project / "DIAL.h.bak"), h);
  EXPECT_EQ(ReadFile(project / "bmp8001.bmp"), "the author's own toolbox picture");
  EXPECT_TRUE(fs::exists(project / "DIAL.def"));
  EXPECT_FALSE(fs::exists(project / "bmp8001.bmp.new"));  // the new save's is the old one
  EXPECT_EQ(messages.numbers, std::vector<int>{6005});

  // The header merged again without further changes stays as it is.
  ASSERT_TRUE(SaveAs(kSecond));
  EXPECT_EQ(ReadFile(project / "DIAL.h"), merged);
}

TEST_F(SecondSaveTest, OverlappingEditsLeaveOneConflictBlockAndTheBackup) {
  ASSERT_TRUE(SaveAs(kFirst));
  // The author changes the line after which the new save puts the new property's field.
  std::string h =
      Edit(ReadFile(project / "DIAL.h"), "    SHORT    Speed;", "    SHORT    Speed;  // rpm");
  WriteFile(project / "DIAL.h", h);
  // A bitmap changed by the author and by the support folder: the new one goes beside it.
  WriteFile(project / "bmp8003.bmp", "mine");
  WriteFile(root / "support" / "bmp8003.bmp", "the support folder's new picture");

  ASSERT_TRUE(SaveAs(kSecond));
  std::string merged = ReadFile(project / "DIAL.h");
  size_t begin = merged.find("<<<<<<< yours\r\n");
  ASSERT_NE(begin, std::string::npos) << merged;
  EXPECT_EQ(merged.find("<<<<<<<", begin + 1), std::string::npos);
  EXPECT_NE(merged.find("    SHORT    Speed;  // rpm\r\n=======\r\n", begin), std::string::npos);
  EXPECT_NE(merged.find(">>>>>>> Quillon\r\n", begin), std::string::npos);
  EXPECT_EQ(ReadFile(project / "DIAL.h.bak"), h);
  EXPECT_EQ(ReadFile(project / "bmp8003.bmp"), "mine");
  EXPECT_EQ(ReadFile(project / "bmp8003.bmp.new"), "the support folder's new picture");

  ASSERT_EQ(messages.numbers, std::vector<int>{6101});
  std::string closing = FormatMessageText(6101, messages.arguments[0]);
  EXPECT_NE(closing.find("DIAL.h"), std::string::npos) << closing;
  EXPECT_NE(closing.find("bmp8003.bmp.new"), std::string::npos) << closing;
  EXPECT_EQ(messages.kept,
            (std::vector<std::pair<std::string, FileFate>>{
                {"DIAL.h", FileFate::MergedWithConflicts}, {"bmp8003.bmp", FileFate::NewBeside}}));
}

// Files of the set that differ and no record knows: asked about once, left alone on No,
// replaced with their backups on Yes; a record that lists a file no longer in the set, or a
// damaged record, changes nothing of that.
TEST_F(SecondSaveTest, FilesNoRecordKnowsAreAskedAboutBeforeAnythingIsWritten) {
  ASSERT_TRUE(SaveAs(kFirst));
  WriteFile(project / "DIAL.c", "int mine;\r\n");
  WriteFile(project / "vbapi.h", "my header\r\n");
  WriteFile(project / "DIAL.qln", "{ damaged");
  std::string def = ReadFile(project / "DIAL.def");
  WriteFile(project / "DIAL.def", "; edited\r\n" + def);

  answer = ReplaceAnswer::WriteNothing;
  EXPECT_FALSE(SaveAs(kSecond));
  ASSERT_EQ(messages.asked.size(), 1u);
  // With the record damaged, every file the new save changes is one no record knows.
  EXPECT_EQ(messages.asked[0],
            (std::vector<std::string>{"DIAL.h", "DIAL.def", "DIAL.c", "vbapi.h", "DIAL.rtf"}));
  EXPECT_EQ(ReadFile(project / "DIAL.qln"), "{ damaged");  // nothing written

  answer = ReplaceAnswer::KeepThem;
  SaveAs(kSecond);
  EXPECT_EQ(ReadFile(project / "DIAL.c"), "int mine;\r\n");
  EXPECT_EQ(ReadFile(project / "vbapi.h"), "my header\r\n");
  EXPECT_EQ(ReadFile(project / "DIAL.def"), "; edited\r\n" + def);
  EXPECT_EQ(ReadFile(project / "DIAL.h").find("Property_Mode"), std::string::npos);
  EXPECT_TRUE(fs::exists(project / "DIAL.hpj"));  // the unchanged files are written
  // The kept files are in no record, so the next save asks again.
  SaveAs(kSecond);
  ASSERT_EQ(messages.asked.size(), 1u);

  answer = ReplaceAnswer::Replace;
  ASSERT_TRUE(SaveAs(kSecond));
  EXPECT_EQ(ReadFile(project / "DIAL.c.bak"), "int mine;\r\n");
  EXPECT_EQ(ReadFile(project / "vbapi.h.bak"), "my header\r\n");
  EXPECT_EQ(ReadFile(project / "vbapi.h"), ReadFile(root / "support" / "vbapi.h"));
  EXPECT_NE(ReadFile(project / "DIAL.h").find("Property_Mode"), std::string::npos);
  EXPECT_TRUE(SaveAs(kSecond));
  EXPECT_TRUE(messages.asked.empty());
}

TEST_F(SecondSaveTest, ARecordOfAnotherSetAndAnAuthorsHugeFileLoseNothing) {
  ASSERT_TRUE(SaveAs(kFirst));
  // The record names a file the new set does not have (written under another compiler).
  std::string qln = ReadFile(project / "DIAL.qln");
  size_t files = qln.find("\"files\": [");
  ASSERT_NE(files, std::string::npos);
  qln.insert(files + 10, "{\"name\": \"DIAL.pas\", \"text\": \"program old;\"},");
  WriteFile(project / "DIAL.qln", qln);
  WriteFile(project / "DIAL.pas", "program mine;");
  // A header the author made far larger than anything merged.
  std::string huge(70 * 1024 * 1024, 'x');
  WriteFile(project / "DIAL.h", huge);
  ASSERT_TRUE(SaveAs(kSecond));
  EXPECT_EQ(ReadFile(project / "DIAL.pas"), "program mine;");
  // The new record lists the new set only, and the merge of the rest went on.
  EXPECT_EQ(ReadFile(project / "DIAL.qln").find("DIAL.pas"), std::string::npos);
  EXPECT_NE(ReadFile(project / "DIAL.c").find("case WM_SIZE:"), std::string::npos);
  EXPECT_EQ(fs::file_size(project / "DIAL.h"), huge.size());
  EXPECT_NE(ReadFile(project / "DIAL.h.new").find("Property_Mode"), std::string::npos);
}

}  // namespace
