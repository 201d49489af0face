#include "output/project_writer.h"

#include "base/strings.h"

#include <cstdio>
#include <map>
#include <memory>

#include "description/json_input.h"
#include "description/saved_project.h"
#include "generation/generators.h"
#include "generation/source_check.h"
#include "model/validation.h"
#include "output/merge.h"
#include "output/sha256.h"
#include "texts/template_bank.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// What the comparisons read of an author's file at most: every file of a set is far smaller,
// so a file larger than this is one the author changed.
constexpr size_t kMaxComparedSize = 64 * 1024 * 1024;

// One file of the set: what the save would write, or why it has nothing to write.
struct Planned {
  std::string name;
  std::optional<std::string> bytes;  // empty: its support file (or template) could not be read
  int message;                       // shown when it cannot be made or written
  bool text;
};

// What the save does with a planned file, decided before anything is written.
enum class Action : uint8_t {
  Write,       // nothing there, or what the last save wrote: written
  KeepYours,   // the author changed it, and the new save writes what the last one did
  Merge,       // the author changed it and so does the new save: merged three ways
  NewBeside,   // as Merge, for a file that cannot be merged: NAME.new
  Ask,         // differs, and no record says whether the author changed it
  Unreadable,  // something there that cannot be read: left alone and reported
};

// One save in progress: what it writes and whether everything so far was written.
class Save {
 public:
  Save(const ProjectSettings& settings, const ControlRecord& control, ProjectFiles& files,
       SaveMessages& messages)
      : s_(settings), c_(control), files_(files), messages_(messages), base_(settings.FileName) {}

  void Failed(int number, std::string_view argument) {
    complete_ = false;
    messages_.Show(number, argument, true);
  }

  // A generated text, F followed by the extension.
  void Generated(std::string_view extension, std::string text) {
    std::string name = base_ + std::string(extension);
    plan_.push_back({name, std::move(text), SaveMessage::GeneratedFile, IsTextFileName(name)});
  }

  // A support file under its own name, or under F followed by an extension.
  void Copy(std::string_view source, std::string_view destination, int message) {
    std::string bytes;
    std::optional<std::string> copied;
    if (files_.ReadFile(source, bytes)) copied = std::move(bytes);
    plan_.push_back(
        {std::string(destination), std::move(copied), message, IsTextFileName(destination)});
  }
  void CopyAs(std::string_view source, std::string_view extension, int message) {
    Copy(source, base_ + std::string(extension), message);
  }

  void PlanFiles() {
    const ProjectSettings& s = s_;
    const ControlRecord& c = c_;
    if (IsPascalFamily(s.Compiler)) {
      bool delphi = s.Compiler == CompilerKind::Delphi;
      Generated(delphi ? ".dpr" : ".pas", BuildPascalText(s, c));
      if (s.CreateResourceFile) CopyAs("autores.res", ".res", SaveMessage::ResourceFile);
      if (c.CopyApiUnit) {
        if (delphi)
          Copy("vbapi.dcu", "vbapi.dcu", SaveMessage::ApiUnitDcu);
        else
          Copy("vbapi.tpw", "vbapi.tpw", SaveMessage::ApiUnitTpw);
      }
      if (delphi) CopyAs("autoopt.opt", ".opt", SaveMessage::OptionsFile);
    } else {
      Generated(".h", BuildHeaderText(s, c));
      Generated(".def", BuildDefText(s, c));
      if (s.Compiler == CompilerKind::VisualCpp1)
        Generated(".mak", BuildMakText(s, c));
      else
        plan_.push_back(
            {base_ + ".ide", ReadIdeProjectText(s.FileName, files_), SaveMessage::IdeFile, false});
      Generated(".c", BuildSourceText(s, c));
      if (s.CreateResourceFile) {
        CopyAs("autorc.rc", ".rc", SaveMessage::ResourceFile);
        Copy("about.ico", "about.ico", SaveMessage::AboutIcon);
        Copy("bmp8000.bmp", "bmp8000.bmp", SaveMessage::Bitmap8000);
        Copy("bmp8001.bmp", "bmp8001.bmp", SaveMessage::Bitmap8001);
        Copy("bmp8003.bmp", "bmp8003.bmp", SaveMessage::Bitmap8003);
        Copy("bmp8006.bmp", "bmp8006.bmp", SaveMessage::Bitmap8006);
      }
      if (c.CopyApiHeader) Copy("vbapi.h", "vbapi.h", SaveMessage::ApiHeader);
      if (c.CopyApiLibrary) Copy("vbapi.lib", "vbapi.lib", SaveMessage::ApiLibrary);
    }
    if (s.ContextHelp) {
      Generated(".hpj", BuildHelpProjectText(s, c));
      Generated(".rtf", BuildHelpTopicsText(s, c));
      Copy("help.ico", "help.ico", SaveMessage::HelpIcon);
      CopyAs("bmp8000.bmp", ".bmp", SaveMessage::HelpBitmap);
    }
  }

