// A library that is not a control library: it has a LibMain but no VBINITCC.
#include <windows.h>
#include "vbapi.h"
__declspec(dllexport) int PASCAL NotAControl(void) { return 0; }
int FAR PASCAL LibMain(HANDLE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine)
{
    (void)hModule; (void)wDataSeg; (void)cbHeapSize; (void)lpszCmdLine;
    return 1;
}
