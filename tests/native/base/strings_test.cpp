// The text helpers of base/strings.h: which blanks each trim strips, and case folded for ASCII
// letters only, exactly as std::tolower and std::toupper fold in the "C" locale.
#include "base/strings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace {

TEST(Trim, EachSetStripsItsBlanksAndNoOther) {
  struct Case {
    char blank;
    bool spaces, spacesAndTabs, spacesTabsAndReturns, whiteSpace;
  };
  const Case cases[] = {
      {' ', true, true, true, true},        {'\t', false, true, true, true},
      {'\r', false, false, true, true},     {'\n', false, false, false, true},
      {'\v', false, false, false, true},    {'\f', false, false, false, true},
      {'\xA0', false, false, false, false},  // no-break space of code page 1252
      {'\x85', false, false, false, false},  // its ellipsis (NEL elsewhere)
      {'\0', false, false, false, false},
  };
  for (const Case& c : cases) {
    const std::string text =
        std::string(2, c.blank) + "a" + c.blank + "b" + std::string(2, c.blank);
    const std::string inner = std::string("a") + c.blank + "b";
    auto expect = [&](std::string_view blanks, bool strips) {
      EXPECT_EQ(base::Trim(text, blanks), strips ? inner : text)
          << int(c.blank) << " " << blanks.size();
      EXPECT_EQ(base::TrimStart(text, blanks), strips ? text.substr(2) : text) << int(c.blank);
      EXPECT_EQ(base::TrimEnd(text, blanks), strips ? text.substr(0, text.size() - 2) : text)
          << int(c.blank);
    };
    expect(base::kSpaces, c.spaces);
    expect(base::kSpacesAndTabs, c.spacesAndTabs);
    expect(base::kSpacesTabsAndReturns, c.spacesTabsAndReturns);
    expect(base::kWhiteSpace, c.whiteSpace);
  }
}

TEST(Trim, WhiteSpaceIsWhatIsspaceTakesInTheCLocale) {
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(base::kWhiteSpace.find(char(b)) != std::string_view::npos, std::isspace(b) != 0) << b;
}

TEST(Trim, NothingButBlanksLeavesNothing) {
  for (std::string_view s : {"", " ", " \t \r "}) {
    EXPECT_EQ(base::Trim(s, base::kSpacesTabsAndReturns), "");
    EXPECT_EQ(base::TrimStart(s, base::kSpacesTabsAndReturns), "");
    EXPECT_EQ(base::TrimEnd(s, base::kSpacesTabsAndReturns), "");
  }
  // An owned text gives an owned result that outlives the temporary it was cut from.
  const std::string kept = base::Trim(std::string("  ab  ").substr(1), base::kSpaces);
  EXPECT_EQ(kept, "ab");
}

TEST(CaseFolding, FoldsAsciiLettersExactlyAsTheCLocaleDoes) {
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(uint8_t(base::LowerAscii(char(b))), std::tolower(b)) << b;
    EXPECT_EQ(uint8_t(base::UpperAscii(char(b))), std::toupper(b)) << b;
  }
  EXPECT_EQ(base::LowerAscii("Ws_Child9[_]"), "ws_child9[_]");
  EXPECT_EQ(base::UpperAscii("ws_Child9[_]"), "WS_CHILD9[_]");
}

TEST(CaseFolding, LeavesTheLettersOfCodePage1252AsTheyAre) {
  // Upper and lower case pairs of the code page beyond ASCII: none is folded, so none of
  // them is the same name as its partner. The multiplication and division signs sit where
  // a pair would be and are no letters.
  const std::pair<char, char> pairs[] = {
      {'\xC0', '\xE0'}, {'\xC9', '\xE9'}, {'\xD6', '\xF6'}, {'\xD8', '\xF8'}, {'\xDE', '\xFE'},
      {'\x8A', '\x9A'}, {'\x8C', '\x9C'}, {'\x8E', '\x9E'}, {'\x9F', '\xFF'}, {'\xD7', '\xF7'},
  };
  for (auto [upper, lower] : pairs) {
    const std::string u(1, upper), l(1, lower);
    EXPECT_EQ(base::LowerAscii(u), u) << int(uint8_t(upper));
    EXPECT_EQ(base::UpperAscii(l), l) << int(uint8_t(lower));
    EXPECT_FALSE(base::EqualNoCase(u, l)) << int(uint8_t(upper));
  }
}

TEST(CaseFolding, ComparesFoldedToLowerByUnsignedBytes) {
  struct Case {
    std::string_view a, b;
    int order;
  };
  const Case cases[] = {
      {"Caption", "CAPTION", 0},
      {"", "", 0},
      {"abc", "ABCD", -1},  // a prefix comes first
      {"b", "ABCD", 1},
      {"_", "a", -1},  // '_' below the lower-case letters...
      {"_", "A", -1},  // ...and so below the upper-case ones too
      {"[", "z", -1},
      {"z", "\xE0", -1},     // bytes of the code page above ASCII
      {"\xC0", "\xE0", -1},  // and not folded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::CompareNoCase(c.a, c.b), c.order) << c.a << " " << c.b;
    EXPECT_EQ(base::CompareNoCase(c.b, c.a), -c.order) << c.a << " " << c.b;
    EXPECT_EQ(base::EqualNoCase(c.a, c.b), c.order == 0) << c.a << " " << c.b;
    EXPECT_EQ(base::LessNoCase(c.a, c.b), c.order < 0) << c.a << " " << c.b;
  }
}

TEST(CaseFolding, StartsWithNoCase) {
  EXPECT_TRUE(base::StartsWithNoCase("com1", "COM"));
  EXPECT_TRUE(base::StartsWithNoCase("C:\\Forms\\a.frm", "c:\\forms\\"));
  EXPECT_TRUE(base::StartsWithNoCase("abc", ""));
  EXPECT_TRUE(base::StartsWithNoCase("Lpt", "lPT"));
  EXPECT_FALSE(base::StartsWithNoCase("CO", "COM"));
  EXPECT_FALSE(base::StartsWithNoCase("\xC0x", "\xE0"));
}

}  // namespace
