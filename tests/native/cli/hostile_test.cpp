// quillon-gen against hostile descriptions and hostile disks. Each case runs in a fresh
// folder that holds the output folder, a support folder and a "victim" folder beside them;
// the table gives the exit status, a part of the message, and what the files must be
// afterwards. In every case the victim folder is untouched, standard error is short lines
// without control characters, and a refused run writes nothing.
#include <gtest/gtest.h>

#include "description/description_reader.h"
#include "tests/native/shell_quote.h"
#include "tests/native/test_files.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Tree = std::map<std::string, std::string>;
// Every entry under a folder: a file's content, a link's target, or the kind of entry.
Tree Snapshot(const fs::path& root) {
  Tree tree;
  if (!fs::exists(fs::symlink_status(root))) return tree;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return {{"", "not a folder"}};  // a dangling link, say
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

const char* const kLamp =
    R"({"fileName": "LAMP", "compiler": "Borland C++ 4.x", "control": {"name": "Lamp"}})";
const std::vector<std::string> kLampFiles = {
    "LAMP.h",      "LAMP.def",    "LAMP.ide",    "LAMP.c",      "LAMP.rc", "about.ico",
    "bmp8000.bmp", "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp", "vbapi.h", "vbapi.lib",
    "LAMP.hpj",    "LAMP.rtf",    "help.ico",    "LAMP.bmp",    "LAMP.qln"};

// One run's world.
struct World {
  fs::path root, out, support, victim, description;
  fs::path fullDisk;  // the failing disk's library, where LD_PRELOAD can name it
  std::string stdout_, stderr_;
  int status = -1;
  Tree before;  // the output folder before the run
};

struct Case {
  const char* name;
  std::string description;              // the file's bytes
  std::function<void(World&)> prepare;  // the disk before the run (may be empty)
  std::string command;                  // {gen} {desc} {out} {support}; default: write the project
  int status;
  const char* message;                // a part of standard error; "" for none at all
  std::function<void(World&)> check;  // what the files must be afterwards (may be empty)
};

std::string Expand(std::string text, const World& w, const std::string& gen) {
  auto put = [&](const std::string& key, const std::string& value) {
    for (size_t at; (at = text.find(key)) != std::string::npos;)
      text.replace(at, key.size(), value);
  };
  put("{gen}", gen);
  put("{desc}", ShellQuote(w.description.string()));
  put("{out}", ShellQuote(w.out.string()));
  put("{support}", ShellQuote(w.support.string()));
  put("{fulldisk}", w.fullDisk.string());
  return text;
}

class HostileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = fs::temp_directory_path() / ("qhost_" + std::to_string(getpid()));
    fs::remove_all(base);
    fs::create_directories(base);
    // LD_PRELOAD splits its list at blanks: the library is preloaded from a copy in the
    // test's own folder, not from a build tree whose path may hold blanks.
    fs::copy_file(QUILLON_FULL_DISK, base / "full_disk.so");
  }
  void TearDown() override { fs::remove_all(base); }

  // A fresh world: a complete support folder and a victim folder with a secret.
  World Fresh(const std::string& name) {
    World w;
    w.root = base / name;
    fs::create_directories(w.root);
    w.out = w.root / "out";
    w.support = w.root / "support";
    w.victim = w.root / "victim";
    fs::create_directories(w.support);
    for (const auto& e : fs::directory_iterator(QUILLON_SUPPORT_DIR))
      fs::copy_file(e.path(), w.support / e.path().filename());
    for (const char* api : {"vbapi.h", "vbapi.lib", "vbapi.tpw", "vbapi.dcu"})
      if (!fs::exists(w.support / api))
        WriteFile(w.support / api, std::string("host API file ") + api);
    fs::create_directories(w.victim);
    WriteFile(w.victim / "secret.txt", "secret");
    w.description = w.root / "description.json";
    w.fullDisk = base / "full_disk.so";
    return w;
  }

  void Run(World& w, const std::string& command) {
    // No run may hang: each is stopped after 30 seconds (exit status 124).
    std::string line = "cd " + ShellQuote(w.root.string()) +
                       " && export SOURCE_DATE_EPOCH=800000000; " +
                       Expand(command, w, "timeout 30 " + ShellQuote(QUILLON_GEN));
    if (line.find(" >") == std::string::npos) line += " >stdout.txt";
    line += " 2>stderr.txt";
    int raw = std::system(("/bin/bash -c " + ShellQuote(line)).c_str());
    w.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    w.stdout_ = ReadFile(w.root / "stdout.txt");
    w.stderr_ = ReadFile(w.root / "stderr.txt");
    fs::remove(w.root / "stdout.txt");
    fs::remove(w.root / "stderr.txt");
  }

  void RunCase(const Case& c) {
    SCOPED_TRACE(c.name);
    World w = Fresh(std::to_string(counter++));
    WriteFile(w.description, c.description);
    if (c.prepare) c.prepare(w);
    w.before = Snapshot(w.out);
    Tree victim = Snapshot(w.victim);
    Run(w, c.command.empty() ? "{gen} {desc} --out {out} --support {support}" : c.command);
    EXPECT_NE(w.status, 124) << "the run hung";
    EXPECT_EQ(w.status, c.status) << w.stderr_;
    if (*c.message)
      EXPECT_NE(w.stderr_.find(c.message), std::string::npos) << w.stderr_;
    else
      EXPECT_EQ(w.stderr_, "");
    // Short lines of the program's own, no control character, no echo that could pose as
    // another line.
    std::istringstream lines(w.stderr_);
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("quillon-gen: ", 0), 0u) << line;
      EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
      for (char ch : line)
        EXPECT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) << line;
    }
    EXPECT_EQ(w.stderr_.find("\nProject saved successful."), std::string::npos);
    EXPECT_EQ(Snapshot(w.victim), victim);
    if (c.status == 2) {
      EXPECT_EQ(Snapshot(w.out), w.before);
      EXPECT_EQ(w.stdout_, "");
    }
    if (c.check) c.check(w);
  }

  fs::path base;
  int counter = 0;
};

