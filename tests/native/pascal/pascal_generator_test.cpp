// The Pascal unit: whole files for a new control and for a control that uses every kind of
// entry, and a table of the rules that pick, order and spell single lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "generation/generators.h"
#include "generation/source_check.h"
#include "model/catalogs.h"
#include "model/model.h"

namespace {

const GenerationDate kDate{1995, 3, 7};

// The lines of a file, each ended by carriage return and line feed.
std::string Lines(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

// A new control as the Control page makes it, in project DIAL.
void NewDescription(Description& d, CompilerKind compiler = CompilerKind::Delphi) {
  d.Settings.FileName = "DIAL";
  d.Settings.ProjectDirectory = "C:\\WORK\\DIAL";
  d.Settings.Compiler = compiler;
  ASSERT_TRUE(d.NewControl());
  d.CurrentControl->Name = "Meter";
}

// A custom property as the property dialog saves it: values with their "i - " prefixes, and
// the name appended to the selected property list.
CustomProperty& AddProperty(Description& d, const std::string& name, PropertyDataType type,
                            std::initializer_list<int> flags = {},
                            std::vector<std::string> values = {}) {
  d.CurrentControl->AppendProperty();
  CustomProperty& p = *d.CurrentControl->CurrentProperty();
  p.Name = name;
  p.DataType = type;
  for (int f : flags) p.Flags[f] = true;
  for (size_t i = 0; i < values.size(); ++i)
    p.EnumItems.push_back(EnumItemEntry(int(i), values[i]));
  d.CurrentControl->SelectedPropertyList.Add(name);
  return p;
}

void AddEvent(Description& d, const std::string& name, const std::string& parameters,
              bool noUnload = false, bool checked = true) {
  d.CurrentControl->AppendEvent();
  CustomEvent& e = *d.CurrentControl->CurrentEvent();
  e.Name = name;
  e.Parameters = parameters;
  e.NoUnload = noUnload;
  d.CurrentControl->EventList.Add(name, checked);
}

void Check(ChoiceList& list, std::string_view text) {
  int at = list.Find(text);
  ASSERT_GE(at, 0) << text;
  list.Select(at);
}

void ChooseParent(ControlRecord& c, std::string_view parent) {
  c.ParentClassChoice.SelectOnly(c.ParentClassChoice.Find(parent));
  FillWindowStyleList(c);
}

// The parts every unit has between the event list and the control procedure's cases.
const std::initializer_list<std::string_view> kAboutProcedure = {
    "{ This routine handles the 'About' Dialog messages }",
    "function AboutDlgProc(Dlg:HWnd;Msg,wParam:Word;lParam:LongInt):Bool; export;",
    "begin",
    "  AboutDlgProc:=False;",
    "  case Msg of",
    "    WM_Create:AboutDlgProc:=True;",
    "    WM_InitDialog:Exit;",
    "    WM_Command:if (wParam=id_OK)or(wParam=id_Cancel) then EndDialog(Dlg,0);",
    "  end;{End of Case}",
    "end;",
};

std::string DefaultUnit(std::string_view usesClause) {
  return Lines({
             "{",
             "  Program: DIAL",
             "  Date: 7/3/1995",
             "  Purpose: To create a custom control (vbx) for Visual Basic or Delphi",
             "}",
             "Library DIAL;",
             "{$R DIAL}",
             usesClause,
             "{ Custom control data and structs }",
             "Type PMeter=^TMeter;",
             "     TMeter=Record",
             "      About:Enum;",
             "     End;",
             "Const ",
             "{ Define the consecutive indicies for the properties }",
             "      IProp_Meter_CTLNAME=0;",
             "      IProp_Meter_HWND=1;",
             "      IProp_Meter_INDEX=2;",
             "      IProp_Meter_About=3;",
             "      IProp_Meter_ENABLED=4;",
             "      IProp_Meter_HEIGHT=5;",
             "      IProp_Meter_LEFT=6;",
             "      IProp_Meter_TOP=7;",
             "      IProp_Meter_VISIBLE=8;",
             "      IProp_Meter_WIDTH=9;",
             "{ Declare Property }",
             "      Property_About:TPROPINFO=(",
             "      npszName:NPnt(PChar('About'));",
             "      fl:DT_ENUM or PF_fGetData or PF_fSetData or PF_fSetMsg;",
             "      offsetData:Word(0);",
             "      infoData:0;",
             "      dataDefault:0;",
             "      npszEnumList:Npnt(PChar('Click on \"...\" for About Box'+#0+#0));",
             "      enumMax:0);",
             "{ Declare Events }",
             "{ Property List }",
             "      PropListMeter:array[0..10] of PPropInfo=(",
             "      PPropInfo_Std_CTLNAME,",
             "      PPropInfo_Std_HWND,",
             "      PPropInfo_Std_INDEX,",
             "      PPropInfo(@Property_About),",
             "      PPropInfo_Std_ENABLED,",
             "      PPropInfo_Std_HEIGHT,",
             "      PPropInfo_Std_LEFT,",
             "      PPropInfo_Std_TOP,",
             "      PPropInfo_Std_VISIBLE,",
             "      PPropInfo_Std_WIDTH,0);",
             "{ Event List }",
             "      EventListMeter:array[0..0] of PEventInfo=(0);",
         }) +
         Lines(kAboutProcedure) +
         Lines({
             "{ Constans and Variables }",
             "{ Control Procedure }",
             "{ This routine is called for all VB and Windows Messages }",
             "function MeterCtlProc(Control:hCtl;Wnd:hWnd;Msg,wParam:Word;lParam:LongInt):LongInt; "
             "Export;",
             "begin",
             "  case Msg of   ",
             "    WM_USER:VBDialogBoxParam(hInstance,'ABOUT',@AboutDlgProc,0);",
             "    VBM_INITPROPPOPUP:if wParam=3 then",
             "    begin",
             "      MeterCtlProc:=LoWord(lParam+1);",
             "      PostMessage(Wnd,WM_USER,0,0);",
             "      Exit;",
             "    end;",
             "    VBM_GETDEFSIZE:",
             "    begin",
             "      MeterCtlProc:=MakeLong(81,33);",
             "      Exit;",
             "    end;",
             "  end;    { End of case Msg }",
             "  MeterCtlProc:=VBDefControlProc(Control,Wnd,Msg,wParam,lParam);",
             "end; {End of Control function}",
             "{ Model struct                               }",
             "{ Define the control model                   }",
             "{ (using the event and property structures). }",
             "Const ModelMeter:TModel=(",
             "      UsVersion:VB300_VERSION;    { VB version used by control }",
             "      Fl:0;",
             "      CtlProc:TFarProc(@MeterCtlProc);",
             "      FsClassStyle:0 or cs_HRedraw or cs_VRedraw;",
             "      FlWndStyle:0 or ws_Child;",
             "      CbCtlExtra:SizeOf(TMeter);",
             "      IdBmpPalette:8000;          { Bitmap ID for tool palette }",
             "      DefCtlName:NPnt(PChar('Meter'));",
             "      ClassName:NPnt(PChar('Meter'));",
             "      ParentClassName:0;",
             "      PropList:Ofs(PropListMeter);",
             "      EventList:Ofs(EventListMeter);",
             "      NDefProp:0;                 { Index of default property }",
             "      NDefEvent:0;               { Index of default event }",
             "      nValueProp:0);",
             "{ Register custom control.                     }",
             "{ This routine is called by VB when the custom }",
             "{ control DLL is loaded for use.               }",
             "function VBInitCC(usVersion:Word;fRunTime:Boolean):Boolean; Export;",
             "begin",
             "  VBInitCC:=VBRegisterModel(hInstance,ModelMeter);",
             "end;",
             "Exports",
             "  VBInitCC         index 2,",
             "  MeterCtlProc index 3,",
             "  AboutDlgProc;",
             "Begin",
             "End. { End of Custom Control }",
         });
}

TEST(PascalUnit, NewControlForDelphiAndPascal7) {
  Description delphi;
  NewDescription(delphi, CompilerKind::Delphi);
  EXPECT_EQ(BuildPascalText(delphi.Settings, *delphi.CurrentControl, kDate),
            DefaultUnit("Uses Messages,WinTypes,WinProcs,VBApi;"));

  Description pascal;
  NewDescription(pascal, CompilerKind::Pascal7);
  EXPECT_EQ(BuildPascalText(pascal.Settings, *pascal.CurrentControl, kDate),
            DefaultUnit("Uses WinTypes,WinProcs,VBApi;"));
}

// Every kind of property, event, method, message and model entry at once, so the order of the
// parts and the offsets across them are seen whole.
TEST(PascalUnit, FullControl) {
  Description d;
  NewDescription(d);
  d.Settings.FileName = "KNOB";
  ControlRecord& c = *d.CurrentControl;
  c.Name = "Dial";
  c.SelectedPropertyList.Add("CAPTION");
  AddProperty(d, "Shade", PropertyDataType::Color, {PF_fGetData, PF_fSetData}, {"Red", "Green's"});
  AddProperty(d, "Ratio", PropertyDataType::Real, {PF_fDefVal, PF_fSaveData});
  AddProperty(d, "Mode", PropertyDataType::Enum, {PF_fEditable}, {"100% on", "%c"});
  AddProperty(d, "TAG", PropertyDataType::Short);
  AddProperty(d, "Spot", PropertyDataType::XPos, {PF_fNoShow});
  Check(c.EventList, "CLICK");
  Check(c.EventList, "MOUSEUP");
  AddEvent(d, "Moved", "Button As Integer, Shift As Integer, X As Single, Y As Single");
  AddEvent(d, "Ping", "", /*noUnload=*/true);
  AddEvent(d, "Hidden", "N As Long", false, /*checked=*/false);
  Check(c.MethodList, "REFRESH");
  Check(c.MethodList, "MOVE");
  for (const char* m :
       {"WM_TIMER", "VBM_METHOD", "WM_PAINT", "VBM_INITPROPPOPUP", "VBM_GETDEFSIZE"})
    c.SelectedMessageList.Add(m);
  c.DefaultWidth = 0;
  c.DefaultHeight = 0;
  ChooseParent(c, "Button");
  Check(c.WindowStyleList, "bs_PushButton");
  Check(c.WindowStyleList, "bs_OwnerDraw");
  Check(c.ModelFlagList, "MODEL_fFocusOk");
  Check(c.ModelFlagList, "MODEL_fArrows");
  Check(c.ClassStyleList, "cs_DblClks");
  c.VersionChoice = 0;
  c.DefaultPropertyIndex = 7;
  c.DefaultEventIndex = 2;

  const std::string expected =
      Lines({
          "{",
          "  Program: KNOB",
          "  Date: 31/12/1999",
          "  Purpose: To create a custom control (vbx) for Visual Basic or Delphi",
          "}",
          "Library KNOB;",
          "{$R KNOB}",
          "Uses Messages,WinTypes,WinProcs,VBApi;",
          "{ Custom control data and structs }",
          "Type PDial=^TDial;",
          "     TDial=Record",
          "      About:Enum;",
          "      Shade:Color;",
          "      Ratio:Single;",
          "      Mode:Enum;",
          "      TAG:Integer;",
          "      Spot:Integer;",
          "     End;",
          "Const ",
          "{ Define the consecutive indicies for the properties }",
          "      IProp_Dial_CTLNAME=0;",
          "      IProp_Dial_HWND=1;",
          "      IProp_Dial_INDEX=2;",
          "      IProp_Dial_About=3;",
          "      IProp_Dial_ENABLED=4;",
          "      IProp_Dial_HEIGHT=5;",
          "      IProp_Dial_LEFT=6;",
          "      IProp_Dial_TOP=7;",
          "      IProp_Dial_VISIBLE=8;",
          "      IProp_Dial_WIDTH=9;",
          "      IProp_Dial_CAPTION=10;",
          "      IProp_Dial_Shade=11;",
          "      IProp_Dial_Ratio=12;",
          "      IProp_Dial_Mode=13;",
          "      IProp_Dial_TAG=14;",
          "      IProp_Dial_Spot=15;",
          "{ Declare Property }",
          "      Property_About:TPROPINFO=(",
          "      npszName:NPnt(PChar('About'));",
          "      fl:DT_ENUM or PF_fGetData or PF_fSetData or PF_fSetMsg;",
          "      offsetData:Word(0);",
          "      infoData:0;",
          "      dataDefault:0;",
          "      npszEnumList:Npnt(PChar('Click on \"...\" for About Box'+#0+#0));",
          "      enumMax:0);",
          "      Property_Shade:TPROPINFO=(",
          "      npszName:NPnt(PChar('Shade'));",
          "      fl:DT_COLOR or PF_fGetData or PF_fSetData;",
          "      offsetData:Word(1);",
          "      infoData:0;",
          "      dataDefault:0;",
          "      npszEnumList:Npnt(PChar('0 - Red'+#0+'1 - Green''s'+#0+#0));",
          "      enumMax:1);",
          "      Property_Ratio:TPROPINFO=(",
          "      npszName:NPnt(PChar('Ratio'));",
          "      fl:DT_REAL or PF_fDefVal or PF_fSaveData;",
          "      offsetData:Word(5);",
          "      infoData:0;",
          "      dataDefault:0;",
          "      npszEnumList:Npnt(PChar(''+#0+#0));",
          "      enumMax:0);",
          "      Property_Mode:TPROPINFO=(",
          "      npszName:NPnt(PChar('Mode'));",
          "      fl:DT_ENUM or PF_fEditable;",
          "      offsetData:Word(9);",
          "      infoData:0;",
          "      dataDefault:0;",
          "      npszEnumList:Npnt(PChar('0 - 100% on'+#0+'1 - %c'+#0+#0));",
          "      enumMax:1);",
          "      Property_TAG:TPROPINFO=(",
          "      npszName:NPnt(PChar('TAG'));",
          "      fl:DT_SHORT;",
          "      offsetData:Word(10);",
          "      infoData:0;",
          "      dataDefault:0;",
          "      npszEnumList:Npnt(PChar(''+#0+#0));",
          "      enumMax:0);",
          "      Property_Spot:TPROPINFO=(",
          "      npszName:NPnt(PChar('Spot'));",
          "      fl:DT_XPOS or PF_fNoShow;",
          "      offsetData:Word(12);",
          "      infoData:0;",
          "      dataDefault:0;",
          "      npszEnumList:Npnt(PChar(''+#0+#0));",
          "      enumMax:0);",
          "{ Declare Events }",
          "      Params_Event_Moved:array[0..3]of word=(ET_I2,ET_I2,ET_R4,ET_R4);",
          "      Event_Moved:TEVENTINFO=(",
          "      npszName:NPnt(PChar('Moved'));",
          "      cParms:4;",
          "      cwParms:2*4;",
          "      npParmTypes:NPnt(@Params_Event_Moved);",
          "      npszParmProf:NPnt(PChar('Button As Integer, Shift As Integer, X As Single, Y As "
          "Single'));",
          "      fl:0);",
          "      Event_Ping:TEVENTINFO=(",
          "      npszName:NPnt(PChar('Ping'));",
          "      cParms:0;",
          "      cwParms:2*0;",
          "      npParmTypes:0;",
          "      npszParmProf:NPnt(PChar(''));",
          "      fl:EF_fNoUnload);",
          "{ Property List }",
          "      PropListDial:array[0..16] of PPropInfo=(",
          "      PPropInfo_Std_CTLNAME,",
          "      PPropInfo_Std_HWND,",
          "      PPropInfo_Std_INDEX,",
          "      PPropInfo(@Property_About),",
          "      PPropInfo_Std_ENABLED,",
          "      PPropInfo_Std_HEIGHT,",
          "      PPropInfo_Std_LEFT,",
          "      PPropInfo_Std_TOP,",
          "      PPropInfo_Std_VISIBLE,",
          "      PPropInfo_Std_WIDTH,",
          "      PPropInfo_Std_CAPTION,",
          "      PPropInfo(@Property_Shade),",
          "      PPropInfo(@Property_Ratio),",
          "      PPropInfo(@Property_Mode),",
          "      PPropInfo_Std_TAG,",
          "      PPropInfo(@Property_Spot),0);",
          "{ Event List }",
          "      EventListDial:array[0..4] of PEventInfo=(",
          "      PEventInfo_Std_CLICK,",
          "      PEventInfo_Std_MOUSEUP,",
          "      PEventInfo(@Event_Moved),",
          "      PEventInfo(@Event_Ping),0);",
      }) +
      Lines(kAboutProcedure) +
      Lines({
          "{ This routine handles the methods }",
          "function Method(Control:hCtl;wParam:Word;lParam:LongInt):LongInt;",
          "begin",
          "  case wParam of",
          "    Meth_MOVE:begin Method:=0; end;",
          "    Meth_REFRESH:begin Method:=0; end;",
          "    else Method:=-1;",
          "  end; { End of case wParam}",
          "end; { End of method function }",
          "{ Constans and Variables }",
          "{ Control Procedure }",
          "{ This routine is called for all VB and Windows Messages }",
          "function DialCtlProc(Control:hCtl;Wnd:hWnd;Msg,wParam:Word;lParam:LongInt):LongInt; "
          "Export;",
          "begin",
          "  case Msg of   ",
          "    VBM_GETDEFSIZE:",
          "    begin",
          "    end;",
          "    WM_PAINT:",
          "    begin",
          "    end;",
          "    WM_TIMER:",
          "    begin",
          "    end;",
          "    WM_USER:VBDialogBoxParam(hInstance,'ABOUT',@AboutDlgProc,0);",
          "    VBM_INITPROPPOPUP:if wParam=3 then",
          "    begin",
          "      DialCtlProc:=LoWord(lParam+1);",
          "      PostMessage(Wnd,WM_USER,0,0);",
          "      Exit;",
          "    end;",
          "    VBM_METHOD:",
          "    begin",
          "      DialCtlProc:=Method(Control,wParam,lParam);",
          "      Exit;",
          "    end;",
          "  end;    { End of case Msg }",
          "  DialCtlProc:=VBDefControlProc(Control,Wnd,Msg,wParam,lParam);",
          "end; {End of Control function}",
          "{ Model struct                               }",
          "{ Define the control model                   }",
          "{ (using the event and property structures). }",
          "Const ModelDial:TModel=(",
          "      UsVersion:VB100_VERSION;    { VB version used by control }",
          "      Fl:0 or MODEL_fArrows or MODEL_fFocusOk;",
          "      CtlProc:TFarProc(@DialCtlProc);",
          "      FsClassStyle:0 or cs_DblClks or cs_HRedraw or cs_VRedraw;",
          "      FlWndStyle:0 or bs_OwnerDraw or bs_PushButton;",
          "      CbCtlExtra:SizeOf(TDial);",
          "      IdBmpPalette:8000;          { Bitmap ID for tool palette }",
          "      DefCtlName:NPnt(PChar('Dial'));",
          "      ClassName:NPnt(PChar('Dial'));",
          "      ParentClassName:NPnt(PChar('Button'));",
          "      PropList:Ofs(PropListDial);",
          "      EventList:Ofs(EventListDial);",
          "      NDefProp:10;                 { Index of default property }",
          "      NDefEvent:1;               { Index of default event }",
          "      nValueProp:10);",
          "{ Register custom control.                     }",
          "{ This routine is called by VB when the custom }",
          "{ control DLL is loaded for use.               }",
          "function VBInitCC(usVersion:Word;fRunTime:Boolean):Boolean; Export;",
          "begin",
          "  VBInitCC:=VBRegisterModel(hInstance,ModelDial);",
          "end;",
          "Exports",
          "  VBInitCC         index 2,",
          "  DialCtlProc index 3,",
          "  AboutDlgProc;",
          "Begin",
          "End. { End of Custom Control }",
      });
  EXPECT_EQ(BuildPascalText(d.Settings, *d.CurrentControl, GenerationDate{1999, 12, 31}), expected);
}

// One change to a new control, the lines it must bring and the lines it must not.
struct Case {
  const char* what;
  std::function<void(Description&)> change;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

TEST(PascalUnit, Rules) {
  const Case cases[] = {
      {"a property after About starts at offset 1, one after a Color at 1 + 4",
       [](Description& d) {
         AddProperty(d, "Shade", PropertyDataType::Color);
         AddProperty(d, "Speed", PropertyDataType::Short);
         AddProperty(d, "Size", PropertyDataType::LongInt);
       },
       {"      npszName:NPnt(PChar('Shade'));\r\n      fl:DT_COLOR;\r\n      "
        "offsetData:Word(1);\r\n",
        "      npszName:NPnt(PChar('Speed'));\r\n      fl:DT_SHORT;\r\n      "
        "offsetData:Word(5);\r\n",
        "      npszName:NPnt(PChar('Size'));\r\n      fl:DT_LONG;\r\n      "
        "offsetData:Word(7);\r\n"},
       {}},
      {"a Real field is the 4-byte Single, and the next offset counts 4",
       [](Description& d) {
         AddProperty(d, "Ratio", PropertyDataType::Real);
         AddProperty(d, "Next", PropertyDataType::Boolean);
       },
       {"      Ratio:Single;\r\n      Next:Bool;\r\n",
        "      npszName:NPnt(PChar('Next'));\r\n      fl:DT_BOOL;\r\n      "
        "offsetData:Word(5);\r\n"},
       {":Real;"}},
      {"field types and data-type names of every type",
       [](Description& d) {
         for (int t = 0; t < kDataTypeCount; ++t)
           AddProperty(d, "P" + std::to_string(t), PropertyDataType(t));
       },
       {"      P0:Bool;\r\n      P1:Color;\r\n      P2:Enum;\r\n      P3:HLStr;\r\n      "
        "P4:Hsz;\r\n"
        "      P5:LongInt;\r\n      P6:Integer;\r\n      P7:hPic;\r\n      P8:Single;\r\n"
        "      P9:Integer;\r\n      P10:Integer;\r\n      P11:Integer;\r\n      P12:Integer;\r\n"
        "      P13:Integer;\r\n     End;\r\n",
        "fl:DT_HLSTR;", "fl:DT_HSZ;", "fl:DT_OBJECT;", "fl:DT_PICTURE;", "fl:DT_REAL;",
        "fl:DT_XPOS;", "fl:DT_XSIZE;", "fl:DT_YPOS;", "fl:DT_YSIZE;",
        // About (1) and P0..P12 (2+4+1+2+2+4+2+2+4+2+2+2+2) before P13
        "      npszName:NPnt(PChar('P13'));\r\n      fl:DT_YSIZE;\r\n      "
        "offsetData:Word(32);\r\n"},
       {}},
      {"flags follow the data type in index order",
       [](Description& d) {
         AddProperty(d, "F", PropertyDataType::Boolean, {PF_fUpdateOnEdit, PF_fDefVal, PF_fNoShow});
       },
       {"      fl:DT_BOOL or PF_fDefVal or PF_fNoShow or PF_fUpdateOnEdit;\r\n"},
       {}},
      {"enumerated values: quoted, joined by '+#0+', highest index one less than their number",
       [](Description& d) {
         AddProperty(d, "Mode", PropertyDataType::Enum, {}, {"Red", "Green", "Blue"});
       },
       {"      npszEnumList:Npnt(PChar('0 - Red'+#0+'1 - Green'+#0+'2 - Blue'+#0+#0));\r\n"
        "      enumMax:2);\r\n"},
       {}},
      {"one enumerated value: highest index 0",
       [](Description& d) { AddProperty(d, "Mode", PropertyDataType::Enum, {}, {"Only"}); },
       {"      npszEnumList:Npnt(PChar('0 - Only'+#0+#0));\r\n      enumMax:0);\r\n"},
       {}},
      {"no enumerated values: a pointer to an empty text",
       [](Description& d) { AddProperty(d, "Speed", PropertyDataType::Short); },
       {"      npszName:NPnt(PChar('Speed'));\r\n      fl:DT_SHORT;\r\n      "
        "offsetData:Word(1);\r\n"
        "      infoData:0;\r\n      dataDefault:0;\r\n      npszEnumList:Npnt(PChar(''+#0+#0));\r\n"
        "      enumMax:0);\r\n"},
       {"PChar(+#0"}},
      {"values are written as typed: apostrophes doubled, % and %c kept",
       [](Description& d) {
         AddProperty(d, "Mode", PropertyDataType::Enum, {}, {"it's", "100% %c", "%n%l"});
       },
       {"Npnt(PChar('0 - it''s'+#0+'1 - 100% %c'+#0+'2 - %n%l'+#0+#0));\r\n      enumMax:2);"},
       {}},
      {"values saved under a C compiler are still quoted for Pascal",
       [](Description& d) {
         d.Settings.Compiler = CompilerKind::VisualCpp1;
         AddProperty(d, "Mode", PropertyDataType::Enum, {}, {"Red", "Green"});
         d.Settings.Compiler = CompilerKind::Delphi;
       },
       {"Npnt(PChar('0 - Red'+#0+'1 - Green'+#0+#0));\r\n      enumMax:1);"},
       {"\\0\""}},
      {"the Button/Shift/X/Y event",
       [](Description& d) {
         AddEvent(d, "Moved", "Button As Integer, Shift As Integer, X As Single, Y As Single");
       },
       {"{ Declare Events }\r\n"
        "      Params_Event_Moved:array[0..3]of word=(ET_I2,ET_I2,ET_R4,ET_R4);\r\n"
        "      Event_Moved:TEVENTINFO=(\r\n"
        "      npszName:NPnt(PChar('Moved'));\r\n"
        "      cParms:4;\r\n"
        "      cwParms:2*4;\r\n"
        "      npParmTypes:NPnt(@Params_Event_Moved);\r\n"
        "      npszParmProf:NPnt(PChar('Button As Integer, Shift As Integer, X As Single, Y As "
        "Single'));\r\n"
        "      fl:0);\r\n"
        "{ Property List }\r\n",
        "      EventListMeter:array[0..1] of PEventInfo=(\r\n      "
        "PEventInfo(@Event_Moved),0);\r\n"},
       {}},
      {"an event without parameters, NoUnload",
       [](Description& d) { AddEvent(d, "Reset", "", /*noUnload=*/true); },
       {"{ Declare Events }\r\n"
        "      Event_Reset:TEVENTINFO=(\r\n"
        "      npszName:NPnt(PChar('Reset'));\r\n"
        "      cParms:0;\r\n"
        "      cwParms:2*0;\r\n"
        "      npParmTypes:0;\r\n"
        "      npszParmProf:NPnt(PChar(''));\r\n"
        "      fl:EF_fNoUnload);\r\n"
        "{ Property List }\r\n"},
       {"Params_Event_"}},
      {"each of the six type words, in any case and with blanks about them",
       [](Description& d) {
         AddEvent(
             d, "Six",
             "a as integer,ByVal b As LONG , c As Single,d As Double,e As Currency,f As String");
       },
       {"      Params_Event_Six:array[0..5]of word=(ET_I2,ET_I4,ET_R4,ET_R8,ET_CY,ET_SD);\r\n",
        "      cParms:6;\r\n      cwParms:2*6;\r\n",
        "NPnt(PChar('a as integer,ByVal b As LONG , c As Single,d As Double,e As Currency,f As "
        "String'));"},
       {}},
      {"a parameter of no known type leaves its element empty",
       [](Description& d) { AddEvent(d, "Odd", "X As Byte, Y As Long, Z"); },
       {"      Params_Event_Odd:array[0..2]of word=(,ET_I4,);\r\n", "      cParms:3;\r\n"},
       {}},
      {"the parameter profile is literal: % stays, apostrophes doubled",
       [](Description& d) { AddEvent(d, "Odd", "It's 100% %c"); },
       {"      npszParmProf:NPnt(PChar('It''s 100% %c'));\r\n"},
       {}},
      {"an unchecked custom event gets no declaration and no list entry",
       [](Description& d) {
         AddEvent(d, "Moved", "X As Integer", false, /*checked=*/false);
         AddEvent(d, "Shown", "");
       },
       {"{ Declare Events }\r\n      Event_Shown:TEVENTINFO=(\r\n",
        "      EventListMeter:array[0..1] of PEventInfo=(\r\n      "
        "PEventInfo(@Event_Shown),0);\r\n"},
       {"Moved"}},
      {"checked events keep EventList's order, standard entries by their own name",
       [](Description& d) {
         AddEvent(d, "Moved", "");
         Check(d.CurrentControl->EventList, "NONE");
         Check(d.CurrentControl->EventList, "CLICK");
       },
       {"      EventListMeter:array[0..3] of PEventInfo=(\r\n      PEventInfo_Std_CLICK,\r\n"
        "      PEventInfo_Std_NONE,\r\n      PEventInfo(@Event_Moved),0);\r\n"},
       {}},
      {"a custom event found in EventList without regard to case",
       [](Description& d) {
         AddEvent(d, "Moved", "", false, false);
         d.CurrentControl->EventList.Delete(d.CurrentControl->EventList.Find("Moved"));
         d.CurrentControl->EventList.Add("MOVED", true);
       },
       {"      Event_Moved:TEVENTINFO=(\r\n", "      PEventInfo(@Event_MOVED),0);\r\n"},
       {}},
      {"TAG is a standard entry in the list while its declaration is written",
       [](Description& d) {
         AddProperty(d, "TAG", PropertyDataType::HSZ);
         AddProperty(d, "Tag2", PropertyDataType::HSZ);
       },
       {"      TAG:Hsz;\r\n", "      IProp_Meter_TAG=10;\r\n", "      Property_TAG:TPROPINFO=(\r\n",
        "      PPropInfo_Std_WIDTH,\r\n      PPropInfo_Std_TAG,\r\n      "
        "PPropInfo(@Property_Tag2),0);\r\n",
        "      PropListMeter:array[0..12] of PPropInfo=(\r\n"},
       {"PPropInfo(@Property_TAG)"}},
      {"a custom property named Tag is custom: the test is case-sensitive",
       [](Description& d) { AddProperty(d, "Tag", PropertyDataType::HSZ); },
       {"      PPropInfo_Std_WIDTH,\r\n      PPropInfo(@Property_Tag),0);\r\n"},
       {"PPropInfo_Std_Tag"}},
      {"no default size: no VBM_GETDEFSIZE case",
       [](Description& d) {
         d.CurrentControl->DefaultWidth = 0;
         d.CurrentControl->DefaultHeight = 0;
       },
       {"      Exit;\r\n    end;\r\n  end;    { End of case Msg }\r\n"},
       {"VBM_GETDEFSIZE", "MakeLong"}},
      {"one side of the default size is enough for the case",
       [](Description& d) {
         d.CurrentControl->DefaultWidth = 0;
         d.CurrentControl->DefaultHeight = 120;
       },
       {"    VBM_GETDEFSIZE:\r\n    begin\r\n      MeterCtlProc:=MakeLong(0,120);\r\n      "
        "Exit;\r\n    end;\r\n"},
       {}},
      {"parent Button: its name in quotes, its styles",
       [](Description& d) {
         ChooseParent(*d.CurrentControl, "Button");
         Check(d.CurrentControl->WindowStyleList, "bs_PushButton");
       },
       {"      ParentClassName:NPnt(PChar('Button'));\r\n",
        "      FlWndStyle:0 or bs_PushButton;\r\n"},
       {"ParentClassName:0;", "ws_Child"}},
      {"parent Static with no style",
       [](Description& d) { ChooseParent(*d.CurrentControl, "Static"); },
       {"      ParentClassName:NPnt(PChar('Static'));\r\n", "      FlWndStyle:0;\r\n"},
       {}},
      {"selected methods: the method function and the VBM_METHOD case",
       [](Description& d) {
         Check(d.CurrentControl->MethodList, "ZORDER");
         Check(d.CurrentControl->MethodList, "ADDITEM");
       },
       {"end;\r\n{ This routine handles the methods }\r\n"
        "function Method(Control:hCtl;wParam:Word;lParam:LongInt):LongInt;\r\nbegin\r\n  case "
        "wParam of\r\n"
        "    Meth_ADDITEM:begin Method:=0; end;\r\n    Meth_ZORDER:begin Method:=0; end;\r\n"
        "    else Method:=-1;\r\n  end; { End of case wParam}\r\nend; { End of method function "
        "}\r\n"
        "{ Constans and Variables }\r\n",
        "      Exit;\r\n    end;\r\n    VBM_METHOD:\r\n    begin\r\n"
        "      MeterCtlProc:=Method(Control,wParam,lParam);\r\n      Exit;\r\n    end;\r\n    "
        "VBM_GETDEFSIZE:\r\n"},
       {}},
      {"messages: one empty case each, in the list's sorted order",
       [](Description& d) {
         for (const char* m : {"WM_PAINT", "MM_MCINOTIFY", "VBM_PAINT"})
           d.CurrentControl->SelectedMessageList.Add(m);
       },
       {"  case Msg of   \r\n    MM_MCINOTIFY:\r\n    begin\r\n    end;\r\n    VBM_PAINT:\r\n    "
        "begin\r\n"
        "    end;\r\n    WM_PAINT:\r\n    begin\r\n    end;\r\n    WM_USER:"},
       {}},
      {"a message the procedure handles is not written again",
       [](Description& d) {
         for (const char* m : {"VBM_INITPROPPOPUP", "VBM_GETDEFSIZE", "VBM_METHOD"})
           d.CurrentControl->SelectedMessageList.Add(m);
         Check(d.CurrentControl->MethodList, "MOVE");
       },
       {"  case Msg of   \r\n    WM_USER:"},
       {"    VBM_INITPROPPOPUP:\r\n", "    VBM_GETDEFSIZE:\r\n    begin\r\n    end;",
        "    VBM_METHOD:\r\n    begin\r\n    end;"}},
      {"without methods and default size VBM_METHOD and VBM_GETDEFSIZE are ordinary cases",
       [](Description& d) {
         for (const char* m : {"VBM_INITPROPPOPUP", "VBM_GETDEFSIZE", "VBM_METHOD"})
           d.CurrentControl->SelectedMessageList.Add(m);
         d.CurrentControl->DefaultWidth = 0;
         d.CurrentControl->DefaultHeight = 0;
       },
       {"  case Msg of   \r\n    VBM_GETDEFSIZE:\r\n    begin\r\n    end;\r\n"
        "    VBM_METHOD:\r\n    begin\r\n    end;\r\n    WM_USER:"},
       {"    VBM_INITPROPPOPUP:\r\n"}},
      {"version 1.0 and 2.0",
       [](Description& d) { d.CurrentControl->VersionChoice = 1; },
       {"      UsVersion:VB200_VERSION;    { VB version used by control }\r\n"},
       {"VB300_VERSION"}},
      {"model flags and class styles in their lists' order",
       [](Description& d) {
         ControlRecord& c = *d.CurrentControl;
         Check(c.ModelFlagList, "MODEL_fMnemonic");
         Check(c.ModelFlagList, "MODEL_fGraphical");
         c.ClassStyleList.ClearSelection();
         Check(c.ClassStyleList, "cs_SaveBits");
         Check(c.ClassStyleList, "cs_ClassDC");
       },
       {"      Fl:0 or MODEL_fGraphical or MODEL_fMnemonic;\r\n",
        "      FsClassStyle:0 or cs_ClassDC or cs_SaveBits;\r\n"},
       {}},
      // LEFT, the third of the six selected properties, is IProp 6 after the four fixed
      // ones; no selection (-1) and a position past the end name entry 0.
      {"default property and event: the chosen entries' indexes in the generated lists",
       [](Description& d) {
         d.CurrentControl->DefaultPropertyIndex = 3;
         d.CurrentControl->DefaultEventIndex = -1;
       },
       {"      IProp_Meter_LEFT=6;\r\n",
        "      NDefProp:6;                 { Index of default property }\r\n"
        "      NDefEvent:0;               { Index of default event }\r\n"
        "      nValueProp:6);\r\n"},
       {"-1"}},
      {"a default property or event past the end of its list names entry 0",
       [](Description& d) {
         d.CurrentControl->DefaultPropertyIndex = 7;
         d.CurrentControl->EventList.Select(0);
         d.CurrentControl->DefaultEventIndex = 2;
       },
       {"      NDefProp:0;                 { Index of default property }\r\n"
        "      NDefEvent:0;               { Index of default event }\r\n"
        "      nValueProp:0);\r\n"},
       {}},
      {"file and control names go everywhere they are named",
       [](Description& d) {
         d.Settings.FileName = "X1";
         d.CurrentControl->Name = "Gauge_2";
       },
       {"  Program: X1\r\n", "Library X1;\r\n{$R X1}\r\n",
        "Type PGauge_2=^TGauge_2;\r\n     TGauge_2=Record\r\n", "      IProp_Gauge_2_WIDTH=9;\r\n",
        "function Gauge_2CtlProc(", "  Gauge_2CtlProc index 3,\r\n",
        "      DefCtlName:NPnt(PChar('Gauge_2'));\r\n      ClassName:NPnt(PChar('Gauge_2'));\r\n",
        "      PropList:Ofs(PropListGauge_2);\r\n      EventList:Ofs(EventListGauge_2);\r\n"},
       {}},
      {"a C compiler chosen: still Pascal quotes and the Delphi uses clause",
       [](Description& d) {
         d.Settings.Compiler = CompilerKind::BorlandCpp4;
         AddProperty(d, "Mode", PropertyDataType::Enum, {}, {"Red", "Green"});
       },
       {"Uses Messages,WinTypes,WinProcs,VBApi;\r\n",
        "Npnt(PChar('0 - Red'+#0+'1 - Green'+#0+#0));"},
       {}},
  };
  for (const Case& k : cases) {
    Description d;
    NewDescription(d);
    k.change(d);
    const std::string text = BuildPascalText(d.Settings, *d.CurrentControl, kDate);
    for (const std::string& s : k.present)
      EXPECT_NE(text.find(s), std::string::npos) << k.what << "\nmissing: " << s;
    for (const std::string& s : k.absent)
      EXPECT_EQ(text.find(s), std::string::npos) << k.what << "\nfound: " << s;
  }
}

// Long names, every flag, a full enumerated list and a long profile make lines far over what
// Pascal 7.0 reads; the unit comes out folded, its lists and profile intact.
TEST(PascalUnit, NoLineOver127Characters) {
  Description d;
  NewDescription(d);
  ControlRecord& c = *d.CurrentControl;
  c.Name = std::string(55, 'M');
  std::vector<int> every;
  for (int f = 0; f < kPropertyFlagCount; ++f) every.push_back(f);
  std::vector<std::string> values;
  for (int i = 0; i < 8; ++i) values.push_back(std::string(26, char('a' + i)));
  AddProperty(d, std::string(50, 'P'), PropertyDataType::Enum, {}, values);
  for (int f : every) c.Properties.back().Flags[f] = true;
  std::string profile = "A As Integer";
  while (profile.size() < 240) profile += ", A" + std::to_string(profile.size()) + " As Long";
  AddEvent(d, std::string(79, 'E'), profile);
  c.MethodList.Select(0);

  const std::string text = BuildPascalText(d.Settings, c, kDate);
  std::string unfolded;  // the lines joined where they were folded
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    ASSERT_NE(end, std::string::npos);
    EXPECT_LE(end - start, 127u) << text.substr(start, end - start);
    start = end + 2;
  }
  // The flags line goes on after "or", the list after a "+", the profile is cut in its quotes.
  EXPECT_NE(text.find(" or\r\n        PF_f"), std::string::npos);
  EXPECT_NE(text.find("+#0+\r\n        '"), std::string::npos);
  EXPECT_NE(text.find("      npszParmProf:NPnt(PChar('A As Integer, "), std::string::npos);
  EXPECT_NE(text.find("'+\r\n        '"), std::string::npos);
  EXPECT_NE(text.find("'+#0+'" + EnumItemEntry(7, values[7]) + "'+#0+#0));"), std::string::npos);
}

// A name too long to break leaves a line that no fold shortens: the IProp_ constant of a
// 79-character property of a 50-character control. Save and the batch generator refuse
// it, naming the constant; 48 characters fit.
TEST(PascalUnit, ALineThatCannotBeFoldedIsRefused) {
  Description d;
  NewDescription(d, CompilerKind::Pascal7);
  d.CurrentControl->Name = std::string(50, 'M');
  AddProperty(d, std::string(79, 'P'), PropertyDataType::Short);
  Refusal r = CheckGeneratedSources(d.Settings, *d.CurrentControl);
  EXPECT_EQ(r.message, 5053);
  EXPECT_EQ(r.subject, "IProp_" + std::string(50, 'M') + "_" + std::string(79, 'P'));

  d.CurrentControl->Properties.back().Name = std::string(48, 'P');
  d.CurrentControl->SelectedPropertyList.Delete(d.CurrentControl->SelectedPropertyList.Count() - 1);
  d.CurrentControl->SelectedPropertyList.Add(std::string(48, 'P'));
  EXPECT_FALSE(CheckGeneratedSources(d.Settings, *d.CurrentControl))
      << RefusalText(CheckGeneratedSources(d.Settings, *d.CurrentControl));
}

TEST(PascalUnit, GeneratingLeavesTheSelectedPropertiesAlone) {
  Description d;
  NewDescription(d);
  AddProperty(d, "Speed", PropertyDataType::Short);
  const std::vector<std::string> before = d.CurrentControl->SelectedPropertyList.Texts();
  const std::string first = BuildPascalText(d.Settings, *d.CurrentControl, kDate);
  EXPECT_EQ(d.CurrentControl->SelectedPropertyList.Texts(), before);
  EXPECT_TRUE(d.CurrentControl->Properties.front().EnumItems.empty());
  EXPECT_EQ(BuildPascalText(d.Settings, *d.CurrentControl, kDate), first);
}

// The date line: SOURCE_DATE_EPOCH when set (UTC), else today; no leading zeros.
TEST(PascalUnit, DateLine) {
  const char* saved = std::getenv("SOURCE_DATE_EPOCH");
  const std::string keep = saved ? saved : "";

  setenv("SOURCE_DATE_EPOCH", "794188800", 1);  // 1995-03-03 00:00:00 UTC
  GenerationDate date = GenerationDate::Today();
  EXPECT_EQ(date.Year, 1995);
  EXPECT_EQ(date.Month, 3);
  EXPECT_EQ(date.Day, 3);
  Description d;
  NewDescription(d);
  EXPECT_NE(BuildPascalText(d.Settings, *d.CurrentControl).find("\r\n  Date: 3/3/1995\r\n"),
            std::string::npos);

  setenv("SOURCE_DATE_EPOCH", "1700000000", 1);  // 2023-11-14 22:13:20 UTC
  date = GenerationDate::Today();
  EXPECT_EQ(date.Year, 2023);
  EXPECT_EQ(date.Month, 11);
  EXPECT_EQ(date.Day, 14);

  unsetenv("SOURCE_DATE_EPOCH");
  date = GenerationDate::Today();
  EXPECT_GE(date.Year, 2024);
  EXPECT_GE(date.Month, 1);
  EXPECT_LE(date.Month, 12);
  if (saved) setenv("SOURCE_DATE_EPOCH", keep.c_str(), 1);
}

}  // namespace
