// A control library whose VBINITCC refuses to register anything.
#include <windows.h>
#include "vbapi.h"
HANDLE hmodDLL;
BOOL FAR PASCAL _export VBINITCC(USHORT usVersion, BOOL fRuntime)
{
    (void)usVersion;
    (void)fRuntime;
    return FALSE;
}
int FAR PASCAL LibMain(HANDLE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine)
{
    (void)wDataSeg; (void)cbHeapSize; (void)lpszCmdLine;
    hmodDLL = hModule;
    return 1;
}
