#include "help/compiler/rtf_reader.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "base/strings.h"

namespace hc {
namespace {

struct CharState {
  int font = -1;  // RTF font number; -1 the document's default font
  int halfPoints = 24;
  bool bold = false, italic = false, underline = false, doubleUnderline = false, strike = false,
       hidden = false;
  int color = 0;  // index in the colour table; 0 automatic
};

struct ParaState {
  int leftIndent = 0, rightIndent = 0, firstIndent = 0, spaceBefore = 0, spaceAfter = 0, align = 0;
  bool keepn = false;  // kept with the next: at a topic's start, its non-scrolling region
  std::vector<int> tabs;
};

enum class Destination { Text, FontTable, ColorTable, Footnote, Skip };

struct Group {
  CharState chars;
  ParaState para;
  Destination dest = Destination::Text;
  bool footnoteStart = false;  // this group began the footnote
};

// Text and the marks that sit in a paragraph, before hot spots are worked out.
struct Run {
  enum class Kind { Text, Tab, Line, Bitmap } kind = Kind::Text;
  std::string text;
  CharState chars;
  int line = 0;
  int picture = 0, align = 0;
};

struct FontEntry {
  std::string name;
  int family = 0;
};

class Reader {
 public:
  Reader(const std::string& text, const std::string& file, std::vector<FontFormat>& fonts,
         const BitmapLookup& bitmaps, const Report& report)
      : text_(text), file_(file), fonts_(fonts), bitmaps_(bitmaps), report_(report) {}

  std::vector<Topic> Read() {
    StartTopic();
    size_t i = 0;
    while (i < text_.size()) {
      const char c = text_[i];
      if (c == '{') {
        if (groups_.size() >= kMaxDepth) {
          if (!tooDeep_) Error("groups nested more than " + std::to_string(kMaxDepth) + " deep");
          ++tooDeep_;
          ++i;
          continue;
        }
        groups_.push_back(groups_.empty() ? Group{} : groups_.back());
        groups_.back().footnoteStart = false;
        groupLines_.push_back(line_);
        ++i;
      } else if (c == '}') {
        if (tooDeep_) {  // closes a group not kept
          --tooDeep_;
          ++i;
          continue;
        }
        if (groups_.empty() || (groups_.size() == 1 && implicit_)) {
          Error("a closing brace '}' without its opening brace");
          ++i;
          continue;
        }
        CloseGroup();
        ++i;
        // A closing brace too many can end the document's group early (help files whose
        // topics close more groups than they open are common, and a help compiler reads
        // on): what follows is read as the document's, from plain text.
        if (groups_.empty() && text_.find_first_not_of(" \t\r\n", i) != std::string::npos) {
          groups_.push_back(Group{});
          groupLines_.push_back(line_);
          implicit_ = true;
        }
      } else if (c == '\\') {
        i = ControlAt(i);
      } else if (c == '\n') {
        ++line_;
        ++i;
      } else if (c == '\r') {
        ++i;
      } else {
        if (groups_.empty()) {
          if (!std::isspace(uint8_t(c)) && !warnedOutside_) {
            Warn("text outside the document's braces is ignored");
            warnedOutside_ = true;
          }
        } else if (c == '\t') {
          AddRun(Run::Kind::Tab);  // a tab character stands for \tab
        } else {
          Char(c);
        }
        ++i;
      }
    }
    if (reference_) {
      const std::string shown = reference_->substr(0, 40);
      Error("the reference \\{" + shown + (reference_->size() > 40 ? "..." : "") +
                " is not closed (\\}) at the end of the file",
            referenceLine_);
      reference_.reset();
    }
    if (implicit_ && !groups_.empty())
      groups_.erase(groups_.begin()), groupLines_.erase(groupLines_.begin());
    if (!groups_.empty()) {
      Error(std::to_string(groups_.size()) + " group" + (groups_.size() == 1 ? "" : "s") +
                " not closed at the end of the file (the outermost opened at line " +
                std::to_string(groupLines_.front()) + ")",
            line_);
      groups_.resize(1);
    }
    EndTopic(false);
    return std::move(topics_);
  }

