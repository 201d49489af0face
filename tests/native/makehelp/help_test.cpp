// The help project and the RTF topic file of a control.
#include <gtest/gtest.h>

#include <algorithm>

#include "generation/generators.h"
#include "generation/help_text.h"
#include "generation/source_buffer.h"
#include "test_support.h"

namespace {

const char kDialHpj[] = R"golden([OPTIONS]
ERRORLOG=DIAL.ERR
COMPRESS=NO
CONTENTS=Contents
TITLE=DIAL.VBX Help
CITATION=Citation
ICON=HELP.ICO
BMROOT=C:\
ROOT=C:\
[WINDOWS]
main=,,0,,,0

[FILES]
C:\WORK\DIAL.RTF

[MAP]
#define Contents       0
)golden";

// A new control: About and the six standard properties, no method, no event.
const char kDialRtf[] = R"golden({\rtf1\ansi\deff18
\sectd {\fonttbl{\f15\fswiss MS Sans Serif;}{\f18\fswiss Arial Euro;}}{\stylesheet{\s0\snext0 Base;}{\s1\fs36\snext1 Banner Base;}}\pard\s0 {${\footnote $ Contents}}
{#{\footnote # Contents}}
{\plain
}\par
{\plain \{bmcwd C:\\WORK\\DIAL.BMP\} }{\plain\f15\b Meter Control\par
}{\ul {\f15\fs16 Properties}}{\v Properties}{\plain\f15\fs16          }
\par
}{\plain\f15\fs22\b Description\par
}{\plain\f15\fs20     \par
}{\plain\f15\fs22\b File Name\par
}{\plain\f15\fs20     DIAL.VBX\par
}{\plain\f15\fs20\b Object Type\par
}{\plain\f15\fs20     Meter
\par
}{\plain\f15\fs20\b Remarks\par
}{\plain\f15\fs20     \par
}{\plain\f15\fs20\b Distribution Note \par
}{\plain\f15\fs20     When you create and distribute applications \par
    that use the Meter control, you should install the \par    file DIAL.VBX in the customer's Microsoft Windows \\SYSTEM \par
    subdirectory.\par\page\pard\s0 
{${\footnote $ *About}}
{#{\footnote # _About}}{\plain 
}{\plain\f15\b About Property, Meter Control \par
\par
}{\plain\f15\fs20\b Description\par
\par
Visual Basic\par
    }{\plain\f15\fs20\i [form.].Meter}{\plain\f15\fs20\b .About[=setting]\par
Remarks\par
\par
}{\plain\f15\fs20\b\ul Setting              Description                                       \par
}{\plain\f15\fs20\b  }\par
{\plain\f15\fs20\b Data Type\par
}{\plain\f15\fs20     Integer(Enumerated)}\par
{\plain\f15\fs20\b }\page \pard\s0
{${\footnote $ Properties}}
{#{\footnote # Properties}}
{\plain
\par
}{\plain\f15\fs20\b Properties\par
}{\plain\f15\fs20     All the properties for this control are listed in the following\par
    table. Properties that apply}{\plain\f15\fs20\i only}{\plain\f15\fs20    to this control,or that\par
    require special consideration when used with it are\par
    marked with an asterisk (*). For documentation of the\par
    remaining properties, see Appendix A, "Standard\par
    Properties, Events, and Methods," in the }{\plain\f15\fs20\i Custom Control\par
}{\plain\f15\fs20     }{\plain\f15\fs20\i Reference.\par
\par
}{\plain\f15\fs20 CTLNAME\par
}{\plain\f15\fs20 HWND\par
}{\plain\f15\fs20 INDEX\par
}{\uldb {\f15\fs20 *About}}{\v _About}{\plain\f15\fs20\i \par
}{\plain\f15\fs20 ENABLED\par
}{\plain\f15\fs20 HEIGHT\par
}{\plain\f15\fs20 LEFT\par
}{\plain\f15\fs20 TOP\par
}{\plain\f15\fs20 VISIBLE\par
}{\plain\f15\fs20 WIDTH\par
\par}\page \pard\s0 })golden";

