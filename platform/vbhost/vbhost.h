/*
 * vbhost.h - the host side of VBAPI.DLL: what a host program (vbhost.exe, a test, the
 * interactive host window) calls to load control libraries, make instances of their
 * models, set and read properties, switch modes and hear events. The controls themselves
 * see only vbapi.h.
 *
 * Everything runs on the thread that loaded the library; the host keeps no locks.
 */
#ifndef VBHOST_H
#define VBHOST_H

#define VBAPI_NO_ZP /* the host's own structures keep their natural alignment */
#include "vbapi.h"

#ifdef __cplusplus
extern "C" {
#endif

#ifdef VBAPI_BUILDING_DLL
#define VBHOSTAPI __declspec(dllexport)
#else
#define VBHOSTAPI __declspec(dllimport)
#endif

/* Property errors VBSetControlProperty and VBGetControlProperty return. */
#define VBERR_NONE 0
#define VBERR_BADPROPERTY 380 /* no such property, or a value it cannot take */
#define VBERR_READONLY 383    /* the property cannot be set */

/* Loads a control library and calls its VBINITCC. Returns the module, or NULL with a
   message for the user in msg: the file is missing, is no library, has no VBINITCC, or
   VBINITCC failed or registered nothing. */
VBHOSTAPI HMODULE VBHostLoadLibrary(LPCSTR path, LPSTR msg, int cchMsg);
/* Destroys the library's instances, unregisters its models, calls WEP and unloads it. */
VBHOSTAPI void VBHostFreeLibrary(HMODULE hmod);

/* The registered models, in registration order. */
VBHOSTAPI int VBHostModelCount(void);
VBHOSTAPI LPMODEL VBHostGetModel(int index);
VBHOSTAPI HMODULE VBHostModelModule(int index);

/* Names of the standard entries of property and event lists; NULL for a custom entry. */
VBHOSTAPI LPCSTR VBHostStdPropertyName(PPROPINFO entry);
VBHOSTAPI LPCSTR VBHostStdEventName(PEVENTINFO entry);
/* The number of entries of a model's property or event list (before its NULL). */
VBHOSTAPI int VBHostPropertyCount(LPMODEL model);
VBHOSTAPI int VBHostEventCount(LPMODEL model);

/* Makes an instance: a child window of hwndParent of the model's class. A width or height
   below 0 asks the control for its default size (VBM_GETDEFSIZE, before the window is made:
   the window is made in that size). */
VBHOSTAPI HCTL VBHostCreateControl(LPMODEL model, HWND hwndParent, int x, int y, int cx, int cy);
VBHOSTAPI void VBHostDestroyControl(HCTL hctl);
VBHOSTAPI HWND VBHostControlHwnd(HCTL hctl);
VBHOSTAPI LPMODEL VBHostControlModel(HCTL hctl);
/* Sends a message to the instance's control procedure as the host does (VBM_ messages). */
VBHOSTAPI LONG VBHostSendControlMessage(HCTL hctl, USHORT msg, USHORT wp, LONG lp);

/* For the window procedure of a window that holds instances (a form): a notification an
   instance sends its parent (WM_COMMAND, WM_xSCROLL, WM_CTLCOLORxxx, WM_DRAWITEM,
   WM_MEASUREITEM, WM_DELETEITEM, WM_COMPAREITEM, WM_VKEYTOITEM, WM_CHARTOITEM, and
   WM_PARENTNOTIFY for its creation and destruction) is handed back to the instance's
   control procedure as the VBN_ message (VBN__BASE + the message; VBN_CTLCOLOR for every
   WM_CTLCOLORxxx). VBN_COMMAND and VBN_xSCROLL come in the 16-bit shape (VBN_COMMAND: wp
   the id, lp the low word of the child window and the notification code; VBN_xSCROLL: wp
   the scroll code, lp the position and the low word of the child window); the others keep
   their parameters, which the control sees cut to 16 and 32 bits. TRUE, with the answer in
   *result, when the message came from an instance. */
VBHOSTAPI BOOL VBHostReflectMessage(HWND hwndForm, UINT msg, WPARAM wp, LPARAM lp, LRESULT* result);

/* Design (MODE_DESIGN, the start), run (MODE_RUN) or break (MODE_BREAK) mode. Only what
   VBGetMode answers changes; the instances are left as they are. */
VBHOSTAPI void VBHostSetMode(USHORT mode);

/* Starts or ends the program as a user does (Run > Start, Run > End), which is how a host
   program should switch between design and run mode:
   - from design into run mode, each instance's saved custom properties (PF_fSaveData) are
     taken as the design left them, and every instance is loaded afresh, as the form of a
     starting program loads its controls: its window is destroyed, its instance data
     cleared, a new window of its class made in the old one's place (position, size, order
     among its siblings, visibility, enabled state, text) and the saved properties set
     again through VBSetControlProperty, in list order, with VBGetMode answering MODE_RUN;
   - from run or break mode into design mode, every instance is loaded afresh the same way
     with the saved properties the design had when the program started: the timers the
     program's controls ran die with their windows, and what the program changed is gone;
   - between run and break mode, only the mode changes.
   The HCTLs stay the same; their windows do not (VBHostControlHwnd gives the new one). */
VBHOSTAPI void VBHostSwitchMode(USHORT mode);

/* Every fired event, custom (VBFireEvent) or standard (raised by VBDefControlProc in run
   mode from mouse, key and focus messages), goes to this one listener. lpparams is the
   control's parameter block, NULL, or for the standard mouse events four SHORTs: button,
   shift, x, y. */
typedef void(CALLBACK* VBHOSTEVENTPROC)(LPVOID user, HCTL hctl, USHORT idEvent, LPVOID lpparams);
VBHOSTAPI void VBHostSetEventListener(VBHOSTEVENTPROC proc, LPVOID user);

/* Faults. Every call into a control library (VBINITCC, WEP, the control procedure for each
   message, the dialog procedure of VBDialogBoxParam) is guarded: a fault in it (an access
   violation, a division by zero, ...) ends that call, and the host goes on. An instance
   whose control procedure faulted is marked: from then on the host answers its messages
   itself (properties from its instance data, a painting that shows the mark) and no longer
   calls the control. The listener hears each fault once, as it happens: the instance (NULL
   for a fault outside an instance's call) and a text naming the message and the fault,
   "WM_PAINT: access violation writing address 0x0 at GIZMO.VBX+0x1a2b". The listener must
   not destroy instances while it is told; a host posts itself a message instead. */
typedef void(CALLBACK* VBHOSTFAULTPROC)(LPVOID user, HCTL hctl, LPCSTR what);
VBHOSTAPI void VBHostSetFaultListener(VBHOSTFAULTPROC proc, LPVOID user);
/* What ended a call into the instance, or NULL while none did. */
VBHOSTAPI LPCSTR VBHostControlFault(HCTL hctl);
/* Marks an instance as faulted without a fault (a host that makes a faulted instance again,
   say when it leaves run mode, keeps it marked). */
VBHOSTAPI void VBHostMarkFaulted(HCTL hctl, LPCSTR what);

/* Told when a dialog of VBDialogBoxParam opens (fOpened, after its WM_INITDIALOG) and when
   it has ended (result is what the dialog ended with). */
typedef void(CALLBACK* VBHOSTDIALOGPROC)(LPVOID user, HWND hDlg, LPCSTR lpszTemplate, BOOL fOpened,
                                         int result);
VBHOSTAPI void VBHostSetDialogListener(VBHOSTDIALOGPROC proc, LPVOID user);

/* Pictures: a .bmp file kept behind a 16-bit handle (0 when it cannot be loaded). A file
   whose name ends in .ico is loaded as an icon (PICTYPE_ICON). */
VBHOSTAPI HPIC VBHostLoadPicture(LPCSTR bmpPath);
/* Sets a picture property from a file, as a user who chose the file in the property sheet:
   the picture is loaded (VBHostLoadPicture) and set through VBSetControlProperty; a null or
   empty path sets no picture (0). VBERR_BADPROPERTY when the file cannot be loaded or the
   property is not a picture, else what VBSetControlProperty returns. */
VBHOSTAPI ERR VBHostSetPictureFile(HCTL hctl, USHORT iprop, LPCSTR path);
/* Strings: the host's 16-bit string handles of DT_HSZ and DT_HLSTR properties. */
VBHOSTAPI HSZ VBHostCreateString(LPCSTR text);
VBHOSTAPI LPCSTR VBHostString(HSZ hsz);

#ifdef __cplusplus
}
#endif

#endif /* VBHOST_H */
