# Microsoft Visual C++ generated build script - Do not modify
PROJ = TAPESTRY
DEBUG = 1
PROGTYPE = 2
CALLER =
ARGS =
DLLS =
D_RCDEFINES = -d_DEBUG
R_RCDEFINES = -dNDEBUG
ORIGIN = MSVC
ORIGIN_VER = 1.00
PROJPATH = C:\SAMPLES\TAPESTRY\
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
CFLAGS_D_VEXE = /nologo /W3 /FR /G2 /Zi /D_DEBUG /Zp /Od /GD /ALw /Gc /Fd"TAPESTRY.PDB"
CFLAGS_R_VEXE = /nologo /W3 /FR /G2 /DNDEBUG /Gs /Zp /Ox /GD /ALw /Gc
LFLAGS_D_VEXE = /NOLOGO /ONERROR:NOEXE /NOD /PACKC:61440 /CO /ALIGN:16
LFLAGS_R_VEXE = /NOLOGO /ONERROR:NOEXE /NOD /PACKC:61440 /ALIGN:16
LIBS_D_VEXE = oldnames libw commdlg shell olecli olesvr ldllcew
LIBS_R_VEXE = oldnames libw commdlg shell olecli olesvr ldllcew
RCFLAGS = /nologo
RESFLAGS = /nologo
RUNFLAGS =
DEFFILE = TAPESTRY.DEF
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
SBRS = TAPESTRY.SBR


VBAPI_DEP =

TAPESTRY_DEP = vbapi.h \
        C:\SAMPLES\TAPESTRY\TAPESTRY.h


TAPESTRY_RCDEP = C:\SAMPLES\TAPESTRY\about.ico


all:    $(PROJ).VBX $(PROJ).BSC

TAPESTRY.OBJ:       TAPESTRY.C $(TAPESTRY_DEP)
        $(CC) $(CFLAGS) $(CUSEPCHFLAG) /c TAPESTRY.C

TAPESTRY.RES:       TAPESTRY.RC $(TAPESTRY_RCDEP)
        $(RC) $(RCFLAGS) $(RCDEFINES) -r TAPESTRY.RC


$(PROJ).VBX::   TAPESTRY.RES

$(PROJ).VBX::   TAPESTRY.OBJ $(OBJS_EXT) $(DEFFILE)
        echo >NUL @<<$(PROJ).CRF
TAPESTRY.OBJ +
$(OBJS_EXT)
$(PROJ).VBX
$(MAPFILE)
VBAPI.LIB+
$(LIBS)
$(DEFFILE);
<<
        link $(LFLAGS) @$(PROJ).CRF
        $(RC) $(RESFLAGS) TAPESTRY.RES $@
        @copy $(PROJ).CRF MSVC.BND

$(PROJ).VBX::   TAPESTRY.RES
        if not exist MSVC.BND   $(RC) $(RESFLAGS) TAPESTRY.RES $@
run: $(PROJ).VBX
        $(PROJ) $(RUNFLAGS)
$(PROJ).BSC: $(SBRS)
        bscmake @<<
/o$@ $(SBRS)
<<