  // The record of the last save in the folder; a damaged one counts as none. Only the record
  // is read: a description that rules made since then refuse still has the files it wrote.
  void ReadLastRecord() {
    std::string text, error;
    nlohmann::json root;
    if (files_.ReadProjectFile(base_ + kSavedExtension, kMaxComparedSize, text) !=
            ProjectRead::Read ||
        !ParseDescriptionJson(text, root, error) || !root.is_object())
      return;
    auto saved = root.find("saved");
    haveRecord_ = saved != root.end() && ReadSavedRecord(*saved, last_, error);
  }

  // Whether `bytes` is what the record says the last save wrote.
  static bool IsRecorded(const SavedFile& recorded, std::string_view bytes) {
    return recorded.Text ? recorded.Content == bytes : recorded.Content == Sha256Hex(bytes);
  }

  Action Decide(const Planned& p, const std::string& bytes) {
    std::string& disk = disk_[p.name];
    ProjectRead read = files_.ReadProjectFile(p.name, kMaxComparedSize + 1, disk);
    if (read == ProjectRead::Missing) return Action::Write;
    if (read == ProjectRead::Unreadable) return Action::Unreadable;
    if (disk == bytes) return Action::Write;
    const SavedFile* recorded = haveRecord_ ? last_.Find(p.name) : nullptr;
    if (!recorded) return Action::Ask;
    if (disk.size() <= kMaxComparedSize && IsRecorded(*recorded, disk)) return Action::Write;
    if (IsRecorded(*recorded, bytes)) return Action::KeepYours;
    if (p.text && recorded->Text && disk.size() <= kMaxComparedSize) return Action::Merge;
    return Action::NewBeside;
  }

  // Writes `bytes` as `name`, reported with `message` when it cannot be.
  bool Put(const std::string& name, std::string_view bytes, int message) {
    if (WriteBufferFile(files_, name, bytes)) return true;
    Failed(message, name);
    return false;
  }
  // The author's file kept as NAME.bak before it is rewritten; false (reported) when it
  // cannot be, and the file is then not rewritten.
  bool Backup(const std::string& name) {
    return Put(name + ".bak", disk_[name], SaveMessage::GeneratedFile);
  }

  // What the new record says of a file: what this save made of it, or, when it was not
  // written, what the last record said.
  void Record(const Planned& p, bool written) {
    if (written) {
      record_.Files.push_back({p.name, p.text, p.text ? *p.bytes : Sha256Hex(*p.bytes)});
    } else if (const SavedFile* old = haveRecord_ ? last_.Find(p.name) : nullptr) {
      record_.Files.push_back(*old);
    }
  }

  void Carry(const Planned& p, Action action, bool replaceAsked) {
    const std::string& bytes = *p.bytes;
    switch (action) {
      case Action::Write:
        Record(p, Put(p.name, bytes, p.message));
        break;
      case Action::Ask:
        // Only with the user's leave; otherwise the file stays and no record claims it.
        if (replaceAsked && Backup(p.name)) {
          bool written = Put(p.name, bytes, p.message);
          if (written) messages_.Kept(p.name, FileFate::Replaced, 0);
          Record(p, written);
        }
        break;
      case Action::KeepYours:
        Record(p, true);
        break;
      case Action::Merge: {
        MergeResult merged = MergeThreeWays(last_.Find(p.name)->Content, disk_[p.name], bytes);
        if (!merged.merged) {
          Carry(p, Action::NewBeside, replaceAsked);
          break;
        }
        bool written =
            merged.text == disk_[p.name] || (Backup(p.name) && Put(p.name, merged.text, p.message));
        if (written) {
          if (merged.conflicts > 0) conflicted_.push_back(p.name);
          messages_.Kept(p.name,
                         merged.conflicts ? FileFate::MergedWithConflicts : FileFate::Merged,
                         merged.conflicts);
        }
        Record(p, written);
        break;
      }
      case Action::NewBeside: {
        bool written = Put(p.name + ".new", bytes, p.message);
        if (written) {
          beside_.push_back(p.name + ".new");
          messages_.Kept(p.name, FileFate::NewBeside, 0);
        }
        Record(p, written);
        break;
      }
      case Action::Unreadable:
        Failed(p.message, p.name);
        Record(p, false);
        break;
    }
  }

  static std::string Listed(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
    return list;
  }

  void Close() {
    if (conflicted_.empty() && beside_.empty()) {
      messages_.Show(complete_ ? SaveMessage::Saved : SaveMessage::SavedIncomplete, {}, false);
      return;
    }
    std::string lists;
    if (!conflicted_.empty())
      lists += "\n\n" + FormatMessageText(SaveMessage::MergedWithConflicts, Listed(conflicted_));
    if (!beside_.empty())
      lists += "\n\n" + FormatMessageText(SaveMessage::NewBeside, Listed(beside_));
    messages_.Show(
        complete_ ? SaveMessage::SavedKeepingChanges : SaveMessage::SavedIncompleteKeepingChanges,
        lists, false);
  }

