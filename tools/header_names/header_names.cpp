// quillon-header-names: the table of the names that the headers a generated C project
// includes, <windows.h> of mingw-w64 and our own vbapi.h, declare (types, functions,
// variables, enumeration constants, object-like macros), with their struct tags that begin
// with "tag". The C header of a control named N typedefs N and LPN and defines struct tagN,
// so a control may take no name that would declare one of these a second time (a control
// named CH would typedef LPCH, which winnt.h declares; one named Beep would make the function
// a type). model/validation.cpp searches the table.
//
//   quillon-header-names PREPROCESSED MACROS OUT.inc [UNIT.pas...]
//
// PREPROCESSED is what the preprocessor makes of the headers (gcc -E -P), MACROS the macros
// they leave defined (gcc -E -dM). The build runs both on tools/header_names/headers.c, so
// the table follows the headers the cross compiler has. The same file gets the object-like
// macros on their own (a struct field of such a name is replaced by the preprocessor) and the
// names the Pascal units a generated library uses declare: the System unit's from the list
// below, and those of each UNIT.pas's interface (VBApi, the WinTypes and WinProcs stand-ins).
//
// This is no C parser: it reads the shapes the headers use. File-scope statements are what
// is left between semicolons once the bodies in braces are taken out; a typedef declares the
// last name of each of its declarators (the name inside "(*NAME)(" for a pointer to a
// function), any other statement its function's name or its last name. The text is ASCII.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Names = std::set<std::string>;

bool IsSpace(char ch) { return ch != '\0' && std::strchr(" \t\n\r\v\f", ch); }
bool IsLineBreak(char ch) { return ch != '\0' && std::strchr("\n\r\v\f", ch); }
bool IsWord(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}
bool IsNameStart(char ch) { return IsWord(ch) && !(ch >= '0' && ch <= '9'); }
bool IsParen(char ch) { return ch == '(' || ch == ')'; }

size_t SkipSpace(std::string_view s, size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}
size_t SkipWord(std::string_view s, size_t i) {
  while (i < s.size() && IsWord(s[i])) ++i;
  return i;
}
// `word` stands at i as a whole word's beginning (no word character before it).
bool WordStartsAt(std::string_view s, size_t i, std::string_view word) {
  return s.substr(i, word.size()) == word && (i == 0 || !IsWord(s[i - 1]));
}

std::string_view StripSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// The words of a text that begin with a letter or an underscore ("1abc" gives "abc").
std::vector<std::string_view> NamesIn(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    if (!IsNameStart(s[i])) {
      ++i;
      continue;
    }
    size_t end = SkipWord(s, i);
    out.push_back(s.substr(i, end - i));
    i = end;
  }
  return out;
}

// The name that ends a text, before blanks only: its last word, when that begins with a
// letter or an underscore.
std::optional<std::string_view> TrailingName(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && IsSpace(s[end - 1])) --end;
  size_t start = end;
  while (start > 0 && IsWord(s[start - 1])) --start;
  if (start == end || !IsNameStart(s[start])) return std::nullopt;
  return s.substr(start, end - start);
}

// The text without its array bounds "[...]".
std::string WithoutBrackets(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    size_t close = s[i] == '[' ? s.find(']', i) : std::string_view::npos;
    if (close == std::string_view::npos) {
      out += s[i];
    } else {
      i = close;
    }
  }
  return out;
}

// Lines whose first character past blanks is "#" (the pragmas -P leaves) are emptied.
std::string WithoutDirectives(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    size_t first = start;
    while (first < end && IsSpace(text[first])) ++first;
    if (first == end || text[first] != '#') out.append(text.substr(start, end - start));
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
}

// Removes every `keyword(...)`, its balanced parentheses with it (attributes, declspecs,
// asm labels); a keyword that no parenthesis follows goes alone.
std::string WithoutCalls(std::string_view s, std::string_view keyword) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (true) {
    size_t j = s.find(keyword, i);
    if (j == std::string_view::npos) {
      out.append(s.substr(i));
      return out;
    }
    out.append(s.substr(i, j - i));
    size_t k = SkipSpace(s, j + keyword.size());
    int depth = 0;
    for (; k < s.size(); ++k) {
      if (s[k] == '(') {
        ++depth;
      } else if (s[k] == ')') {
        if (--depth == 0) {
          ++k;
          break;
        }
      } else if (depth == 0) {
        break;
      }
    }
    i = k;
  }
}

