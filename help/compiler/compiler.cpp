#include "help/compiler/compiler.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "base/strings.h"
#include "help/compiler/help_model.h"
#include "help/compiler/hlp_writer.h"
#include "help/compiler/paths.h"
#include "help/compiler/pictures.h"
#include "help/compiler/rtf_reader.h"

namespace fs = std::filesystem;

namespace hc {
namespace {

// The most any one source may hold: far beyond any help source, and a bound on what a
// device file or a file that keeps growing can make the compiler read.
constexpr std::uintmax_t kMaxSourceSize = 64u << 20;

// A source file's text, read only when it is a regular file (not a device, a FIFO or a
// folder) of at most kMaxSourceSize bytes; nullopt with the reason otherwise.
std::optional<std::string> ReadFile(const fs::path& path, std::string* why = nullptr) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return std::nullopt;
  };
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (ec || !fs::exists(st)) return fail("it is not there");
  if (!fs::is_regular_file(st)) return fail("it is not a regular file");
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return fail("it cannot be read");
  if (size > kMaxSourceSize) return fail("it is larger than 64 MB");
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("it cannot be read");
  // Read no more than the limit even if the file grows meanwhile.
  std::string text;
  text.reserve(size_t(size));
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, size_t(in.gcount()));
    if (text.size() > kMaxSourceSize) return fail("it is larger than 64 MB");
  }
  if (in.bad()) return fail("it cannot be read");
  return text;
}

// ---- messages -------------------------------------------------------------------------------

class Messages {
 public:
  explicit Messages(std::ostream& out) : out_(out) {}
  // The first kShown messages are shown; the rest are counted, so that a source broken in
  // every line still gives a readable list.
  static constexpr int kShown = 100;

  void operator()(const std::string& file, int line, bool error, const std::string& text) {
    (error ? errors_ : warnings_)++;
    if (errors_ + warnings_ > kShown) return;
    std::string m = file;
    if (line > 0) m += ":" + std::to_string(line);
    m += (error ? ": error: " : ": warning: ") + text + "\n";
    out_ << m;
    log_ += m;
  }
  // Says how many messages were not shown, if any.
  void NoteHidden() {
    const int hidden = errors_ + warnings_ - kShown;
    if (hidden > 0)
      Note("... " + std::to_string(hidden) + " more message" + (hidden == 1 ? "" : "s") +
           " not shown");
  }
  void Note(const std::string& text) {
    out_ << text << "\n";
    log_ += text + "\n";
  }
  int errors() const { return errors_; }
  int warnings() const { return warnings_; }
  const std::string& log() const { return log_; }

 private:
  std::ostream& out_;
  std::string log_;
  int errors_ = 0, warnings_ = 0;
};

// ---- the project file -------------------------------------------------------------------------

struct Located {
  std::string text;
  int line = 0;
};

struct Project {
  std::map<std::string, Located> options;  // upper-case name
  std::vector<Located> files, bitmaps, config;
  std::vector<std::pair<Located, Located>> map, alias;   // context, number or context
  std::vector<std::pair<Located, std::string>> windows;  // name, definition
};

// A list of directories in one option: separated by commas or semicolons.
std::vector<std::string> SplitList(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ',' || c == ';') {
      if (std::string t = base::Trim(cur, base::kWhiteSpace); !t.empty()) out.push_back(t);
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (std::string t = base::Trim(cur, base::kWhiteSpace); !t.empty()) out.push_back(t);
  return out;
}

std::optional<long> Number(const std::string& s) {
  std::string t = base::Trim(s, base::kWhiteSpace);
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 0);
  if (*end != 0) {
    // A C header may end its numbers with L or U.
    const std::string rest = base::UpperAscii(end);
    if (rest != "L" && rest != "U" && rest != "UL" && rest != "LU") return std::nullopt;
  }
  return v;
}

class Compiler {
 public:
  Compiler(const CompileOptions& o, std::ostream& out)
      : options_(o), messages_(out), paths_(o.drives) {}