// Speed (Short) and TAG added, MOVE and ZORDER selected, CLICK and the custom event Spin
// selected, the custom event Stop not selected.
const char kDialRichRtf[] = R"golden({\rtf1\ansi\deff18
\sectd {\fonttbl{\f15\fswiss MS Sans Serif;}{\f18\fswiss Arial Euro;}}{\stylesheet{\s0\snext0 Base;}{\s1\fs36\snext1 Banner Base;}}\pard\s0 {${\footnote $ Contents}}
{#{\footnote # Contents}}
{\plain
}\par
{\plain \{bmcwd C:\\WORK\\DIAL.BMP\} }{\plain\f15\b Meter Control\par
}{\ul {\f15\fs16 Properties}}{\v Properties}{\plain\f15\fs16          }
{\ul {\f15\fs16 Methods}}{\v Methods}{\plain\f15\fs16          }{\ul {\f15\fs16 Events }}{\v Events}{\plain\f15\fs16          }\par
}{\plain\f15\fs22\b Description\par
}{\plain\f15\fs20     \par
}{\plain\f15\fs22\b File Name\par
}{\plain\f15\fs20     DIAL.VBX\par
}{\plain\f15\fs20\b Object Type\par
}{\plain\f15\fs20     Meter
\par
}{\plain\f15\fs20\b Remarks\par
}{\plain\f15\fs20     \par
}{\plain\f15\fs20\b Distribution Note \par
}{\plain\f15\fs20     When you create and distribute applications \par
    that use the Meter control, you should install the \par    file DIAL.VBX in the customer's Microsoft Windows \\SYSTEM \par
    subdirectory.\par\page\pard\s0 
{${\footnote $ *About}}
{#{\footnote # _About}}{\plain 
}{\plain\f15\b About Property, Meter Control \par
\par
}{\plain\f15\fs20\b Description\par
\par
Visual Basic\par
    }{\plain\f15\fs20\i [form.].Meter}{\plain\f15\fs20\b .About[=setting]\par
Remarks\par
\par
}{\plain\f15\fs20\b\ul Setting              Description                                       \par
}{\plain\f15\fs20\b  }\par
{\plain\f15\fs20\b Data Type\par
}{\plain\f15\fs20     Integer(Enumerated)}\par
{\plain\f15\fs20\b }\page \pard\s0
{${\footnote $ *Speed}}
{#{\footnote # _Speed}}{\plain 
}{\plain\f15\b Speed Property, Meter Control \par
\par
}{\plain\f15\fs20\b Description\par
\par
Visual Basic\par
    }{\plain\f15\fs20\i [form.].Meter}{\plain\f15\fs20\b .Speed[=setting]\par
Remarks\par
\par
}{\plain\f15\fs20\b\ul Setting              Description                                       \par
}{\plain\f15\fs20\b  }\par
{\plain\f15\fs20\b Data Type\par
}{\plain\f15\fs20     Integer}\par
{\plain\f15\fs20\b }\page \pard\s0
{${\footnote $ Properties}}
{#{\footnote # Properties}}
{\plain
\par
}{\plain\f15\fs20\b Properties\par
}{\plain\f15\fs20     All the properties for this control are listed in the following\par
    table. Properties that apply}{\plain\f15\fs20\i only}{\plain\f15\fs20    to this control,or that\par
    require special consideration when used with it are\par
    marked with an asterisk (*). For documentation of the\par
    remaining properties, see Appendix A, "Standard\par
    Properties, Events, and Methods," in the }{\plain\f15\fs20\i Custom Control\par
}{\plain\f15\fs20     }{\plain\f15\fs20\i Reference.\par
\par
}{\plain\f15\fs20 CTLNAME\par
}{\plain\f15\fs20 HWND\par
}{\plain\f15\fs20 INDEX\par
}{\uldb {\f15\fs20 *About}}{\v _About}{\plain\f15\fs20\i \par
}{\plain\f15\fs20 ENABLED\par
}{\plain\f15\fs20 HEIGHT\par
}{\plain\f15\fs20 LEFT\par
}{\plain\f15\fs20 TOP\par
}{\plain\f15\fs20 VISIBLE\par
}{\plain\f15\fs20 WIDTH\par
}{\uldb {\f15\fs20 *Speed}}{\v _Speed}{\plain\f15\fs20\i \par
}{\plain\f15\fs20 TAG\par
\par}\page \pard\s0 {${\footnote $ Methods}}
{#{\footnote # Methods}}
{\plain
}\par
{\plain\f15\fs20\b Methods}
{\plain\f15\fs20\b \par
}{\plain\f15\fs20     All the methods for this control are listed in the following\par
    table. For documentation of methods not unique to this\par
    control see,  Appendix A, "Standard Properties, \par
    Events, and Methods," in the }{\plain\f15\fs20\i Custom Control}{\plain\f15\fs20  }{\plain\f15\fs20\i Reference.\par
\par
}{\plain\f15\fs20\b 
Move\par ZOrder\par \par }\page \pard\s0 
{${\footnote $ Events}}
{#{\footnote # Events}}
{\plain
}\par
{\plain\f15\fs20\b Events\par
   }{\plain\f15\fs20 All the events for this control are listed in the following\par
    table. Events that apply}{\plain\f15\fs20\i only}{\plain\f15\fs20    to this control,or that\par
    require special consideration when used with it are\par
    marked with an asterisk (*). For documentation of the\par
    remaining events, see Appendix A, "Standard\par
    Properties, Events, and Methods," in the }{\plain\f15\fs20\i Custom Control\par
}{\plain\f15\fs20     }{\plain\f15\fs20\i Reference.\par
\par
   }{\plain\f15\fs20 CLICK\par
   }{\uldb {\f15\fs20 *Spin}}{\v _Spin}{\plain\f15\fs20 \par
}\page \pard\s0 {${\footnote $ *Spin}}
{#{\footnote # _Spin}}
{\plain
}{\plain\f15\b Spin Event, Meter Control\par\par
}{\plain\f15\fs20\b Description\par
\par
Visual Basic\par
  Sub }{\plain\f15\fs20\i Meter_}{\plain\f15\fs20\b Spin(}{\plain\f15\fs20\b Button As Integer, X As Single{\plain\f15\fs20\b )\par\par Remarks}\par\page }{${\footnote $ *Stop}}
{#{\footnote # _Stop}}
{\plain
}{\plain\f15\b Stop Event, Meter Control\par\par
}{\plain\f15\fs20\b Description\par
\par
Visual Basic\par
  Sub }{\plain\f15\fs20\i Meter_}{\plain\f15\fs20\b Stop(}{\plain\f15\fs20\b {\plain\f15\fs20\b )\par\par Remarks}\par\page }})golden";

Description RichDescription() {
  Description d = DialDescription();
  ControlRecord& c = *d.CurrentControl;
  AddProperty(d, "Speed", PropertyDataType::Short);
  c.SelectedPropertyList.Add("TAG");
  SelectEntry(c.MethodList, "MOVE");
  SelectEntry(c.MethodList, "ZORDER");
  SelectEntry(c.EventList, "CLICK");
  AddEvent(d, "Spin", "Button As Integer, X As Single");
  AddEvent(d, "Stop", "");
  SelectEntry(c.EventList, "Stop", false);
  return d;
}

size_t Count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(HelpProjectText, DialInWork) {
  EXPECT_EQ(Generate(BuildHelpProjectText, DialDescription()), Crlf(kDialHpj));
}

TEST(HelpProjectText, TopicFilePathByDirectory) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\WORK", "C:\\WORK\\DIAL.RTF"},
      {"C:\\", "C:\\DIAL.RTF"},  // a drive root keeps its single backslash
      {"D:\\A\\B", "D:\\A\\B\\DIAL.RTF"},
  };
  for (auto [directory, path] : cases) {
    auto lines = Lines(Generate(BuildHelpProjectText, DialDescription(directory)));
    ASSERT_EQ(lines.size(), 17u) << directory;  // fifteen texts and two empty lines
    EXPECT_EQ(lines[13], path);
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[4], "TITLE=DIAL.VBX Help");
    // The bitmap and help roots are fixed, whatever the project directory.
    EXPECT_EQ(lines[7], "BMROOT=C:\\");
    EXPECT_EQ(lines[8], "ROOT=C:\\");
  }
}

TEST(HelpTopicsText, NewControl) {
  EXPECT_EQ(Generate(BuildHelpTopicsText, DialDescription()), Crlf(kDialRtf));
}

TEST(HelpTopicsText, PropertiesMethodsAndEvents) {
  EXPECT_EQ(Generate(BuildHelpTopicsText, RichDescription()), Crlf(kDialRichRtf));
}

// The bitmap line: every backslash of the directory written twice, the bitmap reference's
// braces escaped, then the bold title.
TEST(HelpTopicsText, BitmapLineByDirectory) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\WORK",
       "{\\plain \\{bmcwd C:\\\\WORK\\\\DIAL.BMP\\} }{\\plain\\f15\\b Meter Control\\par"},
      {"C:\\", "{\\plain \\{bmcwd C:\\\\DIAL.BMP\\} }{\\plain\\f15\\b Meter Control\\par"},
      {"C:\\A\\B\\C",
       "{\\plain \\{bmcwd C:\\\\A\\\\B\\\\C\\\\DIAL.BMP\\} }{\\plain\\f15\\b Meter Control\\par"},
      // A percent sign in the directory is the directory's: it is expanded once, not twice.
      {"C:\\50%c",
       "{\\plain \\{bmcwd C:\\\\50%c\\\\DIAL.BMP\\} }{\\plain\\f15\\b Meter Control\\par"},
  };
  for (auto [directory, line] : cases) {
    auto lines = Lines(Generate(BuildHelpTopicsText, DialDescription(directory)));
    ASSERT_GT(lines.size(), 6u);
    EXPECT_EQ(lines[5], line) << directory;
  }
}