// struct, union or enum tags that begin with "tag" and open a body: "struct tagRECT {".
void AddTags(std::string_view text, Names& names) {
  for (size_t i = 0; i < text.size(); ++i) {
    std::string_view keyword;
    for (std::string_view k : {"struct", "union", "enum"})
      if (WordStartsAt(text, i, k)) keyword = k;
    if (keyword.empty()) continue;
    size_t tag = SkipSpace(text, i + keyword.size());
    if (tag == i + keyword.size() || text.substr(tag, 3) != "tag") continue;
    size_t end = SkipWord(text, tag + 3);
    if (end == tag + 3) continue;
    size_t brace = SkipSpace(text, end);
    if (brace < text.size() && text[brace] == '{') {
      names.emplace(text.substr(tag, end - tag));
      i = brace;
    }
  }
}

// The file-scope statements, each with its blanks made single spaces, the bodies in braces
// (of structs, unions, enums and functions) taken out.
std::vector<std::string> Statements(std::string_view text) {
  std::vector<std::string> out;
  std::string current;
  int depth = 0;
  for (char ch : text) {
    if (ch == '{') {
      ++depth;
      continue;
    }
    if (ch == '}') {
      --depth;
      continue;
    }
    if (depth != 0) continue;
    current += ch;
    if (ch != ';') continue;
    std::string statement;
    for (size_t i = SkipSpace(current, 0); i < current.size();) {
      size_t end = i;
      while (end < current.size() && !IsSpace(current[end])) ++end;
      if (!statement.empty()) statement += ' ';
      statement.append(current, i, end - i);
      i = SkipSpace(current, end);
    }
    out.push_back(std::move(statement));
    current.clear();
  }
  return out;
}

bool IsTypedef(std::string_view s) {
  if (s.substr(0, 14) == "__extension__ ") s.remove_prefix(14);
  return s.substr(0, 7) == "typedef" && (s.size() == 7 || !IsWord(s[7]));
}

// The declarators of a typedef's body, cut at the commas outside parentheses and brackets.
std::vector<std::string_view> Declarators(std::string_view body) {
  std::vector<std::string_view> out;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < body.size(); ++i) {
    char ch = body[i];
    if (ch == '(' || ch == '[') ++depth;
    if (ch == ')' || ch == ']') --depth;
    if (ch == ',' && depth == 0) {
      out.push_back(body.substr(start, i - start));
      start = i + 1;
    }
  }
  out.push_back(body.substr(start));
  return out;
}

// The name of the first "(... NAME)(" in a declarator: the pointer to a function it declares.
std::optional<std::string_view> FunctionPointerName(std::string_view d) {
  for (size_t open = d.find('('); open != std::string_view::npos; open = d.find('(', open + 1)) {
    size_t close = open + 1;
    while (close < d.size() && !IsParen(d[close])) ++close;
    if (close == d.size() || d[close] != ')') continue;
    std::optional<std::string_view> name = TrailingName(d.substr(open + 1, close - open - 1));
    size_t next = SkipSpace(d, close + 1);
    if (name && next < d.size() && d[next] == '(') return name;
  }
  return std::nullopt;
}

// A declarator without a function type's parameter list at its end: NAME(...).
std::string_view WithoutParameterList(std::string_view d) {
  if (d.empty() || d.back() != ')') return d;
  size_t open = d.size() - 1;
  while (open > 0 && !IsParen(d[open - 1])) --open;
  if (open == 0 || d[open - 1] != '(') return d;
  return d.substr(0, open - 1);
}

void AddTypedefNames(const std::string& s, Names& names) {
  size_t at = s.find("typedef") + 7;
  std::string_view body = std::string_view(s).substr(at, s.size() - 1 - at);
  for (std::string_view d : Declarators(body)) {
    if (std::optional<std::string_view> pointer = FunctionPointerName(d)) {
      names.emplace(*pointer);
      continue;
    }
    std::string plain = WithoutBrackets(d);
    std::vector<std::string_view> words = NamesIn(WithoutParameterList(StripSpace(plain)));
    if (!words.empty()) names.emplace(words.back());
  }
}

// What a file-scope declaration that is no typedef declares: a function (the name before
// its parameter list, the first parenthesis of the statement, unless that opens a pointer
// declarator "(*name)") or a variable (its last name, array bounds left out).
void AddDeclaredName(const std::string& s, Names& names) {
  std::string_view head = std::string_view(s).substr(0, s.find('='));
  if (head.find('(') != std::string_view::npos) {
    size_t paren = 0;
    while (!IsParen(head[paren])) ++paren;
    if (head[paren] != '(') return;
    std::optional<std::string_view> name = TrailingName(head.substr(0, paren));
    if (name && !(paren + 1 < head.size() && head[paren + 1] == '*')) names.emplace(*name);
    return;
  }
  std::string plain = WithoutBrackets(head);
  std::vector<std::string_view> words = NamesIn(plain);
  if (!words.empty()) names.emplace(words.back());
}

