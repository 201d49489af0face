#include "help/compiler/paths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "base/strings.h"

namespace fs = std::filesystem;

namespace hc {
namespace {

// `rest` below `root`, each part matched without regard to case when it is not there as
// written.
std::optional<fs::path> Match(const fs::path& root, const std::string& rest) {
  fs::path at = root;
  std::error_code ec;
  std::stringstream parts(rest);
  std::string part;
  while (std::getline(parts, part, '/')) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      at = at.parent_path();
      continue;
    }
    if (fs::exists(at / part, ec)) {
      at /= part;
      continue;
    }
    bool found = false;
    if (fs::is_directory(at, ec)) {
      for (const auto& e : fs::directory_iterator(at, ec)) {
        if (base::EqualNoCase(e.path().filename().string(), part)) {
          at = e.path();
          found = true;
          break;
        }
      }
    }
    if (!found) return std::nullopt;
  }
  if (!fs::exists(at, ec)) return std::nullopt;
  return at;
}

}  // namespace

Paths::Paths(const std::vector<std::pair<char, std::string>>& drives) {
  for (const auto& [letter, dir] : drives) drives_.emplace(base::UpperAscii(letter), dir);
#ifndef _WIN32
  const char* prefix = std::getenv("WINEPREFIX");
  std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  fs::path devices =
      prefix && *prefix ? fs::path(prefix) / "dosdevices" : fs::path(home) / ".wine" / "dosdevices";
  std::error_code ec;
  for (char c = 'a'; c <= 'z'; ++c) {
    fs::path link = devices / (std::string(1, c) + ":");
    if (fs::exists(link, ec))
      drives_.emplace(base::UpperAscii(c), fs::canonical(link, ec).string());
  }
#endif
}

std::optional<fs::path> Paths::Find(const std::string& written, const std::vector<fs::path>& bases,
                                    std::string* why) const {
  std::string p = written;
#ifdef _WIN32
  (void)why;  // a Windows path needs no drive mapping, so there is nothing to explain
  fs::path direct(p);
  if (direct.is_absolute() || (p.size() >= 2 && p[1] == ':')) {
    std::error_code ec;
    if (fs::exists(direct, ec)) return direct;
    return std::nullopt;
  }
#else
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.size() >= 2 && p[1] == ':' && std::isalpha(uint8_t(p[0]))) {
    const char letter = base::UpperAscii(p[0]);
    auto it = drives_.find(letter);
    if (it == drives_.end()) {
      if (why)
        *why = std::string("drive ") + letter + ": is not mapped to a directory (give --drive " +
               letter + "=DIR)";
      return std::nullopt;
    }
    return Match(fs::path(it->second), p.substr(2));
  }
  if (!p.empty() && p[0] == '/') return Match(fs::path("/"), p.substr(1));
#endif
  for (const fs::path& base : bases)
    if (auto f = Match(base, p)) return f;
  return std::nullopt;
}

}  // namespace hc
