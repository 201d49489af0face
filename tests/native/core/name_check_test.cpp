// The names the compilers take: each user name is checked through the identifiers it becomes
// in the generated source of the chosen compiler.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "generation/generators.h"
#include "generation/name_check.h"
#include "generation/near_data.h"
#include "generation/source_check.h"
#include "model/catalogs.h"
#include "model/compiler_names.h"
#include "model/model.h"

namespace {

constexpr CompilerKind kCompilers[] = {CompilerKind::VisualCpp1, CompilerKind::BorlandCpp4,
                                       CompilerKind::Pascal7, CompilerKind::Delphi};

struct Names {
  const char* control = "Meter";
  std::vector<std::string> properties;
  std::vector<std::string> events;

  Names(const char* name = "Meter", std::vector<std::string> p = {},
        std::vector<std::string> e = {})
      : control(name), properties(std::move(p)), events(std::move(e)) {}
};

Description Make(const Names& n, CompilerKind compiler) {
  Description d;
  d.Settings.FileName = "METER";
  d.Settings.ProjectDirectory = "C:\\WORK";
  d.Settings.Compiler = compiler;
  d.NewControl();
  ControlRecord& c = *d.CurrentControl;
  c.Name = n.control;
  for (const std::string& name : n.properties) {
    c.AppendProperty();
    c.CurrentProperty()->Name = name;
    c.CurrentProperty()->DataType = PropertyDataType::Short;
    c.SelectedPropertyList.Add(name);
  }
  for (const std::string& name : n.events) {
    c.AppendEvent();
    c.CurrentEvent()->Name = name;
    c.CurrentEvent()->Parameters = "X As Integer";
    c.EventList.Add(name, true);
  }
  return d;
}

// The message each compiler gives, VC, BC, P7, Delphi (0: accepted), and the identifier the
// refusal names.
struct Case {
  const char* what;
  Names names;
  int messages[4];
  const char* identifier;
};

TEST(NameCheck, EachNameIsRefusedForExactlyTheCompilersWhoseSourceItBreaks) {
  const Case cases[] = {
      // a field the preprocessor replaces; a field of any other name is a field
      {"macro field", {"Meter", {"TRUE"}}, {5122, 5122, 0, 0}, "TRUE"},
      {"message macro field", {"Meter", {"WM_PAINT"}}, {5122, 5122, 0, 0}, "WM_PAINT"},
      {"flag macro field", {"Meter", {"PF_fGetData"}}, {5122, 5122, 0, 0}, "PF_fGetData"},
      {"function as a field", {"Meter", {"Rectangle", "Exit", "Result"}}, {0, 0, 0, 0}, ""},
      // the generated code's own names
      {"own procedure", {"AboutDlgProc"}, {5124, 5124, 0, 0}, "AboutDlgProc"},
      {"own variable", {"hmodDLL"}, {5124, 5124, 0, 0}, "hmodDLL"},
      {"own entry", {"VBINITCC"}, {5124, 5124, 0, 0}, "VBINITCC"},
      {"property table", {"Property_Speed", {"Speed"}}, {5125, 5125, 0, 0}, "Property_Speed"},
      {"event table", {"Event_Moved", {}, {"Moved"}}, {5125, 5125, 0, 0}, "Event_Moved"},
      {"Pascal parameter list",
       {"arams_Event_Moved", {}, {"Moved"}},
       {0, 0, 5125, 5125},
       "Params_Event_Moved"},
      {"Pascal own constant", {"roperty_About"}, {0, 0, 5124, 5124}, "Property_About"},
      {"Pascal own call", {"ostMessage"}, {0, 0, 5124, 5124}, "PostMessage"},
      // P<name> and T<name> meet the units' names
      {"unit constant", {"F_fGetData"}, {0, 0, 5123, 5123}, "PF_fGetData"},
      {"unit record", {"Model"}, {0, 0, 5123, 5123}, "PModel"},
      {"System type", {"Char"}, {0, 0, 5123, 5123}, "PChar"},
      {"System constant", {"rue"}, {0, 0, 5123, 5123}, "True"},
      // the C header's <name>, LP<name> and tag<name> meet the headers' names
      {"header type", {"CH"}, {5121, 5121, 0, 0}, "LPCH"},
      {"header function", {"Beep"}, {5121, 5121, 0, 0}, "Beep"},
      {"header struct", {"RECT"}, {5121, 5121, 0, 0}, "tagRECT"},
      {"C tells case apart", {"Rect"}, {0, 0, 0, 0}, ""},
      // keywords, each family
      {"Visual C++ keyword", {"Meter", {"fortran"}}, {5120, 0, 0, 0}, "fortran"},
      {"Visual C++ modifier", {"Meter", {"_based"}}, {5120, 0, 0, 0}, "_based"},
      {"both modifiers", {"Meter", {"__far"}}, {5120, 5120, 0, 0}, "__far"},
      {"both modifiers", {"Meter", {"_loadds"}}, {5120, 5120, 0, 0}, "_loadds"},
      {"Borland segment", {"Meter", {"_seg"}}, {0, 5120, 0, 0}, "_seg"},
      {"Borland pseudo-register", {"_AX"}, {0, 5120, 0, 0}, "_AX"},
      {"Borland pseudo-register", {"Meter", {}, {"_FLAGS"}}, {0, 0, 0, 0}, ""},  // Event__FLAGS
      {"GNU C keyword", {"typeof"}, {5120, 5120, 0, 0}, "typeof"},
      {"Free Pascal word", {"Meter", {"operator"}}, {0, 0, 5120, 5120}, "operator"},
      {"plain", {"Meter", {"Level"}, {"Moved"}}, {0, 0, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(std::string(c.what) + " for " + CompilerName(kCompilers[k]));
      Description d = Make(c.names, kCompilers[k]);
      Refusal r = CheckGeneratedSources(d.Settings, *d.CurrentControl);
      EXPECT_EQ(r.message, c.messages[k]) << RefusalText(r);
      if (c.messages[k] != 0 && r.message == c.messages[k]) {
        EXPECT_TRUE(r.other == c.identifier || r.third == c.identifier) << RefusalText(r);
      }
    }
  }
}

TEST(NameCheck, TheRefusalNamesTheNameTheIdentifierAndWhatItMeets) {
  Description d = Make({"Property_Speed", {"Speed"}}, CompilerKind::VisualCpp1);
  EXPECT_EQ(RefusalText(CheckGeneratedSources(d.Settings, *d.CurrentControl)),
            "Please choose other names: Speed and Property_Speed both become Property_Speed in the "
            "generated code.");
  // The page asks about the name being typed.
  EXPECT_EQ(CheckNameClashes(d.Settings, *d.CurrentControl, "Speed").message, 5125);
  Description e = Make({"Meter", {"ERROR", "Level"}}, CompilerKind::BorlandCpp4);
  EXPECT_EQ(CheckNameClashes(e.Settings, *e.CurrentControl, "Level").message, 0);
  EXPECT_EQ(RefusalText(CheckNameClashes(e.Settings, *e.CurrentControl, "ERROR")),
            "Please choose another name: ERROR becomes the field ERROR, a macro of windows.h or "
            "vbapi.h that the preprocessor replaces.");
}

TEST(NameCheck, KeywordsAreThoseOfEachCompiler) {
  EXPECT_TRUE(IsCompilerKeyword(CompilerKind::Delphi, "BEGIN"));
  EXPECT_FALSE(IsCompilerKeyword(CompilerKind::VisualCpp1, "BEGIN"));
  EXPECT_FALSE(IsCompilerKeyword(CompilerKind::VisualCpp1, "Far"));  // C tells case apart
  for (const char* word : {"far", "_far", "__pascal", "_export", "_interrupt", "_fastcall"}) {
    EXPECT_TRUE(IsCompilerKeyword(CompilerKind::VisualCpp1, word)) << word;
    EXPECT_TRUE(IsCompilerKeyword(CompilerKind::BorlandCpp4, word)) << word;
  }
  for (const char* word : {"fortran", "_segname", "__self", "__based"})
    EXPECT_FALSE(IsCompilerKeyword(CompilerKind::BorlandCpp4, word)) << word;
  for (const char* word : {"_cs", "__ss", "_DH", "_SP"})
    EXPECT_FALSE(IsCompilerKeyword(CompilerKind::VisualCpp1, word)) << word;
  EXPECT_TRUE(IsHeaderMacro("WM_PAINT"));
  EXPECT_FALSE(IsHeaderMacro("Rectangle"));
  EXPECT_TRUE(IsHeaderName("Rectangle"));
  EXPECT_TRUE(IsPascalUnitName("tpropinfo"));
  EXPECT_TRUE(IsPascalUnitName("VBRegisterModel"));
}

// Enumerated properties of 32 long items fill the data segment: one property short of the
// limit builds, one more is refused with the total.
TEST(NameCheck, NearDataOfAtMost60000Bytes) {
  for (CompilerKind compiler : kCompilers) {
    SCOPED_TRACE(CompilerName(compiler));
    Names n;
    Description d = Make(n, compiler);
    ControlRecord& c = *d.CurrentControl;
    auto add = [&c](int i) {
      c.AppendProperty();
      CustomProperty& p = *c.CurrentProperty();
      p.Name = "Enumerated" + std::to_string(i);
      p.DataType = PropertyDataType::Enum;
      for (int k = 0; k < 8; ++k) p.EnumItems.push_back(EnumItemEntry(k, std::string(26, 'v')));
      c.SelectedPropertyList.Add(p.Name);
    };
    int i = 0;
    while (GeneratedNearData(d.Settings, c) <= kMaxNearData) add(i++);
    const size_t over = GeneratedNearData(d.Settings, c);
    Refusal r = CheckGeneratedSources(d.Settings, c);
    EXPECT_EQ(r.message, 5126);
    EXPECT_EQ(r.subject, std::to_string(over));
    c.Properties.pop_back();
    c.SelectedPropertyList.Delete(c.SelectedPropertyList.Count() - 1);
    EXPECT_LE(GeneratedNearData(d.Settings, c), kMaxNearData);
    EXPECT_GT(GeneratedNearData(d.Settings, c), kMaxNearData - 400);
    EXPECT_EQ(CheckGeneratedSources(d.Settings, c).message, 0)
        << RefusalText(CheckGeneratedSources(d.Settings, c));
  }
}

// The count at 16-bit sizes on a small source of each language.
TEST(NameCheck, NearDataCountsStringsAndTablesAt16BitSizes) {
  EXPECT_EQ(NearDataBytes("PROPINFO P = { \"ab\" \"c\\0\", 0 };\n// \"no\"\n", false), 16 + 5);
  EXPECT_EQ(NearDataBytes("PPROPINFO L[] =\n    {\n    &P,\n    NULL\n    };\nHANDLE h;\n", false),
            4 * 2 + 2);
  EXPECT_EQ(NearDataBytes("int f(HANDLE h, WORD w) { return 0; }\n", false), 0);
  EXPECT_EQ(NearDataBytes("Const P:TPROPINFO=(npszName:NPnt(PChar('it''s'+#0+#0)));\n", true),
            16 + 7);
  EXPECT_EQ(NearDataBytes("L:array[0..2] of PPropInfo=(a,b,0); { 'no' }\n", true), 12);
  EXPECT_EQ(DefinitionHeapSize("EXETYPE WINDOWS\r\nHEAPSIZE        2048\r\n"), 2048u);
}

TEST(NameCheck, HelpTopicsOfOneContextString) {
  for (CompilerKind compiler : kCompilers) {
    Description d = Make({"Meter", {"Moved"}, {"MOVED"}}, compiler);
    Refusal r = CheckGeneratedSources(d.Settings, *d.CurrentControl);
    EXPECT_EQ(r.message, 5127);
    EXPECT_EQ(r.subject, "Moved");
    EXPECT_EQ(r.other, "MOVED");
    Description about = Make({"Meter", {}, {"About"}}, compiler);
    EXPECT_EQ(CheckGeneratedSources(about.Settings, *about.CurrentControl).message, 5127);
    // Without help, or without an event selected, there is no such topic.
    d.Settings.ContextHelp = false;
    EXPECT_EQ(CheckGeneratedSources(d.Settings, *d.CurrentControl).message, 0);
  }
}

TEST(NameCheck, EventParametersHoldNoControlCharacters) {
  std::vector<EventParameter> parsed;
  for (const char* text : {"X As\tInteger", "X As Integer\n", "X As Integer,\r\nY As Long"}) {
    Refusal r = ParseEventParameters(text, parsed);
    EXPECT_EQ(r.message, 5128) << text;
    EXPECT_EQ(r.subject, text);
  }
  EXPECT_EQ(ParseEventParameters("  X  As  Integer ,ByVal Y As Long", parsed).message, 0);
}

}  // namespace
