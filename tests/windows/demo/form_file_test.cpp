// The demo form file's text: what is read, what is refused with its line, and that what is
// written reads back the same.
#include "form_file.h"

#include <gtest/gtest.h>

namespace {

using demo::FormDocument;
using demo::FormProblem;

TEST(FormFileTest, ReadsLibrariesInstancesPropertiesAndActions) {
  std::vector<FormProblem> problems;
  FormDocument form = demo::ParseForm(
      "' a comment\r\n"
      "Library \"C:\\My Controls\\ZOETROPE.VBX\"\r\n"
      "library BEACON.VBX\r\n"
      "\r\n"
      "Begin Zoetrope Zoetrope1\r\n"
      "    Left = 16\r\n"
      "    Caption = \"say \"\"hi\"\" = 1\"\r\n"
      "End\r\n"
      "On Beacon1 Click Toggle Beacon1 Value\r\n",
      &problems);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(form.libraries.size(), 2u);
  EXPECT_EQ(form.libraries[0], "C:\\My Controls\\ZOETROPE.VBX");
  EXPECT_EQ(form.libraries[1], "BEACON.VBX");
  ASSERT_EQ(form.controls.size(), 1u);
  EXPECT_EQ(form.controls[0].className, "Zoetrope");
  EXPECT_EQ(form.controls[0].name, "Zoetrope1");
  ASSERT_EQ(form.controls[0].properties.size(), 2u);
  EXPECT_EQ(form.controls[0].properties[1].name, "Caption");
  std::string text;
  ASSERT_TRUE(demo::UnquoteText(form.controls[0].properties[1].value, &text));
  EXPECT_EQ(text, "say \"hi\" = 1");
  EXPECT_EQ(form.controls[0].properties[1].line, 7);
  ASSERT_EQ(form.actions.size(), 1u);
  EXPECT_EQ(form.actions[0].target, "Beacon1");
  EXPECT_EQ(form.actions[0].property, "Value");

  // Written and read again, it is the same form.
  FormDocument again = demo::ParseForm(demo::WriteForm(form), &problems);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(demo::WriteForm(again), demo::WriteForm(form));
  EXPECT_EQ(again.controls[0].properties[1].value, form.controls[0].properties[1].value);
}

// Each damaged line is named with its number and left out; the lines around it stay.
TEST(FormFileTest, DamagedLinesAreReportedAndTheRestKept) {
  struct Case {
    const char* text;
    int line;
    const char* says;
    size_t controls;
  };
  const Case cases[] = {
      {"Begin Gizmo Gizmo1\nEnd\nGarbage here\n", 3, "not a line of a form file", 1},
      {"Library\nBegin Gizmo Gizmo1\nEnd\n", 1, "a Library line names one file", 1},
      {"Begin Gizmo\n  Left = 1\nEnd\nBegin Gizmo Gizmo2\nEnd\n", 1,
       "names a control class and an instance", 1},
      {"Begin Gizmo Gizmo1\n  Left 12\nEnd\n", 2, "not a property setting", 1},
      {"Begin Gizmo Gizmo1\n  Caption = \"open\nEnd\n", 2, "quoted text is not closed", 1},
      {"Begin Gizmo Gizmo1\n  Left = 1\n", 2, "has no End", 1},
      {"End\nBegin Gizmo Gizmo1\nEnd\n", 1, "End without Begin", 1},
      {"On Gizmo1 Click Flip Gizmo1 Lit\n", 1, "an On line reads", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<FormProblem> problems;
    FormDocument form = demo::ParseForm(c.text, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, c.line);
    EXPECT_NE(problems[0].text.find(c.says), std::string::npos) << problems[0].text;
    EXPECT_EQ(form.controls.size(), c.controls);
  }
}

}  // namespace
