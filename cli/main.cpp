// quillon-gen: the batch generator. Reads a control description file and writes the project
// exactly as Quillon's Save does, or prints one generated file.
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/memory_reserve.h"
#include "base/strings.h"
#include "cli/build_recipe.h"
#include "description/description_reader.h"
#include "description/input_text.h"
#include "generation/generators.h"
#include "generation/source_check.h"
#include "generation/source_buffer.h"
#include "texts/template_bank.h"
#include "model/catalogs.h"
#include "output/project_writer.h"
#include "output/safe_files.h"

namespace fs = std::filesystem;

namespace {

// Exit status: 0 everything written, 1 some file not written, 2 bad command line or input.
constexpr int kOk = 0, kNotWritten = 1, kBadInput = 2;

// "The project directory is being written by another save ...: %1"
constexpr int kFolderBusy = 5211;

// Enough for what the way out of a failed allocation frees and says (a description's parsed
// tree of 16 MB frees its nodes through a list of this order).
constexpr size_t kMemoryReserve = 8 << 20;

constexpr const char* kOutOfMemory =
    "quillon-gen: Not enough memory for this operation: the files listed on standard output "
    "were written whole, the others were not written.\n";

constexpr const char* kUsage =
    "usage: quillon-gen DESCRIPTION.json --out DIR [--replace] [--build | --try] [--support DIR]\n"
    "       quillon-gen DESCRIPTION.json --print NAME [--support DIR]\n";

constexpr const char* kHelp =
    "Writes the source project of a Visual Basic custom control from a description file,\n"
    "exactly as Quillon's Save writes it.\n"
    "\n"
    "  --out DIR       write the whole project into DIR (made if missing): the generated files\n"
    "                  of the description's compiler and options, and the support files copied\n"
    "                  from the support directory. Each file written is printed on standard\n"
    "                  output, one path a line (quoted, with escapes, when it holds a control\n"
    "                  character), as soon as it is written. A file is written\n"
    "                  whole or not at all: through a temporary file beside it that replaces\n"
    "                  the old one only when complete. A name in DIR taken by a link, a\n"
    "                  folder, a FIFO or a device is not written; nothing outside DIR is.\n"
    "                  Last, F.qln records the description and what was written (its date\n"
    "                  is SOURCE_DATE_EPOCH when set); an F.qln is itself a description.\n"
    "                  Saved again into a folder that holds F.qln, the author's changes are\n"
    "                  kept: a file still as last written is replaced; one the author changed\n"
    "                  is merged three ways, line by line (a text file, kept first as\n"
    "                  NAME.bak; changes that overlap become a block between <<<<<<< yours and\n"
    "                  >>>>>>> Quillon), or stays with the new file beside it as NAME.new (a\n"
    "                  binary file); each such file is named on standard error.\n"
    "                  One save at a time writes into DIR (it is locked for the save), and\n"
    "                  the temporary files of saves that were killed are removed.\n"
    "  --replace       replace files of the set that differ from what is written and that no\n"
    "                  F.qln knows (each kept as NAME.bak first); without it such files make\n"
    "                  quillon-gen write nothing (exit status 2).\n"
    "  --print NAME    write one generated file to standard output, byte for byte. NAME is one\n"
    "                  of F.pas, F.dpr, F.h, F.c, F.def, F.mak, F.hpj, F.rtf, F.ide (F may also\n"
    "                  be the description's file name) that a project of the description's\n"
    "                  compiler has. F.ide is cut from the support directory's ides.ide.\n"
    "  --build         after writing, build the control library DIR/F.VBX with this machine's\n"
    "                  compilers (mingw-w64 for Visual C++ 1.x and Borland C++ 4.x, Free Pascal\n"
    "                  for Pascal 7.0 and Delphi) through the build recipe, recipe/build-vbx.sh:\n"
    "                  each command is printed, then the compiler's own messages. A missing\n"
    "                  compiler is named with its Debian package. The project stays written\n"
    "                  whatever the build does.\n"
    "  --try           --build, then start DEMO.EXE (under Wine on Linux, in make run-demo's\n"
    "                  prefix) with one instance of the control on a form in DIR.\n"
    "  --support DIR   where the support files are read (default: the support folder of the\n"
    "                  build or installation this program belongs to).\n"
    "  --help          this text.\n"
    "\n"
    "The description is JSON (version 1): fileName (required), projectDirectory (the text of\n"
    "%p in the generated files; default the absolute path of DIR, or of the current directory\n"
    "with --print, as Windows names it: a Unix path is on Wine's drive Z:; it must then obey\n"
    "the rules of a typed one: at most 79 characters, no control characters), compiler,\n"
    "createResourceFile, contextHelp and control (required: name,\n"
    "parentClass, windowStyles, modelFlags, classStyles, version, defaultWidth, defaultHeight,\n"
    "defaultPropertyIndex, defaultEventIndex, copyApiHeader, copyApiLibrary, copyApiUnit,\n"
    "properties, selectedProperties, events, selectedEvents, methods, messages).\n"
    "The Pascal unit's date line uses SOURCE_DATE_EPOCH when it is set, else today's date.\n"
    "\n"
    "Errors go to standard error as the message Quillon would show. Exit status:\n"
    "  2  bad command line or bad description, or files in DIR that differ from what would be\n"
    "     written and that no F.qln knows (without --replace), and nothing is written: malformed\n"
    "     JSON (a NUL byte, a key given twice, a number out of range included), an unknown key,\n"
    "     a value of the wrong type, a word that is not in its catalog, a name that is not an\n"
    "     identifier or is a reserved word, a duplicate name, more than 32 enumerated items or\n"
    "     one longer than 31 characters, an event parameter that is not \"[ByVal ]Name As Type\"\n"
    "     (Integer, Long, Single, Double, Currency, String), a file name of 0 or more than 8\n"
    "     characters, a device's name (CON, NUL, LPT1, ...) or the name of a file Save copies\n"
    "     (vbapi, bmp8000, bmp8001, bmp8003, bmp8006), an enumerated list of more than 255\n"
    "     characters, names that make two identifiers of the generated source alike in the\n"
    "     characters the compiler tells apart (63 for Pascal 7.0 and Delphi, 32 for Borland\n"
    "     C++), a Pascal line longer than 127 characters that cannot be folded, a name that\n"
    "     becomes an identifier the compiler cannot take (a keyword of that compiler, a name the\n"
    "     headers or units declare, a macro of the headers as a field, a name the generated\n"
    "     source already uses at that level), more near data than a 16-bit data segment holds\n"
    "     (60,000 bytes with the heap), a property and an event whose help contexts agree\n"
    "     without case (with help), a control character in an event's parameters, a number that\n"
    "     does not fit its field, a projectDirectory with a control character or one of { } # $\n"
    "     ^ \" < > | ? *, an output folder that cannot stand for a missing projectDirectory;\n"
    "  1  some file could not be written, or the build (--build, --try) failed (each one is named\n"
    "     on standard error), or standard output could not take the listing or the printed file\n"
    "     (said on standard error), or another quillon-gen was still writing into DIR after a\n"
    "     wait of a few seconds (nothing is written then), or memory ran out (the files listed\n"
    "     were written whole);\n"
    "  0  every file was written.\n";

// ProjectFiles for the batch generator: the disk, with each file named on stdout as soon as
// it is written, so that a run cut short has listed what it wrote.
class ListingFiles : public DirectoryFiles {
 public:
  using DirectoryFiles::DirectoryFiles;
  bool WriteFile(std::string_view name, std::string_view bytes) override {
    return Listed(name, DirectoryFiles::WriteFile(name, bytes));
  }
  bool Copy(std::string_view source, std::string_view destination) override {
    return Listed(destination, DirectoryFiles::Copy(source, destination));
  }