bool IsTagDeclaration(const std::string& s) {
  for (std::string_view k : {"struct ", "union ", "enum "})
    if (s.compare(0, k.size(), k) == 0) return s.find('(') == std::string::npos;
  return false;
}

void AddStatementNames(const std::vector<std::string>& statements, Names& names) {
  for (const std::string& s : statements)
    if (IsTypedef(s)) AddTypedefNames(s, names);
  for (const std::string& s : statements)
    if (!IsTypedef(s) && !IsTagDeclaration(s)) AddDeclaredName(s, names);
}

// The constants of every enumeration body "enum [NAME] { A, B = 2, ... }".
void AddEnumConstants(std::string_view text, Names& names) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (!WordStartsAt(text, i, "enum")) continue;
    size_t brace = SkipSpace(text, SkipWord(text, SkipSpace(text, i + 4)));
    if (brace >= text.size() || text[brace] != '{') continue;
    size_t close = text.find('}', brace + 1);
    if (close == std::string_view::npos) continue;
    std::string_view body = text.substr(brace + 1, close - brace - 1);
    for (size_t start = 0;;) {
      size_t comma = std::min(body.find(',', start), body.size());
      std::string_view item = body.substr(start, comma - start);
      size_t first = SkipSpace(item, 0);
      if (first < item.size() && IsNameStart(item[first]))
        names.emplace(item.substr(first, SkipWord(item, first) - first));
      if (comma == body.size()) break;
      start = comma + 1;
    }
    i = close;
  }
}

// Object-like macros, "#define NAME" and a blank or the line's end: a function-like one does
// not stand in the way of a name that no parenthesis follows.
void AddMacros(std::string_view macros, Names& names) {
  for (size_t start = 0; start < macros.size();) {
    size_t end = start;
    while (end < macros.size() && !IsLineBreak(macros[end])) ++end;
    std::string_view line = macros.substr(start, end - start);
    if (line.substr(0, 8) == "#define " && line.size() > 8 && IsNameStart(line[8])) {
      size_t after = SkipWord(line, 8);
      if (after == line.size() || IsSpace(line[after])) names.emplace(line.substr(8, after - 8));
    }
    start = end + 1;  // a CR LF leaves an empty line between, which declares nothing
  }
}

constexpr const char* kKeywords[] = {
    "auto",    "break",  "case",     "char",   "const",    "continue", "default",
    "do",      "double", "else",     "enum",   "extern",   "float",    "for",
    "goto",    "if",     "inline",   "int",    "long",     "register", "restrict",
    "return",  "short",  "signed",   "sizeof", "static",   "struct",   "switch",
    "typedef", "union",  "unsigned", "void",   "volatile", "while"};

bool ReadFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

// The names a Pascal unit's interface declares: constants, types and variables (the name
// before "=", ":" or "," that starts a declaration) and procedures and functions, outside
// records and parameter lists. Comments, compiler directives and quoted texts say nothing.
void AddPascalUnitNames(std::string_view text, Names& names) {
  std::vector<std::string> tokens;  // words in lower case, and single characters
  for (size_t i = 0; i < text.size();) {
    char ch = text[i];
    if (ch == '{') {
      size_t end = text.find('}', i);
      i = end == std::string_view::npos ? text.size() : end + 1;
    } else if (ch == '(' && i + 1 < text.size() && text[i + 1] == '*') {
      size_t end = text.find("*)", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
    } else if (ch == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && !IsLineBreak(text[i])) ++i;
    } else if (ch == '\'') {
      size_t end = text.find('\'', i + 1);
      i = end == std::string_view::npos ? text.size() : end + 1;
      tokens.push_back("'");
    } else if (ch == '$' || ch == '#' || (ch >= '0' && ch <= '9')) {
      i = SkipWord(text, i + 1);
      tokens.push_back("0");
    } else if (IsNameStart(ch)) {
      size_t end = SkipWord(text, i);
      std::string word(text.substr(i, end - i));
      for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      tokens.push_back(word);
      i = end;
    } else {
      if (!IsSpace(ch)) tokens.emplace_back(1, ch);
      ++i;
    }
  }
  size_t start = 0;
  while (start < tokens.size() && tokens[start] != "interface") ++start;
  int records = 0, parens = 0;
  for (size_t k = start + 1; k < tokens.size() && tokens[k] != "implementation"; ++k) {
    const std::string& t = tokens[k];
    if (t == "(")
      ++parens;
    else if (t == ")")
      --parens;
    else if (t == "record" || t == "object")
      ++records;  // a variant part ends with its record
    else if (t == "end")
      records = std::max(0, records - 1);
    if (parens > 0 || records > 0 || !IsNameStart(t[0])) continue;
    const std::string& before = tokens[k - 1];
    const std::string after = k + 1 < tokens.size() ? tokens[k + 1] : "";
    if (before == "function" || before == "procedure") {
      names.insert(t);
    } else if ((before == ";" || before == "const" || before == "type" || before == "var" ||
                before == ",") &&
               (after == "=" || after == ":" || after == ",")) {
      names.insert(t);
    }
  }
}