  CompileResult Run() {
    CompileResult result;
    projectPath_ = options_.project;
    std::string why;
    const auto text = ReadFile(projectPath_, &why);
    if (!text) {
      messages_(options_.project, 0, true, "cannot read the help project: " + why);
      result.errors = messages_.errors();
      return result;
    }
    result.projectRead = true;
    projectDir_ = fs::absolute(fs::path(projectPath_)).parent_path();
    Input(projectPath_);
    ReadProject(*text);
    Build();
    result.errors = messages_.errors();
    result.warnings = messages_.warnings();
    result.topics = int(help_.topics.size());
    const fs::path out = options_.output.empty()
                             ? projectDir_ / (fs::path(projectPath_).stem().string() + ".HLP")
                             : fs::path(options_.output);
    if (IsInput(out)) {
      messages_(out.string(), 0, true,
                "the help file would overwrite one of the project's own files");
      result.outputIsInput = true;
    }
    const fs::path log = ErrorLogPath(out);
    std::vector<uint8_t> bytes;
    if (messages_.errors() == 0) {
      try {
        bytes = WriteHelpFile(help_);
      } catch (const std::bad_alloc&) {
        throw;  // not the sources' fault: the program says so
      } catch (const std::exception& e) {
        messages_(projectPath_, 0, true,
                  std::string("the help file cannot hold this: ") + e.what());
      }
    }
    if (messages_.errors() == 0) {
      std::ofstream f(out, std::ios::binary | std::ios::trunc);
      if (f) f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      if (!f) {
        messages_(out.string(), 0, true, "cannot write the help file");
      } else {
        result.written = true;
        result.output = out.string();
      }
    }
    result.errors = messages_.errors();
    result.warnings = messages_.warnings();
    auto plural = [](int n, const char* w) {
      return std::to_string(n) + " " + w + (n == 1 ? "" : "s");
    };
    messages_.NoteHidden();
    messages_.Note(projectPath_ + ": " + plural(result.errors, "error") + ", " +
                   plural(result.warnings, "warning") + "; " +
                   (result.written
                        ? "wrote " + result.output + " (" + plural(result.topics, "topic") + ")"
                        : std::string("no help file written")));
    if (!log.empty()) std::ofstream(log, std::ios::binary | std::ios::trunc) << messages_.log();
    return result;
  }

 private:
  // ---- the files read --------------------------------------------------------------------------

  // Where a file is, links followed, so that two names of one file compare equal.
  static fs::path Canonical(const fs::path& p) {
    std::error_code ec;
    fs::path c = fs::weakly_canonical(fs::absolute(p), ec);
    return ec ? fs::absolute(p).lexically_normal() : c;
  }
  void Input(const fs::path& p) { inputs_.insert(Canonical(p).string()); }
  bool IsInput(const fs::path& p) const { return inputs_.count(Canonical(p).string()) > 0; }

  // The ERRORLOG file, or "" when there is none or it may not be written: it must lie inside
  // the project's folder (links followed), be no source of the project nor the help file,
  // and be a regular file if it is there already.
  fs::path ErrorLogPath(const fs::path& out) {
    if (errorLog_.empty()) return {};
    std::string p = errorLog_;
#ifndef _WIN32
    std::replace(p.begin(), p.end(), '\\', '/');
#endif
    fs::path log = fs::path(p);
    if (log.is_relative()) log = projectDir_ / log;
    const fs::path where = Canonical(log), folder = Canonical(projectDir_);
    const auto [f, w] = std::mismatch(folder.begin(), folder.end(), where.begin(), where.end());
    std::error_code ec;
    const fs::file_status st = fs::symlink_status(log, ec);
    std::string refused;
    if (f != folder.end() || w == where.end())
      refused = "is not inside the project's folder";
    else if (IsInput(log) || Canonical(out) == where)
      refused = "names a file of the project";
    else if (fs::exists(st) && !fs::is_regular_file(fs::status(log, ec)))
      refused = "is not a regular file";
    if (refused.empty()) return log;
    Error(OptionLine("ERRORLOG"), "ERRORLOG=" + errorLog_ + " " + refused + "; no log is written");
    return {};
  }