 private:
  // ---- messages ----
  void Error(const std::string& text, int line = 0) {
    report_(file_, line ? line : line_, true, text);
  }
  void Warn(const std::string& text, int line = 0) {
    report_(file_, line ? line : line_, false, text);
  }

  Group& Top() { return groups_.back(); }

  void CloseGroup() {
    Group closing = groups_.back();
    groups_.pop_back();
    groupLines_.pop_back();
    if (closing.dest == Destination::FontTable) EndFontEntry();
    if (closing.footnoteStart) EndFootnote();
  }

  // ---- control words and symbols ----
  size_t ControlAt(size_t i) {
    ++i;  // the backslash
    if (i >= text_.size()) return i;
    const char c = text_[i];
    if (!std::isalpha(uint8_t(c))) {
      ++i;
      switch (c) {
        case '\\':
        case '{':
        case '}':
          Char(c, true);
          break;
        case '\'': {
          if (i + 2 <= text_.size() && std::isxdigit(uint8_t(text_[i])) &&
              std::isxdigit(uint8_t(text_[i + 1]))) {
            Char(char(std::stoi(text_.substr(i, 2), nullptr, 16)));
            i += 2;
          } else {
            Error("\\' must be followed by two hexadecimal digits");
          }
          break;
        }
        case '~':
          Char(char(0xA0));
          break;
        case '_':
          Char('-');
          break;
        case '-':
          break;  // optional hyphen
        case '*':
          if (!groups_.empty()) Top().dest = Destination::Skip;
          break;
        case '\n':
          ++line_;
          [[fallthrough]];
        case '\r':  // a backslash ending a line is a paragraph mark
          if (!groups_.empty()) Word("par", false, 0);
          break;
        default:
          break;
      }
      return i;
    }
    size_t b = i;
    while (i < text_.size() && std::isalpha(uint8_t(text_[i]))) ++i;
    std::string word = text_.substr(b, i - b);
    bool hasParam = false;
    int param = 0;
    if (i < text_.size() && (text_[i] == '-' || std::isdigit(uint8_t(text_[i])))) {
      size_t p = i;
      if (text_[i] == '-') ++i;
      while (i < text_.size() && std::isdigit(uint8_t(text_[i]))) ++i;
      const std::string digits = text_.substr(p, i - p);
      if (digits != "-") {
        hasParam = true;
        param = int(std::clamp(std::stol(digits.substr(0, 9)), -2000000000L, 2000000000L));
      }
    }
    if (i < text_.size() && text_[i] == ' ') ++i;  // the delimiter belongs to the word
    if (!groups_.empty()) Word(word, hasParam, param);
    return i;
  }

  // A control word's numeric parameter, if it has one.
  struct Param {
    bool given = false;
    int value = 0;
    bool On() const { return !given || value != 0; }  // \b and \b1 on, \b0 off
  };
  using WordHandler = void (*)(Reader&, Group&, Param);
  using WordTable = std::unordered_map<std::string_view, WordHandler>;

  void Word(const std::string& w, bool hasParam, int param) {
    Group& g = Top();
    const Param p{hasParam, param};
    const WordTable* table = nullptr;
    switch (g.dest) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        table = &FontTableWords();
        break;
      case Destination::ColorTable:
        table = &ColorTableWords();
        break;
      case Destination::Text:
      case Destination::Footnote:
        table = &TextWords();
        break;
    }
    // A word not in the table (styles, sections, revision marks, ...) does not change what
    // the viewer shows.
    if (auto it = table->find(w); it != table->end()) it->second(*this, g, p);
  }

