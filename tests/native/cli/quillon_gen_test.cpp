// quillon-gen as a user runs it: its exit status, what it prints and what it writes.
#include <gtest/gtest.h>

#include "tests/native/shell_quote.h"
#include "tests/native/test_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

class QuillonGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A short folder: without a projectDirectory the output folder's Windows path becomes %p,
    // which holds at most 79 characters.
    root = fs::temp_directory_path() / ("qgen_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // A complete support folder: the staged files of this tree, and the host API files
    // (stand-ins here when this tree has not staged them).
    support = root / "support";
    fs::create_directories(support);
    for (const char* name : {"autores.res", "autoopt.opt", "autorc.rc", "about.ico", "bmp8000.bmp",
                             "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp", "help.ico", "ides.ide"})
      fs::copy_file(fs::path(QUILLON_SUPPORT_DIR) / name, support / name);
    for (const char* name : {"vbapi.h", "vbapi.lib", "vbapi.tpw", "vbapi.dcu"}) {
      fs::path staged = fs::path(QUILLON_SUPPORT_DIR) / name;
      if (fs::exists(staged))
        fs::copy_file(staged, support / name);
      else
        WriteFile(support / name, std::string("host API file ") + name);
    }
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs quillon-gen with the arguments (a shell word list); keeps stdout and stderr.
  int Run(const std::string& args) {
    std::string command = "SOURCE_DATE_EPOCH=800000000 " + ShellQuote(QUILLON_GEN) + " " + args +
                          " >" + ShellQuote((root / "stdout").string()) + " 2>" +
                          ShellQuote((root / "stderr").string());
    int status = std::system(command.c_str());
    out = ReadFile(root / "stdout");
    err = ReadFile(root / "stderr");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Description(const std::string& json) {
    fs::path p = root / "description.json";
    WriteFile(p, json);
    return p;
  }

  fs::path root, support;
  std::string out, err;
};

const char* const kMeter =
    R"({"fileName": "DIAL", "projectDirectory": "C:\\WORK\\DIAL", "compiler": "%s",
  "control": {"name": "Meter", "properties": [{"name": "Speed", "dataType": "Short"}]}})";

std::string Meter(const std::string& compiler) {
  std::string s = kMeter;
  s.replace(s.find("%s"), 2, compiler);
  return s;
}

TEST_F(QuillonGenTest, WritesTheExamplesCompletelyAndListsEveryFileInOrder) {
  struct Case {
    const char* example;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"meter-bc.json",
       {"DIAL.h", "DIAL.def", "DIAL.ide", "DIAL.c", "DIAL.rc", "about.ico", "bmp8000.bmp",
        "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp", "vbapi.h", "vbapi.lib", "DIAL.hpj", "DIAL.rtf",
        "help.ico", "DIAL.bmp"}},
      {"meter-vc.json",
       {"DIAL.h", "DIAL.def", "DIAL.mak", "DIAL.c", "DIAL.rc", "about.ico", "bmp8000.bmp",
        "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp", "vbapi.h", "vbapi.lib", "DIAL.hpj", "DIAL.rtf",
        "help.ico", "DIAL.bmp"}},
      {"meter-delphi.json",
       {"DIAL.dpr", "DIAL.res", "vbapi.dcu", "DIAL.opt", "DIAL.hpj", "DIAL.rtf", "help.ico",
        "DIAL.bmp"}},
      {"meter-pascal.json",
       {"DIAL.pas", "DIAL.res", "vbapi.tpw", "DIAL.hpj", "DIAL.rtf", "help.ico", "DIAL.bmp"}},
      {"minimal.json",
       {"LAMP.dpr", "LAMP.res", "vbapi.dcu", "LAMP.opt", "LAMP.hpj", "LAMP.rtf", "help.ico",
        "LAMP.bmp"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.example);
    fs::path dir = root / c.example;
    ASSERT_EQ(Run(ShellQuote(std::string(QUILLON_EXAMPLES_DIR) + "/" + c.example) + " --out " +
                  ShellQuote(dir.string()) + " --support " + ShellQuote(support.string())),
              0)
        << err;
    EXPECT_EQ(err, "");
    std::vector<std::string> paths;
    for (const auto& f : c.files) paths.push_back((dir / f).string());
    // The record of the save comes last: F.qln, named after the first file's F.
    std::string base = c.files.front().substr(0, c.files.front().find('.'));
    paths.push_back((dir / (base + ".qln")).string());
    EXPECT_EQ(out, Lines(paths));
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      ++count;
      EXPECT_GT(fs::file_size(entry.path()), 0u) << entry.path();
    }
    EXPECT_EQ(count, c.files.size() + 1);
    EXPECT_EQ(ReadFile(dir / c.files.back()), ReadFile(support / "bmp8000.bmp"));
  }
}