  void Error(int line, const std::string& t) { messages_(projectPath_, line, true, t); }
  void Warn(int line, const std::string& t) { messages_(projectPath_, line, false, t); }

  void ReadProject(const std::string& text) {
    std::stringstream in(text);
    std::string raw, section;
    int line = 0;
    bool warnedSection = false;
    while (std::getline(in, raw)) {
      ++line;
      std::string s = base::Trim(raw, base::kWhiteSpace);
      if (s.empty() || s[0] == ';') continue;
      if (s[0] == '[') {
        const size_t close = s.find(']');
        if (close == std::string::npos) {
          Error(line, "a section name without its closing ']'");
          section = "?";
          continue;
        }
        section = base::UpperAscii(base::Trim(s.substr(1, close - 1), base::kWhiteSpace));
        warnedSection = false;
        static const char* const kKnown[] = {"OPTIONS", "FILES", "MAP",    "WINDOWS",
                                             "CONFIG",  "ALIAS", "BITMAPS"};
        if (std::none_of(std::begin(kKnown), std::end(kKnown),
                         [&](const char* k) { return section == k; })) {
          Warn(line, "section [" + section + "] is not supported and is ignored");
          section = "?";
        }
        continue;
      }
      if (section.empty()) {
        if (!warnedSection) Error(line, "text before the first section");
        warnedSection = true;
        continue;
      }
      if (section == "?") continue;
      if (section == "OPTIONS") {
        const size_t eq = s.find('=');
        if (eq == std::string::npos) {
          Error(line, "an option must read NAME=VALUE");
          continue;
        }
        const std::string name = base::UpperAscii(base::Trim(s.substr(0, eq), base::kWhiteSpace));
        project_.options[name] = {base::Trim(s.substr(eq + 1), base::kWhiteSpace), line};
      } else if (section == "FILES") {
        project_.files.push_back({s, line});
      } else if (section == "BITMAPS") {
        project_.bitmaps.push_back({s, line});
      } else if (section == "CONFIG") {
        project_.config.push_back({s, line});
      } else if (section == "MAP") {
        MapLine(s, line, projectPath_);
      } else if (section == "ALIAS") {
        const size_t eq = s.find('=');
        if (eq == std::string::npos)
          Error(line, "an alias must read CONTEXT=CONTEXT");
        else
          project_.alias.push_back({{base::Trim(s.substr(0, eq), base::kWhiteSpace), line},
                                    {base::Trim(s.substr(eq + 1), base::kWhiteSpace), line}});
      } else if (section == "WINDOWS") {
        const size_t eq = s.find('=');
        if (eq == std::string::npos)
          Error(line, "a window must read NAME=DEFINITION");
        else
          project_.windows.push_back({{base::Trim(s.substr(0, eq), base::kWhiteSpace), line},
                                      base::Trim(s.substr(eq + 1), base::kWhiteSpace)});
      }
    }
  }

  // [MAP]: "#define CONTEXT NUMBER", "CONTEXT NUMBER" or "CONTEXT=NUMBER", and "#include FILE"
  // for a C header of such #define lines, which may include others in turn.
  void MapLine(const std::string& s, int line, const std::string& file) {
    std::string t = s;
    if (t.rfind("#include", 0) == 0) {
      Include(base::Trim(t.substr(8), base::kWhiteSpace), line, file);
      return;
    }
    if (t.rfind("#define", 0) == 0) t = base::Trim(t.substr(7), base::kWhiteSpace);
    if (size_t c = t.find("//"); c != std::string::npos)
      t = base::Trim(t.substr(0, c), base::kWhiteSpace);
    if (size_t c = t.find("/*"); c != std::string::npos)
      t = base::Trim(t.substr(0, c), base::kWhiteSpace);
    std::replace(t.begin(), t.end(), '=', ' ');
    std::stringstream parts(t);
    std::string context, number, extra;
    parts >> context >> number >> extra;
    std::optional<long> value = Number(number);
    if (context.empty() || !value || !extra.empty()) {
      messages_(file, line, true, "a [MAP] line must read CONTEXT NUMBER");
      return;
    }
    project_.map.push_back({{context, line}, {std::to_string(*value), line}});
    mapFiles_.push_back(file);
  }