std::string Lamp(const std::string& controlExtra, const std::string& topExtra = "") {
  return R"({"fileName": "LAMP", "compiler": "Borland C++ 4.x", )" + topExtra +
         R"("control": {"name": "Lamp")" + controlExtra + "}}";
}

// The listing names exactly the files written, in order.
std::string Listing(const World& w, const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (w.out / n).string() + "\n";
  return out;
}

// The descriptions themselves: numbers, duplicates, NUL bytes, control characters, device
// names, and what a refusal may echo.
TEST_F(HostileTest, HostileDescriptionsAreRefusedWithStatus2AndAClearMessage) {
  std::string events, manyEvents;
  for (int i = 0; i < 300; ++i)
    events += std::string(i ? "," : "") + "{\"name\": \"E" + std::to_string(i) + "\"}";
  const Case cases[] = {
      {"a number too large for a double",
       "1e999",
       {},
       "",
       2,
       "(top level): the number \"1e999\" is out of range",
       {}},
      {"the same as a value",
       Lamp(", \"defaultWidth\": 1e999"),
       {},
       "",
       2,
       "control.defaultWidth: the number \"1e999\" is out of range",
       {}},
      {"negative",
       Lamp(", \"defaultHeight\": -1e999"),
       {},
       "",
       2,
       "control.defaultHeight: the number \"-1e999\"",
       {}},
      {"just past the largest double",
       Lamp(", \"defaultWidth\": 1.7976931348623159e308"),
       {},
       "",
       2,
       "control.defaultWidth: the number \"1.7976931348623159e308\" is out of range",
       {}},
      {"under an unknown key",
       Lamp(", \"zoom\": 1e999"),
       {},
       "",
       2,
       "control.zoom: the number",
       {}},
      {"a 30-digit number",
       Lamp(", \"defaultWidth\": 123456789012345678901234567890"),
       {},
       "",
       2,
       "control.defaultWidth: must be 0 to 32767",
       {}},
      {"a key twice",
       R"({"fileName": "LAMP", "control": {"name": "Lamp", "name": "Lamp2"}})",
       {},
       "",
       2,
       "control.name: is given twice",
       {}},
      {"a NUL byte after the description",
       std::string(kLamp) + std::string("\0garbage", 8),
       {},
       "",
       2,
       "not valid JSON: a NUL byte at line 1, column",
       {}},
      {"CR LF in projectDirectory",
       Lamp("", R"("projectDirectory": "C:\\A\r\n!CMDSWITCHES\r\ndel /q C:\\*.*", )"),
       {},
       "",
       2,
       "projectDirectory: The project directory holds no tabs, line ends or other control "
       "characters: "
       "\"C:\\A\\r\\n!CMDSWITCHES\\r\\ndel /q C:\\*.*\"",
       {}},
      {"a NUL in projectDirectory",
       Lamp("", R"("projectDirectory": "C:\\A\u0000B", )"),
       {},
       "",
       2,
       "\"C:\\A\\x00B\"",
       {}},
      {"a device as file name",
       R"({"fileName": "con", "control": {"name": "Lamp"}})",
       {},
       "",
       2,
       "fileName: This name is a device of Windows (CON, NUL, AUX, PRN, COM1 to COM9, LPT1 to "
       "LPT9, CLOCK$), "
       "please choose another: con",
       {}},
      {"LPT9",
       R"({"fileName": "LPT9", "control": {"name": "Lamp"}})",
       {},
       "",
       2,
       "device of Windows",
       {}},
      // F.bmp (the help bitmap) would be written over the toolbox bitmap copied before it,
      // and on a disk that tells no case apart BMP8003.bmp is bmp8003.bmp.
      {"a toolbox bitmap's name as file name",
       R"({"fileName": "bmp8001", "compiler": "Visual C++ 1.x", "control": {"name": "Lamp"}})",
       {},
       "",
       2,
       "fileName: The generated code already uses this name, please choose another: bmp8001",
       {}},
      {"the same in capitals",
       R"({"fileName": "BMP8003", "compiler": "Borland C++ 4.x", "control": {"name": "Lamp"}})",
       {},
       "",
       2,
       "please choose another: BMP8003",
       {}},
      {"a default event past the model's byte",
       Lamp(", \"events\": [" + events + "], \"defaultEventIndex\": 300"),
       {},
       "",
       2,
       "control.defaultEventIndex: This number does not fit its field of the control's model: 300",
       {}},
      {"a key that would print a line of its own",
       Lamp(", \"\\u001b[2J\\r\\nquillon-gen: Project saved successful.\": 1"),
       {},
       "",
       2,
       "control.\"\\x1b[2J\\r\\nquillon-gen: Project saved successful.\": unknown key",
       {}},
      {"a name of a megabyte",
       Lamp("").replace(Lamp("").find("\"Lamp\""), 6, "\"" + std::string(1 << 20, 'x') + "\""),
       {},
       "",
       2,
       "control.name: A name begins with a letter",
       {}},
      {"a name in UTF-8",
       Lamp("").replace(Lamp("").find("\"Lamp\""), 6, "\"Caf\xc3\xa9\""),
       {},
       "",
       2,
       "at most 79 characters: \"Caf\xc3\xa9\"",
       {}},
      {"a folder as the description",
       kLamp,
       [](World& w) { fs::create_directories(w.root / "folder.json"); },
       "{gen} folder.json --out {out} --support {support}",
       2,
       "quillon-gen: folder.json: is a folder, not a description file",
       {}},
      {"a description without end",
       kLamp,
       {},
       "{gen} /dev/zero --out {out} --support {support}",
       2,
       "quillon-gen: /dev/zero: is longer than 16 MB",
       {}},
      // Characters that change what F.rtf and F.mak read, and those Windows refuses in a path.
      {"a brace in projectDirectory",
       Lamp("", R"("projectDirectory": "C:\\WORK\\A}B", )"),
       {},
       "",
       2,
       "projectDirectory: The project directory holds none of the characters { } # $ ^ \" < > | "
       "? * and this one holds }: C:\\WORK\\A}B",
       {}},
      {"a makefile comment",
       Lamp("", R"("projectDirectory": "C:\\A#B", )"),
       {},
       "",
       2,
       "and this one holds #: C:\\A#B",
       {}},
      {"a makefile macro",
       Lamp("", R"x("projectDirectory": "C:\\$(MAKE)", )x"),
       {},
       "",
       2,
       "and this one holds $: ",
       {}},
      {"a makefile escape",
       Lamp("", R"("projectDirectory": "C:\\A^B", )"),
       {},
       "",
       2,
       "and this one holds ^: ",
       {}},
      {"a double quote",
       Lamp("", R"("projectDirectory": "C:\\A\"B", )"),
       {},
       "",
       2,
       "and this one holds \"\"\": \"C:\\A\"B\"",
       {}},
      {"a wildcard",
       Lamp("", R"("projectDirectory": "C:\\A*", )"),
       {},
       "",
       2,
       "and this one holds *: ",
       {}},
      {"a redirection",
       Lamp("", R"("projectDirectory": "C:\\A>B", )"),
       {},
       "",
       2,
       "and this one holds >: ",
       {}},
  };
  for (const Case& c : cases) RunCase(c);
}

