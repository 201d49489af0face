// INSTALL.LOG, in the installation directory: what one installation made, so that SETUP.EXE /U
// removes that and nothing else. Plain text, one record a line, a keyword and its value:
//   DIR path                    a directory setup made (outermost first)
//   FILE path|size|crc          a file setup wrote, its size and CRC-32 (hexadecimal) then
//   PROFILE section|key         a WIN.INI entry setup wrote
//   CREATED path                a file setup's entries made (WIN.INI), removed once empty
//   GROUP name                  the program group setup asked for
//   UNINSTALL key               the uninstall entry (below ...\CurrentVersion\Uninstall) in
//                               HKEY_LOCAL_MACHINE, or HKCU when the key starts with "HKCU\"
// Lines starting with ";" and lines of other keywords are ignored.
#pragma once

#include <string>
#include <vector>

struct InstallLog {
  struct File {
    std::string path;
    unsigned long long size = 0;
    unsigned long crc = 0;
  };
  struct Profile {
    std::string section, key;
  };
  std::vector<std::string> directories;
  std::vector<File> files;
  std::vector<Profile> profile;
  std::vector<std::string> created;
  std::string group;
  std::string uninstallKey;

  std::string Text() const;
  static InstallLog FromText(const std::string& text);
};

constexpr const char* InstallLogName = "INSTALL.LOG";
