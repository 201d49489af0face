/* FLAGS.VBX: a test control for the container, in the shape of a generated C project, with
   what the host's test controls do not have: a hidden property (PF_fNoShow), one the user
   may not set at run time (PF_fNoRuntimeW), a text property kept by the host, a default
   value, and a custom event with parameters, fired on WM_USER + 1 with a parameter block of
   pointers, the last parameter first. The host's standard methods (VBM_METHOD) leave a trace
   the container's tests read: AddItem's text becomes the Label and its index the Level,
   RemoveItem's index the Level; the answer is 0x4D00 + 16 * the method + the argument
   count. WM_USER + 7 answers wp * 1000 + lp. */
#include <windows.h>
#include "vbapi.h"

HANDLE hmodDLL;

typedef struct tagFLAGS
    {
    HSZ     Label;
    SHORT   Secret;
    SHORT   DesignOnly;
    SHORT   Level;
    } FLAGS;

#define OFFSETIN(struc, field) ((USHORT)&(((struc *)0)->field))

PROPINFO Property_Label = {"Label", DT_HSZ | PF_fGetData | PF_fSetData | PF_fSaveData,
                           OFFSETIN(FLAGS, Label), 0, 0, NULL, 0};
PROPINFO Property_Secret = {"Secret", DT_SHORT | PF_fGetData | PF_fSetData | PF_fSaveData | PF_fNoShow,
                            OFFSETIN(FLAGS, Secret), 0, 0, NULL, 0};
PROPINFO Property_DesignOnly = {"DesignOnly", DT_SHORT | PF_fGetData | PF_fSetData | PF_fSaveData | PF_fNoRuntimeW,
                                OFFSETIN(FLAGS, DesignOnly), 0, 0, NULL, 0};
PROPINFO Property_Level = {"Level", DT_SHORT | PF_fGetData | PF_fSetData | PF_fSaveData | PF_fDefVal,
                           OFFSETIN(FLAGS, Level), 0, 42, NULL, 0};

PPROPINFO Flags_Properties[] =
    {
    PPROPINFO_STD_CTLNAME, PPROPINFO_STD_HWND, PPROPINFO_STD_INDEX, PPROPINFO_STD_LEFT, PPROPINFO_STD_TOP,
    PPROPINFO_STD_WIDTH, PPROPINFO_STD_HEIGHT,
    &Property_Label, &Property_Secret, &Property_DesignOnly, &Property_Level,
    NULL
    };

WORD Paramtypes_Moved[] = {ET_I2, ET_I4, ET_R4};
EVENTINFO Event_Moved = {"Moved", 3, 6, Paramtypes_Moved, "X As Integer, ByVal Y As Long, Speed As Single", 0};

PEVENTINFO Flags_Events[] = {&Event_Moved, PEVENTINFO_STD_CLICK, NULL};

LONG FAR PASCAL _export FlagsCtlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp);

MODEL modelFlags =
    {
    VB_VERSION, 0, (PCTLPROC)FlagsCtlProc, CS_VREDRAW | CS_HREDRAW, WS_BORDER, sizeof(FLAGS), 8000,
    "Flags", "Flags", NULL, Flags_Properties, Flags_Events, 0, 0, 0, 0
    };

typedef struct tagMOVEDPARAMS
    {
    float FAR *Speed;
    LONG FAR *Y;
    SHORT FAR *X;
    LPVOID Index;
    } MOVEDPARAMS;

LONG FAR PASCAL _export FlagsCtlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp)
{
    if (msg == WM_USER + 1)
        {
        SHORT x = 3;
        LONG y = 70000;
        float speed = 1.5f;
        MOVEDPARAMS params = {&speed, &y, &x, NULL};
        return VBFireEvent(hctl, 0, &params);
        }
    if (msg == VBM_METHOD)
        {
        LONG FAR *args = (LONG FAR *)(LONG_PTR)lp;
        FLAGS FAR *f = (FLAGS FAR *)VBDerefControl(hctl);
        if (wp == METH_ADDITEM && args[0] >= 1)
            f->Label = (HSZ)args[1];
        if (wp == METH_ADDITEM && args[0] >= 2)
            f->Level = (SHORT)args[2];
        if (wp == METH_REMOVEITEM && args[0] >= 1)
            f->Level = (SHORT)args[1];
        return 0x4D00 + 16 * wp + args[0];
        }
    if (msg == WM_USER + 7)
        return wp * 1000L + lp;
    return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}

BOOL FAR PASCAL _export VBINITCC(USHORT usVersion, BOOL fRuntime)
{
    (void)usVersion;
    (void)fRuntime;
    return VBRegisterModel(hmodDLL, &modelFlags);
}

int FAR PASCAL LibMain(HANDLE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine)
{
    (void)wDataSeg;
    (void)cbHeapSize;
    (void)lpszCmdLine;
    hmodDLL = hModule;
    return 1;
}