  static const WordTable& FontTableWords() {
    static const WordTable table = {
        {"f",
         [](Reader& r, Group&, Param p) {
           r.EndFontEntry(), r.fontNumber_ = p.value, r.fontFamily_ = 0, r.fontName_.clear();
         }},
        {"fnil", [](Reader& r, Group&, Param) { r.fontFamily_ = 0; }},
        {"fmodern", [](Reader& r, Group&, Param) { r.fontFamily_ = 1; }},
        {"froman", [](Reader& r, Group&, Param) { r.fontFamily_ = 2; }},
        {"fswiss", [](Reader& r, Group&, Param) { r.fontFamily_ = 3; }},
        {"fscript", [](Reader& r, Group&, Param) { r.fontFamily_ = 4; }},
        {"fdecor", [](Reader& r, Group&, Param) { r.fontFamily_ = 5; }},
        {"ftech", [](Reader& r, Group&, Param) { r.fontFamily_ = 0; }},
        {"fbidi", [](Reader& r, Group&, Param) { r.fontFamily_ = 0; }},
        {"panose", Skip},
        {"falt", Skip},
        {"fontemb", Skip},
        {"fontfile", Skip},
    };
    return table;
  }

  static const WordTable& ColorTableWords() {
    static const WordTable table = {
        {"red", [](Reader& r, Group&, Param p) { r.color_[0] = p.value; }},
        {"green", [](Reader& r, Group&, Param p) { r.color_[1] = p.value; }},
        {"blue", [](Reader& r, Group&, Param p) { r.color_[2] = p.value; }},
    };
    return table;
  }

  static void Skip(Reader&, Group& g, Param) { g.dest = Destination::Skip; }
  static void Nothing(Reader&, Group&, Param) {}
  template <char C>
  static void Character(Reader& r, Group&, Param) {
    r.Char(C);
  }

  // The words of text and footnotes: destinations, character and paragraph formats, breaks.
  static const WordTable& TextWords() {
    static const WordTable table = [] {
      WordTable t = {
          // Destinations.
          {"fonttbl",
           [](Reader& r, Group& g, Param) {
             g.dest = Destination::FontTable;
             r.fontNumber_ = -1;
           }},
          {"colortbl",
           [](Reader& r, Group& g, Param) {
             g.dest = Destination::ColorTable;
             r.colors_.clear();
             r.color_[0] = r.color_[1] = r.color_[2] = 0;
           }},
          {"footnote", [](Reader& r, Group&, Param) { r.StartFootnote(); }},
          {"pict",
           [](Reader& r, Group& g, Param) {
             r.Error(
                 "pictures and objects inside the RTF are not supported: name a bitmap file "
                 "with {bmc FILE}");
             g.dest = Destination::Skip;
           }},
          {"shppict", Skip},
          {"nonshppict", Skip},
          {"trowd", Table},
          {"intbl", Table},
          {"cell", TableBreak},
          {"row", TableBreak},
          // The document.
          {"deff", [](Reader& r, Group&, Param p) { r.defaultFont_ = p.value; }},
          {"ansi", Nothing},
          {"rtf", Nothing},
          {"ansicpg", Nothing},
          // Characters.
          {"plain", [](Reader&, Group& g, Param) { g.chars = CharState{}; }},
          {"b", [](Reader&, Group& g, Param p) { g.chars.bold = p.On(); }},
          {"i", [](Reader&, Group& g, Param p) { g.chars.italic = p.On(); }},
          {"uldb", [](Reader&, Group& g, Param p) { g.chars.doubleUnderline = p.On(); }},
          {"ulnone",
           [](Reader&, Group& g, Param) { g.chars.underline = g.chars.doubleUnderline = false; }},
          {"strike", [](Reader&, Group& g, Param p) { g.chars.strike = p.On(); }},
          {"v", [](Reader&, Group& g, Param p) { g.chars.hidden = p.On(); }},
          {"fs", [](Reader&, Group& g, Param p) { g.chars.halfPoints = p.given ? p.value : 24; }},
          {"f", [](Reader&, Group& g, Param p) { g.chars.font = p.value; }},
          {"cf", [](Reader&, Group& g, Param p) { g.chars.color = p.value; }},
          // Paragraphs.
          {"pard", [](Reader&, Group& g, Param) { g.para = ParaState{}; }},
          {"li", [](Reader&, Group& g, Param p) { g.para.leftIndent = p.value; }},
          {"ri", [](Reader&, Group& g, Param p) { g.para.rightIndent = p.value; }},
          {"fi", [](Reader&, Group& g, Param p) { g.para.firstIndent = p.value; }},
          {"sb", [](Reader&, Group& g, Param p) { g.para.spaceBefore = p.value; }},
          {"sa", [](Reader&, Group& g, Param p) { g.para.spaceAfter = p.value; }},
          {"ql", [](Reader&, Group& g, Param) { g.para.align = 0; }},
          {"qj", [](Reader&, Group& g, Param) { g.para.align = 0; }},
          {"qr", [](Reader&, Group& g, Param) { g.para.align = 1; }},
          {"qc", [](Reader&, Group& g, Param) { g.para.align = 2; }},
          {"keepn", [](Reader&, Group& g, Param p) { g.para.keepn = p.On(); }},
          {"tx", [](Reader& r, Group& g, Param p) { r.TabStop(g, p.value); }},
          // Breaks and special characters.
          {"par", Break},
          {"sect", Break},
          {"page",
           [](Reader& r, Group& g, Param) {
             if (g.dest == Destination::Text) r.EndTopic(true);
           }},
          {"line", [](Reader& r, Group&, Param) { r.AddRun(Run::Kind::Line); }},
          {"tab", [](Reader& r, Group&, Param) { r.AddRun(Run::Kind::Tab); }},
          {"emdash", Character<char(0x97)>},
          {"endash", Character<char(0x96)>},
          {"lquote", Character<char(0x91)>},
          {"rquote", Character<char(0x92)>},
          {"ldblquote", Character<char(0x93)>},
          {"rdblquote", Character<char(0x94)>},
          {"bullet", Character<char(0x95)>},
          {"emspace", Character<' '>},
          {"enspace", Character<' '>},
      };
      for (const char* u : {"ul", "ulw", "uld", "uldash", "ulth"})
        t.emplace(u, [](Reader&, Group& g, Param p) { g.chars.underline = p.On(); });
      for (const char* w : {"mac", "pc", "pca"})
        t.emplace(w, [](Reader& r, Group&, Param) {
          r.Warn("only the ANSI character set is supported; text is read as code page 1252");
        });
      // Destinations whose text the viewer never shows.
      for (const char* d : {"stylesheet",
                            "info",
                            "header",
                            "footer",
                            "headerl",
                            "headerr",
                            "headerf",
                            "footerl",
                            "footerr",
                            "footerf",
                            "fldinst",
                            "listtable",
                            "listoverridetable",
                            "revtbl",
                            "rsidtbl",
                            "generator",
                            "xmlnstbl",
                            "themedata",
                            "colorschememapping",
                            "latentstyles",
                            "datastore",
                            "filetbl",
                            "pntext",
                            "pntxta",
                            "pntxtb",
                            "template",
                            "annotation",
                            "atnid",
                            "atnauthor",
                            "bkmkstart",
                            "bkmkend",
                            "txe",
                            "xe",
                            "tc",
                            "userprops"})
        t.emplace(d, Skip);
      t["object"] = t["pict"];
      return t;
    }();
    return table;
  }