 private:
  bool Listed(std::string_view name, bool written) {
    // One path a line: a folder's name with a line end in it is shown with its escapes.
    if (written) std::cout << EchoPath(ProjectPath(name)) << std::endl;
    return written;
  }
};

// The messages a save shows, on standard error; the success notice is the exit status.
class StderrMessages : public SaveMessages {
 public:
  explicit StderrMessages(bool replace) : replace_(replace) {}
  ReplaceAnswer AskReplace(const std::vector<std::string>& names) override {
    if (replace_) return ReplaceAnswer::Replace;
    refused_ = true;
    std::string list;
    for (const std::string& n : names) list += "\n  " + EchoPath(n);
    std::cerr << "quillon-gen: these files differ from what would be written, and no "
                 "F.qln tells whether they were changed by hand:"
              << list
              << "\nquillon-gen: nothing was written; give --replace to replace them "
                 "(each old one kept as NAME.bak)\n";
    return ReplaceAnswer::WriteNothing;
  }
  void Kept(std::string_view name, FileFate fate, int conflicts) override {
    std::cerr << "quillon-gen: " << EchoPath(name);
    switch (fate) {
      case FileFate::Merged:
        std::cerr << ": merged with your changes, no conflict\n";
        break;
      case FileFate::MergedWithConflicts:
        std::cerr << ": merged with your changes, " << conflicts
                  << (conflicts == 1 ? " conflict" : " conflicts")
                  << " to resolve (your old file is " << EchoPath(std::string(name) + ".bak")
                  << ")\n";
        break;
      case FileFate::NewBeside:
        std::cerr << ": changed by you and kept; the new one is "
                  << EchoPath(std::string(name) + ".new") << "\n";
        break;
      case FileFate::Replaced:
        std::cerr << ": replaced; the old one is " << EchoPath(std::string(name) + ".bak") << "\n";
        break;
    }
  }
  bool Refused() const { return refused_; }

