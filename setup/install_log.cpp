#include "setup/install_log.h"

#include <cstdio>
#include <cstdlib>

namespace {

std::string Field(const std::string& text, size_t index) {
  size_t at = 0;
  for (size_t i = 0; i < index; ++i) {
    at = text.find('|', at);
    if (at == std::string::npos) return {};
    ++at;
  }
  return text.substr(at, text.find('|', at) - at);
}

}  // namespace

std::string InstallLog::Text() const {
  std::string text = "; Quillon 2.11: what Setup installed. SETUP.EXE /U removes it.\r\n";
  for (const std::string& d : directories) text += "DIR " + d + "\r\n";
  for (const File& f : files) {
    char crc[16];
    std::snprintf(crc, sizeof crc, "%08lX", f.crc);
    text += "FILE " + f.path + "|" + std::to_string(f.size) + "|" + crc + "\r\n";
  }
  for (const Profile& p : profile) text += "PROFILE " + p.section + "|" + p.key + "\r\n";
  for (const std::string& c : created) text += "CREATED " + c + "\r\n";
  if (!group.empty()) text += "GROUP " + group + "\r\n";
  if (!uninstallKey.empty()) text += "UNINSTALL " + uninstallKey + "\r\n";
  return text;
}

InstallLog InstallLog::FromText(const std::string& text) {
  InstallLog log;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? text.size() : end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    std::string keyword = line.substr(0, space), value = line.substr(space + 1);
    if (keyword == "DIR") {
      log.directories.push_back(value);
    } else if (keyword == "FILE") {
      File f;
      f.path = Field(value, 0);
      f.size = std::strtoull(Field(value, 1).c_str(), nullptr, 10);
      f.crc = std::strtoul(Field(value, 2).c_str(), nullptr, 16);
      if (!f.path.empty()) log.files.push_back(f);
    } else if (keyword == "PROFILE") {
      log.profile.push_back({Field(value, 0), Field(value, 1)});
    } else if (keyword == "CREATED") {
      log.created.push_back(value);
    } else if (keyword == "GROUP") {
      log.group = value;
    } else if (keyword == "UNINSTALL") {
      log.uninstallKey = value;
    }
  }
  return log;
}