  static void Break(Reader& r, Group& g, Param) {
    if (g.dest == Destination::Text) r.Paragraph();
  }

  // The 3.1 format keeps a table in records of its own kind, which this compiler does not
  // write: a table is refused, once a file, and its cells read as paragraphs.
  static void Table(Reader& r, Group&, Param) {
    if (!r.warnedTable_)
      r.Error(
          "tables are not supported (\\trowd, \\cell, \\row): write the rows as "
          "tab-separated paragraphs"),
          r.warnedTable_ = true;
  }
  static void TableBreak(Reader& r, Group& g, Param p) {
    Table(r, g, p);
    if (g.dest == Destination::Text) r.Paragraph();
  }

  // The most tab stops a paragraph may have: more are ignored.
  static constexpr size_t kMaxTabs = 32;

  void TabStop(Group& g, int twips) {
    if (g.para.tabs.size() >= kMaxTabs) {
      if (!warnedTabs_) Warn("a paragraph may have at most 32 tab stops; more are ignored");
      warnedTabs_ = true;
      return;
    }
    g.para.tabs.push_back(twips);
  }

  // ---- text ----
  void Char(char c, bool escaped = false) {
    if (groups_.empty()) return;
    Group& g = Top();
    if (g.dest == Destination::Skip) return;
    // The help file ends its strings with a zero byte and takes bytes 1 to 15 for phrases:
    // none of them can stand in a text, a title or a keyword.
    if (uint8_t(c) < 0x20) {
      if (c == 0x1A) return;  // the end-of-file mark of old editors
      Error(c == 0 ? std::string("a NUL character (\\'00 or a zero byte) cannot stand in help text")
                   : "a control character (\\'" + Hex(uint8_t(c)) + ") cannot stand in help text");
      return;
    }
    switch (g.dest) {
      case Destination::Skip:
        return;
      case Destination::FontTable:
        if (c == ';')
          EndFontEntry();
        else
          fontName_ += c;
        return;
      case Destination::ColorTable:
        if (c == ';')
          colors_.push_back({color_[0], color_[1], color_[2]}),
              color_[0] = color_[1] = color_[2] = 0;
        return;
      case Destination::Footnote:
        footnote_ += c;
        return;
      case Destination::Text:
        break;
    }
    // A bitmap reference is literal text between braces: {bmc FILE}.
    if (escaped && c == '{' && !reference_) {
      reference_ = std::string();
      referenceLine_ = line_;
      referenceChars_ = g.chars;
      return;
    }
    if (reference_) {
      if (escaped && c == '}')
        EndReference();
      else
        *reference_ += c;
      return;
    }
    if (!runs_.empty() && runs_.back().kind == Run::Kind::Text &&
        SameChars(runs_.back().chars, g.chars)) {
      runs_.back().text += c;
      return;
    }
    Run r;
    r.text = std::string(1, c);
    r.chars = g.chars;
    r.line = line_;
    runs_.push_back(r);
  }

