# Microsoft Visual C++ generated build script - Do not modify
PROJ = ZOETROPE
DEBUG = 1
PROGTYPE = 2
CALLER =
ARGS =
DLLS =
D_RCDEFINES = -d_DEBUG
R_RCDEFINES = -dNDEBUG
ORIGIN = MSVC
ORIGIN_VER = 1.00
PROJPATH = C:\SAMPLES\ZOETROPE\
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
CFLAGS_D_VEXE = /nologo /W3 /FR /G2 /Zi /D_DEBUG /Zp /Od /GD /ALw /Gc /Fd"ZOETROPE.PDB"
CFLAGS_R_VEXE = /nologo /W3 /FR /G2 /DNDEBUG /Gs /Zp /Ox /GD /ALw /Gc
LFLAGS_D_VEXE = /NOLOGO /ONERROR:NOEXE /NOD /PACKC:61440 /CO /ALIGN:16
LFLAGS_R_VEXE = /NOLOGO /ONERROR:NOEXE /NOD /PACKC:61440 /ALIGN:16
LIBS_D_VEXE = oldnames libw commdlg shell olecli olesvr ldllcew
LIBS_R_VEXE = oldnames libw commdlg shell olecli olesvr ldllcew
RCFLAGS = /nologo
RESFLAGS = /nologo
RUNFLAGS =
DEFFILE = ZOETROPE.DEF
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
SBRS = ZOETROPE.SBR


VBAPI_DEP =

ZOETROPE_DEP = vbapi.h \
        C:\SAMPLES\ZOETROPE\ZOETROPE.h


ZOETROPE_RCDEP = C:\SAMPLES\ZOETROPE\about.ico


all:    $(PROJ).VBX $(PROJ).BSC

ZOETROPE.OBJ:       ZOETROPE.C $(ZOETROPE_DEP)
        $(CC) $(CFLAGS) $(CUSEPCHFLAG) /c ZOETROPE.C

ZOETROPE.RES:       ZOETROPE.RC $(ZOETROPE_RCDEP)
        $(RC) $(RCFLAGS) $(RCDEFINES) -r ZOETROPE.RC


$(PROJ).VBX::   ZOETROPE.RES

$(PROJ).VBX::   ZOETROPE.OBJ $(OBJS_EXT) $(DEFFILE)
        echo >NUL @<<$(PROJ).CRF
ZOETROPE.OBJ +
$(OBJS_EXT)
$(PROJ).VBX
$(MAPFILE)
VBAPI.LIB+
$(LIBS)
$(DEFFILE);
<<
        link $(LFLAGS) @$(PROJ).CRF
        $(RC) $(RESFLAGS) ZOETROPE.RES $@
        @copy $(PROJ).CRF MSVC.BND

$(PROJ).VBX::   ZOETROPE.RES
        if not exist MSVC.BND   $(RC) $(RESFLAGS) ZOETROPE.RES $@
run: $(PROJ).VBX
        $(PROJ) $(RUNFLAGS)
$(PROJ).BSC: $(SBRS)
        bscmake @<<
/o$@ $(SBRS)
<<
