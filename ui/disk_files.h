// Save's files on a Windows disk. Each file is written whole to a temporary file in the
// project directory and moved over the old one only when complete (MoveFileEx), so that a
// full disk or any other failure never leaves an earlier save's file cut or empty; a name
// taken by a folder, a link (a reparse point) or a device is reported and left alone.
#pragma once

#include <string>
#include <string_view>

#include "output/project_writer.h"

class DiskFiles : public ProjectFiles {
 public:
  DiskFiles(std::string projectDirectory, std::string supportDirectory);
  bool MakeProjectDirectory() override;
  bool WriteFile(std::string_view name, std::string_view bytes) override;
  bool ReadFile(std::string_view name, std::string& bytes) override;
  bool ReadFileStart(std::string_view name, size_t limit, std::string& bytes) override;
  bool Copy(std::string_view source, std::string_view destination) override;
  std::string ProjectDirectoryName() const override { return project_; }

  std::string ProjectPath(std::string_view name) const { return JoinPath(project_, name); }
  std::string SupportPath(std::string_view name) const { return JoinPath(support_, name); }

 private:
  std::string project_;
  std::string support_;
};
