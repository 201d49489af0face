// The project writer: which files a save writes and in what order, what it copies, what it
// tells the user when something cannot be read or written, and the IDE project cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "generation/generators.h"
#include "texts/template_bank.h"
#include "output/project_writer.h"
#include "output/safe_files.h"

namespace fs = std::filesystem;

namespace {

const char* const kSupportNames[] = {"autores.res", "autoopt.opt", "autorc.rc",   "about.ico",
                                     "bmp8000.bmp", "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp",
                                     "vbapi.tpw",   "vbapi.dcu",   "vbapi.h",     "vbapi.lib",
                                     "help.ico"};

// Support files and a project directory in memory; every write is recorded in order.
struct MemoryFiles : ProjectFiles {
  std::map<std::string, std::string> support;
  std::vector<std::string> order;
  std::map<std::string, std::string> written;
  std::set<std::string> unwritable;
  bool directoryOk = true;

  bool MakeProjectDirectory() override { return directoryOk; }
  bool WriteFile(std::string_view name, std::string_view bytes) override {
    if (!directoryOk || unwritable.count(std::string(name))) return false;
    order.emplace_back(name);
    written[std::string(name)] = std::string(bytes);
    return true;
  }
  bool ReadFile(std::string_view name, std::string& bytes) override {
    auto it = support.find(std::string(name));
    if (it == support.end()) return false;
    bytes = it->second;
    return true;
  }
  std::string ProjectDirectoryName() const override { return "C:\\WORK\\DIAL"; }
};

struct Shown {
  int number;
  std::string argument;
  bool failure;
};
struct RecordedMessages : SaveMessages {
  std::vector<Shown> shown;
  void Show(int number, std::string_view argument, bool failure) override {
    shown.push_back({number, std::string(argument), failure});
  }
  std::vector<Refusal> refused;
  void Refuse(const Refusal& refusal) override { refused.push_back(refusal); }
  std::vector<int> Numbers() const {
    std::vector<int> out;
    for (const auto& s : shown) out.push_back(s.number);
    return out;
  }
};

// A template of eight variants of the table's lengths, each a recognisable text.
std::string SyntheticIdeTemplate() {
  std::string t;
  for (int n = 1; n <= 8; ++n) {
    std::string v = "variant " + std::to_string(n) + " %f.c %f.h";
    v.resize(kIdeVariantOffsets[n] - kIdeVariantOffsets[n - 1], '.');
    t += v;
  }
  return t;
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SOURCE_DATE_EPOCH", "800000000", 1);
    d.Settings.FileName = "DIAL";
    d.Settings.ProjectDirectory = "C:\\WORK\\DIAL";
    ASSERT_TRUE(d.NewControl());
    d.CurrentControl->Name = "Meter";
    for (const char* name : kSupportNames)
      files.support[name] = std::string("support file ") + name;
    files.support[kIdeTemplateName] = SyntheticIdeTemplate();
  }
  void Set(CompilerKind compiler, bool resource, bool help, bool unit = true, bool header = true,
           bool library = true) {
    d.Settings.Compiler = compiler;
    d.Settings.CreateResourceFile = resource;
    d.Settings.ContextHelp = help;
    d.CurrentControl->CopyApiUnit = unit;
    d.CurrentControl->CopyApiHeader = header;
    d.CurrentControl->CopyApiLibrary = library;
  }

  Description d;
  MemoryFiles files;
  RecordedMessages messages;
};

struct OrderCase {
  const char* label;
  CompilerKind compiler;
  bool resource, help, unit, header, library;
  std::vector<std::string> files;
};

