// Finds the files a help project names the way Windows would: drive letters through a
// drive table (on a system without them), either separator, and any case of each name.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace hc {

class Paths {
 public:
  // `drives`: drive letter and the directory it stands for; on a system without drive
  // letters, Wine's own drives (WINEPREFIX, else ~/.wine) follow them.
  explicit Paths(const std::vector<std::pair<char, std::string>>& drives);

  // The file or directory `written` names, looked for in `bases` when it is relative; nullopt
  // when it is not there. `why` says what went wrong when it can say more than that.
  std::optional<std::filesystem::path> Find(const std::string& written,
                                            const std::vector<std::filesystem::path>& bases,
                                            std::string* why = nullptr) const;

 private:
  std::map<char, std::string> drives_;
};

}  // namespace hc