// One topic per data type: the syntax line's setting, the settings row and the data type
// text. The percent sign of [=setting%] goes with the finishing pass.
TEST(HelpTopicsText, PropertyTopicByDataType) {
  struct Case {
    PropertyDataType type;
    const char* syntax;
    const char* row;
    const char* dataType;
  };
  const char* kEmptyRow = "}{\\plain\\f15\\fs20\\b  }\\par";
  const Case cases[] = {
      {PropertyDataType::Boolean, "[=\\{True | False\\}]\\par",
       "}{\\plain\\f15\\fs20\\b  True\\par  False}\\par", "Integer(Boolean)"},
      {PropertyDataType::Color, "[=color&]\\par", kEmptyRow, "Long"},
      {PropertyDataType::Enum, "[=setting]\\par", kEmptyRow, "Integer(Enumerated)"},
      {PropertyDataType::HLString, "[=string$]\\par", kEmptyRow, "String"},
      {PropertyDataType::HSZ, "[=string$]\\par", kEmptyRow, "String"},
      {PropertyDataType::LongInt, "[=setting&]\\par", kEmptyRow, "Long"},
      {PropertyDataType::Object, "\\par", kEmptyRow, ""},
      {PropertyDataType::Picture, "[=picture]\\par",
       "}{\\plain\\f15\\fs20\\b  (none)                  (Default) No picture.}\\par", "Integer"},
      {PropertyDataType::Real, "[=setting#]\\par", kEmptyRow, "Long"},
      {PropertyDataType::Short, "[=setting]\\par", kEmptyRow, "Integer"},
      {PropertyDataType::XPos, "[=setting]\\par", kEmptyRow, "Integer"},
      {PropertyDataType::XSize, "[=setting]\\par", kEmptyRow, "Integer"},
      {PropertyDataType::YPos, "[=setting]\\par", kEmptyRow, "Integer"},
      {PropertyDataType::YSize, "[=setting]\\par", kEmptyRow, "Integer"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(int(k.type));
    Description d = DialDescription();
    AddProperty(d, "Speed", k.type);
    auto lines = Lines(BuildHelpTopicsText(d.Settings, *d.CurrentControl));
    auto title = std::find(lines.begin(), lines.end(), "{${\\footnote $ *Speed}}");
    ASSERT_LT(title + 14, lines.end());
    EXPECT_EQ(title[1], "{#{\\footnote # _Speed}}{\\plain ");
    EXPECT_EQ(title[2], "}{\\plain\\f15\\b Speed Property, Meter Control \\par");
    EXPECT_EQ(
        title[7],
        std::string("    }{\\plain\\f15\\fs20\\i [form.].Meter}{\\plain\\f15\\fs20\\b .Speed") +
            k.syntax);
    EXPECT_EQ(title[10],
              "}{\\plain\\f15\\fs20\\b\\ul Setting              Description                        "
              "               \\par");
    EXPECT_EQ(title[11], k.row);
    EXPECT_EQ(title[12], "{\\plain\\f15\\fs20\\b Data Type\\par");
    EXPECT_EQ(title[13], std::string("}{\\plain\\f15\\fs20     ") + k.dataType + "}\\par");
    EXPECT_EQ(title[14], "{\\plain\\f15\\fs20\\b }\\page \\pard\\s0");
    // Speed is a custom entry of the properties table: a jump to its topic.
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "}{\\uldb {\\f15\\fs20 *Speed}}{\\v _Speed}{\\plain\\f15\\fs20\\i \\par"),
              1);
  }
}