TEST_F(SaveTest, WritesTheFilesOfEachCompilerAndOptionInOrder) {
  const OrderCase cases[] = {
      {"Borland, everything",
       CompilerKind::BorlandCpp4,
       true,
       true,
       true,
       true,
       true,
       {"DIAL.h", "DIAL.def", "DIAL.ide", "DIAL.c", "DIAL.rc", "about.ico", "bmp8000.bmp",
        "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp", "vbapi.h", "vbapi.lib", "DIAL.hpj", "DIAL.rtf",
        "help.ico", "DIAL.bmp"}},
      {"Visual C++, everything",
       CompilerKind::VisualCpp1,
       true,
       true,
       true,
       true,
       true,
       {"DIAL.h", "DIAL.def", "DIAL.mak", "DIAL.c", "DIAL.rc", "about.ico", "bmp8000.bmp",
        "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp", "vbapi.h", "vbapi.lib", "DIAL.hpj", "DIAL.rtf",
        "help.ico", "DIAL.bmp"}},
      {"Visual C++, nothing optional",
       CompilerKind::VisualCpp1,
       false,
       false,
       true,
       false,
       false,
       {"DIAL.h", "DIAL.def", "DIAL.mak", "DIAL.c"}},
      {"Borland, library only",
       CompilerKind::BorlandCpp4,
       false,
       false,
       true,
       false,
       true,
       {"DIAL.h", "DIAL.def", "DIAL.ide", "DIAL.c", "vbapi.lib"}},
      {"Delphi, options off, API unit",
       CompilerKind::Delphi,
       false,
       false,
       true,
       true,
       true,
       {"DIAL.dpr", "vbapi.dcu", "DIAL.opt"}},
      {"Delphi, everything",
       CompilerKind::Delphi,
       true,
       true,
       true,
       true,
       true,
       {"DIAL.dpr", "DIAL.res", "vbapi.dcu", "DIAL.opt", "DIAL.hpj", "DIAL.rtf", "help.ico",
        "DIAL.bmp"}},
      {"Pascal 7.0, everything",
       CompilerKind::Pascal7,
       true,
       true,
       true,
       true,
       true,
       {"DIAL.pas", "DIAL.res", "vbapi.tpw", "DIAL.hpj", "DIAL.rtf", "help.ico", "DIAL.bmp"}},
      {"Pascal 7.0, no API unit, no help",
       CompilerKind::Pascal7,
       true,
       false,
       false,
       true,
       true,
       {"DIAL.pas", "DIAL.res"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    files.order.clear();
    files.written.clear();
    messages.shown.clear();
    Set(c.compiler, c.resource, c.help, c.unit, c.header, c.library);
    EXPECT_TRUE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
    std::vector<std::string> expected = c.files;
    expected.push_back("DIAL.qln");  // the record of the save, last
    EXPECT_EQ(files.order, expected);
    EXPECT_EQ(messages.Numbers(), std::vector<int>{6005});
    EXPECT_FALSE(messages.shown.back().failure);
  }
}

TEST_F(SaveTest, GeneratedFilesAreTheGeneratorsTextsAndCopiesAreTheSupportFilesBytes) {
  // A support file with NUL bytes and far beyond any fixed buffer is copied whole.
  std::string big(200000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 % 256);
  files.support["bmp8000.bmp"] = big;
  Set(CompilerKind::VisualCpp1, true, true);
  ASSERT_TRUE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
  EXPECT_EQ(files.written["DIAL.h"], BuildHeaderText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(files.written["DIAL.def"], BuildDefText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(files.written["DIAL.mak"], BuildMakText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(files.written["DIAL.c"], BuildSourceText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(files.written["DIAL.hpj"], BuildHelpProjectText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(files.written["DIAL.rtf"], BuildHelpTopicsText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(files.written["DIAL.rc"], files.support["autorc.rc"]);
  EXPECT_EQ(files.written["bmp8000.bmp"], big);
  EXPECT_EQ(files.written["DIAL.bmp"], big);
  EXPECT_EQ(files.written["vbapi.lib"], files.support["vbapi.lib"]);

  Set(CompilerKind::Delphi, true, false);
  ASSERT_TRUE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
  EXPECT_EQ(files.written["DIAL.dpr"], BuildPascalText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(files.written["DIAL.res"], files.support["autores.res"]);
  EXPECT_EQ(files.written["DIAL.opt"], files.support["autoopt.opt"]);

  Set(CompilerKind::BorlandCpp4, false, false);
  ASSERT_TRUE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
  EXPECT_EQ(files.written["DIAL.ide"],
            *BuildIdeProjectText("DIAL", files.support[kIdeTemplateName]));
}

// Names the compiler cannot tell apart refuse the save before anything is written: for
// Pascal 7.0 a 79-character control name makes the IProp_ constants alike in their first 63
// characters; Visual C++ reads whole names and saves the same control.
TEST_F(SaveTest, IdentifiersTheCompilerCannotTellApartRefuseTheSaveBeforeAnyFile) {
  d.CurrentControl->Name = std::string(79, 'M');
  Set(CompilerKind::Pascal7, true, true);
  EXPECT_FALSE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
  EXPECT_TRUE(files.written.empty());
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(messages.refused.size(), 1u);
  EXPECT_EQ(RefusalText(messages.refused[0]),
            "Please shorten the names: Pascal tells identifiers apart by their first 63 characters "
            "only, and IProp_" +
                d.CurrentControl->Name + "_CTLNAME and IProp_" + d.CurrentControl->Name +
                "_HWND agree in them.");

  messages.refused.clear();
  Set(CompilerKind::VisualCpp1, true, true);
  EXPECT_TRUE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
  EXPECT_TRUE(messages.refused.empty());
  EXPECT_FALSE(files.written.empty());
}

TEST_F(SaveTest, MissingSupportFilesAreEachReportedInStepOrderAndTheGeneratedFilesStillWritten) {
  files.support.clear();
  struct Case {
    CompilerKind compiler;
    std::vector<int> messages;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {CompilerKind::BorlandCpp4,
       {5020, 5004, 5009, 5010, 5011, 5012, 5013, 5016, 5017, 5018, 5019, 6006},
       {"DIAL.h", "DIAL.def", "DIAL.c", "DIAL.hpj", "DIAL.rtf"}},
      {CompilerKind::VisualCpp1,
       {5004, 5009, 5010, 5011, 5012, 5013, 5016, 5017, 5018, 5019, 6006},
       {"DIAL.h", "DIAL.def", "DIAL.mak", "DIAL.c", "DIAL.hpj", "DIAL.rtf"}},
      {CompilerKind::Delphi,
       {5004, 5023, 5029, 5018, 5019, 6006},
       {"DIAL.dpr", "DIAL.hpj", "DIAL.rtf"}},
      {CompilerKind::Pascal7, {5004, 5007, 5018, 5019, 6006}, {"DIAL.pas", "DIAL.hpj", "DIAL.rtf"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.compiler));
    files.order.clear();
    messages.shown.clear();
    Set(c.compiler, true, true);
    EXPECT_FALSE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
    EXPECT_EQ(messages.Numbers(), c.messages);
    std::vector<std::string> expected = c.written;
    expected.push_back("DIAL.qln");
    EXPECT_EQ(files.order, expected);
    for (size_t i = 0; i + 1 < messages.shown.size(); ++i) EXPECT_TRUE(messages.shown[i].failure);
    EXPECT_FALSE(messages.shown.back().failure);
  }
}

TEST_F(SaveTest, DestinationsThatCannotBeWrittenAreReportedAndTheSaveGoesOn) {
  Set(CompilerKind::BorlandCpp4, true, true);
  files.unwritable = {"DIAL.h", "DIAL.ide", "bmp8003.bmp", "DIAL.rtf", "DIAL.bmp"};
  EXPECT_FALSE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{5038, 5020, 5012, 5038, 5019, 6006}));
  EXPECT_EQ(messages.shown[0].argument, "DIAL.h");
  EXPECT_EQ(messages.shown[3].argument, "DIAL.rtf");
  EXPECT_EQ(FormatMessageText(5038, messages.shown[0].argument), "Can not save DIAL.h file.");
  EXPECT_EQ(files.order,
            (std::vector<std::string>{"DIAL.def", "DIAL.c", "DIAL.rc", "about.ico", "bmp8000.bmp",
                                      "bmp8001.bmp", "bmp8006.bmp", "vbapi.h", "vbapi.lib",
                                      "DIAL.hpj", "help.ico", "DIAL.qln"}));
}

// A default event whose index does not fit the model's byte would be cut in the generated
// model: Save refuses it with its message and writes nothing.
TEST_F(SaveTest, NumbersThatDoNotFitTheModelAreRefusedBeforeAnythingIsWritten) {
  Set(CompilerKind::VisualCpp1, true, true);
  ControlRecord& c = *d.CurrentControl;
  for (int i = 0; i < 300; ++i) c.EventList.Add("E" + std::to_string(i), true);
  c.DefaultEventIndex = 290;
  EXPECT_FALSE(SaveProject(d.Settings, c, files, messages));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].number, 5062);
  EXPECT_TRUE(messages.shown[0].failure);
  EXPECT_EQ(FormatMessageText(5062, messages.shown[0].argument),
            "This number does not fit its field of the control's model: DefaultEventIndex 290");
  EXPECT_TRUE(files.order.empty());
  c.DefaultEventIndex = 256;
  messages.shown.clear();
  EXPECT_TRUE(SaveProject(d.Settings, c, files, messages));
  EXPECT_EQ(messages.Numbers(), std::vector<int>{6005});
}

TEST_F(SaveTest, AProjectDirectoryThatCannotBeMadeIsReportedAndEveryFileWithIt) {
  Set(CompilerKind::Pascal7, true, false);
  files.directoryOk = false;
  EXPECT_FALSE(SaveProject(d.Settings, *d.CurrentControl, files, messages));
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{5039, 5038, 5004, 5007, 5038, 6006}));
  EXPECT_EQ(messages.shown[4].argument, "DIAL.qln");
  EXPECT_EQ(FormatMessageText(5039, messages.shown[0].argument),
            "Can not create the project directory: C:\\WORK\\DIAL");
  EXPECT_TRUE(files.order.empty());
}

// On the real disk: a temporary project directory with things in the way.
class DiskTest : public SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    root = fs::temp_directory_path() / ("writer_test_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "support");
    for (const auto& [name, bytes] : files.support)
      std::ofstream(root / "support" / name, std::ios::binary) << bytes;
  }
  void TearDown() override { fs::remove_all(root); }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path root;
};

TEST_F(DiskTest, SavesIntoARealDirectoryAndReportsDestinationsInTheWay) {
  Set(CompilerKind::VisualCpp1, true, true);
  fs::path project = root / "DIAL";
  DirectoryFiles disk(project.string(), (root / "support").string() + "/");
  ASSERT_TRUE(SaveProject(d.Settings, *d.CurrentControl, disk, messages));
  EXPECT_EQ(Read(project / "DIAL.mak"), BuildMakText(d.Settings, *d.CurrentControl));
  EXPECT_EQ(Read(project / "bmp8006.bmp"), files.support["bmp8006.bmp"]);

  // A second save overwrites; a directory where a file should go cannot be written.
  fs::remove(project / "DIAL.c");
  fs::create_directory(project / "DIAL.c");
  fs::remove(project / "vbapi.h");
  fs::create_directory(project / "vbapi.h");
  messages.shown.clear();
  EXPECT_FALSE(SaveProject(d.Settings, *d.CurrentControl, disk, messages));
  EXPECT_EQ(messages.Numbers(), (std::vector<int>{5038, 5016, 6006}));
  EXPECT_EQ(messages.shown[0].argument, "DIAL.c");
  EXPECT_EQ(Read(project / "DIAL.rtf"), BuildHelpTopicsText(d.Settings, *d.CurrentControl));

  // A file where the project directory should be.
  std::ofstream(root / "FILE") << "x";
  DirectoryFiles blocked((root / "FILE").string(), (root / "support").string() + "/");
  messages.shown.clear();
  EXPECT_FALSE(SaveProject(d.Settings, *d.CurrentControl, blocked, messages));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.front().number, 5039);
  EXPECT_EQ(messages.shown.back().number, 6006);
}

TEST(JoinPathTest, PutsOneSeparatorBetweenDirectoryAndName) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\WORK\\DIAL", "C:\\WORK\\DIAL\\DIAL.h"},
      {"C:\\", "C:\\DIAL.h"},
      {"C:", "C:DIAL.h"},
      {"C:\\WORK\\", "C:\\WORK\\DIAL.h"},
      {"/tmp/out", "/tmp/out/DIAL.h"},
      {"/", "/DIAL.h"},
      {"/tmp/out/", "/tmp/out/DIAL.h"},
      {"WORK", "WORK\\DIAL.h"},
  };
  for (auto [dir, path] : cases) EXPECT_EQ(JoinPath(dir, "DIAL.h"), path) << dir;
}