TEST_F(QuillonGenTest, PrintsEachGeneratedFileAsSaveWritesIt) {
  for (const char* compiler : {"Borland C++ 4.x", "Visual C++ 1.x", "Delphi", "Pascal 7.0"}) {
    SCOPED_TRACE(compiler);
    fs::path desc = Description(Meter(compiler));
    fs::path dir = root / "out";
    fs::remove_all(dir);
    ASSERT_EQ(Run(ShellQuote(desc.string()) + " --out " + ShellQuote(dir.string()) + " --support " +
                  ShellQuote(support.string())),
              0)
        << err;
    for (const auto& entry : fs::directory_iterator(dir)) {
      std::string name = entry.path().filename().string();
      std::string ext = entry.path().extension().string();
      if (name.rfind("DIAL.", 0) != 0 || ext == ".rc" || ext == ".res" || ext == ".opt" ||
          ext == ".bmp" || ext == ".qln")
        continue;
      SCOPED_TRACE(name);
      ASSERT_EQ(Run(ShellQuote(desc.string()) + " --print F" + ext + " --support " +
                    ShellQuote(support.string())),
                0)
          << err;
      EXPECT_EQ(out, ReadFile(entry.path()));
      ASSERT_EQ(Run(ShellQuote(desc.string()) + " --print " + name + " --support " +
                    ShellQuote(support.string())),
                0)
          << err;
      EXPECT_EQ(out, ReadFile(entry.path()));
    }
  }
  // The project directory text is the description's, not where the files go.
  fs::path desc = Description(Meter("Visual C++ 1.x"));
  ASSERT_EQ(Run(ShellQuote(desc.string()) + " --print F.mak"), 0) << err;
  EXPECT_NE(out.find("PROJPATH = C:\\WORK\\DIAL\\\r\n"), std::string::npos);
}

// Without a projectDirectory the files name the output folder as Windows (Wine) sees it, so
// no Unix path ends up in a makefile or an RTF where its slashes would read as commands.
TEST_F(QuillonGenTest, DefaultProjectDirectoryIsTheOutputFolderAsWindowsNamesIt) {
  fs::path desc = Description(
      R"({"fileName": "LAMP", "compiler": "Visual C++ 1.x", "control": {"name": "Lamp"}})");
  fs::path dir = root / "out";
  ASSERT_EQ(Run(ShellQuote(desc.string()) + " --out " + ShellQuote(dir.string() + "/") +
                " --support " + ShellQuote(support.string())),
            0)
      << err;
  std::string windows = "Z:" + dir.string();
  for (char& ch : windows)
    if (ch == '/') ch = '\\';
  EXPECT_NE(ReadFile(dir / "LAMP.mak").find("PROJPATH = " + windows + "\\\r\n"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "LAMP.hpj").find('/'), std::string::npos);
}

