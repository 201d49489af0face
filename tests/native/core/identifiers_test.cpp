// Identifiers of generated source as each compiler reads them: what counts as an identifier,
// and which two different ones a compiler would take for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/identifiers.h"

namespace {

using Words = std::vector<std::string>;

TEST(SourceIdentifiers, CSkipsLiteralsCommentsAndNumbers) {
  const char* source =
      "#define IPROP_Meter_About              3  // About\r\n"
      "x = \"IPROP_no \\\" still_text\" 'q' /* hidden_word */ + y0 + 0xFFFF + 0L;\r\n"
      "    \"%c\\0\" \"two\\0\",0\r\n"
      "IPROP_Meter_About;";
  EXPECT_EQ(SourceIdentifiers(source, false), (Words{"define", "IPROP_Meter_About", "x", "y0"}));
}

TEST(SourceIdentifiers, PascalSkipsQuotesBracesAndConstantsAndIgnoresCase) {
  const char* source =
      "{$R DIAL}\r\n"
      "x:='It''s y'+#0+#13; z:=$FF; (* w *) // v\r\n"
      "Y := X + _under;";
  EXPECT_EQ(SourceIdentifiers(source, true), (Words{"x", "z", "Y", "_under"}));
}

struct ClashCase {
  const char* what;
  CompilerKind compiler;
  std::string a, b;
  bool clash;
};

void PrintTo(const ClashCase& c, std::ostream* os) { *os << c.what; }

class ClashTest : public ::testing::TestWithParam<ClashCase> {};

TEST_P(ClashTest, TwoIdentifiersClashWhenTheyAgreeInTheSignificantLength) {
  const ClashCase& c = GetParam();
  const std::string source = "  " + c.a + ":=1;\r\n  " + c.b + ":=2;\r\n";
  std::optional<IdentifierClash> got = FindIdentifierClash(source, c.compiler);
  ASSERT_EQ(got.has_value(), c.clash);
  if (c.clash) {
    EXPECT_EQ(got->first, c.a);
    EXPECT_EQ(got->second, c.b);
  }
}

const std::string k62(62, 'p');
const std::string k31(31, 'c');

INSTANTIATE_TEST_SUITE_P(
    Compilers, ClashTest,
    ::testing::Values(
        ClashCase{"Pascal: the same first 63, differing after", CompilerKind::Pascal7, k62 + "xA",
                  k62 + "xB", true},
        ClashCase{"Pascal: differing in the 63rd", CompilerKind::Pascal7, k62 + "A", k62 + "B",
                  false},
        ClashCase{"Delphi: case does not tell apart", CompilerKind::Delphi, "IProp_" + k62 + "1",
                  "iprop_" + k62 + "2", true},
        ClashCase{"Pascal: one name in two cases is one identifier", CompilerKind::Delphi,
                  k62 + "xyz", k62 + "XYZ", false},
        ClashCase{"Pascal: a shorter name is read whole", CompilerKind::Pascal7, k62, k62 + "x",
                  false},
        ClashCase{"Pascal: a name of exactly 63 is all of a longer one's significant part",
                  CompilerKind::Pascal7, k62 + "x", k62 + "xy", true},
        ClashCase{"Borland C++: a name of exactly 32 and a longer one", CompilerKind::BorlandCpp4,
                  k31 + "x", k31 + "xy", true},
        ClashCase{"Borland C++: a name of 31 is read whole", CompilerKind::BorlandCpp4, k31,
                  k31 + "x", false},
        ClashCase{"Borland C++: the same first 32", CompilerKind::BorlandCpp4, k31 + "xA",
                  k31 + "xB", true},
        ClashCase{"Borland C++: case tells apart", CompilerKind::BorlandCpp4, k31 + "xA",
                  k31 + "XB", false},
        ClashCase{"Visual C++ reads more than any generated name", CompilerKind::VisualCpp1,
                  std::string(100, 'v') + "A", std::string(100, 'v') + "B", false}));

// Where each identifier stands: at the file's level, a #define's name, a struct or record
// field, or inside a body or a list.
TEST(SourceIdentifierPlaces, TellFileLevelMacrosAndFields) {
  struct Want {
    const char* word;
    bool fileLevel, macro, field;
  };
  auto check = [](std::string_view source, bool pascal, std::vector<Want> wants) {
    std::vector<IdentifierPlace> places = SourceIdentifierPlaces(source, pascal);
    for (const Want& w : wants) {
      auto it = std::find_if(places.begin(), places.end(),
                             [&](const IdentifierPlace& p) { return p.word == w.word; });
      ASSERT_NE(it, places.end()) << w.word;
      EXPECT_EQ(it->fileLevel, w.fileLevel) << w.word;
      EXPECT_EQ(it->macro, w.macro) << w.word;
      EXPECT_EQ(it->field, w.field) << w.word;
    }
    for (const IdentifierPlace& p : places) EXPECT_NE(p.word, "define") << "a directive's name";
  };
  check(
      "#define IDBMP_Gauge 8000\n"
      "typedef struct tagGauge\n    {\n    SHORT Level;\n    HSZ Text[2];\n    } Gauge;\n"
      "PROPINFO Property_Level = { \"Level\", OFFSETIN(Gauge, Level) };\n"
      "LONG FAR PASCAL Proc(HCTL hctl)\n{\n    return hctl ? 1 : 0; // Comment\n}\n",
      false,
      {{"IDBMP_Gauge", true, true, false},
       {"tagGauge", true, false, false},
       {"SHORT", false, false, false},
       {"Level", false, false, true},
       {"Text", false, false, true},
       {"Gauge", true, false, false},
       {"Property_Level", true, false, false},
       {"OFFSETIN", false, false, false},
       {"hctl", false, false, false}});
  check(
      "Type PGauge=^TGauge;\n     TGauge=Record\n      Level:Integer;\n      A,B:Enum;\n     End;\n"
      "Const Property_Level:TPROPINFO=(npszName:NPnt(PChar('Level')));\n"
      "function Proc(Control:hCtl):LongInt;\nbegin\n  case Msg of\n  end;\n  Proc:=0;\nend;\n",
      true,
      {{"PGauge", true, false, false},
       {"TGauge", true, false, false},
       {"Level", false, false, true},
       {"A", false, false, true},
       {"B", false, false, true},
       {"Integer", false, false, false},
       {"Property_Level", true, false, false},
       {"npszName", false, false, false},
       {"Proc", true, false, false},
       {"Control", false, false, false},
       {"Msg", false, false, false}});
}

}  // namespace