// The output folder: its name, and what stands in it before the run.
TEST_F(HostileTest, TheOutputFolderIsWrittenAndNothingBesideIt) {
  const Case cases[] = {
      {"a backslash in --out, with projectDirectory",
       Lamp("", R"("projectDirectory": "C:\\WORK", )"),
       {},
       "{gen} {desc} --out 'proj\\v1' --support {support}",
       0,
       "",
       [](World& w) {
         Tree t = Snapshot(w.root / "proj\\v1");
         EXPECT_EQ(t.size(), kLampFiles.size());
         for (const auto& e : fs::directory_iterator(w.root))
           EXPECT_EQ(e.path().filename().string().find("LAMP"), std::string::npos) << e.path();
       }},
      {"a backslash in --out, without",
       kLamp,
       {},
       "{gen} {desc} --out 'proj\\v1' --support {support}",
       2,
       "projectDirectory: is not given, and the output folder cannot stand for it: its name holds "
       "a backslash. "
       "Give projectDirectory in the description.",
       [](World& w) { EXPECT_FALSE(fs::exists(w.root / "proj\\v1")); }},
      {"a line end in the folder's name",
       kLamp,
       {},
       "{gen} {desc} --out $'evil\\nPROJ = evil' --support {support}",
       2,
       "The project directory holds no tabs, line ends or other control characters: ",
       {}},
      {"a line end in --out, with projectDirectory",
       Lamp("", R"("projectDirectory": "C:\\WORK", )"),
       {},
       "{gen} {desc} --out $'ev\\nil' --support {support}",
       0,
       "",
       [](World& w) {
         EXPECT_EQ(Snapshot(w.root / "ev\nil").size(), kLampFiles.size());
         // The listing keeps one path a line.
         std::string first = "\"" + (w.root / "ev\\nil" / "LAMP.h").string() + "\"\n";
         EXPECT_EQ(w.stdout_.substr(0, first.size()), first);
         EXPECT_EQ(std::count(w.stdout_.begin(), w.stdout_.end(), '\n'), long(kLampFiles.size()));
       }},
      {"an output folder with a brace, without projectDirectory",
       kLamp,
       {},
       "{gen} {desc} --out 'a{b' --support {support}",
       2,
       "projectDirectory: is not given, and the output folder cannot stand for it: The project "
       "directory holds none of the characters",
       [](World& w) { EXPECT_FALSE(fs::exists(w.root / "a{b")); }},
      {"an output folder with a hash, with projectDirectory",
       Lamp("", R"("projectDirectory": "C:\\WORK", )"),
       {},
       "{gen} {desc} --out 'a#b' --support {support}",
       0,
       "",
       [](World& w) { EXPECT_EQ(Snapshot(w.root / "a#b").size(), kLampFiles.size()); }},
      {"a folder too deep for %p",
       kLamp,
       {},
       "{gen} {desc} --out " + std::string(90, 'd') + " --support {support}",
       2,
       "The project directory is longer than 79 characters: \"Z:\\",
       {}},
      // The output folder the user names may be a link to a folder: the files go where it
      // leads, as for any program given that name. A dangling one is not followed.
      {"--out naming a link to a folder", kLamp,
       [](World& w) {
         fs::create_directories(w.root / "elsewhere");
         fs::create_symlink("elsewhere", w.out);
       },
       "", 0, "",
       [](World& w) { EXPECT_EQ(Snapshot(w.root / "elsewhere").size(), kLampFiles.size()); }},
      {"--out naming a dangling link", kLamp,
       [](World& w) { fs::create_symlink("victim/made", w.out); }, "", 1,
       "quillon-gen: Can not create the project directory: ",
       [](World& w) {
         EXPECT_EQ(w.stdout_, "");
         EXPECT_NE(w.stderr_.find("quillon-gen: Project saved incomplete"), std::string::npos);
       }},
      {"a link to a file outside", kLamp,
       [](World& w) {
         fs::create_directories(w.out);
         fs::create_symlink("../victim/secret.txt", w.out / "LAMP.h");
       },
       "", 1, "quillon-gen: Can not save LAMP.h file.",
       [](World& w) { EXPECT_EQ(Snapshot(w.out)["LAMP.h"], "link to ../victim/secret.txt"); }},
      {"a dangling link",
       kLamp,
       [](World& w) {
         fs::create_directories(w.out);
         fs::create_symlink("../victim/created.txt", w.out / "LAMP.c");
       },
       "",
       1,
       "quillon-gen: Can not save LAMP.c file.",
       {}},
      {"a FIFO", kLamp,
       [](World& w) {
         fs::create_directories(w.out);
         ASSERT_EQ(mkfifo((w.out / "LAMP.h").c_str(), 0600), 0);
       },
       "", 1, "quillon-gen: Can not save LAMP.h file.",
       [](World& w) {
         EXPECT_EQ(Snapshot(w.out)["LAMP.h"], "fifo");
         EXPECT_EQ(w.stdout_.find("LAMP.h\n"), std::string::npos);
         EXPECT_NE(w.stdout_.find("LAMP.def\n"), std::string::npos);
       }},
      {"a link to a device",
       kLamp,
       [](World& w) {
         fs::create_directories(w.out);
         fs::create_symlink("/dev/null", w.out / "vbapi.h");
       },
       "",
       1,
       "quillon-gen: Can not copy vbapi.h file.",
       {}},
      {"a folder", kLamp, [](World& w) { fs::create_directories(w.out / "LAMP.rtf" / "inside"); },
       "", 1, "quillon-gen: Can not save LAMP.rtf file.",
       [](World& w) { EXPECT_EQ(Snapshot(w.out)["LAMP.rtf/inside"], "folder"); }},
  };
  for (const Case& c : cases) RunCase(c);
}

