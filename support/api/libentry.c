/*
 * The library entry of a control built against vbapi.lib.
 *
 * A 16-bit control library is started by the system calling its LibMain; a Win32 library is
 * started through DllMain, which a control project does not have. vbapi.lib carries this
 * DllMain: the linker takes it from the library because the mingw DLL start-up refers to
 * DllMain before the run-time library's empty default is searched. It calls the control's
 * LibMain once, when the library is loaded; a LibMain that returns 0 fails the load, as it
 * did under 16-bit Windows. The host calls the library's WEP itself before it unloads it.
 */
#include <windows.h>

int PASCAL LibMain(HANDLE hModule, WORD wDataSeg, WORD cbHeapSize, LPSTR lpszCmdLine);

BOOL WINAPI DllMain(HINSTANCE hinstDLL, DWORD fdwReason, LPVOID lpvReserved)
{
    (void)lpvReserved;
    if (fdwReason == DLL_PROCESS_ATTACH)
        {
        DisableThreadLibraryCalls(hinstDLL);
        return LibMain(hinstDLL, 0, 0, NULL) != 0;
        }
    return TRUE;
}
