// The disk layer of quillon-gen's saves: a file is replaced only by a complete new one, and
// a name taken by a link, a folder, a FIFO or a device is left alone with everything it
// leads to. Each case runs in a fresh folder and compares every file afterwards, inside the
// project folder and beside it.
#include <gtest/gtest.h>

#include "tests/native/test_files.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "output/safe_files.h"

namespace fs = std::filesystem;

namespace {

// Every entry under a folder: a file's content, a link's target, or the kind of the entry.
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> tree;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    std::string name = it->path().lexically_relative(root).string();
    fs::file_status st = it->symlink_status();
    if (fs::is_symlink(st))
      tree[name] = "link to " + fs::read_symlink(it->path()).string();
    else if (fs::is_directory(st))
      tree[name] = "folder";
    else if (fs::is_fifo(st))
      tree[name] = "fifo";
    else
      tree[name] = ReadFile(it->path());
  }
  return tree;
}

class SafeFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() /
           ("quillon_safe_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root / "project");
    fs::create_directories(root / "victim");
    WriteFile(root / "victim" / "secret.txt", "secret");
  }
  void TearDown() override { fs::remove_all(root); }
  fs::path root;
};

// What stands at the destination before the write, and what the whole tree must hold after.
struct Destination {
  const char* name;
  void (*prepare)(const fs::path& root);
  bool written;
  const char* problem;  // part of the message when not written
};

const Destination kDestinations[] = {
    {"absent", [](const fs::path&) {}, true, ""},
    {"an old file", [](const fs::path& r) { WriteFile(r / "project" / "LAMP.h", "old"); }, true,
     ""},
    {"a link to a file outside",
     [](const fs::path& r) {
       fs::create_symlink("../victim/secret.txt", r / "project" / "LAMP.h");
     },
     false, "a link, a folder, a FIFO or a device"},
    {"a dangling link",
     [](const fs::path& r) { fs::create_symlink("../victim/new.txt", r / "project" / "LAMP.h"); },
     false, "a link, a folder, a FIFO or a device"},
    {"a link to a folder outside",
     [](const fs::path& r) { fs::create_symlink("../victim", r / "project" / "LAMP.h"); }, false,
     "a link, a folder, a FIFO or a device"},
    {"a FIFO",
     [](const fs::path& r) { ASSERT_EQ(mkfifo((r / "project" / "LAMP.h").c_str(), 0600), 0); },
     false, "a link, a folder, a FIFO or a device"},
    {"a folder", [](const fs::path& r) { fs::create_directory(r / "project" / "LAMP.h"); }, false,
     "a link, a folder, a FIFO or a device"},
    {"a link to a device",
     [](const fs::path& r) { fs::create_symlink("/dev/null", r / "project" / "LAMP.h"); }, false,
     "a link, a folder, a FIFO or a device"},
};

TEST_F(SafeFilesTest, AWriteReplacesOnlyAPlainFileAndTouchesNothingElse) {
  for (const Destination& s : kDestinations) {
    SCOPED_TRACE(s.name);
    fs::remove_all(root / "project");
    fs::create_directories(root / "project");
    s.prepare(root);
    auto before = Tree(root);
    std::string problem;
    bool written = ReplaceFileContents((root / "project" / "LAMP.h").string(), "header", problem);
    EXPECT_EQ(written, s.written) << problem;
    auto expected = before;
    if (s.written) expected["project/LAMP.h"] = "header";
    EXPECT_EQ(Tree(root), expected);  // no temporary file, nothing outside changed
    if (!s.written) {
      EXPECT_NE(problem.find(s.problem), std::string::npos) << problem;
    }
    // A copy meets the destination the same way.
    fs::path source = root / "source.bin";
    WriteFile(source, "copied");
    before = Tree(root);
    written = CopyFileReplacing(source.string(), (root / "project" / "LAMP.h").string(), problem);
    EXPECT_EQ(written, s.written) << problem;
    expected = before;
    if (s.written) expected["project/LAMP.h"] = "copied";
    EXPECT_EQ(Tree(root), expected);
    fs::remove(source);
  }
}

TEST_F(SafeFilesTest, AFileSavedAgainKeepsItsPermissions) {
  fs::path file = root / "project" / "LAMP.h";
  WriteFile(file, "old");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  std::string problem;
  ASSERT_TRUE(ReplaceFileContents(file.string(), "new", problem)) << problem;
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // Set-user-ID and set-group-ID are not handed on to the new text.
  ASSERT_EQ(::chmod(file.c_str(), 06755), 0);
  ASSERT_TRUE(ReplaceFileContents(file.string(), "newer", problem)) << problem;
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::mask, fs::perms(0755));
}

