//---------------------------------------------------------------------------
// ZOETROPE.c
//---------------------------------------------------------------------------
// Contains control procedure for ZOETROPE control
//---------------------------------------------------------------------------
#include <windows.h>
#include "vbapi.h"
#include "ZOETROPE.h"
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
// The frame timer, on the control's window while the program runs.
//---------------------------------------------------------------------------
#define ID_FRAMETIMER  100
//---------------------------------------------------------------------------
// Paints the current frame at the top left corner of the control. The picture is a sheet
// of Rows frames across and Cols strips down; a frame is the sheet's size divided by
// them (16-bit division, the remainder at the right and bottom edges is never shown).
// With no picture, a picture that is not a bitmap, or no frames to divide the sheet
// into (Rows or Cols 0 or less), nothing of the control's own is painted.
//---------------------------------------------------------------------------
static void PaintFrame(HCTL hctl, HWND hwnd, LPZoetrope lpz)
{
    PAINTSTRUCT ps;
    HDC         hdc, hdcMem;
    HBITMAP     hbmOld;
    HPIC        hpic = 0;
    PIC         pic;
    BITMAP      bm;
    SHORT       cxFrame, cyFrame;

    hdc = BeginPaint(hwnd, &ps);
    VBGetControlProperty(hctl, IPROP_Zoetrope_Picture, &hpic);
    if (hpic && VBGetPic(hpic, &pic) && pic.picType == PICTYPE_BITMAP
        && lpz->Rows > 0 && lpz->Cols > 0
        && GetObject(pic.picData.bmp.hbitmap, sizeof(bm), &bm))
        {
        cxFrame = (SHORT)((SHORT)bm.bmWidth / lpz->Rows);
        cyFrame = (SHORT)((SHORT)bm.bmHeight / lpz->Cols);
        hdcMem = CreateCompatibleDC(hdc);
        hbmOld = SelectObject(hdcMem, pic.picData.bmp.hbitmap);
        BitBlt(hdc, 0, 0, cxFrame, cyFrame, hdcMem,
               lpz->FrameAcross * cxFrame, lpz->FrameDown * cyFrame, SRCCOPY);
        SelectObject(hdcMem, hbmOld);
        DeleteDC(hdcMem);
        }
    EndPaint(hwnd, &ps);
}
//---------------------------------------------------------------------------
// Moves to the next frame: along the strip, then to the start of the next strip, and
// after the last strip back to the first frame.
//---------------------------------------------------------------------------
static void NextFrame(LPZoetrope lpz)
{
    if (lpz->FrameAcross >= lpz->Rows - 1)
        {
        lpz->FrameAcross = 0;
        lpz->FrameDown++;
        }
    else
        lpz->FrameAcross++;
    if (lpz->FrameDown >= lpz->Cols)
        {
        lpz->FrameDown = 0;
        lpz->FrameAcross = 0;
        }
}
//---------------------------------------------------------------------------
// Zoetrope Control Procedure
//---------------------------------------------------------------------------
LONG FAR PASCAL _export ZoetropeCtlProc
(
    HCTL   hctl,
    HWND   hwnd,
    USHORT msg,
    USHORT wp,
    LONG   lp
)
{
    LPZoetrope lpz = LpZoetropeDEREF(hctl);

    switch (msg)
        {
        case VBM_SETPROPERTY:
            switch (wp)
                {
                case IPROP_Zoetrope_Picture:
                    InvalidateRect(hwnd, NULL, TRUE);
                    break;
                case IPROP_Zoetrope_Interval:
                    // The frames move only while the program runs. An Interval of 0 or
                    // less stops them where they are.
                    if (VBGetMode() == MODE_RUN)
                        {
                        VBGetControlProperty(hctl, IPROP_Zoetrope_Interval, &lpz->Interval);
                        if (lpz->Interval > 0)
                            SetTimer(hwnd, ID_FRAMETIMER, (UINT)lpz->Interval, NULL);
                        else
                            KillTimer(hwnd, ID_FRAMETIMER);
                        }
                    break;
                case IPROP_Zoetrope_Cols:
                    VBGetControlProperty(hctl, IPROP_Zoetrope_Cols, &lpz->Cols);
                    InvalidateRect(hwnd, NULL, TRUE);
                    break;
                case IPROP_Zoetrope_Rows:
                    VBGetControlProperty(hctl, IPROP_Zoetrope_Rows, &lpz->Rows);
                    InvalidateRect(hwnd, NULL, TRUE);
                    break;
                }
            break;
        case WM_NCCREATE:
            lpz->FrameDown = 0;
            lpz->FrameAcross = 0;
            VBSetControlProperty(hctl, IPROP_Zoetrope_Interval, 200);
            VBSetControlProperty(hctl, IPROP_Zoetrope_Cols, 3);
            VBSetControlProperty(hctl, IPROP_Zoetrope_Rows, 6);
            break;
        case WM_PAINT:
            if (VBGetMode() == MODE_RUN)
                VBFireEvent(hctl, IEVENT_Zoetrope_Paint, NULL);
            PaintFrame(hctl, hwnd, lpz);
            break;
        case WM_TIMER:
            if (wp == ID_FRAMETIMER)
                {
                NextFrame(lpz);
                InvalidateRect(hwnd, NULL, FALSE);
                }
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
    return VBRegisterModel(hmodDLL, &modelZoetrope);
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