// The contents topic links to Methods and to Events only when one of them is selected,
// and only then do those topics exist.
TEST(HelpTopicsText, TopicsFollowTheSelection) {
  struct Case {
    bool method, standardEvent, customEvent;
    const char* links;  // line 7, after the Properties link
  };
  const Case cases[] = {
      {false, false, false, "\\par"},
      {true, false, false,
       "{\\ul {\\f15\\fs16 Methods}}{\\v Methods}{\\plain\\f15\\fs16          }\\par"},
      {false, true, false,
       "{\\ul {\\f15\\fs16 Events }}{\\v Events}{\\plain\\f15\\fs16          }\\par"},
      {false, false, true,
       "{\\ul {\\f15\\fs16 Events }}{\\v Events}{\\plain\\f15\\fs16          }\\par"},
      {true, true, true,
       "{\\ul {\\f15\\fs16 Methods}}{\\v Methods}{\\plain\\f15\\fs16          }"
       "{\\ul {\\f15\\fs16 Events }}{\\v Events}{\\plain\\f15\\fs16          }\\par"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.method << k.standardEvent << k.customEvent);
    Description d = DialDescription();
    ControlRecord& c = *d.CurrentControl;
    // Custom events exist in every case; one is selected only in some.
    AddEvent(d, "Spin", "X As Single");
    AddEvent(d, "Hidden", "");
    SelectEntry(c.EventList, "Spin", k.customEvent);
    SelectEntry(c.EventList, "Hidden", false);
    if (k.method) SelectEntry(c.MethodList, "REFRESH");
    if (k.standardEvent) SelectEntry(c.EventList, "KEYUP");
    std::string rtf = BuildHelpTopicsText(d.Settings, *d.CurrentControl);
    auto lines = Lines(rtf);
    ASSERT_GT(lines.size(), 7u);
    EXPECT_EQ(lines[6],
              "}{\\ul {\\f15\\fs16 Properties}}{\\v Properties}{\\plain\\f15\\fs16          }");
    EXPECT_EQ(lines[7], k.links);
    EXPECT_EQ(Count(rtf, "{${\\footnote $ Methods}}"), k.method ? 1u : 0u);
    EXPECT_EQ(Count(rtf, "Refresh\\par "), k.method ? 1u : 0u);
    const bool events = k.standardEvent || k.customEvent;
    EXPECT_EQ(Count(rtf, "{${\\footnote $ Events}}"), events ? 1u : 0u);
    // With any event selected every custom event has its topic, the unselected one too;
    // the events table lists only the selected ones.
    EXPECT_EQ(Count(rtf, "{${\\footnote $ *Spin}}"), events ? 1u : 0u);
    EXPECT_EQ(Count(rtf, "{${\\footnote $ *Hidden}}"), events ? 1u : 0u);
    EXPECT_EQ(Count(rtf, "{\\v _Spin}"), k.customEvent ? 1u : 0u);
    EXPECT_EQ(Count(rtf, "{\\v _Hidden}"), 0u);
    EXPECT_EQ(Count(rtf, "   }{\\plain\\f15\\fs20 KEYUP\\par"), k.standardEvent ? 1u : 0u);
  }
}