// Failing disks and streams: a good file of an earlier save survives any failure, nothing is
// left cut, and the run says what it could not do.
TEST_F(HostileTest, FailuresLeaveTheEarlierFilesWholeAndSaySo) {
  auto saveFirst = [](World& w) {
    std::string command = ShellQuote(QUILLON_GEN) + " " + ShellQuote(w.description.string()) +
                          " --out " + ShellQuote(w.out.string()) + " --support " +
                          ShellQuote(w.support.string()) + " >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
  };
  const Case cases[] = {
      {"a file-size limit", kLamp, saveFirst,
       "ulimit -f 20; {gen} {desc} --out {out} --support {support}", 1,
       "quillon-gen: Can not save ide file.",
       [](World& w) {
         EXPECT_EQ(Snapshot(w.out), w.before);  // every earlier file whole, no temporary file
         EXPECT_NE(w.stderr_.find("Project saved incomplete"), std::string::npos);
         // What the listing names is what was written: everything but the files past the limit.
         std::vector<std::string> written;
         for (const auto& name : kLampFiles)
           if (w.before.at(name).size() <= 20 * 1024) written.push_back(name);
         EXPECT_EQ(w.stdout_, Listing(w, written));
       }},
      {"a disk that fills up", kLamp, saveFirst,
       "LD_PRELOAD={fulldisk} QUILLON_TEST_DISK_BYTES=30000 {gen} {desc} --out {out} --support "
       "{support}",
       1, "quillon-gen: Can not save LAMP.c file.",
       [](World& w) {
         EXPECT_EQ(Snapshot(w.out), w.before);  // no file cut or emptied, no temporary file
         // Listed: the files that fitted before the disk was full, in order.
         std::vector<std::string> written;
         size_t used = 0;
         for (const auto& name : kLampFiles) {
           used += w.before.at(name).size();
           if (used > 30000) break;
           written.push_back(name);
         }
         EXPECT_EQ(w.stdout_, Listing(w, written));
         EXPECT_NE(w.stderr_.find("quillon-gen: Can not save LAMP.rtf file."), std::string::npos);
         EXPECT_NE(w.stderr_.find("quillon-gen: Project saved incomplete"), std::string::npos);
       }},
      {"an interrupted save", kLamp, saveFirst,
       "LD_PRELOAD={fulldisk} QUILLON_TEST_TERM_AT_BYTES=30000 {gen} {desc} --out {out} --support "
       "{support}",
       128 + SIGTERM, "",
       [](World& w) {
         EXPECT_EQ(Snapshot(w.out),
                   w.before);  // the file being written is whole, its temporary file gone
         EXPECT_EQ(w.stdout_, Listing(w, {"LAMP.h", "LAMP.def", "LAMP.ide"}));
       }},
      {"a save quit with Ctrl-\\ (SIGQUIT)", kLamp, saveFirst,
       "ulimit -c 0; LD_PRELOAD={fulldisk} QUILLON_TEST_SIGNAL=" + std::to_string(SIGQUIT) +
           " QUILLON_TEST_TERM_AT_BYTES=30000 {gen} {desc} --out {out} --support {support}",
       128 + SIGQUIT, "",
       [](World& w) {
         EXPECT_EQ(Snapshot(w.out), w.before);
         EXPECT_EQ(w.stdout_, Listing(w, {"LAMP.h", "LAMP.def", "LAMP.ide"}));
       }},
      {"a support file without end", kLamp,
       [](World& w) {
         fs::remove(w.support / "vbapi.h");
         fs::create_symlink("/dev/zero", w.support / "vbapi.h");
       },
       "", 1, "quillon-gen: Can not copy vbapi.h file.",
       [](World& w) { EXPECT_FALSE(fs::exists(w.out / "vbapi.h")); }},
      // Only the variants are cut from the IDE template: a sparse one of gigabytes is not read
      // into memory, which the run is kept to one gigabyte of.
      {"an IDE template of gigabytes", kLamp,
       [](World& w) { fs::resize_file(w.support / "ides.ide", uintmax_t(4) << 30); },
       "ulimit -v 1000000; {gen} {desc} --out {out} --support {support}", 0, "",
       [](World& w) { EXPECT_EQ(Snapshot(w.out).size(), kLampFiles.size()); }},
      {"a standard output that is full",
       kLamp,
       {},
       "{gen} {desc} --out {out} --support {support} >/dev/full",
       1,
       "quillon-gen: the listing of the files written could not be written to standard output",
       [](World& w) { EXPECT_EQ(Snapshot(w.out).size(), kLampFiles.size()); }},
      {"a closed standard output",
       kLamp,
       {},
       "{gen} {desc} --out {out} --support {support} >&-",
       1,
       "quillon-gen: the listing of the files written could not be written to standard output",
       [](World& w) {
         Tree t = Snapshot(w.out);
         EXPECT_EQ(t.size(), kLampFiles.size());
         // The listing went nowhere, least of all into a project file.
         for (const auto& [name, bytes] : t)
           EXPECT_EQ(bytes.find(w.out.string()), std::string::npos) << name;
       }},
      {"--print to a full standard output",
       kLamp,
       {},
       "{gen} {desc} --print F.c --support {support} >/dev/full",
       1,
       "quillon-gen: the file could not be written to standard output",
       {}},
  };
  for (const Case& c : cases) RunCase(c);
}

