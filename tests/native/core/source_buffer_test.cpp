#include <gtest/gtest.h>

#include "generation/source_buffer.h"
#include "texts/template_bank.h"

namespace {

PlaceholderValues Values(CompilerKind compiler = CompilerKind::Delphi) {
  PlaceholderValues v;
  v.FileName = "ABC";
  v.ProjectDirectory = "C:\\WORK\\ABC";
  v.ControlName = "Meter";
  v.Compiler = compiler;
  return v;
}

TEST(ExpandPlaceholders, Cases) {
  struct Case {
    const char* in;
    CompilerKind compiler;
    const char* out;
  };
  const Case cases[] = {
      {"%p%f.h", CompilerKind::VisualCpp1, "C:\\WORK\\ABC\\ABC.h"},
      {"unit %c;", CompilerKind::Delphi, "unit Meter;"},
      {"a%eb", CompilerKind::Delphi, "a\r\nb"},
      {"100%", CompilerKind::Delphi, "100"},    // a trailing % is dropped
      {"%x%F%P", CompilerKind::Delphi, "xFP"},  // other letters, upper case
      {"%%f", CompilerKind::Delphi, "ABC"},     // the second % starts the placeholder
      {"%%%", CompilerKind::Delphi, ""},
      {"100% sure", CompilerKind::Delphi, "100 sure"},
      {"%nRed%lGreen%n", CompilerKind::Delphi, "'Red'+#0+'Green'"},
      {"%nRed%lGreen%o", CompilerKind::VisualCpp1, "\"Red\\0\" \"Green\\0\""},
      {"%nRed%o", CompilerKind::BorlandCpp4, "\"Red\\0\""},
      {"%nRed%n", CompilerKind::Pascal7, "'Red'"},
      {"%o", CompilerKind::Delphi, "\\0\""},  // %o is the same for every compiler
      {"%f%f", CompilerKind::Delphi, "ABCABC"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(ExpandPlaceholderText(k.in, Values(k.compiler)), k.out) << k.in;
}

TEST(ExpandPlaceholders, InsertedTextIsNotScannedAgain) {
  PlaceholderValues v = Values();
  v.FileName = "%c";
  v.ControlName = "%f";
  EXPECT_EQ(ExpandPlaceholderText("%f/%c", v), "%c/%f");
}

TEST(ExpandPlaceholders, DirectoryGetsABackslashOnlyWhenLongerThanThreeCharacters) {
  PlaceholderValues v = Values();
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\", "C:\\ABC.h"}, {"C:", "C:ABC.h"}, {"C:\\A", "C:\\A\\ABC.h"}, {"", "ABC.h"}};
  for (auto [dir, out] : cases) {
    v.ProjectDirectory = dir;
    EXPECT_EQ(ExpandPlaceholderText("%p%f.h", v), out) << dir;
  }
}

TEST(SourceBuffer, AppendsTemplatesLineEndsAndNumbers) {
  SourceBuffer b;
  b.AppendTemplate(305);
  b.AppendLineEnd();
  b.AppendNumber(-32768);
  b.AppendText(" ");
  b.AppendNumber(32767);
  b.AppendText(" ");
  b.AppendNumber(0);
  EXPECT_EQ(b.Text(), "CTLNAME\r\n-32768 32767 0");
  b.Clear();
  EXPECT_EQ(b.Text(), "");
}

// User text stays as typed: %c in an enumerated value, a percent before a blank.
TEST(SourceBuffer, LiteralTextIsLeftAloneByThePass) {
  SourceBuffer b;
  b.AppendText("%n");
  b.AppendLiteral("0 - %c 100% ");
  b.AppendText("%l");
  b.AppendLiteral("1 - %%f");
  b.AppendLiteral("");
  b.AppendText("%o %c%");
  b.AppendLiteral("f");
  b.ExpandPlaceholders(Values(CompilerKind::VisualCpp1));
  EXPECT_EQ(b.Text(), "\"0 - %c 100% \\0\" \"1 - %%f\\0\" Meterf");
}

TEST(SourceBuffer, ExpandingTwiceSeesNoLiteralsLeft) {
  SourceBuffer b;
  b.AppendLiteral("%%");
  b.ExpandPlaceholders(Values());
  EXPECT_EQ(b.Text(), "%%");
  b.ExpandPlaceholders(Values());
  EXPECT_EQ(b.Text(), "");
}

TEST(SourceBuffer, GrowsPastTheOldFixedBlock) {
  SourceBuffer b;
  for (int i = 0; i < 20000; ++i) b.AppendText("%c;");
  b.ExpandPlaceholders(Values());
  EXPECT_EQ(b.Size(), 20000u * 6);
}

TEST(Escapes, PerTarget) {
  EXPECT_EQ(EscapeC(R"(a "b" \c %d)"), R"(a \"b\" \\c %d)");
  // No trigraph survives: every ? after another ? gets a backslash, a lone ? stays.
  EXPECT_EQ(EscapeC("what?\?= a?\?/ it?\?' ?"), R"(what?\?= a?\?/ it?\?' ?)");
  EXPECT_EQ(EscapeC("?\?\?"), R"(?\?\?)");
  EXPECT_EQ(EscapePascal("it's ''"), "it''s ''''");
  EXPECT_EQ(EscapeRtf(R"(a\b{c}/d)"), R"(a\\b\{c\}/d)");
}

TEST(FormatMessageText, PutsTheSubjectWhereTheTextSaysSo) {
  EXPECT_EQ(FormatMessageText(5033, "begin"),
            "This name is a reserved word of C or Pascal, please choose another: begin");
  EXPECT_EQ(FormatMessageText(5000, "x"), "Please, enter File Name.");
  // Two names in their places; a name that holds %2 stays as given.
  EXPECT_EQ(FillMessageText("%1 and %2 agree", "A%2", "B"), "A%2 and B agree");
}

}  // namespace
