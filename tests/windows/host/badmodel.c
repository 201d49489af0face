// A control library that registers one right model (Sound) and one malformed model for
// each problem the host's check refuses; the host keeps Sound and refuses the others.
#include <windows.h>
#include "vbapi.h"

// LibMain stores the module handle, and VBINITCC later passes it to VBRegisterModel with each
// entry of models in turn. The entries share one control procedure, which leaves every message to
// the default processing, so they differ only in name, property list and event list. Those lists
// are NULL-terminated arrays of pointers to the static records below.
HANDLE hmodDLL;

LONG FAR PASCAL _export BadCtlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp) {
  return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}

// Two bytes at offset 0, which exactly fill the 2 extra bytes each model asks for.
static PROPINFO Property_Level = {"Level", DT_SHORT | PF_fGetData | PF_fSetData, 0, 0, 0, NULL, 0};
static PROPINFO Property_NoName = {NULL, DT_SHORT | PF_fGetData | PF_fSetData, 0, 0, 0, NULL, 0};
static PROPINFO Property_NoList = {"Shape", DT_ENUM | PF_fGetData | PF_fSetData, 0, 0, 0, NULL, 1};
// The list holds two strings, indexes 0 and 1, and the literal's own terminator closes it; the
// last field, 5, lies past index 1.
static PROPINFO Property_Beyond = {"Tone",
                                   DT_ENUM | PF_fGetData | PF_fSetData,
                                   0,
                                   0,
                                   0,
                                   "0 - Low\0"
                                   "1 - High\0",
                                   5};
// Four bytes at offset 10 would occupy bytes 10 to 13, but the model has only bytes 0 and 1.
static PROPINFO Property_Outside = {"Far", DT_LONG | PF_fGetData | PF_fSetData, 10, 0, 0, NULL, 0};
static PROPINFO Property_BadType = {"Odd", 0x20 | PF_fGetData | PF_fSetData, 0, 0, 0, NULL, 0};
static PROPINFO Property_BadFlags = {"Flagged", DT_SHORT | 0x40000000L, 0, 0, 0, NULL, 0};
static EVENTINFO Event_NoName = {NULL, 0, 0, NULL, NULL, 0};

static PPROPINFO Sound_Properties[] = {PPROPINFO_STD_CTLNAME, &Property_Level, NULL};
// 0xFF00 is an integer cast to a pointer, not a record's address; Windows keeps the lowest 64 KB
// unmapped, so reading through it would fault.
static PPROPINFO Marker_Properties[] = {PPROPINFO_STD_CTLNAME, (PPROPINFO)(ULONG_PTR)0xFF00, NULL};
static PPROPINFO NoName_Properties[] = {&Property_NoName, NULL};
static PPROPINFO NoList_Properties[] = {&Property_NoList, NULL};
static PPROPINFO Beyond_Properties[] = {&Property_Beyond, NULL};
static PPROPINFO Outside_Properties[] = {&Property_Outside, NULL};
static PPROPINFO BadType_Properties[] = {&Property_BadType, NULL};
static PPROPINFO BadFlags_Properties[] = {&Property_BadFlags, NULL};
// Three problems in one list, where the other malformed lists have one each.
static PPROPINFO Many_Properties[] = {&Property_NoName, &Property_NoList,
                                      (PPROPINFO)(ULONG_PTR)0xFF00, NULL};
static PEVENTINFO NoName_Events[] = {PEVENTINFO_STD_CLICK, &Event_NoName, NULL};
static PEVENTINFO Marker_Events[] = {(PEVENTINFO)(ULONG_PTR)0xFF00, NULL};

#define MODEL_OF(name, props, events, extra)                                                  \
  {                                                                                           \
    VB_VERSION, 0, (PCTLPROC)BadCtlProc, CS_VREDRAW | CS_HREDRAW, 0, extra, 8000, name, name, \
        NULL, props, events, 0, 0, 0, 0                                                       \
  }

// The two models with event lists reuse Sound_Properties, so only their events can be refused.
static MODEL models[] = {
    MODEL_OF("Sound", Sound_Properties, NULL, 2),
    MODEL_OF("BadMarker", Marker_Properties, NULL, 2),
    MODEL_OF("NoName", NoName_Properties, NULL, 2),
    MODEL_OF("NoList", NoList_Properties, NULL, 2),
    MODEL_OF("Beyond", Beyond_Properties, NULL, 2),
    MODEL_OF("Outside", Outside_Properties, NULL, 2),
    MODEL_OF("BadType", BadType_Properties, NULL, 2),
    MODEL_OF("BadFlags", BadFlags_Properties, NULL, 2),
    MODEL_OF("NoEventName", Sound_Properties, NoName_Events, 2),
    MODEL_OF("EventMarker", Sound_Properties, Marker_Events, 2),
    MODEL_OF("Many", Many_Properties, NULL, 2),
};

BOOL FAR PASCAL _export VBINITCC(USHORT usVersion, BOOL fRuntime) {
  BOOL ok = TRUE;
  int i;
  (void)usVersion;
  (void)fRuntime;
  // The call stands left of && so that it still runs once ok is FALSE: a refused BadMarker doesn't
  // keep NoName from being tried, yet the result stays FALSE.
  for (i = 0; i < (int)(sizeof models / sizeof models[0]); ++i)
    ok = VBRegisterModel(hmodDLL, &models[i]) && ok;

  return ok;
}

int FAR PASCAL LibMain(HANDLE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine) {
  (void)wDataSeg;
  (void)cbHeapSize;
  (void)lpszCmdLine;
  hmodDLL = hModule;
  return 1;
}
