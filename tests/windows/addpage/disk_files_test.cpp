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
    files =
        std::make_unique<DirectoryFiles>((root / "project").string(), (root / "support").string());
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

// Takes the project folder on a thread of its own: a mutex is its owner thread's, so a
// second save is another thread (or process) here.
DirectoryFiles::Take TakeOnAnotherThread(DirectoryFiles& other, int waitMilliseconds) {
  struct Call {
    DirectoryFiles* files;
    int wait;
    DirectoryFiles::Take result;
  } call{&other, waitMilliseconds, DirectoryFiles::Take::Failed};
  HANDLE thread = CreateThread(
      nullptr, 0,
      [](void* p) -> DWORD {
        auto* c = static_cast<Call*>(p);
        c->result = c->files->TakeProjectDirectory(c->wait);
        return 0;
      },
      &call, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return call.result;
}

// One save at a time in a folder: a second one waits and then gives up, writing nothing; it
// gets the folder once the first has let it go, or has ended without letting it go.
TEST_F(DiskFilesTest, OneSaveAtATimeTakesTheFolder) {
  ASSERT_EQ(files->TakeProjectDirectory(), DirectoryFiles::Take::Taken);
  ASSERT_TRUE(files->WriteFile("DIAL.h", "first save"));
  auto before = Tree(root);
  // The same folder named another way (case, a trailing separator) is the same folder.
  std::string other = (root / "PROJECT").string() + "\\";
  DirectoryFiles second(other, (root / "support").string());
  DWORD start = GetTickCount();
  EXPECT_EQ(TakeOnAnotherThread(second, 300), DirectoryFiles::Take::Busy);
  EXPECT_GE(GetTickCount() - start, 250u);  // it waited
  EXPECT_EQ(Tree(root), before);
  files.reset();  // the first save ends
  EXPECT_EQ(TakeOnAnotherThread(second, 300), DirectoryFiles::Take::Taken);
  // That thread ended holding the folder: the lock is abandoned, and the next save has it.
  DirectoryFiles third((root / "project").string(), (root / "support").string());
  EXPECT_EQ(third.TakeProjectDirectory(300), DirectoryFiles::Take::Taken);
  EXPECT_TRUE(third.WriteFile("DIAL.h", "third save"));
}

// Taking the folder removes what saves of processes that are gone left half written, and
// nothing else.
TEST_F(DiskFilesTest, TakingTheFolderRemovesTheTemporaryFilesOfEndedSaves) {
  fs::path project = root / "project";
  // A process that runs until it is ended: this program, suspended at its start.
  STARTUPINFOA si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION running{};
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string command = std::string("\"") + self + "\" --gtest_list_tests";
  ASSERT_TRUE(CreateProcessA(self, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                             nullptr, nullptr, &si, &running));
  const std::string gone = "4294967280";  // no process has this number
  const std::string alive = std::to_string(running.dwProcessId);
  Write(project / (".DIAL.h." + gone + "-0.tmp"), "half a file");
  Write(project / (".vbapi.h." + gone + "-7.tmp"), "half a copy");
  Write(project / (".DIAL.c." + alive + "-0.tmp"), "being written");
  Write(project / ("DIAL.c." + gone + "-0.tmp"), "not a writer's");
  Write(project / (".DIAL.c." + gone + ".tmp"), "not a writer's either");
  fs::create_directory(project / (".DIAL.def." + gone + "-1.tmp"));
  auto expected = Tree(root);
  expected.erase("project\\.DIAL.h." + gone + "-0.tmp");
  expected.erase("project\\.vbapi.h." + gone + "-7.tmp");
  files = std::make_unique<DirectoryFiles>(project.string(), (root / "support").string());
  EXPECT_EQ(files->TakeProjectDirectory(), DirectoryFiles::Take::Taken);
  TerminateProcess(running.hProcess, 0);
  CloseHandle(running.hProcess);
  CloseHandle(running.hThread);
  EXPECT_EQ(Tree(root), expected);
}

}  // namespace