// The methods table names the selected methods in list order, on one line.
TEST(HelpTopicsText, MethodsTable) {
  Description d = DialDescription();
  ControlRecord& c = *d.CurrentControl;
  for (int i = 0; i < c.MethodList.Count(); ++i) c.MethodList.Select(i);
  EXPECT_EQ(
      Count(BuildHelpTopicsText(d.Settings, *d.CurrentControl),
            "}{\\plain\\f15\\fs20\\b \r\nAddItem\\par Clear\\par Drag\\par LinkSend\\par "
            "Move\\par Refresh\\par RemoveItem\\par ZOrder\\par \\par }\\page \\pard\\s0 \r\n"),
      1u);
}

// A name equal to a standard word is written as the standard entry, whatever it is;
// the comparison is exact.
TEST(HelpTopicsText, StandardOrCustomEntries) {
  Description d = DialDescription();
  ControlRecord& c = *d.CurrentControl;
  c.SelectedPropertyList.Add("TAG");
  AddProperty(d, "Tag", PropertyDataType::HLString);
  AddEvent(d, "Click", "");
  SelectEntry(c.EventList, "CLICK");
  std::string rtf = BuildHelpTopicsText(d.Settings, *d.CurrentControl);
  EXPECT_EQ(Count(rtf, "}{\\plain\\f15\\fs20 TAG\\par\r\n"), 1u);
  EXPECT_EQ(Count(rtf, "}{\\uldb {\\f15\\fs20 *Tag}}{\\v _Tag}{\\plain\\f15\\fs20\\i \\par\r\n"),
            1u);
  EXPECT_EQ(Count(rtf, "   }{\\plain\\f15\\fs20 CLICK\\par\r\n"), 1u);
  EXPECT_EQ(
      Count(rtf, "   }{\\uldb {\\f15\\fs20 *Click}}{\\v _Click}{\\plain\\f15\\fs20 \\par\r\n"), 1u);
}