  // How deep headers may include headers: far more than any real header set needs.
  static constexpr size_t kMaxIncludeDepth = 16;

  // An #include of [MAP] (or of a header it includes): its #define and #include lines, looked
  // for beside the including file, then beside the project.
  void Include(std::string name, int line, const std::string& file) {
    if (name.size() >= 2 && (name[0] == '"' || name[0] == '<'))
      name = name.substr(1, name.size() - 2);
    const fs::path from = fs::path(file).parent_path().empty()
                              ? projectDir_
                              : fs::absolute(fs::path(file)).parent_path();
    std::string why;
    auto found = paths_.Find(name, {from, projectDir_}, &why);
    if (!found) {
      messages_(file, line, true,
                "cannot read the included file '" + name + "'" + (why.empty() ? "" : ": " + why));
      return;
    }
    const std::string key = Canonical(*found).string();
    if (std::find(includes_.begin(), includes_.end(), key) != includes_.end()) {
      messages_(file, line, true,
                "'" + name + "' includes itself (through " +
                    fs::path(includes_.back()).filename().string() + ")");
      return;
    }
    if (includes_.size() >= kMaxIncludeDepth) {
      messages_(file, line, true,
                "#include nested more than " + std::to_string(kMaxIncludeDepth) + " deep");
      return;
    }
    std::optional<std::string> text = ReadFile(*found, &why);
    if (!text) {
      messages_(file, line, true, "cannot read the included file '" + name + "': " + why);
      return;
    }
    Input(*found);
    includes_.push_back(key);
    std::stringstream in(*text);
    std::string raw;
    int n = 0;
    while (std::getline(in, raw)) {
      ++n;
      const std::string l = base::Trim(raw, base::kWhiteSpace);
      if (l.rfind("#define", 0) == 0 || l.rfind("#include", 0) == 0) MapLine(l, n, found->string());
    }
    includes_.pop_back();
  }

  std::string Option(const std::string& name) const {
    auto it = project_.options.find(name);
    return it == project_.options.end() ? "" : it->second.text;
  }
  int OptionLine(const std::string& name) const {
    auto it = project_.options.find(name);
    return it == project_.options.end() ? 0 : it->second.line;
  }

  std::vector<fs::path> Directories(const std::string& option) {
    std::vector<fs::path> out;
    for (const std::string& d : SplitList(Option(option))) {
      std::string why;
      auto found = paths_.Find(d, {projectDir_}, &why);
      if (found && fs::is_directory(*found))
        out.push_back(*found);
      else
        Warn(OptionLine(option),
             option + " directory '" + d + "' is not there" + (why.empty() ? "" : ": " + why));
    }
    return out;
  }

