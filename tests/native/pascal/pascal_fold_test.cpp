// Folding of Pascal lines longer than 127 characters: where each kind of line breaks, and
// that the folded text holds the same tokens and the same texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generation/pascal_fold.h"

namespace {

std::string Repeat(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// What a Pascal compiler reads: the tokens outside quotes without their blanks, and each
// quoted text whole, with texts joined by + taken as one ('ab'+'cd' is 'abcd').
std::string Meaning(const std::string& text) {
  std::string out;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char ch = text[i];
    if (quoted) {
      if (ch == '\'' && i + 1 < text.size() && text[i + 1] == '\'') {
        out += "''";
        ++i;
      } else if (ch == '\'') {
        quoted = false;
        // 'a'+ 'b': the two texts are one; look past blanks and line ends for +'.
        size_t j = i + 1;
        while (j < text.size() && (text[j] == ' ' || text[j] == '\r' || text[j] == '\n')) ++j;
        if (j < text.size() && text[j] == '+') {
          size_t k = j + 1;
          while (k < text.size() && (text[k] == ' ' || text[k] == '\r' || text[k] == '\n')) ++k;
          if (k < text.size() && text[k] == '\'') {
            i = k;
            quoted = true;
            continue;
          }
        }
        out += '\'';
      } else {
        out += ch;
      }
      continue;
    }
    if (ch == '\'') {
      quoted = true;
      out += '\'';
    } else if (ch != ' ' && ch != '\r' && ch != '\n') {
      out += ch;
    }
  }
  return out;
}

struct FoldCase {
  const char* what;
  std::string line;
  std::vector<std::string> folded;  // the lines it becomes
  bool fits = true;                 // false: no place to fold, the line stays long
};

void PrintTo(const FoldCase& c, std::ostream* os) { *os << c.what; }

class FoldTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldTest, BreaksWhereThePascalTokensAllowIt) {
  const FoldCase& c = GetParam();
  std::string want;
  for (const std::string& l : c.folded) want += l + "\r\n";
  std::string got = FoldPascalLines(c.line + "\r\n");
  EXPECT_EQ(got, want) << c.what;
  if (c.fits) {
    for (const std::string& l : SplitLines(got))
      EXPECT_LE(l.size(), kMaxPascalLine) << c.what << ": " << l;
  }
  EXPECT_EQ(Meaning(got), Meaning(c.line + "\r\n")) << c.what;
}

const std::string kA120 = std::string(120, 'a');

INSTANTIATE_TEST_SUITE_P(
    Lines, FoldTest,
    ::testing::Values(
        FoldCase{
            "127 characters stay on their line", std::string(127, 'x'), {std::string(127, 'x')}},
        FoldCase{"before the last blank that leaves at most 127",
                 kA120 + " or PF_fSetMsg;",
                 {kA120 + " or", "        PF_fSetMsg;"}},
        FoldCase{"after a + outside quotes, the quoted texts whole",
                 "      npszEnumList:Npnt(PChar('" + std::string(50, 'r') + "'+#0+'" +
                     std::string(30, 'g') + "'+#0+'blue'+#0+#0));",
                 {"      npszEnumList:Npnt(PChar('" + std::string(50, 'r') + "'+#0+'" +
                      std::string(30, 'g') + "'+#0+",
                  "        'blue'+#0+#0));"}},
        FoldCase{
            "after a comma or a semicolon in a heading",
            "function " + std::string(79, 'C') +
                "CtlProc(Control:hCtl;Wnd:hWnd;Msg,wParam:Word;lParam:LongInt):LongInt; Export;",
            {"function " + std::string(79, 'C') + "CtlProc(Control:hCtl;Wnd:hWnd;Msg,",
             "        wParam:Word;lParam:LongInt):LongInt; Export;"}},
        FoldCase{"blanks and commas inside quotes are no places: the text is closed and joined",
                 "      npszParmProf:NPnt(PChar('" + Repeat("X As Integer, ", 12) + "Y As Long'));",
                 {"      npszParmProf:NPnt(PChar('" +
                      Repeat("X As Integer, ", 12).substr(0, 125 - 31) + "'+",
                  "        '" + Repeat("X As Integer, ", 12).substr(125 - 31) + "Y As Long'));"}},
        FoldCase{"a doubled apostrophe is never cut",
                 "  s:='" + std::string(117, 'a') + "''" + std::string(40, 'b') + "';",
                 {"  s:='" + std::string(116, 'a') + "'+",
                  "        'a''" + std::string(40, 'b') + "';"}},
        FoldCase{"a braces comment holds no place; with no quoted text the line stays",
                 "{ " + Repeat("one, two; ", 14) + "}",
                 {"{ " + Repeat("one, two; ", 14) + "}"},
                 false},
        FoldCase{"a first part of exactly 127 after a semicolon",
                 std::string(126, 'x') + ";zzzz",
                 {std::string(126, 'x') + ";", "        zzzz"}},
        FoldCase{"a + whose first part would hold 128 is no place",
                 std::string(127, 'x') + "+zzzz",
                 {std::string(127, 'x') + "+zzzz"},
                 false},
        FoldCase{"blanks before a comment are places, the comment goes on whole",
                 "  x:=1;" + std::string(110, ' ') + "{ a+b, c; d }",
                 {"  x:=1;", "        { a+b, c; d }"}},
        FoldCase{"the remainder is folded again",
                 "      fl:DT_SHORT" + Repeat(" or PF_fNoMultiSelect", 14) + ";",
                 {"      fl:DT_SHORT" + Repeat(" or PF_fNoMultiSelect", 5) + " or",
                  "        PF_fNoMultiSelect" + Repeat(" or PF_fNoMultiSelect", 4) + " or",
                  "        PF_fNoMultiSelect" + Repeat(" or PF_fNoMultiSelect", 3) + ";"}}));

TEST(Fold, LeavesShortLinesAndLineEndsAlone) {
  const std::string text = "{\r\n  Program: DIAL\r\n}\r\nLibrary DIAL;\r\n\r\n";
  EXPECT_EQ(FoldPascalLines(text), text);
  // A last line without its line end keeps it so.
  EXPECT_EQ(FoldPascalLines("Begin\r\nEnd."), "Begin\r\nEnd.");
}

TEST(Fold, ALongQuotedTextBecomesSeveralJoinedTexts) {
  const std::string profile(400, 'p');
  const std::string line = "      npszParmProf:NPnt(PChar('" + profile + "'));";
  const std::string got = FoldPascalLines(line + "\r\n");
  const std::vector<std::string> lines = SplitLines(got);
  ASSERT_EQ(lines.size(), 4u);
  for (const std::string& l : lines) EXPECT_LE(l.size(), kMaxPascalLine) << l;
  EXPECT_EQ(Meaning(got), Meaning(line));
}

}  // namespace
