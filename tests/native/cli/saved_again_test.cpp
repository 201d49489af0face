// quillon-gen and the record of a save: F.qln as a description, a second run that merges,
// and files no record knows.
#include <gtest/gtest.h>

#include "tests/native/shell_quote.h"
#include "tests/native/test_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class SavedAgainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("qgen_again_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  int Run(const std::string& args) {
    std::string command = "SOURCE_DATE_EPOCH=800000000 " + ShellQuote(QUILLON_GEN) + " " + args +
                          " --support " + ShellQuote(QUILLON_SUPPORT_DIR) + " >" +
                          ShellQuote((root / "stdout").string()) + " 2>" +
                          ShellQuote((root / "stderr").string());
    int status = std::system(command.c_str());
    out = ReadFile(root / "stdout");
    err = ReadFile(root / "stderr");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path Description(const std::string& json, const char* name = "d.json") {
    WriteFile(root / name, json);
    return root / name;
  }
  std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(dir))
      files[e.path().filename()] = ReadFile(e.path());
    return files;
  }

  fs::path root;
  std::string out, err;
};

constexpr const char* kFirst = R"({"fileName": "DIAL", "projectDirectory": "C:\\WORK\\DIAL",
  "compiler": "Visual C++ 1.x", "control": {"name": "Meter", "messages": ["WM_PAINT"]}})";
constexpr const char* kSecond = R"({"fileName": "DIAL", "projectDirectory": "C:\\WORK\\DIAL",
  "compiler": "Visual C++ 1.x", "control": {"name": "Meter", "messages": ["WM_PAINT", "WM_SIZE"],
  "properties": [{"name": "Speed", "dataType": "Short"}]}})";

// F.qln is a description: the project it writes is the one it was saved with, F.qln
// included, byte for byte.
TEST_F(SavedAgainTest, TheRecordIsADescriptionOfTheSameProject) {
  for (const char* example : {"meter-bc.json", "meter-delphi.json", "minimal.json"}) {
    SCOPED_TRACE(example);
    fs::path a = root / "a", b = root / "b";
    fs::remove_all(a), fs::remove_all(b);
    ASSERT_EQ(Run(ShellQuote(std::string(QUILLON_EXAMPLES_DIR) + "/" + example) + " --out " +
                  ShellQuote(a.string())),
              0)
        << err;
    std::string base = example == std::string("minimal.json") ? "LAMP" : "DIAL";
    ASSERT_EQ(Run(ShellQuote((a / (base + ".qln")).string()) + " --out " + ShellQuote(b.string())),
              0)
        << err;
    EXPECT_EQ(Snapshot(a), Snapshot(b));
  }
}

TEST_F(SavedAgainTest, ASecondRunMergesAndSaysSoOnStandardError) {
  fs::path dir = root / "out";
  ASSERT_EQ(Run(ShellQuote(Description(kFirst).string()) + " --out " + ShellQuote(dir.string())), 0)
      << err;
  std::string c = ReadFile(dir / "DIAL.c");
  size_t at = c.find("        case WM_PAINT:\r\n");
  ASSERT_NE(at, std::string::npos);
  c.insert(at + 24, "            PaintMeter(hwnd);\r\n");
  WriteFile(dir / "DIAL.c", c);
  WriteFile(dir / "bmp8000.bmp", "mine");
  std::string rc = ReadFile(dir / "DIAL.rc") + "MINE ICON mine.ico\r\n";
  WriteFile(dir / "DIAL.rc", rc);

  ASSERT_EQ(Run(ShellQuote(Description(kSecond).string()) + " --out " + ShellQuote(dir.string())),
            0)
      << err;
  std::string merged = ReadFile(dir / "DIAL.c");
  EXPECT_NE(merged.find("PaintMeter(hwnd);"), std::string::npos);
  EXPECT_NE(merged.find("case WM_SIZE:"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "DIAL.c.bak"), c);
  EXPECT_EQ(ReadFile(dir / "DIAL.rc"), rc);
  EXPECT_EQ(ReadFile(dir / "bmp8000.bmp"), "mine");
  EXPECT_NE(err.find("DIAL.c: merged with your changes, no conflict"), std::string::npos) << err;

  // A change of the author's where the new run changes the line too: one conflict, said.
  merged.replace(merged.find("        case WM_SIZE:"), 21, "        case WM_SIZE: // mine");
  WriteFile(dir / "DIAL.c", merged);
  ASSERT_EQ(Run(ShellQuote(Description(kFirst).string()) + " --out " + ShellQuote(dir.string())), 0)
      << err;
  EXPECT_NE(err.find("DIAL.c: merged with your changes, 1 conflict to resolve"), std::string::npos)
      << err;
  EXPECT_NE(err.find("Merged with conflicts to resolve"), std::string::npos) << err;
  std::string conflicted = ReadFile(dir / "DIAL.c");
  EXPECT_NE(conflicted.find("<<<<<<< yours\r\n        case WM_SIZE: // mine\r\n"),
            std::string::npos)
      << conflicted;
  EXPECT_NE(conflicted.find("PaintMeter(hwnd);"), std::string::npos);
}

