//---------------------------------------------------------------------------
// BEACON.c
//---------------------------------------------------------------------------
// Contains control procedure for BEACON control
//---------------------------------------------------------------------------
#include <windows.h>
#include "vbapi.h"
#include "BEACON.h"
//---------------------------------------------------------------------------
// Local Prototypes
//---------------------------------------------------------------------------
BOOL _export FAR PASCAL AboutDlgProc(HWND hDlg, USHORT msg, USHORT wp, LONG lp);
int FAR PASCAL _export WEP(int nParam);
//---------------------------------------------------------------------------
// Global Variables
//---------------------------------------------------------------------------
HANDLE hmodDLL;
// The lamp bitmap: 29 x 32, the lit green lamp in the upper half, the lit red lamp in the
// lower half. One copy serves every instance; it lives as long as the library.
HBITMAP RG;
//---------------------------------------------------------------------------
// The lamp size: each half of the lamp bitmap.
//---------------------------------------------------------------------------
#define LAMP_WIDTH   29
#define LAMP_HEIGHT  16
//---------------------------------------------------------------------------
// Paints the half of the lamp bitmap that Value asks for: green for true, red for
// false. Nothing is erased first; the half covers the whole control.
//---------------------------------------------------------------------------
static void PaintLamps(HCTL hctl, HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC         hdc, hdcMem;
    HBITMAP     hbmOld;
    SHORT       value = 0;

    hdc = BeginPaint(hwnd, &ps);
    hdcMem = CreateCompatibleDC(hdc);
    hbmOld = SelectObject(hdcMem, RG);
    VBGetControlProperty(hctl, IPROP_Beacon_Value, &value);
    BitBlt(hdc, 0, 0, LAMP_WIDTH, LAMP_HEIGHT, hdcMem, 0, value ? 0 : LAMP_HEIGHT, SRCCOPY);
    SelectObject(hdcMem, hbmOld);
    DeleteDC(hdcMem);
    EndPaint(hwnd, &ps);
}
//---------------------------------------------------------------------------
// Beacon Control Procedure
//---------------------------------------------------------------------------
LONG FAR PASCAL _export BeaconCtlProc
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
            // The lamps cover the control, so a new Value repaints without erasing.
            if (wp == IPROP_Beacon_Value)
                InvalidateRect(hwnd, NULL, FALSE);
            break;
        case WM_CREATE:
            // Whatever size it was placed with, the control is the size of the lamps.
            SetWindowPos(hwnd, HWND_TOP, 0, 0, LAMP_WIDTH, LAMP_HEIGHT, SWP_NOMOVE);
            break;
        case WM_PAINT:
            PaintLamps(hctl, hwnd);
            break;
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
    return VBRegisterModel(hmodDLL, &modelBeacon);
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
    hmodDLL = hModule;
    RG = LoadBitmap(hmodDLL, "BEACON");
    return 1;
}
//---------------------------------------------------------------------------
// Library exit: the lamp bitmap goes with the library.
//---------------------------------------------------------------------------
int FAR PASCAL _export WEP
(
    int nParam
)
{
    // Avoid warnings on unused (but required) formal parameters
    nParam = nParam;
    if (RG)
        DeleteObject(RG);
    RG = NULL;
    return 1;
}
//---------------------------------------------------------------------------
