#include "output/project_writer.h"

#include <cstdio>
#include <memory>

#include "generation/generators.h"
#include "generation/source_check.h"
#include "model/validation.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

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
  void Generated(std::string_view extension, const std::string& text) {
    std::string name = base_ + std::string(extension);
    if (!WriteBufferFile(files_, name, text)) Failed(SaveMessage::GeneratedFile, name);
  }

  // A support file under its own name, or under F followed by an extension.
  void Copy(std::string_view source, std::string_view destination, int message) {
    if (!CopySupportFile(files_, source, destination)) Failed(message, destination);
  }
  void CopyAs(std::string_view source, std::string_view extension, int message) {
    Copy(source, base_ + std::string(extension), message);
  }

  void Run() {
    if (!files_.MakeProjectDirectory())
      Failed(SaveMessage::ProjectDirectory, files_.ProjectDirectoryName());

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
      else if (!WriteIdeProject(s.FileName, files_))
        Failed(SaveMessage::IdeFile, base_ + ".ide");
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

    messages_.Show(complete_ ? SaveMessage::Saved : SaveMessage::SavedIncomplete, {}, false);
  }

  bool Complete() const { return complete_; }

 private:
  const ProjectSettings& s_;
  const ControlRecord& c_;
  ProjectFiles& files_;
  SaveMessages& messages_;
  std::string base_;
  bool complete_ = true;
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
