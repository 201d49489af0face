#include "generation/source_buffer.h"

#include "texts/template_bank.h"

PlaceholderValues PlaceholderValues::From(const ProjectSettings& s, const ControlRecord& c) {
  PlaceholderValues v;
  v.FileName = s.FileName;
  v.ProjectDirectory = s.ProjectDirectory;
  v.ControlName = c.Name;
  v.Compiler = s.Compiler;
  return v;
}

void SourceBuffer::Clear() {
  text_.clear();
  literals_.clear();
}

void SourceBuffer::AppendTemplate(int number) { text_ += TemplateBank::Text(number); }

void SourceBuffer::AppendLineEnd() { text_ += "\r\n"; }

void SourceBuffer::AppendTemplateLines(int first, int last) {
  for (int n = first; n <= last; ++n) {
    AppendTemplate(n);
    AppendLineEnd();
  }
}

void SourceBuffer::AppendNumber(int16_t value) { text_ += std::to_string(value); }

void SourceBuffer::AppendText(std::string_view text) { text_ += text; }

void SourceBuffer::AppendLiteral(std::string_view text) {
  if (text.empty()) return;
  size_t begin = text_.size();
  text_ += text;
  if (!literals_.empty() && literals_.back().second == begin)
    literals_.back().second = text_.size();
  else
    literals_.emplace_back(begin, text_.size());
}

namespace {

// Expands text[begin, end) into out. A % at the end of the range has nothing after it (the end
// of the text, or user text that is never read as a placeholder letter): it is dropped.
void ExpandRange(const std::string& text, size_t begin, size_t end, const PlaceholderValues& v,
                 const std::string& directory, std::string& out) {
  const bool pascal = IsPascalFamily(v.Compiler);
  for (size_t i = begin; i < end; ++i) {
    char ch = text[i];
    if (ch != '%') {
      out += ch;
      continue;
    }
    char next = i + 1 < end ? text[i + 1] : '\0';
    switch (next) {
      case 'f':
        out += v.FileName;
        break;
      case 'p':
        out += directory;
        break;
      case 'c':
        out += v.ControlName;
        break;
      case 'e':
        out += "\r\n";
        break;
      case 'l':
        out += pascal ? "'+#0+'" : "\\0\" \"";
        break;
      case 'n':
        out += pascal ? '\'' : '"';
        break;
      case 'o':
        out += "\\0\"";
        break;
      default:
        continue;  // the % alone is dropped; the next character is read on its own
    }
    ++i;
  }
}

std::string DirectoryValue(const PlaceholderValues& v) {
  return v.ProjectDirectory.size() > 3 ? v.ProjectDirectory + "\\" : v.ProjectDirectory;
}

}  // namespace

void SourceBuffer::ExpandPlaceholders(const PlaceholderValues& values) {
  const std::string directory = DirectoryValue(values);
  std::string out;
  out.reserve(text_.size() + text_.size() / 8);
  size_t at = 0;
  for (auto [begin, end] : literals_) {
    ExpandRange(text_, at, begin, values, directory, out);
    out.append(text_, begin, end - begin);
    at = end;
  }
  ExpandRange(text_, at, text_.size(), values, directory, out);
  text_ = std::move(out);
  literals_.clear();
}

std::string ExpandPlaceholderText(std::string_view text, const PlaceholderValues& values) {
  SourceBuffer b;
  b.AppendText(text);
  b.ExpandPlaceholders(values);
  return b.Text();
}

std::string EscapeC(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    // An ANSI compiler reads ??= ??/ ??' and the other trigraphs as single characters,
    // even inside a string (??/ becomes a backslash that eats the next character): a ?
    // that follows another is written \?, so no two stand together.
    if (ch == '"' || ch == '\\' || (ch == '?' && i > 0 && text[i - 1] == '?')) out += '\\';
    out += ch;
  }
  return out;
}

std::string EscapePascal(std::string_view text) {
  std::string out;
  for (char ch : text) {
    out += ch;
    if (ch == '\'') out += '\'';
  }
  return out;
}

std::string EscapeRtf(std::string_view text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\\' || ch == '{' || ch == '}') out += '\\';
    out += ch;
  }
  return out;
}

std::string SlashesToBackslashes(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch == '/') ch = '\\';
  return out;
}