// A parameter text is the user's own: a backslash and the braces are escaped for RTF, a
// slash and a percent sign stay, and the escaped braces do not upset the balance.
TEST(HelpTopicsText, ParameterTextIsLiteralAndEscaped) {
  struct Case {
    const char* typed;
    const char* written;
  };
  const Case cases[] = {
      {"Button As Integer", "Button As Integer"},
      {"A As String /* %c %f %e 100% */", "A As String /* %c %f %e 100% */"},
      {"{", "\\{"},
      {"}}", "\\}\\}"},
      {"C:\\TEMP\\", "C:\\\\TEMP\\\\"},
      {"\\{x}/", "\\\\\\{x\\}/"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.typed);
    Description d = DialDescription();
    AddEvent(d, "Spin", k.typed);
    std::string rtf = BuildHelpTopicsText(d.Settings, *d.CurrentControl);
    EXPECT_EQ(Count(rtf, std::string("Spin(}{\\plain\\f15\\fs20\\b ") + k.written +
                             "{\\plain\\f15\\fs20\\b )\\par\\par Remarks}\\par\\page }"),
              1u);
    EXPECT_EQ(OpenGroupCount(rtf), 0);
    // The same closing as with plain parameters: the groups of the last topic and the
    // document.
    EXPECT_EQ(rtf.substr(rtf.size() - 2), "}}");
    EXPECT_NE(rtf.substr(rtf.size() - 3), "}}}");
  }
}

