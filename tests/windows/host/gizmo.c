//---------------------------------------------------------------------------
// gizmo.c
//---------------------------------------------------------------------------
// Contains control procedure for gizmo control
//---------------------------------------------------------------------------
#include <windows.h>
#include "vbapi.h"
#include "gizmo.h"
//---------------------------------------------------------------------------
// Local Prototypes
//---------------------------------------------------------------------------
BOOL _export FAR PASCAL AboutDlgProc(HWND hDlg, USHORT msg, USHORT wp, LONG lp);
//---------------------------------------------------------------------------
// Global Variables
//---------------------------------------------------------------------------
HANDLE hmodDLL;
//---------------------------------------------------------------------------
// What the host's tests read back: every VBM_SETPROPERTY the control saw, with the value
// VBGetControlProperty gave while it was handled. (Added by hand for the tests.)
//---------------------------------------------------------------------------
typedef struct tagGIZMOLOG
    {
    int    count;
    USHORT wp[64];
    LONG   lp[64];
    LONG   seen[64];
    int    libMainCalls;
    } GIZMOLOG;
static GIZMOLOG log;
GIZMOLOG FAR * FAR PASCAL _export GizmoLog(void)
{
    return &log;
}
//---------------------------------------------------------------------------
// Gizmo Control Procedure
//---------------------------------------------------------------------------
LONG FAR PASCAL _export GizmoCtlProc
(
    HCTL   hctl,
    HWND   hwnd,
    USHORT msg,
    USHORT wp,
    LONG   lp
)
{
    switch (msg)
        {
        case VBM_SETPROPERTY:
            if (log.count < 64)
                {
                log.wp[log.count] = wp;
                log.lp[log.count] = lp;
                log.seen[log.count] = 0;
                VBGetControlProperty(hctl, wp, &log.seen[log.count]);
                log.count++;
                }
            if (wp == IPROP_Gizmo_Count)
                {
                LpGizmoDEREF(hctl)->Count = lp;
                return 0;
                }
            break;
        case VBM_GETPROPERTY:
            if (wp == IPROP_Gizmo_Count)
                {
                *(LONG FAR *)(LONG_PTR)lp = LpGizmoDEREF(hctl)->Count + 1000;
                return 0;
                }
            break;
        case WM_USER + 1:
            return VBFireEvent(hctl, (USHORT)lp, NULL);
        case WM_USER + 2:
            return VBGetMode();
        case VBN_COMMAND:
            return 0x7300 + HIWORD(lp) + wp * 0x10;
        case WM_USER:
            VBDialogBoxParam(hmodDLL, "ABOUT", (FARPROC)AboutDlgProc, 0L);
            break;
        case VBM_INITPROPPOPUP:
            if (wp==3)
                {
                  PostMessage(hwnd,WM_USER,0,0);
                  return (lp+1)&&(0xFFFF);
                }
            break;
        case VBM_GETDEFSIZE:
            return (MAKELONG(120, 45));
        }
    return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}
// This routine handles the 'About' Dialog Box messages 
BOOL FAR PASCAL _export AboutDlgProc
(
    HWND   hDlg,
    USHORT msg,
    USHORT wp,
    LONG   lp
)
{
    switch (msg)
        {
        case WM_CREATE:
            // Avoid warnings on unused (but required) formal parameters
            lp = lp;
            return TRUE;
        case WM_INITDIALOG:
            return FALSE;
        case WM_COMMAND:
            if ((wp==IDOK)||(wp==IDCANCEL))
                    EndDialog(hDlg, TRUE);
                    return TRUE;
        }
    return FALSE;
}
//---------------------------------------------------------------------------
// Register custom control. This routine is called by VB when the custom
// control DLL is loaded for use.
//---------------------------------------------------------------------------
BOOL FAR PASCAL _export VBINITCC
(
    USHORT usVersion,
    BOOL   fRuntime
)
{
    // Avoid warnings on unused (but required) formal parameters
    fRuntime  = fRuntime;
    usVersion = usVersion;
    // Register control(s)
    return VBRegisterModel(hmodDLL, &modelGizmo);
}
//---------------------------------------------------------------------------
// Initialize library.  This routine is called when the first client loads
// the DLL.
//---------------------------------------------------------------------------
int FAR PASCAL LibMain
(
    HANDLE hModule,
    WORD   wDataSeg,
    WORD   cbHeapSize,
    LPSTR  lpszCmdLine
)
{
    // Avoid warnings on unused (but required) formal parameters
    wDataSeg    = wDataSeg;
    cbHeapSize  = cbHeapSize;
    lpszCmdLine = lpszCmdLine;
    log.libMainCalls++;
    hmodDLL = hModule;
    return 1;
}
//---------------------------------------------------------------------------