TEST_F(QuillonGenTest, RefusesBadInputWithStatus2AndWritesNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"fileName": "DIAL", "control": )", "not valid JSON"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "colour": "red"}})",
       "control.colour: unknown key"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "defaultWidth": "81"}})",
       "control.defaultWidth: must be a whole number"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "messages": ["WM_BOGUS"]}})",
       "\"WM_BOGUS\" is not a message"},
      {R"({"fileName": "DIAL", "control": {"name": "while"}})", "reserved word"},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "KeyDown"}]}})",
       "Event name already exist."},
      {R"({"fileName": "DIAL", "control": {"name": "M", "events": [{"name": "E", "parameters": "X As Variant"}]}})",
       "X As Variant"},
      {R"({"fileName": "LONGNAME9", "control": {"name": "M"}})",
       "fileName: The File Name is 1 to 8"},
      // an enumerated list of 256 characters: seven entries of 31, one of 30, their zeros
      {R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "P", "enumItems": [
          "xxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxxxxxxxxx",
          "xxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxxxxxxxxx",
          "xxxxxxxxxxxxxxxxxxxxxxxxxxx", "yyyyyyyyyyyyyyyyyyyyyyyyyy"]}]}})",
       "control.properties[0].enumItems[7]: An enumerated list holds at most 255 characters"},
      // names Pascal cannot tell apart: a 79-character control name makes every IProp_
      // constant alike in its first 63 characters
      {R"({"fileName": "DIAL", "compiler": "Pascal 7.0", "control": {"name": "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"}})",
       "Please shorten the names: Pascal tells identifiers apart by their first 63 characters "
       "only, and "
       "IProp_MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM_"
       "CTLNAME and "
       "IProp_MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM_HWND "
       "agree in them."},
      {R"({"fileName": "DIAL", "compiler": "Borland C++ 4.x", "control": {"name": "MMMMMMMMMMMMMMMMMMMMMMMMMM"}})",
       "Please shorten the names: Borland C++ tells identifiers apart by their first 32 characters "
       "only"},
  };
  for (auto [json, expected] : cases) {
    SCOPED_TRACE(json);
    fs::path desc = Description(json);
    fs::path dir = root / "never";
    EXPECT_EQ(Run(ShellQuote(desc.string()) + " --out " + ShellQuote(dir.string()) + " --support " +
                  ShellQuote(support.string())),
              2);
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    EXPECT_NE(err.find("description.json"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_FALSE(fs::exists(dir));
  }
  std::string many =
      R"({"fileName": "DIAL", "control": {"name": "M", "properties": [{"name": "P", "enumItems": [)";
  for (int i = 0; i < 33; ++i) many += std::string(i ? "," : "") + "\"V\"";
  fs::path desc = Description(many + "]}]}}");
  EXPECT_EQ(Run(ShellQuote(desc.string()) + " --out " + ShellQuote((root / "never").string())), 2);
  EXPECT_NE(err.find("An enumerated list holds at most 32 items."), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(root / "never"));
}

TEST_F(QuillonGenTest, RefusesBadCommandLinesWithStatus2) {
  fs::path desc = Description(Meter("Delphi"));
  std::string d = ShellQuote(desc.string());
  const std::pair<std::string, const char*> cases[] = {
      {"", "no description file"},
      {d, "give either --out DIR or --print NAME"},
      {d + " --out a --print F.pas", "give either --out DIR or --print NAME"},
      {d + " --print F.exe", "--print takes"},
      {d + " --print OTHER.pas", "--print takes"},
      {d + " --print F.pas", "a Delphi project has no F.pas"},
      {d + " --print F.h", "a Delphi project has no F.h"},
      {d + " --print DIAL.mak", "a Delphi project has no F.mak"},
      {d + " --out", "--out needs"},
      {d + " --out a --out b", "--out needs one directory"},
      {d + " --verbose --out a", "unknown option --verbose"},
      {d + " " + d + " --out a", "one description file only"},
      {ShellQuote((root / "missing.json").string()) + " --out a", "cannot be read"},
      {d + " --out a --support " + ShellQuote((root / "nowhere").string()), "no support directory"},
      {d + " --build", "give either --out DIR or --print NAME"},
      {d + " --print F.dpr --try", "--build and --try need --out DIR"},
  };
  for (const auto& [args, expected] : cases) {
    SCOPED_TRACE(args);
    EXPECT_EQ(Run(args), 2);
    EXPECT_NE(err.find(expected), std::string::npos) << err;
    EXPECT_EQ(out, "");
  }
  EXPECT_EQ(Run("--help"), 0);
  for (const char* part : {"--out DIR", "--print NAME", "--support DIR", "--build", "--try",
                           "SOURCE_DATE_EPOCH", "Exit status"})
    EXPECT_NE(out.find(part), std::string::npos) << part;
}

TEST_F(QuillonGenTest, ReportsFilesThatCouldNotBeWrittenWithStatus1) {
  // An empty support folder: every copy fails, the generated files are still written.
  fs::path empty = root / "empty";
  fs::create_directories(empty);
  fs::path desc = Description(Meter("Borland C++ 4.x"));
  fs::path dir = root / "out";
  EXPECT_EQ(Run(ShellQuote(desc.string()) + " --out " + ShellQuote(dir.string()) + " --support " +
                ShellQuote(empty.string())),
            1);
  EXPECT_EQ(
      err,
      Lines({"quillon-gen: Can not save ide file.", "quillon-gen: Can not save resource file.",
             "quillon-gen: Can not copy about.ico file.",
             "quillon-gen: Can not copy bmp8000.bmp file.",
             "quillon-gen: Can not copy bmp8001.bmp file.",
             "quillon-gen: Can not copy bmp8003.bmp file.",
             "quillon-gen: Can not copy bmp8006.bmp file.",
             "quillon-gen: Can not copy vbapi.h file.", "quillon-gen: Can not copy vbapi.lib file.",
             "quillon-gen: Can not copy help.ico file.", "quillon-gen: Can not save bitmap file.",
             "quillon-gen: Project saved incomplete: some files were not written."}));
  EXPECT_EQ(out, Lines({(dir / "DIAL.h").string(), (dir / "DIAL.def").string(),
                        (dir / "DIAL.c").string(), (dir / "DIAL.hpj").string(),
                        (dir / "DIAL.rtf").string(), (dir / "DIAL.qln").string()}));

  // A generated file that cannot be written is named.
  fs::remove_all(dir);
  fs::create_directories(dir / "DIAL.def");
  EXPECT_EQ(Run(ShellQuote(desc.string()) + " --out " + ShellQuote(dir.string()) + " --support " +
                ShellQuote(support.string())),
            1);
  EXPECT_EQ(err, Lines({"quillon-gen: Can not save DIAL.def file.",
                        "quillon-gen: Project saved incomplete: some files were not written."}));

  // An output directory that cannot be made.
  WriteFile(root / "plain", "x");
  EXPECT_EQ(Run(ShellQuote(desc.string()) + " --out " + ShellQuote((root / "plain").string()) +
                " --support " + ShellQuote(support.string())),
            1);
  EXPECT_EQ(err.rfind("quillon-gen: Can not create the project directory: " +
                          (root / "plain").string() + "\n",
                      0),
            0u)
      << err;
  EXPECT_EQ(out, "");

  // --print F.ide without a template.
  EXPECT_EQ(
      Run(ShellQuote(desc.string()) + " --print F.ide --support " + ShellQuote(empty.string())), 1);
  EXPECT_EQ(err, "quillon-gen: Can not save ide file.\n");
}

}  // namespace