// What the System unit of Pascal 7.0 and Delphi 1 declares that a unit may use without
// naming it: its types, constants, variables, procedures and functions.
constexpr const char* kPascalSystemNames[] = {
    "abs",        "addr",      "append",    "arctan",      "assign",     "assigned",  "blockread",
    "blockwrite", "boolean",   "bytebool",  "byte",        "char",       "chdir",     "chr",
    "close",      "cmdline",   "cmdshow",   "comp",        "concat",     "copy",      "cos",
    "cseg",       "dec",       "delete",    "dispose",     "double",     "dseg",      "eof",
    "eoln",       "erase",     "erroraddr", "exit",        "exitcode",   "exitproc",  "exp",
    "extended",   "false",     "filemode",  "filepos",     "filesize",   "fillchar",  "flush",
    "frac",       "freemem",   "getdir",    "getmem",      "halt",       "heaperror", "hi",
    "high",       "hinstance", "hprevinst", "inc",         "input",      "inoutres",  "insert",
    "int",        "integer",   "ioresult",  "length",      "ln",         "lo",        "longbool",
    "longint",    "low",       "maxavail",  "maxint",      "maxlongint", "memavail",  "mkdir",
    "move",       "new",       "odd",       "ofs",         "ord",        "output",    "paramcount",
    "paramstr",   "pchar",     "pi",        "pointer",     "pos",        "pred",      "prefixseg",
    "ptr",        "random",    "randomize", "randseed",    "read",       "readln",    "real",
    "rename",     "reset",     "rewrite",   "rmdir",       "round",      "runerror",  "seek",
    "seekeof",    "seekeoln",  "seg",       "selectorinc", "settextbuf", "shortint",  "sin",
    "single",     "sizeof",    "sptr",      "sqr",         "sqrt",       "sseg",      "str",
    "succ",       "swap",      "test8087",  "text",        "true",       "trunc",     "truncate",
    "typeof",     "upcase",    "val",       "word",        "wordbool",   "write",     "writeln",
    "result",     "tobject",   "tclass",    "exception"};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: quillon-header-names PREPROCESSED MACROS OUT.inc [UNIT.pas...]\n";
    return 2;
  }
  std::string preprocessed, macros;
  if (!ReadFile(argv[1], preprocessed) || !ReadFile(argv[2], macros)) return 1;

  std::string text = WithoutDirectives(preprocessed);
  for (const char* keyword : {"__attribute__", "__declspec", "__asm__", "__asm"})
    text = WithoutCalls(text, keyword);

  Names names, macroNames;
  AddTags(text, names);
  AddStatementNames(Statements(text), names);
  AddEnumConstants(text, names);
  AddMacros(macros, macroNames);
  names.insert(macroNames.begin(), macroNames.end());
  for (const char* keyword : kKeywords) {
    names.erase(keyword);
    macroNames.erase(keyword);
  }

  Names unitNames(std::begin(kPascalSystemNames), std::end(kPascalSystemNames));
  for (int i = 4; i < argc; ++i) {
    std::string unit;
    if (!ReadFile(argv[i], unit)) return 1;
    AddPascalUnitNames(unit, unitNames);
  }

  std::ofstream out(argv[3], std::ios::binary);
  out << "// Made by quillon-header-names (tools/header_names) from <windows.h> (mingw-w64) and\n"
         "// vbapi.h: the names they declare (types, functions, variables, enumeration\n"
         "// constants, object-like macros) and their struct tags that begin with \"tag\";\n"
         "// the object-like macros alone; and the names the Pascal units declare, in lower\n"
         "// case. Sorted, for a binary search.\n";
  auto write = [&](const char* table, const Names& set) {
    out << "constexpr const char* " << table << "[] = {\n";
    for (const std::string& name : set) out << "    \"" << name << "\",\n";
    out << "};\n";
  };
  write("kHeaderNames", names);
  write("kHeaderMacroNames", macroNames);
  write("kPascalUnitNames", unitNames);
  out.close();
  if (!out) {
    std::cerr << argv[3] << ": cannot be written\n";
    return 1;
  }
  return 0;
}