// The control named in each generated file of a project of kLamp's made with the names
// Lamp0 to Lamp9; "" for a file that names none or several.
std::string ControlOf(const std::string& text) {
  std::string found;
  for (int i = 0; i < 10; ++i) {
    std::string name = "Lamp" + std::to_string(i);
    if (text.find(name) == std::string::npos) continue;
    if (!found.empty()) return "";
    found = name;
  }
  return found;
}

// Waits in the shell until `flock` holds the output folder, then runs the rest.
std::string WhileLocked(const std::string& seconds, const std::string& then) {
  return "{ flock {out} sh -c 'touch held; sleep " + seconds +
         "' & while [ ! -e held ]; do sleep 0.05; done; " + then +
         " >stdout.txt; s=$?; wait; exit $s; }";
}

// One save at a time writes into a folder: a second one waits for the first, or refuses
// without writing anything; and what saves that were killed left there goes.
TEST_F(HostileTest, OneSaveAtATimeAndNothingLeftOfKilledSaves) {
  auto saveFirst = [](World& w) {
    std::string command = ShellQuote(QUILLON_GEN) + " " + ShellQuote(w.description.string()) +
                          " --out " + ShellQuote(w.out.string()) + " --support " +
                          ShellQuote(w.support.string()) + " >/dev/null";
    ASSERT_EQ(std::system(("SOURCE_DATE_EPOCH=800000000 " + command).c_str()), 0);
  };
  const std::string save = "{gen} {desc} --out {out} --support {support}";
  static pid_t gone = 0;  // a process that has ended
  const Case cases[] = {
      {"a folder another save holds", kLamp, saveFirst, WhileLocked("8", save), 1,
       "quillon-gen: The project directory is being written by another save, and nothing was "
       "saved; please try again when that save has finished: ",
       [](World& w) {
         EXPECT_NE(w.stderr_.find(w.out.string()), std::string::npos) << w.stderr_;
         EXPECT_EQ(Snapshot(w.out), w.before);
         EXPECT_EQ(w.stdout_, "");
       }},
      {"a folder the other save lets go of", kLamp, [](World& w) { fs::create_directories(w.out); },
       WhileLocked("1", save), 0, "",
       [](World& w) { EXPECT_EQ(w.stdout_, Listing(w, kLampFiles)); }},
      {"ten saves at once", kLamp,
       [](World& w) {
         for (int i = 0; i < 10; ++i) {
           std::string text = kLamp;
           text.replace(text.find("\"Lamp\""), 6, "\"Lamp" + std::to_string(i) + "\"");
           WriteFile(w.root / ("d" + std::to_string(i) + ".json"), text);
         }
       },
       "{ for i in 0 1 2 3 4 5 6 7 8 9; do {gen} d$i.json --out {out} --support {support} "
       ">out$i.txt 2>err$i.txt & done; wait; }",
       0, "",
       [](World& w) {
         int saved = 0;
         for (int i = 0; i < 10; ++i) {
           std::string err = ReadFile(w.root / ("err" + std::to_string(i) + ".txt"));
           // Under a heavy load a save may wait longer than the others allow.
           if (err.empty())
             ++saved;
           else
             EXPECT_NE(err.find("is being written by another save"), std::string::npos) << err;
         }
         EXPECT_GT(saved, 0);
         // The project is one save's whole: every generated file names the same control.
         Tree t = Snapshot(w.out);
         EXPECT_EQ(t.size(), kLampFiles.size());
         std::string control = ControlOf(t["LAMP.h"]);
         EXPECT_NE(control, "");
         for (const char* name : {"LAMP.c", "LAMP.def", "LAMP.rtf"})
           EXPECT_EQ(ControlOf(t[name]), control) << name;
       }},
      {"temporary files of saves whose process is gone", kLamp,
       [&saveFirst](World& w) {
         saveFirst(w);
         pid_t child = fork();
         if (child == 0) _exit(0);
         waitpid(child, nullptr, 0);
         gone = child;
         std::string dead = std::to_string(gone), alive = std::to_string(getpid());
         WriteFile(w.out / (".LAMP.h." + dead + "-0.tmp"), "half a file");
         WriteFile(w.out / (".vbapi.lib." + dead + "-12.tmp"), "half a copy");
         // Left alone: a running process's, and whatever is not a writer's temporary file.
         WriteFile(w.out / (".LAMP.c." + alive + "-0.tmp"), "being written");
         WriteFile(w.out / ("LAMP.c." + dead + "-0.tmp"), "not hidden");
         WriteFile(w.out / (".LAMP.c." + dead + ".tmp"), "no serial");
         fs::create_directories(w.out / (".LAMP.def." + dead + "-1.tmp"));
         fs::create_symlink("../victim/secret.txt", w.out / (".LAMP.rtf." + dead + "-2.tmp"));
         w.before = Snapshot(w.out);
       },
       save, 0, "",
       [](World& w) {
         Tree expected = w.before;
         std::string dead = std::to_string(gone);
         expected.erase(".LAMP.h." + dead + "-0.tmp");
         expected.erase(".vbapi.lib." + dead + "-12.tmp");
         EXPECT_EQ(Snapshot(w.out), expected);
       }},
      {"a save killed mid-file, then saved again", kLamp, saveFirst,
       "ulimit -c 0; LD_PRELOAD={fulldisk} QUILLON_TEST_SIGNAL=9 "
       "QUILLON_TEST_TERM_AT_BYTES=30000 " +
           save + " >/dev/null 2>&1; ls -A {out} >killed.txt; " + save + " >stdout.txt",
       0, "",
       [](World& w) {
         EXPECT_NE(ReadFile(w.root / "killed.txt").find(".tmp"), std::string::npos)
             << "the kill left no temporary file to remove";
         EXPECT_EQ(Snapshot(w.out), w.before);  // every file whole, no temporary file
       }},
  };
  for (const Case& c : cases) RunCase(c);
}

