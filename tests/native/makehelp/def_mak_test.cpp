// The module definition and the Visual C++ makefile: fixed texts in which only the file
// name, the control name and the project directory vary.
#include <gtest/gtest.h>

#include "generation/generators.h"
#include "test_support.h"

namespace {

const char kDialDef[] =
    R"golden(;----------------------------------------------------------------------------
; DIAL .def - module definition file for Meter.VBX custom control
;----------------------------------------------------------------------------
LIBRARY         DIAL
EXETYPE         WINDOWS
DESCRIPTION     'Visual Basic DIAL Custom Control'
CODE            MOVEABLE PRELOAD
DATA            MOVEABLE SINGLE PRELOAD
HEAPSIZE        2048
EXPORTS
        WEP     @1    RESIDENTNAME
SEGMENTS
        WEP_TEXT FIXED
;----------------------------------------------------------------------------
)golden";

const char kDialMak[] = R"golden(# Microsoft Visual C++ generated build script - Do not modify
PROJ = DIAL
DEBUG = 1
PROGTYPE = 2
CALLER =
ARGS =
DLLS =
D_RCDEFINES = -d_DEBUG
R_RCDEFINES = -dNDEBUG
ORIGIN = MSVC
ORIGIN_VER = 1.00
PROJPATH = C:\WORK\
USEMFC = 0
CC = cl
CPP = cl
CXX = cl
CCREATEPCHFLAG =
CPPCREATEPCHFLAG =
CUSEPCHFLAG =
CPPUSEPCHFLAG =
FIRSTC =
FIRSTCPP =
RC = rc
CFLAGS_D_VEXE = /nologo /W3 /FR /G2 /Zi /D_DEBUG /Zp /Od /GD /ALw /Gc /Fd"DIAL.PDB"
CFLAGS_R_VEXE = /nologo /W3 /FR /G2 /DNDEBUG /Gs /Zp /Ox /GD /ALw /Gc
LFLAGS_D_VEXE = /NOLOGO /ONERROR:NOEXE /NOD /PACKC:61440 /CO /ALIGN:16
LFLAGS_R_VEXE = /NOLOGO /ONERROR:NOEXE /NOD /PACKC:61440 /ALIGN:16
LIBS_D_VEXE = oldnames libw commdlg shell olecli olesvr ldllcew
LIBS_R_VEXE = oldnames libw commdlg shell olecli olesvr ldllcew
RCFLAGS = /nologo
RESFLAGS = /nologo
RUNFLAGS =
DEFFILE = DIAL.DEF
OBJS_EXT =
LIBS_EXT = VBAPI.LIB
!if "$(DEBUG)" == "1"
CFLAGS = $(CFLAGS_D_VEXE)
LFLAGS = $(LFLAGS_D_VEXE)
LIBS = $(LIBS_D_VEXE)
MAPFILE = nul
RCDEFINES = $(D_RCDEFINES)
!else
CFLAGS = $(CFLAGS_R_VEXE)
LFLAGS = $(LFLAGS_R_VEXE)
LIBS = $(LIBS_R_VEXE)
MAPFILE = nul
RCDEFINES = $(R_RCDEFINES)
!endif
!if [if exist MSVC.BND del MSVC.BND]
!endif
SBRS = DIAL.SBR


VBAPI_DEP =

DIAL_DEP = vbapi.h \
        C:\WORK\DIAL.h


DIAL_RCDEP = C:\WORK\about.ico


all:    $(PROJ).VBX $(PROJ).BSC

DIAL.OBJ:       DIAL.C $(DIAL_DEP)
        $(CC) $(CFLAGS) $(CUSEPCHFLAG) /c DIAL.C

DIAL.RES:       DIAL.RC $(DIAL_RCDEP)
        $(RC) $(RCFLAGS) $(RCDEFINES) -r DIAL.RC


$(PROJ).VBX::   DIAL.RES

$(PROJ).VBX::   DIAL.OBJ $(OBJS_EXT) $(DEFFILE)
        echo >NUL @<<$(PROJ).CRF
DIAL.OBJ +
$(OBJS_EXT)
$(PROJ).VBX
$(MAPFILE)
VBAPI.LIB+
$(LIBS)
$(DEFFILE);
<<
        link $(LFLAGS) @$(PROJ).CRF
        $(RC) $(RESFLAGS) DIAL.RES $@
        @copy $(PROJ).CRF MSVC.BND

$(PROJ).VBX::   DIAL.RES
        if not exist MSVC.BND   $(RC) $(RESFLAGS) DIAL.RES $@
run: $(PROJ).VBX
        $(PROJ) $(RUNFLAGS)
$(PROJ).BSC: $(SBRS)
        bscmake @<<
/o$@ $(SBRS)
<<
)golden";

TEST(DefText, DialMeterInWork) {
  EXPECT_EQ(Generate(BuildDefText, DialDescription()), Crlf(kDialDef));
}

TEST(MakText, DialMeterInWork) {
  EXPECT_EQ(Generate(BuildMakText, DialDescription()), Crlf(kDialMak));
}