  void Show(int number, std::string_view argument, bool failure) override {
    // The notice of a save that kept changes lists file names of its own making, line by line.
    bool lists = number == SaveMessage::SavedKeepingChanges ||
                 number == SaveMessage::SavedIncompleteKeepingChanges;
    if (failure || number != SaveMessage::Saved)
      std::cerr << "quillon-gen: "
                << FormatMessageText(number, lists ? std::string(argument) : EchoPath(argument))
                << '\n';
  }
  void Refuse(const Refusal& refusal) override {
    std::cerr << "quillon-gen: " << RefusalText(refusal) << '\n';
  }

 private:
  bool replace_;
  bool refused_ = false;
};

std::string ExecutableDirectory() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : exe.parent_path().string();
}

std::string DefaultSupportDirectory() {
  std::error_code ec;
#ifdef QUILLON_DEFAULT_SUPPORT_DIR
  if (fs::is_directory(QUILLON_DEFAULT_SUPPORT_DIR, ec)) return QUILLON_DEFAULT_SUPPORT_DIR;
#endif
  fs::path beside = fs::path(ExecutableDirectory()) / "support";
  if (fs::is_directory(beside, ec)) return beside.string();
  return ExecutableDirectory();
}

// A support directory text ends in its separator, as SupportDirectory does.
std::string WithSeparator(std::string dir) {
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir;
}

// A standard stream that was closed before the start would be the number the next opened
// file gets, and the listing would go into a project file: each closed one gets /dev/null.
// Returns whether standard output was open.
bool ReserveStandardStreams() {
  bool stdoutOpen = true;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1) continue;
    if (fd == 1) stdoutOpen = false;
    int null = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
  return stdoutOpen;
}

// Reads the description file whole. A folder is named a folder; a file without end (a
// device) is cut off at a size no description comes near, rather than read until memory
// runs out. A pipe is read like a file.
constexpr size_t kMaxDescriptionSize = 16 * 1024 * 1024;
bool ReadDescriptionFile(const std::string& path, std::string& text, std::string& problem) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    problem = "is a folder, not a description file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problem = "cannot be read";
    return false;
  }
  text.clear();
  char piece[64 * 1024];
  while (in) {
    in.read(piece, sizeof piece);
    text.append(piece, size_t(in.gcount()));
    if (text.size() > kMaxDescriptionSize) {
      problem = "is longer than 16 MB: not a description file";
      return false;
    }
  }
  if (in.bad()) {
    problem = "cannot be read";
    return false;
  }
  return true;
}

int Usage(const std::string& problem) {
  std::cerr << "quillon-gen: " << problem << '\n' << kUsage << "Try 'quillon-gen --help'.\n";
  return kBadInput;
}

