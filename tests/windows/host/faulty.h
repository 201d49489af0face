// The body of the faulting test controls: one model, Faulty, with a number property the
// control answers itself (Num), a saved one the host keeps (Kept), and three saved ones whose
// values the control gives back wrong, as a control under development does: Choice beyond
// its list (200), Level not a number (an infinity), Gone not at all (an error). Each library built
// from it defines one FAULT_ kind and faults there, as a control under development does:
//   FAULT_CLICK  writes through NULL on a left button press in run mode
//   FAULT_PAINT  writes through NULL in WM_PAINT (after BeginPaint)
//   FAULT_GET    writes through NULL when its Num property is read
//   FAULT_INIT   writes through NULL in VBINITCC
#include <windows.h>
#include "vbapi.h"

HANDLE hmodDLL;

typedef struct {
  SHORT Num;
  SHORT Kept;
} Faulty;

static PROPINFO Property_Num = {"Num", DT_SHORT | PF_fGetMsg | PF_fSetMsg, 0, 0, 0, NULL, 0};
static PROPINFO Property_Kept = {
    "Kept", DT_SHORT | PF_fGetData | PF_fSetData | PF_fSaveData, 2, 0, 0, NULL, 0};
static PROPINFO Property_Choice = {"Choice",
                                   DT_ENUM | PF_fGetMsg | PF_fSetMsg | PF_fSaveData,
                                   0,
                                   0,
                                   0,
                                   "0 - One\0"
                                   "1 - Two\0",
                                   1};
static PROPINFO Property_Level = {
    "Level", DT_REAL | PF_fGetMsg | PF_fSetMsg | PF_fSaveData, 0, 0, 0, NULL, 0};
static PROPINFO Property_Gone = {
    "Gone", DT_SHORT | PF_fGetMsg | PF_fSetMsg | PF_fSaveData, 0, 0, 0, NULL, 0};
static PPROPINFO Faulty_Properties[] = {PPROPINFO_STD_CTLNAME,
                                        PPROPINFO_STD_LEFT,
                                        PPROPINFO_STD_TOP,
                                        PPROPINFO_STD_WIDTH,
                                        PPROPINFO_STD_HEIGHT,
                                        &Property_Num,
                                        &Property_Kept,
                                        &Property_Choice,
                                        &Property_Level,
                                        &Property_Gone,
                                        NULL};
static PEVENTINFO Faulty_Events[] = {PEVENTINFO_STD_CLICK, NULL};

static volatile int* nowhere = NULL;

LONG FAR PASCAL _export FaultyCtlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, (HBRUSH)(COLOR_BTNSHADOW + 1));
#ifdef FAULT_PAINT
      *nowhere = 1;
#endif
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
#ifdef FAULT_CLICK
      if (VBGetMode() == MODE_RUN) *nowhere = 2;
#endif
      break;
    case VBM_GETPROPERTY:
      if (wp == 7) {
        *(BYTE FAR*)(LONG_PTR)lp = 200;
        return 0;
      }
      if (wp == 8) {
        *(ULONG FAR*)(LONG_PTR)lp = 0x7F800000UL; /* an infinity */
        return 0;
      }
      if (wp == 9) return 380;
      if (wp == 5) {
#ifdef FAULT_GET
        *nowhere = 3;
#endif
        *(SHORT FAR*)(LONG_PTR)lp = ((Faulty FAR*)VBDerefControl(hctl))->Num;
        return 0;
      }
      break;
    case VBM_SETPROPERTY:
      if (wp >= 7) return 0;
      if (wp == 5) {
        ((Faulty FAR*)VBDerefControl(hctl))->Num = (SHORT)lp;
        return 0;
      }
      break;
  }
  return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}

static MODEL modelFaulty = {VB_VERSION,
                            0,
                            (PCTLPROC)FaultyCtlProc,
                            CS_VREDRAW | CS_HREDRAW,
                            0,
                            sizeof(Faulty),
                            8000,
                            "Faulty",
                            "Faulty",
                            NULL,
                            Faulty_Properties,
                            Faulty_Events,
                            0,
                            0,
                            0,
                            0};

BOOL FAR PASCAL _export VBINITCC(USHORT usVersion, BOOL fRuntime) {
  (void)usVersion;
  (void)fRuntime;
#ifdef FAULT_INIT
  *nowhere = 4;
#endif
  return VBRegisterModel(hmodDLL, &modelFaulty);
}

int FAR PASCAL LibMain(HANDLE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine) {
  (void)wDataSeg;
  (void)cbHeapSize;
  (void)lpszCmdLine;
  hmodDLL = hModule;
  return 1;
}