  static std::string Hex(uint8_t b) {
    const char* digits = "0123456789abcdef";
    return {digits[b >> 4], digits[b & 15]};
  }

  static bool SameChars(const CharState& a, const CharState& b) {
    return a.font == b.font && a.halfPoints == b.halfPoints && a.bold == b.bold &&
           a.italic == b.italic && a.underline == b.underline &&
           a.doubleUnderline == b.doubleUnderline && a.strike == b.strike && a.hidden == b.hidden &&
           a.color == b.color;
  }

  void AddRun(Run::Kind kind) {
    if (groups_.empty() || Top().dest != Destination::Text) return;
    FlushReference();
    Run r;
    r.kind = kind;
    r.chars = Top().chars;
    r.line = line_;
    runs_.push_back(r);
  }

  void EndReference() {
    std::string body = *reference_;
    reference_.reset();
    const std::string lower = base::LowerAscii(body);
    size_t n = 0;
    while (n < lower.size() && std::isalpha(uint8_t(lower[n]))) ++n;
    const std::string command = lower.substr(0, n);
    const std::string argument = base::Trim(body.substr(n), base::kWhiteSpace);
    if (command.size() >= 3 && command.compare(0, 2, "bm") == 0 &&
        (command[2] == 'c' || command[2] == 'l' || command[2] == 'r')) {
      if (argument.empty()) {
        Error("{" + command + "} names no bitmap file", referenceLine_);
        return;
      }
      const int picture = bitmaps_(argument, file_, referenceLine_);
      if (picture < 0) return;
      Run r;
      r.kind = Run::Kind::Bitmap;
      r.chars = referenceChars_;
      r.line = referenceLine_;
      r.picture = picture;
      r.align = command[2] == 'c' ? 0 : command[2] == 'l' ? 1 : 2;
      runs_.push_back(r);
      return;
    }
    if (command.size() >= 3 && command[0] == 'e' && command[1] == 'w') {
      Error("embedded windows ({" + command + "}) are not supported", referenceLine_);
      return;
    }
    // Not a reference: the braces are text.
    const std::string keep = body;
    const CharState saved = Top().chars;
    Top().chars = referenceChars_;
    AppendPlain("{" + keep + "}");
    Top().chars = saved;
  }

  void FlushReference() {
    if (!reference_ || groups_.empty()) return;
    const std::string keep = *reference_;
    reference_.reset();
    const CharState saved = Top().chars;
    Top().chars = referenceChars_;
    AppendPlain("{" + keep);
    Top().chars = saved;
  }