// The generated file NAME stands for: its extension, or empty when it names none.
std::string PrintedExtension(std::string_view name, std::string_view fileName) {
  size_t dot = name.rfind('.');
  std::string stem(dot == std::string_view::npos ? std::string_view() : name.substr(0, dot));
  std::string ext = base::LowerAscii(dot == std::string_view::npos ? name : name.substr(dot + 1));
  if (!stem.empty() && stem != "F" && !EqualNoCase(stem, fileName)) return {};
  for (const char* known : {"pas", "dpr", "h", "c", "def", "mak", "hpj", "rtf", "ide"})
    if (ext == known) return ext;
  return {};
}

}  // namespace

// The generated files are Windows project files: they name the output folder as a Windows
// program sees it. A Unix path is where Wine's drive Z: puts it: /tmp/x is Z:\tmp\x.
static std::string WindowsPathOf(std::string path) {
  if (!path.empty() && path[0] == '/') path = "Z:" + SlashesToBackslashes(path);
  return path;
}

static int Run(int argc, char** argv, bool stdoutOpen) {
  std::string descriptionPath, outDir, printName, supportDir;
  bool haveOut = false, havePrint = false, haveSupport = false, replace = false, build = false,
       tryIt = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&](const char* option, std::string& into, bool& seen) {
      std::string prefix = std::string(option) + "=";
      if (arg.rfind(prefix, 0) == 0) {
        into = arg.substr(prefix.size());
      } else if (i + 1 < argc) {
        into = argv[++i];
      } else {
        return false;
      }
      if (seen) return false;
      seen = true;
      return true;
    };
    auto is = [&](const char* option) {
      return arg == option || arg.rfind(std::string(option) + "=", 0) == 0;
    };
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage << '\n' << kHelp;
      return kOk;
    } else if (arg == "--replace") {
      replace = true;
    } else if (is("--out")) {
      if (!value("--out", outDir, haveOut)) return Usage("--out needs one directory");
    } else if (is("--print")) {
      if (!value("--print", printName, havePrint)) return Usage("--print needs one file name");
    } else if (arg == "--build") {
      build = true;
    } else if (arg == "--try") {
      build = tryIt = true;
    } else if (is("--support")) {
      if (!value("--support", supportDir, haveSupport))
        return Usage("--support needs one directory");
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      return Usage("unknown option " + arg);
    } else if (descriptionPath.empty()) {
      descriptionPath = arg;
    } else {
      return Usage("one description file only");
    }
  }
  if (descriptionPath.empty()) return Usage("no description file");
  if (haveOut == havePrint) return Usage("give either --out DIR or --print NAME");
  if (haveOut && outDir.empty()) return Usage("--out needs a directory");
  if (replace && !haveOut) return Usage("--replace goes with --out");
  if (build && !haveOut) return Usage("--build and --try need --out DIR");

  std::error_code ec;
  if (!haveSupport) supportDir = DefaultSupportDirectory();
  if (!fs::is_directory(supportDir, ec)) return Usage("no support directory " + supportDir);
  supportDir = WithSeparator(fs::absolute(supportDir, ec).string());

  std::string text, problem;
  if (!ReadDescriptionFile(descriptionPath, text, problem)) {
    std::cerr << "quillon-gen: " << EchoPath(descriptionPath) << ": " << problem << '\n';
    return kBadInput;
  }

  // Where the files go, and the text %p stands for when the description gives none.
  std::string projectDirectory = fs::absolute(haveOut ? fs::path(outDir) : fs::current_path(ec), ec)
                                     .lexically_normal()
                                     .string();
  while (projectDirectory.size() > 1 && projectDirectory.back() == '/') projectDirectory.pop_back();

  Description d;
  ReadResult read = ReadDescription(text, WindowsPathOf(projectDirectory), supportDir, d);
  if (read.ok && read.projectDirectoryDefault && projectDirectory.find('\\') != std::string::npos) {
    // Windows reads a backslash as a separator: the folder's Windows path would name another.
    read = {false,
            "projectDirectory: is not given, and the output folder cannot stand for it: its name "
            "holds a "
            "backslash. Give projectDirectory in the description."};
  }
  if (!read.ok) {
    std::cerr << "quillon-gen: " << EchoPath(descriptionPath) << ": " << read.error << '\n';
    return kBadInput;
  }
  // What the compiler would refuse in the generated sources refuses the description.
  if (Refusal refusal = CheckGeneratedSources(d.Settings, *d.CurrentControl)) {
    std::cerr << "quillon-gen: " << EchoPath(descriptionPath) << ": " << RefusalText(refusal)
              << '\n';
    return kBadInput;
  }

  if (havePrint) {
    std::string ext = PrintedExtension(printName, d.Settings.FileName);
    if (ext.empty())
      return Usage("--print takes F.pas, F.dpr, F.h, F.c, F.def, F.mak, F.hpj, F.rtf or F.ide");
    // Every project may have the help files; the IDE project is Borland C++'s alone.
    std::optional<std::string> out;
    const ProjectSettings& s = d.Settings;
    const ControlRecord& c = *d.CurrentControl;
    if (ext == "hpj")
      out = BuildHelpProjectText(s, c);
    else if (ext == "rtf")
      out = BuildHelpTopicsText(s, c);
    else if (ext != "ide")
      out = BuildSourceFile(s, c, ext);
    else if (s.Compiler == CompilerKind::BorlandCpp4) {
      DirectoryFiles support(projectDirectory, supportDir);
      std::optional<std::string> ide = ReadIdeProjectText(s.FileName, support);
      if (!ide) {
        std::cerr << "quillon-gen: " << LoadTemplate(SaveMessage::IdeFile) << '\n';
        return kNotWritten;
      }
      out = ide;
    }
    if (!out) return Usage("a " + CompilerName(d.Settings.Compiler) + " project has no F." + ext);
    std::cout.write(out->data(), std::streamsize(out->size()));
    std::cout.flush();
    if (!std::cout || !stdoutOpen) {
      std::cerr << "quillon-gen: the file could not be written to standard output\n";
      return kNotWritten;
    }
    return kOk;
  }

  ListingFiles files(projectDirectory, supportDir);
  // One save at a time in a folder: two at once would leave a project of both (the header of
  // one, the source of the other).
  if (files.TakeProjectDirectory() == DirectoryFiles::Take::Busy) {
    std::cerr << "quillon-gen: " << FormatMessageText(kFolderBusy, EchoPath(projectDirectory))
              << '\n';
    return kNotWritten;
  }
  StderrMessages messages(replace);
  bool complete = SaveProject(d.Settings, *d.CurrentControl, files, messages);
  if (messages.Refused()) return kBadInput;
  std::cout.flush();
  if (!std::cout || !stdoutOpen) {
    std::cerr << "quillon-gen: the listing of the files written could not be written to standard "
                 "output\n";
    return kNotWritten;
  }
  if (!complete) return kNotWritten;
  if (build)
    return BuildWithRecipe({CompilerName(d.Settings.Compiler), projectDirectory,
                            d.Settings.FileName, supportDir, tryIt}) == 0
               ? kOk
               : kNotWritten;
  return kOk;
}

int main(int argc, char** argv) {
  // Under a file-size limit the kernel would end the process at the first write past it,
  // before it could say so or clean up: the write fails instead and is reported.
  std::signal(SIGXFSZ, SIG_IGN);
  // A reader of the listing that has gone (quillon-gen ... | head -1) makes the listing fail,
  // which is said at the end, and not the save: the rest of the files are still written.
  std::signal(SIGPIPE, SIG_IGN);
  RemoveTemporaryFileOnInterrupt();
  bool stdoutOpen = ReserveStandardStreams();
  if (!base::MemoryReserve::Keep(kMemoryReserve, kMemoryReserve / 8)) {
    std::fputs(kOutOfMemory, stderr);
    return kNotWritten;
  }
  try {
    return Run(argc, argv, stdoutOpen);
  } catch (const std::bad_alloc&) {
    // Anywhere in reading, generating or saving. Every file listed so far was written whole
    // (the one being written had its temporary file removed on the way here); the message is
    // a fixed text, which needs no memory to say.
    std::cout.flush();
    std::fputs(kOutOfMemory, stderr);
    return kNotWritten;
  }
}