// Under a file-size limit the write fails (its signal ignored, as quillon-gen does) and the
// earlier file survives whole, with no cut temporary file beside it.
TEST_F(SafeFilesTest, AFailedWriteLeavesTheEarlierFileWhole) {
  fs::path file = root / "project" / "LAMP.ide";
  WriteFile(file, "the good file of an earlier save");
  WriteFile(root / "big.bin", std::string(100000, 'y'));
  auto before = Tree(root);
  auto old = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string problem, copyProblem;
  bool written = ReplaceFileContents(file.string(), std::string(100000, 'x'), problem);
  bool copied = CopyFileReplacing((root / "big.bin").string(), file.string(), copyProblem);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, old);
  EXPECT_FALSE(written);
  EXPECT_NE(problem.find("cannot be written"), std::string::npos) << problem;
  EXPECT_FALSE(copied);
  EXPECT_NE(copyProblem.find("cannot be written"), std::string::npos) << copyProblem;
  EXPECT_EQ(Tree(root), before);
}

// A save writes into the folder it opened. Moved away in the middle of the save and a link
// to another folder put in its place, the folder still gets the rest of the files and the
// other folder nothing; a link met where the folder is to be made is not followed.
TEST_F(SafeFilesTest, AProjectFolderSwappedForALinkMidSaveSendsNothingElsewhere) {
  WriteFile(root / "support.bin", "copied");
  ProjectFolder folder;
  std::string problem;
  ASSERT_TRUE(folder.Open((root / "made" / "project").string(), problem)) << problem;
  ASSERT_TRUE(folder.Replace("LAMP.h", "header", problem)) << problem;
  // The path made/project now leads into the victim folder, which has a project folder too.
  fs::create_directory(root / "victim" / "project");
  fs::rename(root / "made", root / "moved");
  fs::create_symlink("victim", root / "made");
  fs::remove_all(root / "project");
  auto before = Tree(root / "victim");
  EXPECT_TRUE(folder.Replace("LAMP.c", "source", problem)) << problem;
  EXPECT_TRUE(folder.CopyInto((root / "support.bin").string(), "vbapi.h", problem)) << problem;
  EXPECT_EQ(Tree(root / "victim"), before);
  EXPECT_EQ(Tree(root / "moved"),
            (std::map<std::string, std::string>{{"project", "folder"},
                                                {"project/LAMP.h", "header"},
                                                {"project/LAMP.c", "source"},
                                                {"project/vbapi.h", "copied"}}));
  // A write by path, as a save wrote before it held its folder, would have gone there.
  EXPECT_TRUE(
      ReplaceFileContents((root / "made" / "project" / "LAMP.c").string(), "source", problem));
  EXPECT_NE(Tree(root / "victim"), before);
  fs::remove(root / "victim" / "project" / "LAMP.c");
  // Not a way out of the folder either.
  EXPECT_FALSE(folder.Replace("../escaped.txt", "x", problem));
  EXPECT_FALSE(fs::exists(root / "moved" / "escaped.txt"));

  // A dangling link where a folder is to be made: refused, and nothing made where it points.
  fs::create_symlink("victim/new", root / "dangling");
  EXPECT_FALSE(folder.Open((root / "dangling" / "project").string(), problem));
  EXPECT_FALSE(folder.IsOpen());
  EXPECT_FALSE(folder.Replace("LAMP.h", "header", problem));
  EXPECT_EQ(Tree(root / "victim"), before);
}

// Support files: any size is copied whole through the fixed buffer; one without end, or one
// that is no file, is refused at once rather than read forever; a link to a file is fine.
TEST_F(SafeFilesTest, ASupportFileIsCopiedWholeOrRefused) {
  fs::path dest = root / "project" / "vbapi.h";
  std::string big;
  for (int i = 0; big.size() < 3'000'000; ++i) big += std::to_string(i) + ",";
  WriteFile(root / "big.h", big);
  std::string problem, bytes;
  ASSERT_TRUE(CopyFileReplacing((root / "big.h").string(), dest.string(), problem)) << problem;
  EXPECT_TRUE(ReadFile(dest) == big);
  fs::create_symlink(root / "big.h", root / "linked.h");
  ASSERT_TRUE(ReadPlainFile((root / "linked.h").string(), bytes, problem)) << problem;
  EXPECT_TRUE(bytes == big);

  fs::create_symlink("/dev/zero", root / "zero.h");
  ASSERT_EQ(mkfifo((root / "fifo.h").c_str(), 0600), 0);
  fs::create_directory(root / "folder.h");
  for (const char* source : {"zero.h", "fifo.h", "folder.h", "missing.h"}) {
    SCOPED_TRACE(source);
    EXPECT_FALSE(CopyFileReplacing((root / source).string(), dest.string(), problem));
    EXPECT_NE(problem.find(source), std::string::npos) << problem;
    EXPECT_FALSE(ReadPlainFile((root / source).string(), bytes, problem));
    EXPECT_TRUE(ReadFile(dest) == big);  // the destination is untouched by a source that fails
  }
  EXPECT_NE(problem.find("cannot be opened"), std::string::npos) << problem;
  EXPECT_EQ(fs::directory_iterator(root / "project")->path().filename(), "vbapi.h");
}

}  // namespace