  void AppendPlain(const std::string& s) {
    for (char c : s) {
      if (!runs_.empty() && runs_.back().kind == Run::Kind::Text &&
          SameChars(runs_.back().chars, Top().chars)) {
        runs_.back().text += c;
      } else {
        Run r;
        r.text = std::string(1, c);
        r.chars = Top().chars;
        r.line = line_;
        runs_.push_back(r);
      }
    }
  }

  // ---- font and colour tables ----
  void EndFontEntry() {
    if (fontNumber_ >= 0) {
      std::string name = base::Trim(fontName_, base::kWhiteSpace);
      if (!name.empty()) fontTable_[fontNumber_] = {name, fontFamily_};
    }
    fontNumber_ = -1;
    fontName_.clear();
  }

  int FontIndex(const CharState& cs, bool hotspot) {
    FontFormat f;
    const int number = cs.font >= 0 ? cs.font : defaultFont_;
    if (auto it = fontTable_.find(number); it != fontTable_.end()) {
      f.face = it->second.name;
      f.family = it->second.family;
    } else if (!fontTable_.empty()) {
      if (missingFonts_.insert(number).second)
        Warn("font " + std::to_string(number) +
             " is not in the font table; the first font is used");
      f.face = fontTable_.begin()->second.name;
      f.family = fontTable_.begin()->second.family;
    }
    f.halfPoints = std::clamp(cs.halfPoints, 1, 255);
    f.bold = cs.bold;
    f.italic = cs.italic;
    if (!hotspot) {
      f.underline = cs.underline || cs.doubleUnderline;
      f.strike = cs.strike;
    }
    if (cs.color > 0 && cs.color < int(colors_.size())) {
      f.red = uint8_t(colors_[cs.color][0]);
      f.green = uint8_t(colors_[cs.color][1]);
      f.blue = uint8_t(colors_[cs.color][2]);
    }
    auto it = std::find(fonts_.begin(), fonts_.end(), f);
    if (it != fonts_.end()) return int(it - fonts_.begin());
    fonts_.push_back(f);
    return int(fonts_.size() - 1);
  }

  // ---- footnotes ----
  void StartFootnote() {
    Group& g = Top();
    // The footnote's mark is the character just before it.
    mark_ = 0;
    for (auto it = runs_.rbegin(); it != runs_.rend(); ++it) {
      if (it->kind != Run::Kind::Text) break;
      if (!it->text.empty()) {
        mark_ = it->text.back();
        it->text.pop_back();
        if (it->text.empty()) runs_.erase(std::next(it).base());
        break;
      }
    }
    g.dest = Destination::Footnote;
    g.footnoteStart = true;
    footnote_.clear();
    footnoteLine_ = line_;
  }

  void EndFootnote() {
    std::string text = base::Trim(footnote_, base::kWhiteSpace);
    // Word repeats the mark at the start of the footnote's own text.
    if (mark_ && !text.empty() && text[0] == mark_)
      text = base::Trim(text.substr(1), base::kWhiteSpace);
    const int line = footnoteLine_;
    switch (mark_) {
      case '#':
        if (!IsValidContext(text)) {
          Error(text.empty()
                    ? "a # footnote without its context string"
                    : "context string '" + text + "' may hold only letters, digits, '_' and '.'",
                line);
        } else {
          topic_.contexts.push_back(text);
          topic_.contextLines.push_back(line);
        }
        break;
      case '$':
        if (!topic_.title.empty())
          Warn("a second $ title in one topic replaces '" + topic_.title + "'", line);
        if (text.size() > 127)
          Warn("a title of more than 127 characters is cut", line), text.resize(127);
        topic_.title = text;
        break;
      case 'K': {
        size_t b = 0;
        while (b <= text.size()) {
          size_t e = text.find(';', b);
          if (e == std::string::npos) e = text.size();
          std::string k = base::Trim(text.substr(b, e - b), base::kWhiteSpace);
          if (!k.empty()) {
            if (k.size() > 255)
              Warn("a keyword of more than 255 characters is cut", line), k.resize(255);
            topic_.keywords.push_back(k);
          }
          b = e + 1;
        }
        break;
      }
      case '+':
        topic_.browse = text.empty() ? "auto" : text;
        break;
      case '!':
        if (!text.empty()) topic_.macros.push_back(text);
        break;
      case '@':
        break;  // an author's comment
      case '*':
        Warn("build tags (* footnotes) are not supported; the topic is always built", line);
        break;
      default:
        Warn(mark_ ? std::string("a footnote marked '") + mark_ +
                         "' has no meaning in help and is ignored"
                   : "a footnote without its mark is ignored",
             line);
    }
    footnote_.clear();
    mark_ = 0;
  }

