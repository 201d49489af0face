// The C header: a whole default file, then one table of descriptions and the lines each must
// (and must not) give.
#include <gtest/gtest.h>

#include <functional>

#include "cgen_fixture.h"
#include "generation/generators.h"

namespace {

using namespace cgen_test;

const char* const kDefaultHeader = R"(RULE
// DIAL.h
RULE
RULE
// Resource Information
RULE
// Toolbox bitmap resource IDs numbers.
RULE
#define IDBMP_Dial            8000
#define IDBMP_DialDOWN        8001
#define IDBMP_DialMONO        8003
#define IDBMP_DialEGA         8006
RULE
// Update these fields for each build.
RULE
#define VBX_VERSION                3,00,0,00
#define VBX_VERSION_STR            "3.00.000"
#ifndef RC_INVOKED
RULE
// Macro for referencing member of structure
RULE
#define OFFSETIN(struc,field)      ((USHORT)&(((struc *)0)->field))
RULE
// Control Procedure
RULE
LONG FAR PASCAL _export DialCtlProc(HCTL, HWND, USHORT, USHORT, LONG);
RULE
// Dial control data and structs
RULE
typedef struct tagDial
    {
    ENUM    About;
    } Dial;
typedef Dial FAR * LPDial;
#define LpDialDEREF(hctl)          ((LPDial)VBDerefControl(hctl))
RULE
// Property info
RULE
PROPINFO Property_About =
    {
    "About",
    DT_ENUM | PF_fGetData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Dial, About),
    0, 0, )"
                                   "\n"
                                   R"(    "Click on ""..."" for About Box\0",0
    };
RULE
// Property list
RULE
// Define the consecutive indicies for the properties
RULE
#define IPROP_Dial_CTLNAME              0
#define IPROP_Dial_HWND              1
#define IPROP_Dial_INDEX              2
#define IPROP_Dial_About              3
#define IPROP_Dial_ENABLED              4
#define IPROP_Dial_HEIGHT              5
#define IPROP_Dial_LEFT              6
#define IPROP_Dial_TOP              7
#define IPROP_Dial_VISIBLE              8
#define IPROP_Dial_WIDTH              9
PPROPINFO Dial_Properties[] =
    {
    PPROPINFO_STD_CTLNAME,
    PPROPINFO_STD_HWND,
    PPROPINFO_STD_INDEX,
    &Property_About,
    PPROPINFO_STD_ENABLED,
    PPROPINFO_STD_HEIGHT,
    PPROPINFO_STD_LEFT,
    PPROPINFO_STD_TOP,
    PPROPINFO_STD_VISIBLE,
    PPROPINFO_STD_WIDTH,
    NULL
    };
RULE
// Event info
RULE
RULE
// Event list
RULE
// Define the consecutive indicies for the events
RULE
PEVENTINFO Dial_Events[] =
    {
    NULL
    };
RULE
// Model struct
RULE
// Define the control model (using the event and property structures).
RULE
MODEL modelDial =
    {
    VB_VERSION,                         // VB version being used
    0,  // MODEL flags
    (PCTLPROC)DialCtlProc,            // Control procedure
    0 | CS_HREDRAW | CS_VREDRAW,  // Class style
    0L | WS_CHILD,  // Default Windows style
    sizeof(Dial),                       // Size of Dial structure
    IDBMP_Dial,                       // Palette bitmap ID
    "Dial",                           // Default control name
    "Dial",                            // Visual Basic class name
    NULL,                               // Parent class name
    Dial_Properties,                  // Property information table
    Dial_Events,                      // Event information table
    0,                                  // Default property
    0,                                  // Default event
    0,
    };
#endif  // RC_INVOKED
RULE)";

TEST(CHeader, DefaultControlIsTheWholeFile) {
  Description d = DefaultDescription();
  EXPECT_EQ(BuildHeaderText(d.Settings, *d.CurrentControl), Lines(kDefaultHeader));
}