// A description that takes some memory to read and to generate.
std::string Large() {
  std::string properties, events;
  for (int i = 0; i < 60; ++i) {
    std::string items;
    for (int j = 0; i % 2 && j < 6; ++j)
      items +=
          std::string(j ? ", " : "") + "\"V" + std::to_string(i) + "_" + std::to_string(j) + "\"";
    properties += std::string(i ? ", " : "") + "{\"name\": \"P" + std::to_string(i) +
                  "\", \"dataType\": \"" + (i % 2 ? "Enum" : "Short") + "\", \"enumItems\": [" +
                  items + "]}";
  }
  for (int i = 0; i < 40; ++i)
    events += std::string(i ? ", " : "") + "{\"name\": \"E" + std::to_string(i) +
              "\", \"parameters\": \"X As Integer, Y As Long\"}";
  return Lamp(", \"properties\": [" + properties + "], \"events\": [" + events + "]");
}

// Runs `command` (in `folder`) under address-space limits from far too little upwards, a
// step at a time, until a run has all it needs; `check` looks at each run. Every run ends by
// itself with 0 or 1, never by abort; a limit too small for the program to be loaded at
// all is not a run of ours.
void UnderGrowingLimits(const fs::path& folder, const std::string& command,
                        const std::function<void(int status, const std::string& err)>& check) {
  int outOfMemory = 0, status = -1;
  for (int limit = 4096; limit < 256 << 10 && status != 0; limit += 128) {
    SCOPED_TRACE("ulimit -v " + std::to_string(limit));
    std::string line = "cd " + ShellQuote(folder.string()) + " && ulimit -c 0 && ulimit -v " +
                       std::to_string(limit) + " && exec " + command + " >stdout.txt 2>stderr.txt";
    int raw = std::system(("/bin/bash -c " + ShellQuote(line)).c_str());
    std::string err = ReadFile(folder / "stderr.txt");
    // The loader's own failures (no room for the libraries or their thread data): 127.
    if (WIFEXITED(raw) && WEXITSTATUS(raw) == 127 && err.rfind("quillon-", 0) != 0) continue;
    ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw) << ": " << err;
    status = WEXITSTATUS(raw);
    ASSERT_TRUE(status == 0 || status == 1) << status << ": " << err;
    if (err.find("Not enough memory for this operation") != std::string::npos) ++outOfMemory;
    check(status, err);
  }
  EXPECT_EQ(status, 0) << "no limit was enough";
  EXPECT_GT(outOfMemory, 0) << "no limit ran out of memory";
}