  // ---- paragraphs and topics ----
  void StartTopic() {
    topic_ = Topic{};
    topic_.file = file_;
    topic_.line = line_;
  }

  void Paragraph() {
    FlushReference();
    const ParaState& ps = groups_.empty() ? ParaState{} : Top().para;
    hc::Paragraph p;
    p.leftIndent = ps.leftIndent;
    p.rightIndent = ps.rightIndent;
    p.firstIndent = ps.firstIndent;
    p.spaceBefore = ps.spaceBefore;
    p.spaceAfter = ps.spaceAfter;
    p.align = ps.align;
    p.tabs = ps.tabs;
    p.keepn = ps.keepn;
    BuildItems(p);
    topic_.paragraphs.push_back(std::move(p));
    runs_.clear();
  }

  static bool IsHot(const CharState& c) {
    return !c.hidden && (c.underline || c.doubleUnderline || c.strike);
  }

  // Runs to items: fonts where they change, and hot spots where hot text meets its hidden
  // target.
  void BuildItems(hc::Paragraph& p) {
    int font = -1;
    auto emit = [&](const Run& r, bool hotspot) {
      if (r.kind == Run::Kind::Text && r.text.empty()) return;
      const int f = FontIndex(r.chars, hotspot);
      if (f != font) {
        Item it;
        it.kind = Item::Kind::Font;
        it.number = font = f;
        p.items.push_back(it);
      }
      Item it;
      it.line = r.line;
      switch (r.kind) {
        case Run::Kind::Text:
          it.kind = Item::Kind::Text, it.text = r.text;
          break;
        case Run::Kind::Tab:
          it.kind = Item::Kind::Tab;
          break;
        case Run::Kind::Line:
          it.kind = Item::Kind::LineBreak;
          break;
        case Run::Kind::Bitmap:
          it.kind = Item::Kind::Bitmap, it.number = r.picture, it.align = r.align;
          break;
      }
      p.items.push_back(it);
    };
    for (size_t i = 0; i < runs_.size();) {
      const Run& r = runs_[i];
      if (r.chars.hidden) {  // hidden text that is no hot spot's target is not shown
        ++i;
        continue;
      }
      if (!IsHot(r.chars)) {
        emit(r, false);
        ++i;
        continue;
      }
      size_t j = i;
      while (j < runs_.size() && IsHot(runs_[j].chars)) ++j;
      std::string target;
      size_t k = j;
      while (k < runs_.size() && runs_[k].chars.hidden) {
        if (runs_[k].kind == Run::Kind::Text) target += runs_[k].text;
        ++k;
      }
      target = base::Trim(target, base::kWhiteSpace);
      if (target.empty()) {  // no target: underlined text as it stands
        for (size_t n = i; n < j; ++n) emit(runs_[n], false);
        i = k;
        continue;
      }
      Item start;
      start.line = r.line;
      const bool popup = !runs_[i].chars.doubleUnderline && !runs_[i].chars.strike;
      if (target[0] == '!') {
        start.kind = Item::Kind::MacroHotspot;
        start.text = base::Trim(target.substr(1), base::kWhiteSpace);
      } else {
        std::string context = target;
        // A leading % shows the hot spot in the text's own colour and underline; * keeps
        // the underline away too (the viewer draws both alike).
        if (context[0] == '%' || context[0] == '*') {
          start.plain = true;
          context = context.substr(1);
        }
        if (size_t at = context.find('@'); at != std::string::npos) {
          Error("jumps into another help file ('" + target + "') are not supported", r.line);
          context.resize(at);
        }
        if (size_t gt = context.find('>'); gt != std::string::npos) {
          Warn("the window of jump '" + target + "' is ignored: the topic opens in the main window",
               r.line);
          context.resize(gt);
        }
        context = base::Trim(context, base::kWhiteSpace);
        if (!IsValidContext(context)) {
          Error("hot spot target '" + target + "' is not a context string", r.line);
          for (size_t n = i; n < j; ++n) emit(runs_[n], false);
          i = k;
          continue;
        }
        start.kind = Item::Kind::HotspotStart;
        start.target = context;
        start.popup = popup;
      }
      p.items.push_back(start);
      for (size_t n = i; n < j; ++n) emit(runs_[n], true);
      Item end;
      end.kind = Item::Kind::HotspotEnd;
      p.items.push_back(end);
      i = k;
    }
  }

