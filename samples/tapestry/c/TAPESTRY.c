//---------------------------------------------------------------------------
// TAPESTRY.c
//---------------------------------------------------------------------------
// Contains control procedure for TAPESTRY control
//---------------------------------------------------------------------------
#include <windows.h>
#include "vbapi.h"
#include "TAPESTRY.h"
//---------------------------------------------------------------------------
// Local Prototypes
//---------------------------------------------------------------------------
BOOL _export FAR PASCAL AboutDlgProc(HWND hDlg, USHORT msg, USHORT wp, LONG lp);
int FAR PASCAL _export WEP(int nParam);
//---------------------------------------------------------------------------
// Global Variables
//---------------------------------------------------------------------------
HANDLE hmodDLL;
//---------------------------------------------------------------------------
// Covers the control with copies of the picture, edge to edge, row by row from the top
// left corner; the window clips the tiles at the right and bottom edges. With no picture,
// or one that is not a bitmap, nothing of the control's own is painted.
//---------------------------------------------------------------------------
static void PaintTiles(HCTL hctl, HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC         hdc, hdcMem;
    HBITMAP     hbmOld;
    HPIC        hpic = 0;
    PIC         pic;
    BITMAP      bm;
    RECT        rc;
    SHORT       x, y, cx, cy;

    hdc = BeginPaint(hwnd, &ps);
    VBGetControlProperty(hctl, IPROP_Tapestry_Picture, &hpic);
    if (hpic && VBGetPic(hpic, &pic) && pic.picType == PICTYPE_BITMAP
        && GetObject(pic.picData.bmp.hbitmap, sizeof(bm), &bm)
        && bm.bmWidth > 0 && bm.bmHeight > 0)
        {
        cx = (SHORT)bm.bmWidth;
        cy = (SHORT)bm.bmHeight;
        GetClientRect(hwnd, &rc);
        hdcMem = CreateCompatibleDC(hdc);
        hbmOld = SelectObject(hdcMem, pic.picData.bmp.hbitmap);
        for (y = 0; y < (SHORT)rc.bottom; y += cy)
            for (x = 0; x < (SHORT)rc.right; x += cx)
                BitBlt(hdc, x, y, cx, cy, hdcMem, 0, 0, SRCCOPY);
        SelectObject(hdcMem, hbmOld);
        DeleteDC(hdcMem);
        }
    EndPaint(hwnd, &ps);
}
//---------------------------------------------------------------------------
// Tapestry Control Procedure
//---------------------------------------------------------------------------
LONG FAR PASCAL _export TapestryCtlProc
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
            if (wp == IPROP_Tapestry_Picture)
                InvalidateRect(hwnd, NULL, TRUE);
            break;
        case WM_PAINT:
            // While the program runs, its BeginPaint handler runs before the tiles are
            // painted and its EndPaint handler after, so that it can draw over them.
            if (VBGetMode() == MODE_RUN)
                VBFireEvent(hctl, IEVENT_Tapestry_BeginPaint, NULL);
            PaintTiles(hctl, hwnd);
            if (VBGetMode() == MODE_RUN)
                VBFireEvent(hctl, IEVENT_Tapestry_EndPaint, NULL);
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
    return VBRegisterModel(hmodDLL, &modelTapestry);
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
    return 1;
}
//---------------------------------------------------------------------------
// Library exit.
//---------------------------------------------------------------------------
int FAR PASCAL _export WEP
(
    int nParam
)
{
    // Avoid warnings on unused (but required) formal parameters
    nParam = nParam;
    return 1;
}
//---------------------------------------------------------------------------