  // False when the user chose to write nothing.
  bool Run() {
    if (!files_.MakeProjectDirectory())
      Failed(SaveMessage::ProjectDirectory, files_.ProjectDirectoryName());
    PlanFiles();
    ReadLastRecord();

    std::vector<Action> actions;
    std::vector<std::string> asked;
    for (const Planned& p : plan_) {
      actions.push_back(p.bytes ? Decide(p, *p.bytes) : Action::Write);
      if (p.bytes && actions.back() == Action::Ask) asked.push_back(p.name);
    }
    bool replace = false;
    if (!asked.empty()) {
      ReplaceAnswer answer = messages_.AskReplace(asked);
      if (answer == ReplaceAnswer::WriteNothing) {
        complete_ = false;
        return false;
      }
      replace = answer == ReplaceAnswer::Replace;
    }

    for (size_t i = 0; i < plan_.size(); ++i) {
      const Planned& p = plan_[i];
      if (!p.bytes) {
        Failed(p.message, p.name);
        Record(p, false);
      } else {
        Carry(p, actions[i], replace);
      }
    }

    // The record goes last: a save cut short leaves the last record, which still describes
    // the files it did not reach.
    record_.By = kSavedBy;
    record_.Date = SaveDateNow();
    Description d;
    d.Settings = s_;
    d.Controls.push_back(c_);
    d.CurrentControl = &d.Controls.front();
    Put(base_ + kSavedExtension, WriteSavedProject(d, record_), SaveMessage::GeneratedFile);
    Close();
    return true;
  }

  bool Complete() const { return complete_; }

 private:
  const ProjectSettings& s_;
  const ControlRecord& c_;
  ProjectFiles& files_;
  SaveMessages& messages_;
  std::string base_;
  bool complete_ = true;
  std::vector<Planned> plan_;
  std::map<std::string, std::string> disk_;  // what each file of the set held before
  bool haveRecord_ = false;
  SavedRecord last_;    // the record of the last save, when haveRecord_
  SavedRecord record_;  // the record this save writes
  std::vector<std::string> conflicted_, beside_;
};

}  // namespace

std::string JoinPath(std::string_view directory, std::string_view name) {
  std::string path(directory);
  bool bareDrive = directory.size() == 2 && directory[1] == ':';
  if (!path.empty() && !IsSeparator(path.back()) && !bareDrive) {
    bool slashesOnly = directory.find('/') != std::string_view::npos &&
                       directory.find('\\') == std::string_view::npos;
    path += slashesOnly ? '/' : '\\';
  }
  path += name;
  return path;
}

bool IsTextFileName(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return false;
  std::string ext = base::LowerAscii(name.substr(dot + 1));
  for (const char* text : {"pas", "dpr", "h", "c", "def", "mak", "hpj", "rtf", "rc", "opt"})
    if (ext == text) return true;
  return false;
}

bool WriteBufferFile(ProjectFiles& files, std::string_view name, std::string_view text) {
  return files.WriteFile(name, text);
}

bool CopySupportFile(ProjectFiles& files, std::string_view source, std::string_view destination) {
  return files.Copy(source, destination);
}

std::optional<std::string> BuildIdeProjectText(std::string_view fileName,
                                               std::string_view ideTemplate) {
  size_t n = fileName.size();
  if (n < 1 || n > 8) return std::nullopt;
  size_t begin = kIdeVariantOffsets[n - 1], end = kIdeVariantOffsets[n];
  if (ideTemplate.size() < end) return std::nullopt;
  std::string_view variant = ideTemplate.substr(begin, end - begin);
  std::string out;
  out.reserve(variant.size() + 64 * n);
  for (size_t i = 0; i < variant.size(); ++i) {
    if (variant[i] == '%' && i + 1 < variant.size() && variant[i + 1] == 'f') {
      out += fileName;
      ++i;
    } else {
      out += variant[i];
    }
  }
  return out;
}

std::optional<std::string> ReadIdeProjectText(std::string_view fileName, ProjectFiles& files) {
  std::string ideTemplate;
  if (!files.ReadFileStart(kIdeTemplateName, kIdeVariantOffsets[8], ideTemplate))
    return std::nullopt;
  return BuildIdeProjectText(fileName, ideTemplate);
}

bool WriteIdeProject(std::string_view fileName, ProjectFiles& files) {
  std::optional<std::string> text = ReadIdeProjectText(fileName, files);
  if (!text) return false;
  return files.WriteFile(std::string(fileName) + ".ide", *text);
}

bool SaveProject(const ProjectSettings& settings, const ControlRecord& control, ProjectFiles& files,
                 SaveMessages& messages) {
  // A number cut to its field would build a control that is not the one described.
  if (Refusal r = CheckControlNumbers(control)) {
    messages.Show(r.message, r.subject, true);
    return false;
  }
  if (Refusal refusal = CheckGeneratedSources(settings, control)) {
    messages.Refuse(refusal);
    return false;
  }
  Save save(settings, control, files, messages);
  save.Run();
  return save.Complete();
}
