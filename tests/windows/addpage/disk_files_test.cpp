// Save's files on a Windows disk: a file is replaced only by a complete new one moved over
// it, a folder in the way is reported and left, and no temporary file outlives a save.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <map>

#include "output/safe_files.h"
#include "tests/windows/support/files.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) { return ReadBytes(p.string()); }
void Write(const fs::path& p, const std::string& text) { WriteBytes(p.string(), text); }

// The folder's entries: a file's content, or "folder".
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (const auto& e : fs::recursive_directory_iterator(root))
    tree[fs::relative(e.path(), root).string()] = e.is_directory() ? "folder" : Read(e.path());
  return tree;
}

class DiskFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root / "support");
    Write(root / "support" / "vbapi.h", std::string(200000, 'h'));
    files = std::make_unique<DirectoryFiles>((root / "project").string(), (root / "support").string());
    ASSERT_TRUE(files->MakeProjectDirectory());
  }
  TempFolder folder{"quillon_disk_files"};
  fs::path root = folder.Path();
  std::unique_ptr<DirectoryFiles> files;
};

TEST_F(DiskFilesTest, WritesCopiesAndReplacesWholeFiles) {
  ASSERT_TRUE(files->WriteFile("DIAL.h", "first"));
  ASSERT_TRUE(files->WriteFile("DIAL.h", "second"));
  ASSERT_TRUE(files->Copy("vbapi.h", "vbapi.h"));
  ASSERT_TRUE(files->Copy("vbapi.h", "vbapi.h"));
  std::string bytes;
  ASSERT_TRUE(files->ReadFile("vbapi.h", bytes));
  EXPECT_EQ(bytes.size(), 200000u);
  EXPECT_EQ(Tree(root / "project"),
            (std::map<std::string, std::string>{{"DIAL.h", "second"},
                                                {"vbapi.h", std::string(200000, 'h')}}));
  EXPECT_FALSE(files->Copy("missing.h", "missing.h"));
  EXPECT_FALSE(fs::exists(root / "project" / "missing.h"));
}

TEST_F(DiskFilesTest, WhatStandsInTheWayIsLeftAndTheOldFileSurvivesAFailure) {
  fs::create_directory(root / "project" / "DIAL.c");
  Write(root / "project" / "DIAL.c" / "inside.txt", "kept");
  Write(root / "project" / "DIAL.def", "the earlier save's file");
  auto before = Tree(root);
  EXPECT_FALSE(files->WriteFile("DIAL.c", "source"));
  EXPECT_FALSE(files->Copy("vbapi.h", "DIAL.c"));
  // A file another program holds open without sharing cannot be replaced: the write fails
  // and leaves the old file whole, with no temporary file beside it.
  HANDLE held = CreateFileA((root / "project" / "DIAL.def").string().c_str(), GENERIC_READ, 0,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(files->WriteFile("DIAL.def", "new"));
  EXPECT_FALSE(files->Copy("vbapi.h", "DIAL.def"));
  CloseHandle(held);
  EXPECT_EQ(Tree(root), before);
  ASSERT_TRUE(files->WriteFile("DIAL.def", "new"));
  EXPECT_EQ(Read(root / "project" / "DIAL.def"), "new");
}

}  // namespace