  void Options() {
    static const char* const kKnown[] = {
        "TITLE",    "CONTENTS",  "COMPRESS", "ERRORLOG", "ICON",         "BMROOT",   "ROOT",
        "CITATION", "COPYRIGHT", "WARNING",  "REPORT",   "OLDKEYPHRASE", "OPTCDROM", "LANGUAGE"};
    for (const auto& option : project_.options) {
      const std::string& name = option.first;
      if (std::none_of(std::begin(kKnown), std::end(kKnown),
                       [&](const char* k) { return name == k; }))
        Warn(option.second.line, "option " + name + " is not supported and is ignored");
    }
    help_.title = Option("TITLE");
    if (help_.title.size() > 50) {
      Warn(OptionLine("TITLE"), "a title of more than 50 characters is cut");
      help_.title.resize(50);
    }
    help_.citation = Option("CITATION");
    help_.copyright = Option("COPYRIGHT");
    help_.contents = Option("CONTENTS");
    const std::string compress = base::UpperAscii(Option("COMPRESS"));
    static const char* const kCompress[] = {"",     "NO", "FALSE", "0",      "YES",
                                            "TRUE", "1",  "HIGH",  "MEDIUM", "LOW"};
    if (std::none_of(std::begin(kCompress), std::end(kCompress),
                     [&](const char* k) { return compress == k; }))
      Warn(OptionLine("COMPRESS"),
           "COMPRESS=" + Option("COMPRESS") + " is not a compression setting");
    // HIGH adds phrases to the LZ77 compression of the topic blocks; the other settings that
    // ask for compression ask for LZ77 alone.
    if (compress == "HIGH")
      help_.compression = Compression::Phrases;
    else if (compress == "YES" || compress == "TRUE" || compress == "1" || compress == "MEDIUM" ||
             compress == "LOW")
      help_.compression = Compression::Lz77;
    errorLog_ = Option("ERRORLOG");
    roots_ = Directories("ROOT");
    bmRoots_ = Directories("BMROOT");
    if (const std::string icon = Option("ICON"); !icon.empty()) {
      auto found = paths_.Find(icon, WithProject(roots_));
      std::string why;
      auto data = found ? ReadFile(*found, &why) : std::nullopt;
      auto image = data ? ReadIcon(*data) : std::nullopt;
      if (found) Input(*found);
      if (!found)
        Error(OptionLine("ICON"), "icon file '" + icon + "' not found");
      else if (!data)
        Error(OptionLine("ICON"), "cannot read icon file '" + icon + "': " + why);
      else if (!image)
        Error(OptionLine("ICON"), "'" + icon + "' is not an icon file");
      else
        help_.icon = *image;
    }
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch)
      help_.date = uint32_t(std::strtoul(epoch, nullptr, 10));
    else
      help_.date = uint32_t(std::time(nullptr));
  }

  std::vector<fs::path> WithProject(std::vector<fs::path> dirs) const {
    dirs.push_back(projectDir_);
    return dirs;
  }

  // name = "caption", (x, y, width, height), maximize, (r, g, b), (r, g, b)[, on top]
  void Windows() {
    for (const auto& [name, def] : project_.windows) {
      WindowDef w;
      w.name = base::EqualNoCase(name.text, "MAIN") ? "main" : name.text;
      if (w.name.size() > 8) {
        Error(name.line, "window name '" + name.text + "' is longer than 8 characters");
        continue;
      }
      std::vector<std::string> fields;
      std::string cur;
      int depth = 0;
      bool quoted = false;
      for (char c : def) {
        if (c == '"') quoted = !quoted;
        if (!quoted && c == '(') ++depth;
        if (!quoted && c == ')') --depth;
        if (!quoted && depth == 0 && c == ',') {
          fields.push_back(base::Trim(cur, base::kWhiteSpace));
          cur.clear();
        } else {
          cur += c;
        }
      }
      fields.push_back(base::Trim(cur, base::kWhiteSpace));
      // A group of exactly `count` numbers from `low` to `high`, or none; `out` is left empty
      // unless the whole group is right.
      auto numbers = [&](const std::string& f, size_t count, std::vector<long>& out, long low,
                         long high) {
        out.clear();
        if (f.empty()) return true;
        if (f.size() < 2 || f.front() != '(' || f.back() != ')') return false;
        std::string inner = f.substr(1, f.size() - 2);
        std::stringstream parts(inner);
        std::string p;
        std::vector<long> values;
        while (std::getline(parts, p, ',')) {
          auto v = Number(p);
          if (!v || *v < low || *v > high) return false;
          values.push_back(*v);
        }
        if (values.size() != count) return false;
        out = std::move(values);
        return true;
      };
      bool ok = fields.size() <= 6;
      if (ok && !fields.empty()) {
        std::string caption = fields[0];
        if (caption.size() >= 2 && caption.front() == '"' && caption.back() == '"')
          caption = caption.substr(1, caption.size() - 2);
        if (caption.size() > 50)
          Warn(name.line, "a window caption of more than 50 characters is cut"), caption.resize(50);
        w.caption = caption;
      }
      std::vector<long> pos, rgb1, rgb2;
      if (ok && fields.size() > 1) {
        ok = numbers(fields[1], 4, pos, 0, 1023);
        if (!pos.empty())
          w.hasPosition = true, w.x = int(pos[0]), w.y = int(pos[1]), w.width = int(pos[2]),
          w.height = int(pos[3]);
      }
      if (ok && fields.size() > 2 && !fields[2].empty()) {
        auto v = Number(fields[2]);
        ok = bool(v);
        if (v) w.hasMaximize = true, w.maximize = int(*v);
      }
      if (ok && fields.size() > 3) {
        ok = numbers(fields[3], 3, rgb1, 0, 255);
        if (!rgb1.empty())
          w.hasScrollColor = true, w.scrollColor = uint32_t(rgb1[0] | rgb1[1] << 8 | rgb1[2] << 16);
      }
      if (ok && fields.size() > 4) {
        ok = numbers(fields[4], 3, rgb2, 0, 255);
        if (!rgb2.empty())
          w.hasNonScrollColor = true,
          w.nonScrollColor = uint32_t(rgb2[0] | rgb2[1] << 8 | rgb2[2] << 16);
      }
      if (ok && fields.size() > 5 && !fields[5].empty()) {
        auto v = Number(fields[5]);
        ok = bool(v);
        if (v && *v != 0)
          Warn(name.line,
               "windows that stay on top are not supported; window '" + name.text + "' does not");
      }
      if (!ok) {
        Error(name.line,
              "window '" + name.text +
                  "' must read \"caption\", (x, y, width, height), maximize, (r, g, b), (r, g, b)");
        continue;
      }
      help_.windows.push_back(w);
    }
  }

  int Bitmap(const std::string& name, const std::string& file, int line) {
    std::string why;
    std::vector<fs::path> bases = bmRoots_;
    bases.insert(bases.end(), roots_.begin(), roots_.end());
    bases.push_back(projectDir_);
    bases.push_back(fs::absolute(fs::path(file)).parent_path());
    auto found = paths_.Find(name, bases, &why);
    if (!found) {
      for (const Located& b : project_.bitmaps) {  // [BITMAPS] names files by their full path
        if (base::EqualNoCase(fs::path(b.text).filename().string(),
                              fs::path(name).filename().string()))
          found = paths_.Find(b.text, WithProject(roots_), &why);
        if (found) break;
      }
    }
    if (!found) {
      messages_(file, line, true,
                "bitmap file '" + name + "' not found" + (why.empty() ? "" : ": " + why));
      return -1;
    }
    const std::string key = fs::absolute(*found).lexically_normal().string();
    if (auto it = pictures_.find(key); it != pictures_.end()) return it->second;
    std::string problem;
    auto data = ReadFile(*found, &problem);
    if (!data) problem = "cannot be read: " + problem;
    std::optional<Picture> p = data ? ReadBitmap(*data, problem) : std::nullopt;
    Input(*found);
    if (!p) {
      messages_(file, line, true, "bitmap file '" + name + "' " + problem);
      return -1;
    }
    help_.pictures.push_back(std::move(*p));
    const int index = int(help_.pictures.size() - 1);
    pictures_[key] = index;
    return index;
  }

  void Build() {
    Options();
    Windows();
    for (const Located& m : project_.config) help_.configMacros.push_back(m.text);
    if (project_.files.empty()) Error(0, "the project names no topic file ([FILES])");
    const Report report = [this](const std::string& f, int l, bool e, const std::string& t) {
      messages_(f, l, e, t);
    };
    const BitmapLookup bitmaps = [this](const std::string& n, const std::string& f, int l) {
      return Bitmap(n, f, l);
    };
    for (const Located& f : project_.files) {
      std::string why;
      auto found = paths_.Find(f.text, WithProject(roots_), &why);
      if (!found || fs::is_directory(*found)) {
        Error(f.line, "topic file '" + f.text + "' not found" + (why.empty() ? "" : ": " + why));
        continue;
      }
      auto text = ReadFile(*found, &why);
      if (!text) {
        Error(f.line, "cannot read topic file '" + f.text + "': " + why);
        continue;
      }
      Input(*found);
      std::vector<Topic> topics =
          ReadRtfTopics(*text, found->string(), help_.fonts, bitmaps, report);
      if (topics.empty()) messages_(found->string(), 0, false, "the file holds no topic");
      for (Topic& t : topics) help_.topics.push_back(std::move(t));
    }
    if (help_.topics.empty() && messages_.errors() == 0) Error(0, "there is no topic to compile");
    Check();
  }

  // Every context string once, every hash once, and what refers to them.
  void Check() {
    std::map<int32_t, std::pair<std::string, std::string>> hashes;  // hash: context, where
    std::map<int32_t, size_t> topicOf;
    for (size_t t = 0; t < help_.topics.size(); ++t) {
      const Topic& topic = help_.topics[t];
      for (size_t c = 0; c < topic.contexts.size(); ++c) {
        const std::string& context = topic.contexts[c];
        const int line = c < topic.contextLines.size() ? topic.contextLines[c] : topic.line;
        const std::string where = topic.file + ":" + std::to_string(line);
        const int32_t h = ContextHash(context);
        auto [it, fresh] = hashes.emplace(h, std::make_pair(context, where));
        if (!fresh) {
          messages_(topic.file, line, true,
                    base::EqualNoCase(it->second.first, context)
                        ? "context string '" + context + "' is defined twice (first at " +
                              it->second.second + ")"
                        : "context strings '" + context + "' and '" + it->second.first + "' (" +
                              it->second.second + ") have the same hash; rename one");
          continue;
        }
        topicOf[h] = t;
      }
    }
    for (const auto& [from, to] : project_.alias) {
      auto it = topicOf.find(ContextHash(to.text));
      if (!IsValidContext(from.text))
        Error(from.line, "alias '" + from.text + "' is not a context string");
      else if (it == topicOf.end())
        Warn(to.line, "alias '" + from.text + "' names context string '" + to.text +
                          "', which no topic defines");
      else if (hashes.count(ContextHash(from.text)))
        Error(from.line, "alias '" + from.text + "' is already a context string");
      else {
        help_.topics[it->second].contexts.push_back(from.text);
        hashes.emplace(ContextHash(from.text), std::make_pair(from.text, projectPath_));
        topicOf[ContextHash(from.text)] = it->second;
      }
    }
    for (size_t i = 0; i < project_.map.size(); ++i) {
      const auto& [context, number] = project_.map[i];
      if (!topicOf.count(ContextHash(context.text)))
        messages_(mapFiles_[i], context.line, false,
                  "[MAP] names context string '" + context.text + "', which no topic defines");
      help_.map.push_back({context.text, int32_t(std::stol(number.text))});
    }
    if (!help_.contents.empty()) {
      if (!topicOf.count(ContextHash(help_.contents))) {
        Warn(OptionLine("CONTENTS"),
             "CONTENTS names context string '" + help_.contents +
                 "', which no topic defines; the first topic is the contents");
        help_.contents.clear();
      } else {
        // The system file finds it under the spelling of its topic.
        const Topic& t = help_.topics[topicOf[ContextHash(help_.contents)]];
        for (const std::string& c : t.contexts)
          if (ContextHash(c) == ContextHash(help_.contents)) help_.contents = c;
      }
    }
    for (const Topic& topic : help_.topics)
      for (const Paragraph& p : topic.paragraphs)
        for (const Item& it : p.items)
          if (it.kind == Item::Kind::HotspotStart && !topicOf.count(ContextHash(it.target)))
            messages_(topic.file, it.line, false,
                      std::string(it.popup ? "pop-up" : "jump") + " to undefined context string '" +
                          it.target + "'");
  }

  const CompileOptions& options_;
  Messages messages_;
  Paths paths_;
  std::string projectPath_;
  fs::path projectDir_;
  Project project_;
  std::vector<std::string> mapFiles_;
  std::vector<fs::path> roots_, bmRoots_;
  std::string errorLog_;
  std::map<std::string, int> pictures_;
  std::set<std::string> inputs_;       // every file read, canonical
  std::vector<std::string> includes_;  // the #include files being read, outermost first
  HelpFile help_;
};

}  // namespace

CompileResult Compile(const CompileOptions& options, std::ostream& messages) {
  return Compiler(options, messages).Run();
}

}  // namespace hc