TEST(IdeProjectTest, CutsTheVariantOfTheNameLengthAndPutsTheNameInEveryPlace) {
  // Variants with k places of %f, a % before other bytes, NUL bytes and a % as last byte.
  std::string t;
  std::vector<std::string> variants;
  for (int n = 1; n <= 8; ++n) {
    size_t length = kIdeVariantOffsets[n] - kIdeVariantOffsets[n - 1];
    std::string v;
    for (int k = 0; k < n; ++k) v += std::string("[%f]") + '\0' + "%%x%F";
    v.resize(length - 1, 'a');
    v += '%';
    variants.push_back(v);
    t += v;
  }
  ASSERT_EQ(t.size(), 180196u);
  const char* names[] = {"A", "AB", "ABC", "ABCD", "ABCDE", "ABCDEF", "ABCDEFG", "ABCDEFGH"};
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    auto out = BuildIdeProjectText(names[n - 1], t);
    ASSERT_TRUE(out);
    int k = n;  // places in variant n
    EXPECT_EQ(out->size(), variants[n - 1].size() + size_t(k) * (n - 2));
    std::string expected;
    for (int i = 0; i < k; ++i) expected += "[" + std::string(names[n - 1]) + "]" + '\0' + "%%x%F";
    EXPECT_EQ(out->substr(0, expected.size()), expected);
    EXPECT_EQ(out->back(), '%');
  }
  // ABC takes bytes 45051 to 67573.
  std::string plain(180196, 'z');
  plain[45051] = 'S';
  plain[67573] = 'E';
  auto abc = BuildIdeProjectText("ABC", plain);
  ASSERT_TRUE(abc);
  EXPECT_EQ(abc->size(), 22523u);
  EXPECT_EQ(abc->front(), 'S');
  EXPECT_EQ(abc->back(), 'E');
}

TEST(IdeProjectTest, RefusesNamesOutOfRangeAndTemplatesThatEndBeforeTheVariant) {
  std::string t = SyntheticIdeTemplate();
  EXPECT_FALSE(BuildIdeProjectText("", t));
  EXPECT_FALSE(BuildIdeProjectText("ABCDEFGHI", t));
  std::string shortTemplate = t.substr(0, kIdeVariantOffsets[3]);
  EXPECT_TRUE(BuildIdeProjectText("ABC", shortTemplate));
  EXPECT_FALSE(BuildIdeProjectText("ABCD", shortTemplate));
}

}  // namespace