TEST_F(SavedAgainTest, FilesNoRecordKnowsStopTheRunUnlessReplaceIsGiven) {
  fs::path dir = root / "out";
  fs::create_directories(dir);
  WriteFile(dir / "DIAL.c", "int mine;\r\n");
  WriteFile(dir / "DIAL.def", "; mine\r\n");
  auto before = Snapshot(dir);
  EXPECT_EQ(Run(ShellQuote(Description(kFirst).string()) + " --out " + ShellQuote(dir.string())),
            2);
  EXPECT_EQ(Snapshot(dir), before);  // nothing written
  EXPECT_EQ(out, "");
  EXPECT_NE(err.find("\n  DIAL.def\n  DIAL.c\n"), std::string::npos) << err;
  EXPECT_NE(err.find("--replace"), std::string::npos) << err;

  ASSERT_EQ(Run(ShellQuote(Description(kFirst).string()) + " --out " + ShellQuote(dir.string()) +
                " --replace"),
            0)
      << err;
  EXPECT_EQ(ReadFile(dir / "DIAL.c.bak"), "int mine;\r\n");
  EXPECT_EQ(ReadFile(dir / "DIAL.def.bak"), "; mine\r\n");
  EXPECT_NE(ReadFile(dir / "DIAL.c"), "int mine;\r\n");
  EXPECT_NE(err.find("DIAL.c: replaced; the old one is DIAL.c.bak"), std::string::npos) << err;
  // From now on the record knows them: a run needs no --replace.
  EXPECT_EQ(Run(ShellQuote(Description(kSecond).string()) + " --out " + ShellQuote(dir.string())),
            0)
      << err;
  EXPECT_EQ(Run(ShellQuote(Description(kFirst).string()) + " --print F.c --replace"), 2);
}

TEST_F(SavedAgainTest, ADamagedRecordIsRefusedAsADescription) {
  fs::path dir = root / "out";
  ASSERT_EQ(Run(ShellQuote(Description(kFirst).string()) + " --out " + ShellQuote(dir.string())), 0)
      << err;
  std::string qln = ReadFile(dir / "DIAL.qln");
  std::string damaged = qln;
  damaged.replace(damaged.find("\"sha256\": \"") + 11, 1, "X");
  fs::path bad = Description(damaged, "bad.qln");
  EXPECT_EQ(Run(ShellQuote(bad.string()) + " --out " + ShellQuote((root / "other").string())), 2);
  EXPECT_NE(err.find("sha256: must be 64 lower-case hexadecimal digits"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(root / "other"));
}

}  // namespace

#include "description/description_reader.h"
#include "description/description_writer.h"
#include "generation/generators.h"

namespace {

// The writer is the reader's inverse: every description of the examples and of the
// end-to-end table, written and read back, is the same description, key for key.
TEST(DescriptionWriterTest, WhatItWritesReadsBackToTheSameDescription) {
  fs::path e2e = fs::path(QUILLON_EXAMPLES_DIR) / ".." / ".." / ".." / "e2e" / "descriptions";
  int read = 0;
  for (const fs::path& dir : {fs::path(QUILLON_EXAMPLES_DIR), e2e}) {
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().filename().string());
      Description d;
      if (!ReadDescription(ReadFile(entry.path()), "C:\\WORK", "", d).ok) continue;
      std::string written = WriteDescription(d);
      Description back;
      ReadResult r = ReadDescription(written, "C:\\ELSEWHERE", "", back);
      ASSERT_TRUE(r.ok) << r.error << "\n" << written;
      EXPECT_EQ(WriteDescription(back), written);
      // And what is made of it is the same, file for file.
      for (CompilerKind compiler : {CompilerKind::BorlandCpp4, CompilerKind::Delphi}) {
        d.Settings.Compiler = back.Settings.Compiler = compiler;
        for (std::string_view ext : SourceFileExtensions(compiler))
          EXPECT_EQ(BuildSourceFile(back.Settings, *back.CurrentControl, ext),
                    BuildSourceFile(d.Settings, *d.CurrentControl, ext))
              << ext;
        EXPECT_EQ(BuildHelpTopicsText(back.Settings, *back.CurrentControl),
                  BuildHelpTopicsText(d.Settings, *d.CurrentControl));
      }
      ++read;
    }
  }
  EXPECT_GT(read, 10);
}

}  // namespace