  static bool HasVisible(const std::vector<hc::Paragraph>& ps) {
    for (const auto& p : ps)
      for (const auto& it : p.items)
        if (it.kind != Item::Kind::Font) return true;
    return false;
  }

  void EndTopic(bool pageBreak) {
    FlushReference();
    bool pending = false;
    for (const Run& r : runs_)
      if (r.kind != Run::Kind::Text || !base::Trim(r.text, base::kWhiteSpace).empty())
        pending = true;
    if (pending) Paragraph();
    runs_.clear();
    // Only the paragraphs that open a topic can stay above its scrolling text.
    bool scrolling = false;
    for (hc::Paragraph& p : topic_.paragraphs) {
      if (!p.keepn) {
        scrolling = true;
      } else if (scrolling) {
        Warn(
            "\\keepn after the start of a topic is ignored: only the topic's first paragraphs "
            "can stay in its non-scrolling region",
            p.items.empty() ? 0 : p.items.back().line);
        for (hc::Paragraph& q : topic_.paragraphs) q.keepn = q.keepn && &q < &p;
        break;
      }
    }
    const bool hasSomething = !topic_.contexts.empty() || !topic_.title.empty() ||
                              !topic_.keywords.empty() || HasVisible(topic_.paragraphs);
    if (hasSomething || (pageBreak && !topic_.paragraphs.empty())) {
      // A topic the viewer can reach only through the browse sequence or not at all still
      // counts: the compiler keeps what the author wrote.
      topics_.push_back(std::move(topic_));
    }
    StartTopic();
  }

  const std::string& text_;
  std::string file_;
  std::vector<FontFormat>& fonts_;
  const BitmapLookup& bitmaps_;
  const Report& report_;

  std::vector<Group> groups_;
  std::vector<int> groupLines_;
  bool implicit_ = false;  // the document's group ended early and was opened again
  // How deep groups may nest (real documents stay far below), and how many groups past that
  // are open, read as part of the deepest one kept.
  static constexpr size_t kMaxDepth = 200;
  size_t tooDeep_ = 0;
  bool warnedOutside_ = false, warnedTable_ = false, warnedTabs_ = false;
  int line_ = 1;

  std::map<int, FontEntry> fontTable_;
  int fontNumber_ = -1, fontFamily_ = 0, defaultFont_ = 0;
  std::string fontName_;
  std::set<int> missingFonts_;
  std::vector<std::array<int, 3>> colors_;
  int color_[3] = {0, 0, 0};

  char mark_ = 0;
  std::string footnote_;
  int footnoteLine_ = 0;

  std::optional<std::string> reference_;
  int referenceLine_ = 0;
  CharState referenceChars_;

  std::vector<Run> runs_;
  Topic topic_;
  std::vector<Topic> topics_;
};

}  // namespace

bool IsValidContext(const std::string& context) {
  if (context.empty() || context.size() > 255) return false;
  for (unsigned char c : context)
    if (!std::isalnum(c) && c != '_' && c != '.') return false;
  return true;
}

std::vector<Topic> ReadRtfTopics(const std::string& text, const std::string& file,
                                 std::vector<FontFormat>& fonts, const BitmapLookup& bitmaps,
                                 const Report& report) {
  return Reader(text, file, fonts, bitmaps, report).Read();
}

}  // namespace hc