// The lines that carry the file name, the control name and the directory, for several
// projects; the line numbers count from 0.
TEST(DefMakText, NamesAndDirectoryByProject) {
  struct Case {
    const char* file;
    const char* directory;
    const char* control;
    const char* defComment;      // .def line 1
    const char* defLibrary;      // .def line 3
    const char* defDescription;  // .def line 5
    const char* projPath;        // .mak line 11
    const char* headerDep;       // .mak line 56, the continued dependency line
    const char* iconDep;         // .mak line 59
  };
  const Case cases[] = {
      {"DIAL", "C:\\WORK", "Meter",
       "; DIAL .def - module definition file for Meter.VBX custom control", "LIBRARY         DIAL",
       "DESCRIPTION     'Visual Basic DIAL Custom Control'", "PROJPATH = C:\\WORK\\",
       "        C:\\WORK\\DIAL.h", "DIAL_RCDEP = C:\\WORK\\about.ico"},
      // A drive root already ends in its backslash: none is added.
      {"DIAL", "C:\\", "Meter", "; DIAL .def - module definition file for Meter.VBX custom control",
       "LIBRARY         DIAL", "DESCRIPTION     'Visual Basic DIAL Custom Control'",
       "PROJPATH = C:\\", "        C:\\DIAL.h", "DIAL_RCDEP = C:\\about.ico"},
      // A directory of four characters gets its backslash.
      {"G", "D:\\A", "Gauge", "; G .def - module definition file for Gauge.VBX custom control",
       "LIBRARY         G", "DESCRIPTION     'Visual Basic G Custom Control'", "PROJPATH = D:\\A\\",
       "        D:\\A\\G.h", "G_RCDEP = D:\\A\\about.ico"},
      {"lamp_2", "E:\\PROJECTS\\VBX\\LAMP", "Beacon",
       "; lamp_2 .def - module definition file for Beacon.VBX custom control",
       "LIBRARY         lamp_2", "DESCRIPTION     'Visual Basic lamp_2 Custom Control'",
       "PROJPATH = E:\\PROJECTS\\VBX\\LAMP\\", "        E:\\PROJECTS\\VBX\\LAMP\\lamp_2.h",
       "lamp_2_RCDEP = E:\\PROJECTS\\VBX\\LAMP\\about.ico"},
      // What a placeholder puts in is not read again: a percent sign in a name stays.
      {"A%cB", "C:\\X%f", "M%e", "; A%cB .def - module definition file for M%e.VBX custom control",
       "LIBRARY         A%cB", "DESCRIPTION     'Visual Basic A%cB Custom Control'",
       "PROJPATH = C:\\X%f\\", "        C:\\X%f\\A%cB.h", "A%cB_RCDEP = C:\\X%f\\about.ico"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.directory);
    Description d = DialDescription(k.directory);
    d.Settings.FileName = k.file;
    d.CurrentControl->Name = k.control;
    auto def = Lines(BuildDefText(d.Settings, *d.CurrentControl));
    ASSERT_EQ(def.size(), 14u);
    EXPECT_EQ(def[1], k.defComment);
    EXPECT_EQ(def[3], k.defLibrary);
    EXPECT_EQ(def[5], k.defDescription);
    auto mak = Lines(BuildMakText(d.Settings, *d.CurrentControl));
    ASSERT_EQ(mak.size(), 95u);
    EXPECT_EQ(mak[1], std::string("PROJ = ") + k.file);
    EXPECT_EQ(mak[11], k.projPath);
    EXPECT_EQ(mak[55], std::string(k.file) + "_DEP = vbapi.h \\");
    EXPECT_EQ(mak[56], k.headerDep);
    EXPECT_EQ(mak[59], k.iconDep);
    EXPECT_EQ(mak[32], std::string("DEFFILE = ") + k.file + ".DEF");
    EXPECT_EQ(mak[75], std::string(k.file) + ".OBJ +");
  }
}

TEST(DefMakText, EveryLineEndsInCrLfUpToTheLastOne) {
  for (const std::string& text :
       {Generate(BuildDefText, DialDescription()), Generate(BuildMakText, DialDescription())}) {
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        EXPECT_EQ(text[i - 1], '\r') << i;
      }
      if (text[i] == '\r') {
        EXPECT_EQ(text[i + 1], '\n') << i;
      }
    }
  }
  EXPECT_EQ(Lines(Generate(BuildMakText, DialDescription())).back(), "<<");
}

// Nothing of the control but its name enters the build files.
TEST(DefMakText, IndependentOfTheRestOfTheDescription) {
  Description plain = DialDescription();
  Description rich = DialDescription();
  rich.Settings.Compiler = CompilerKind::BorlandCpp4;
  rich.Settings.ContextHelp = false;
  AddProperty(rich, "Speed", PropertyDataType::Short);
  rich.CurrentControl->CurrentProperty()->EnumItems = {"0 - Slow", "1 - Fast"};
  AddEvent(rich, "Spin", "Button As Integer");
  ControlRecord& c = *rich.CurrentControl;
  SelectEntry(c.MethodList, "MOVE");
  SelectEntry(c.EventList, "CLICK");
  c.SelectedMessageList.Add("WM_PAINT");
  c.ParentClassChoice.SelectOnly(1);
  FillWindowStyleList(c);
  c.ModelFlagList.Select(0);
  c.DefaultWidth = 0;
  c.DefaultPropertyIndex = 2;
  EXPECT_EQ(BuildDefText(rich.Settings, *rich.CurrentControl),
            BuildDefText(plain.Settings, *plain.CurrentControl));
  EXPECT_EQ(BuildMakText(rich.Settings, *rich.CurrentControl),
            BuildMakText(plain.Settings, *plain.CurrentControl));
}

}  // namespace