// For any description whose user texts hold no slash or brace, the finished file has no
// slash at all and every group is closed.
TEST(HelpTopicsText, NoSlashLeftAndGroupsBalanced) {
  std::vector<Description> descriptions;
  descriptions.push_back(DialDescription());
  descriptions.push_back(DialDescription("C:\\"));
  descriptions.push_back(RichDescription());
  {
    Description d = DialDescription("D:\\VB\\CONTROLS\\DIAL");
    for (int t = 0; t < kDataTypeCount; ++t)
      AddProperty(d, "P" + std::to_string(t), PropertyDataType(t));
    ControlRecord& c = *d.CurrentControl;
    for (int i = 0; i < c.MethodList.Count(); ++i) c.MethodList.Select(i);
    for (int i = 0; i < c.EventList.Count(); ++i) c.EventList.Select(i);
    AddEvent(d, "Tick", "ByVal Count As Long, Rate As Double");
    descriptions.push_back(std::move(d));
  }
  for (const Description& d : descriptions) {
    std::string rtf = BuildHelpTopicsText(d.Settings, *d.CurrentControl);
    SCOPED_TRACE(d.Settings.ProjectDirectory);
    EXPECT_EQ(rtf.find('/'), std::string::npos);
    EXPECT_EQ(OpenGroupCount(rtf), 0);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\deff18\r\n", 0), 0u);
  }
}

TEST(HelpText, DoubleBackslashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},       {"C:\\WORK\\DIAL.BMP", "C://WORK//DIAL.BMP"},
      {"\\", "//"},   {"\\\\", "////"},
      {"a/b", "a/b"}, {"no backslash", "no backslash"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(DoubleBackslashes(in), out) << in;
}

TEST(HelpText, SlashesToBackslashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"{/rtf1/ansi", "{\\rtf1\\ansi"}, {"//SYSTEM", "\\\\SYSTEM"},
      {"a\\b", "a\\b"}, {"no slash", "no slash"},
  };
  for (auto [in, out] : cases) EXPECT_EQ(SlashesToBackslashes(in), out) << in;
  // The two together write a directory as RTF's escaped backslashes.
  EXPECT_EQ(SlashesToBackslashes(DoubleBackslashes("C:\\WORK")), "C:\\\\WORK");
}

TEST(HelpText, BraceBalance) {
  struct Case {
    const char* in;
    int open;
    const char* balanced;
  };
  const Case cases[] = {
      {"", 0, ""},
      {"{", 1, "{}"},
      {"{{}", 1, "{{}}"},
      {"{\\rtf1{\\b x}", 1, "{\\rtf1{\\b x}}"},
      {"}}{", -1, "}}{"},  // more closed than opened: left as it is
      {"{}", 0, "{}"},
      {"\\{", 0, "\\{"},  // an escaped brace is text
      {"{\\}", 1, "{\\}}"},
      {"{\\\\}", 0, "{\\\\}"},  // an escaped backslash, then a real brace
      {"{\\\\{", 2, "{\\\\{}}"},
      {"{\\plain \\{bmcwd C:\\\\DIAL.BMP\\} }", 0, "{\\plain \\{bmcwd C:\\\\DIAL.BMP\\} }"},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(OpenGroupCount(k.in), k.open) << k.in;
    std::string text = k.in;
    BalanceBraces(text);
    EXPECT_EQ(text, k.balanced) << k.in;
  }
}

}  // namespace