TEST(CHeader, IsTheSameTwiceAndLeavesTheListsAsTheyWere) {
  Description d = DefaultDescription();
  AddProperty(d, "Speed", PropertyDataType::Short);
  AddEvent(d, "Moved", "X As Integer");
  const auto properties = d.CurrentControl->SelectedPropertyList.Texts();
  const std::string first = BuildHeaderText(d.Settings, *d.CurrentControl);
  EXPECT_EQ(BuildHeaderText(d.Settings, *d.CurrentControl), first);
  EXPECT_EQ(d.CurrentControl->SelectedPropertyList.Texts(), properties);
  EXPECT_TRUE(d.CurrentControl->Properties[0].EnumItems.empty());
}

struct HeaderCase {
  const char* name;
  std::function<void(Description&)> shape;
  std::vector<std::string> present;  // each a run of whole lines
  std::vector<std::string> absent;   // texts that must not occur
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

const HeaderCase kHeaderCases[] = {
    {"ModelFlagsInListOrder",
     [](Description& d) {
       SelectEntry(d.CurrentControl->ModelFlagList, "MODEL_fFocusOk");
       SelectEntry(d.CurrentControl->ModelFlagList, "MODEL_fArrows");
     },
     {"    0 | MODEL_fArrows | MODEL_fFocusOk,  // MODEL flags\n"},
     {}},
    {"NoClassStyle",
     [](Description& d) { d.CurrentControl->ClassStyleList.ClearSelection(); },
     {"    0,  // Class style\n"},
     {"CS_"}},
    {"ParentButtonWithStyles",
     [](Description& d) {
       ControlRecord& c = *d.CurrentControl;
       c.ParentClassChoice.SelectOnly(1);
       FillWindowStyleList(c);
       SelectEntry(c.WindowStyleList, "bs_PushButton");
       SelectEntry(c.WindowStyleList, "bs_3State");
     },
     {"    0L | BS_3STATE | BS_PUSHBUTTON,  // Default Windows style\n",
      "    \"Button\",                               // Parent class name\n"},
     {"WS_CHILD"}},
    {"ParentStaticLeft",
     [](Description& d) {
       ControlRecord& c = *d.CurrentControl;
       c.ParentClassChoice.SelectOnly(6);
       FillWindowStyleList(c);
       SelectEntry(c.WindowStyleList, "ss_Left");
     },
     {"    0L | SS_LEFT,  // Default Windows style\n",
      "    \"Static\",                               // Parent class name\n"},
     {}},
    {"NoWindowStyle",
     [](Description& d) { d.CurrentControl->WindowStyleList.ClearSelection(); },
     {"    0L,  // Default Windows style\n"},
     {}},
    // The Preferences dialog's positions become the indexes of the chosen entries: HEIGHT,
    // the second of the six selected properties, is IPROP 5; DBLCLICK, the second selected
    // event, is IEVENT 1.
    {"DefaultPropertyAndEventNameTheChosenEntries",
     [](Description& d) {
       SelectEntry(d.CurrentControl->EventList, "CLICK");
       SelectEntry(d.CurrentControl->EventList, "DBLCLICK");
       d.CurrentControl->DefaultPropertyIndex = 2;
       d.CurrentControl->DefaultEventIndex = 2;
     },
     {"#define IPROP_Dial_HEIGHT              5\n",
      "    5,                                  // Default property\n"
      "    1,                                  // Default event\n"
      "    5,\n"
      "    };\n"},
     {}},
    // Past the end of its list (a list that shrank since) or no selection: entry 0.
    {"DefaultsOffTheirListsNameEntryZero",
     [](Description& d) {
       d.CurrentControl->DefaultPropertyIndex = 7;
       d.CurrentControl->DefaultEventIndex = -1;
     },
     {"    0,                                  // Default property\n"
      "    0,                                  // Default event\n"
      "    0,\n"
      "    };\n"},
     {"-1"}},
    {"FieldsAndDescriptorsOfEveryType",
     [](Description& d) {
       AddProperty(d, "Hue", PropertyDataType::Color, {PF_fDefVal, PF_fUpdateOnEdit});
       AddProperty(d, "Mode", PropertyDataType::Enum, {PF_fEditable},
                   {"0 - Off", "1 - On", "2 - Auto"});
       AddProperty(d, "Left2", PropertyDataType::XPos);
       AddProperty(d, "Ratio", PropertyDataType::Real);
       AddProperty(d, "Pic", PropertyDataType::Picture);
       AddProperty(d, "Height2", PropertyDataType::YSize);
     },
     {"    {\n    ENUM    About;\n    COLOR    Hue;\n    ENUM    Mode;\n    SHORT    Left2;\n"
      "    REAL    Ratio;\n    HPIC    Pic;\n    SHORT    Height2;\n    } Dial;\n",
      "PROPINFO Property_Hue =\n    {\n    \"Hue\",\n"
      "    DT_COLOR | PF_fDefVal | PF_fUpdateOnEdit,\n    OFFSETIN(Dial, Hue),\n"
      "    0, 0,  NULL, 0\n    };\n",
      "PROPINFO Property_Mode =\n    {\n    \"Mode\",\n    DT_ENUM | PF_fEditable,\n"
      "    OFFSETIN(Dial, Mode),\n    0, 0, \n"
      "    \"0 - Off\\0\" \"1 - On\\0\" \"2 - Auto\\0\",2\n    };\n",
      "    DT_XPOS,\n    OFFSETIN(Dial, Left2),\n", "    DT_REAL,\n", "    DT_PICTURE,\n",
      "    DT_YSIZE,\n",
      "#define IPROP_Dial_Hue              10\n#define IPROP_Dial_Mode              11\n",
      "    PPROPINFO_STD_WIDTH,\n    &Property_Hue,\n    &Property_Mode,\n"},
     {}},
    {"OneEnumValueHasHighestIndexZero",
     [](Description& d) { AddProperty(d, "Only", PropertyDataType::Enum, {}, {"0 - One"}); },
     {"    0, 0, \n    \"0 - One\\0\",0\n"},
     {}},
    {"EnumListSavedUnderPascalFollowsTheCompilerOfTheMoment",
     [](Description& d) {
       d.Settings.Compiler = CompilerKind::Delphi;
       AddProperty(d, "Mode", PropertyDataType::Enum, {}, {"0 - Off", "1 - On"});
       d.Settings.Compiler = CompilerKind::BorlandCpp4;
     },
     {"    \"0 - Off\\0\" \"1 - On\\0\",1\n"},
     {"'"}},
    {"EnumValuesAreEscapedAndLeftToThemselves",
     [](Description& d) {
       AddProperty(d, "Odd", PropertyDataType::Enum, {},
                   {"0 - \"Red\"", "1 - C:\\x", "2 - 100% c%c", "3 - %n%l%o"});
     },
     {"    \"0 - \\\"Red\\\"\\0\" \"1 - C:\\\\x\\0\" \"2 - 100% c%c\\0\" \"3 - %n%l%o\\0\",3\n"},
     {}},
    {"TagIsStandardInTheListButKeepsItsDescriptor",
     [](Description& d) { AddProperty(d, "TAG", PropertyDataType::HLString); },
     {"PROPINFO Property_TAG =\n", "    HLSTR    TAG;\n",
      "#define IPROP_Dial_TAG              10\n",
      "    PPROPINFO_STD_WIDTH,\n    PPROPINFO_STD_TAG,\n    NULL\n"},
     {"&Property_TAG"}},
    {"CustomTagInOtherCaseIsCustom",
     [](Description& d) { AddProperty(d, "Tag", PropertyDataType::HSZ); },
     {"    &Property_Tag,\n"},
     {"PPROPINFO_STD_Tag"}},
    {"EventWithParameters",
     [](Description& d) {
       SelectEntry(d.CurrentControl->EventList, "CLICK");
       AddEvent(d, "Pressed", "Button As Integer, Shift As Integer, X As Single, Y As Single");
       SelectEntry(d.CurrentControl->EventList, "MOUSEUP");
     },
     {"RULE\n// Event info\nRULE\n"
      "WORD Paramtypes_Pressed[] = {ET_I2, ET_I2, ET_R4, ET_R4};\n"
      "EVENTINFO Event_Pressed =\n    {\n    \"Pressed\",\n    4,\n    2*4,\n"
      "    Paramtypes_Pressed,\n"
      "    \"Button As Integer, Shift As Integer, X As Single, Y As Single\"\n    };\nRULE\n",
      "#define IEVENT_Dial_CLICK            0\n#define IEVENT_Dial_MOUSEUP            1\n"
      "#define IEVENT_Dial_Pressed            2\n"
      "PEVENTINFO Dial_Events[] =\n    {\n    PEVENTINFO_STD_CLICK,\n"
      "    PEVENTINFO_STD_MOUSEUP,\n    &Event_Pressed,\n    NULL\n    };\n"},
     {}},
    {"EveryParameterTypeGivesItsCode",
     [](Description& d) {
       AddEvent(
           d, "Typed",
           "A As Integer,B As Long, ByVal C As single , D As DOUBLE,E As Currency,F As String");
     },
     {"WORD Paramtypes_Typed[] = {ET_I2, ET_I4, ET_R4, ET_R8, ET_CY, ET_SD};\n",
      "    6,\n    2*6,\n",
      "    \"A As Integer,B As Long, ByVal C As single , D As DOUBLE,E As Currency,F As "
      "String\"\n"},
     {}},
    {"EventWithoutParameters",
     [](Description& d) { AddEvent(d, "Changed", ""); },
     {"EVENTINFO Event_Changed =\n    {\n    \"Changed\",\n    0,\n    0,\n    NULL,\n    NULL\n"
      "    };\n",
      "#define IEVENT_Dial_Changed            0\n", "    &Event_Changed,\n    NULL\n"},
     {"Paramtypes_Changed"}},
    {"UncheckedCustomEventIsLeftOut",
     [](Description& d) {
       AddEvent(d, "Hidden", "X As Integer", false);
       AddEvent(d, "Shown", "");
     },
     {"#define IEVENT_Dial_Shown            0\n"},
     {"Hidden"}},
    {"UncheckedParameterTextIsEscapedAndRead",
     // A text the event rules refuse still gives a header: the letters before each comma
     // pick the codes, and the profile stays inside its literal.
     [](Description& d) { AddEvent(d, "Raw", "Q As \"x\\y%c\",N As Integer"); },
     {"WORD Paramtypes_Raw[] = {, ET_I2};\n", "    2,\n    2*2,\n",
      "    \"Q As \\\"x\\\\y%c\\\",N As Integer\"\n"},
     {}},
};

class HeaderCases : public testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderCases, GiveTheirLines) {
  const HeaderCase& hc = GetParam();
  Description d = DefaultDescription();
  hc.shape(d);
  const std::string text = BuildHeaderText(d.Settings, *d.CurrentControl);
  for (const std::string& lines : hc.present) {
    std::string expected = Lines(lines.substr(0, lines.size() - 1));
    EXPECT_NE(text.find("\n" + expected), std::string::npos) << "missing:\n"
                                                             << lines << "\nin:\n"
                                                             << text;
  }
  for (const std::string& part : hc.absent)
    EXPECT_EQ(text.find(part), std::string::npos) << "unexpected: " << part << "\nin:\n" << text;
}

INSTANTIATE_TEST_SUITE_P(CHeader, HeaderCases, testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