// Out of memory anywhere: said, status 1, what was listed is whole, nothing is left half
// written, nothing else is touched.
TEST_F(HostileTest, OutOfMemoryIsSaidAndLosesNothing) {
  World w = Fresh("memory");
  WriteFile(w.description, Large());
  Tree victim = Snapshot(w.victim);
  const std::string save = ShellQuote(QUILLON_GEN) + " " + ShellQuote(w.description.string()) +
                           " --out " + ShellQuote(w.out.string()) + " --support " +
                           ShellQuote(w.support.string());
  Run(w, save);
  ASSERT_EQ(w.status, 0) << w.stderr_;
  const Tree whole = Snapshot(w.out);
  UnderGrowingLimits(w.root, "env SOURCE_DATE_EPOCH=800000000 " + save,
                     [&](int status, const std::string& err) {
                       std::string listing = ReadFile(w.root / "stdout.txt");
                       Tree t = Snapshot(w.out);
                       std::istringstream lines(listing);
                       size_t listed = 0;
                       for (std::string line; std::getline(lines, line); ++listed) {
                         std::string name = fs::path(line).filename().string();
                         ASSERT_TRUE(t.count(name)) << line;
                         if (name == "LAMP.qln") {
                           // The record names what this run wrote, which may be less: it is
                           // whole when it reads back.
                           Description d;
                           EXPECT_TRUE(ReadDescription(t[name], "Z:\\x", "/support/", d).ok);
                           continue;
                         }
                         EXPECT_EQ(t[name], whole.at(name)) << name;  // whole, the run's own
                       }
                       for (const auto& [name, bytes] : t)
                         EXPECT_TRUE(whole.count(name)) << "left behind: " << name;
                       if (status == 1) {
                         EXPECT_NE(err, "");
                         EXPECT_EQ(err.find("terminate"), std::string::npos) << err;
                       }
                       EXPECT_EQ(Snapshot(w.victim), victim);
                       fs::remove_all(w.out);
                     });

  // The help compiler likewise: no help file, or a whole one.
  fs::path help = w.root / "help";
  fs::create_directories(help);
  Run(w, save);
  const std::string hc = ShellQuote(QUILLON_HC) + " " + ShellQuote((w.out / "LAMP.hpj").string()) +
                         " -o " + ShellQuote((help / "LAMP.HLP").string()) +
                         " --drive Z=/ --drive C=" + ShellQuote(w.out.string());
  ASSERT_EQ(std::system((hc + " >/dev/null 2>&1").c_str()), 0);
  const std::string hlp = ReadFile(help / "LAMP.HLP");
  fs::remove(help / "LAMP.HLP");
  UnderGrowingLimits(w.root, hc, [&](int status, const std::string& err) {
    // Whole: as long as the full run's (which differs in its time stamp only).
    if (fs::exists(help / "LAMP.HLP")) EXPECT_EQ(ReadFile(help / "LAMP.HLP").size(), hlp.size());
    if (status == 1 && err.find("Not enough memory") == std::string::npos) ADD_FAILURE() << err;
    fs::remove(help / "LAMP.HLP");
  });
}

// A reader of the listing that goes away (quillon-gen ... | head -1) does not end the save:
// every file is written, and the lost listing is said on standard error.
TEST_F(HostileTest, AListingReaderThatIsGoneLeavesTheSaveWhole) {
  World w = Fresh("pipe");
  WriteFile(w.description, kLamp);
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  close(pipeEnds[0]);  // nobody reads
  std::string errPath = (w.root / "stderr.txt").string();
  pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], 1);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(err, 2);
    std::string desc = w.description.string(), out = w.out.string(), support = w.support.string();
    execl(QUILLON_GEN, QUILLON_GEN, desc.c_str(), "--out", out.c_str(), "--support",
          support.c_str(), nullptr);
    _exit(127);
  }
  close(pipeEnds[1]);
  int raw = 0;
  ASSERT_EQ(waitpid(child, &raw, 0), child);
  ASSERT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_EQ(
      ReadFile(errPath),
      "quillon-gen: the listing of the files written could not be written to standard output\n");
  fs::remove(errPath);
  EXPECT_EQ(Snapshot(w.out).size(), kLampFiles.size());
}

}  // namespace
