/*
 * vbapi.h - the Visual Basic custom-control API served by VBAPI.DLL.
 *
 * A custom control library includes this header after <windows.h>, links with vbapi.lib
 * (the import library of VBAPI.DLL, which also carries the library entry that calls the
 * control's LibMain) and is loaded by the host, which calls its VBINITCC export.
 *
 * Built for 64-bit Windows with mingw-w64:
 *   x86_64-w64-mingw32-gcc -shared -o NAME.VBX NAME.c NAME.res.o vbapi.lib
 *
 * The words of 16-bit Windows code that Win32 no longer has (HCTL, HPIC, ENUM, ...), and
 * the window messages of 16-bit Windows that Win32 lacks, are defined here, so that a
 * control written for the 16-bit API compiles unchanged.
 *
 * Structure packing: 16-bit control projects compile with byte packing (/Zp), and the
 * instance data a control declares is laid out without alignment, exactly as the property
 * offsets say. This header therefore leaves byte packing on for the rest of the file that
 * includes it: include <windows.h> (and any other system header) first.
 */
#ifndef VBAPI_H
#define VBAPI_H

#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Words of 16-bit Windows code ------------------------------------------------------ */

#ifndef FAR
#define FAR
#endif
#ifndef NEAR
#define NEAR
#endif
#ifndef PASCAL
#define PASCAL __stdcall
#endif
/* A 16-bit library exported its functions with this keyword; a Win32 library does it with
   dllexport, which needs no module-definition EXPORTS entry. */
#ifndef _export
#define _export __declspec(dllexport)
#endif

/* Win32 has an HSZ of its own (a DDEML string handle, a pointer). The host's HSZ is a
   16-bit string handle, like HPIC and HLSTR, so the name is taken over from here on. */
#ifdef HSZ
#undef HSZ
#endif
#define HSZ VBHSZ

typedef struct tagCTL FAR *HCTL;     /* a control instance, opaque to the control */
typedef USHORT  HPIC;                 /* a picture kept by the host */
typedef USHORT  VBHSZ;                /* a string kept by the host */
typedef USHORT  HLSTR;                /* a Basic string kept by the host */
typedef BYTE    ENUM;                 /* an enumerated property value */
typedef DWORD   COLOR;                /* an RGB colour */
typedef float   REAL;                 /* a single-precision number */
typedef LONG    LONGINT;              /* a 32-bit integer */
typedef USHORT  ERR;                  /* 0, or an error number */

/* The 16-bit OFFSETIN idiom (a member address of a null structure cast to USHORT) is a
   pointer-to-integer cast of another size on 64-bit Windows; the value is a small offset
   and is exact. */
#if defined(__GNUC__) && !defined(__cplusplus)
#pragma GCC diagnostic ignored "-Wpointer-to-int-cast"
#endif

/* ---- Versions -------------------------------------------------------------------------- */

#define VB100_VERSION   0x0100
#define VB200_VERSION   0x0200
#define VB300_VERSION   0x0300
#define VB_VERSION      VB300_VERSION

/* ---- Control procedure ------------------------------------------------------------------- */

typedef LONG (FAR PASCAL *PCTLPROC)(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp);

/* ---- Property descriptors ---------------------------------------------------------------- */

/* Data types: the low byte of a property's flags. */
#define DT_HSZ          0x01
#define DT_SHORT        0x02
#define DT_LONG         0x03
#define DT_BOOL         0x04
#define DT_COLOR        0x05
#define DT_ENUM         0x06
#define DT_REAL         0x07
#define DT_XPOS         0x08
#define DT_XSIZE        0x09
#define DT_YPOS         0x0A
#define DT_YSIZE        0x0B
#define DT_PICTURE      0x0C
#define DT_HLSTR        0x0D
#define DT_OBJECT       0x0E
#define PF_datatype     0x000000FFL

/* Property flags. */
#define PF_fPropArray       0x00000100L
#define PF_fSetData         0x00000200L
#define PF_fSetMsg          0x00000400L
#define PF_fNoShow          0x00000800L
#define PF_fNoRuntimeW      0x00001000L
#define PF_fGetData         0x00002000L
#define PF_fGetMsg          0x00004000L
#define PF_fSetCheck        0x00008000L
#define PF_fSaveData        0x00010000L
#define PF_fSaveMsg         0x00020000L
#define PF_fGetHszMsg       0x00040000L
#define PF_fUpdateOnEdit    0x00080000L
#define PF_fEditable        0x00100000L
#define PF_fPreHwnd         0x00200000L
#define PF_fDefVal          0x00400000L
#define PF_fNoInitDef       0x00800000L
#define PF_fNoRuntimeR      0x01000000L
#define PF_fNoMultiSelect   0x02000000L
#define PF_fLoadDataOnly    0x04000000L
#define PF_fLoadMsgOnly     0x08000000L

#pragma pack(push, 1)

typedef struct tagPROPINFO
    {
    PSTR    npszName;       /* name shown in the property sheet */
    ULONG   fl;             /* DT_ data type in the low byte, PF_ flags */
    USHORT  offsetData;     /* offset of the value in the instance data */
    BYTE    infoData;       /* extra data of the type (bit count of a packed value) */
    LONG    dataDefault;    /* default value, with PF_fDefVal */
    PSTR    npszEnumList;   /* DT_ENUM: the values, each ended by a NUL, then one more NUL */
    BYTE    enumMax;        /* DT_ENUM: highest value index */
    } PROPINFO;
typedef PROPINFO FAR *PPROPINFO;
typedef PROPINFO FAR *LPPROPINFO;

/* ---- Event descriptors ----------------------------------------------------------------- */

/* Event parameter types. */
#define ET_I2           1
#define ET_I4           2
#define ET_R4           3
#define ET_R8           4
#define ET_CY           5
#define ET_SD           6
#define ET_FS           7

/* Event flags. */
#define EF_fNoUnload    0x00000001L

typedef struct tagEVENTINFO
    {
    PSTR    npszName;       /* event name */
    USHORT  cParms;         /* number of parameters */
    USHORT  cwParms;        /* 16-bit words the parameters take */
    PWORD   npParmTypes;    /* cParms ET_ codes */
    PSTR    npszParmProf;   /* parameter profile as Basic shows it, "X As Integer, ..." */
    ULONG   fl;             /* EF_ flags */
    } EVENTINFO;
typedef EVENTINFO FAR *PEVENTINFO;
typedef EVENTINFO FAR *LPEVENTINFO;

/* ---- Model --------------------------------------------------------------------------- */

/* Model flags. */
#define MODEL_fArrows       0x00000001L
#define MODEL_fFocusOk      0x00000002L
#define MODEL_fMnemonic     0x00000004L
#define MODEL_fChildrenOk   0x00000008L
#define MODEL_fInitMsg      0x00000010L
#define MODEL_fLoadMsg      0x00000020L
#define MODEL_fDesInteract  0x00000040L
#define MODEL_fInvisAtRun   0x00000080L
#define MODEL_fGraphical    0x00000100L

typedef struct tagMODEL
    {
    USHORT      usVersion;              /* VB_VERSION the control was written for */
    ULONG       fl;                     /* MODEL_ flags */
    PCTLPROC    pctlproc;               /* control procedure */
    USHORT      fsClassStyle;           /* CS_ class style of the control's window class */
    ULONG       flWndStyle;             /* WS_ window style of every instance */
    USHORT      cbCtlExtra;             /* bytes of instance data */
    USHORT      idBmpPalette;           /* toolbox bitmap resource */
    PSTR        npszDefCtlName;         /* default control name */
    PSTR        npszClassName;          /* window class and Basic class name */
    PSTR        npszParentClassName;    /* window class subclassed, or NULL */
    PPROPINFO FAR *npproplist;          /* property list, NULL-ended */
    PEVENTINFO FAR *npeventlist;        /* event list, NULL-ended */
    BYTE        nDefProp;               /* default property */
    BYTE        nDefEvent;              /* default event */
    BYTE        nValueProp;             /* value property */
    USHORT      usCtlVersion;           /* control version (C builds; not read by the host) */
    } MODEL;
typedef MODEL FAR *LPMODEL;

/* ---- Pictures --------------------------------------------------------------------------- */

#define PICTYPE_NONE        0
#define PICTYPE_BITMAP      1
#define PICTYPE_METAFILE    2
#define PICTYPE_ICON        3

typedef struct tagPIC
    {
    BYTE    picType;                    /* PICTYPE_ */
    union
        {
        struct { HBITMAP hbitmap; } bmp;
        struct { HANDLE hmeta; SHORT xExt, yExt; } wmf;
        struct { HICON hicon; } icon;
        } picData;
    } PIC;
typedef PIC FAR *LPPIC;

#pragma pack(pop)

/* ---- Standard properties, events and methods ------------------------------------------ */

/* A standard entry of a property or event list is a marker the host recognises, not a
   descriptor: a value below 0x10000, where no data lies. */
#define VB_STDPROP(n)   ((PPROPINFO)(ULONG_PTR)(0xFFFFu - (n)))
#define VB_STDEVENT(n)  ((PEVENTINFO)(ULONG_PTR)(0xFFFFu - (n)))

#define PPROPINFO_STD_ALIGN          VB_STDPROP(0)
#define PPROPINFO_STD_BACKCOLOR      VB_STDPROP(1)
#define PPROPINFO_STD_BORDERSTYLE    VB_STDPROP(2)
#define PPROPINFO_STD_CAPTION        VB_STDPROP(3)
#define PPROPINFO_STD_CLIPCONTROLS   VB_STDPROP(4)
#define PPROPINFO_STD_CTLNAME        VB_STDPROP(5)
#define PPROPINFO_STD_DATACHANGED    VB_STDPROP(6)
#define PPROPINFO_STD_DATAFIELD      VB_STDPROP(7)
#define PPROPINFO_STD_DATASOURCE     VB_STDPROP(8)
#define PPROPINFO_STD_DRAGICON       VB_STDPROP(9)
#define PPROPINFO_STD_DRAGMODE       VB_STDPROP(10)
#define PPROPINFO_STD_ENABLED        VB_STDPROP(11)
#define PPROPINFO_STD_FONTBOLD       VB_STDPROP(12)
#define PPROPINFO_STD_FONTITALIC     VB_STDPROP(13)
#define PPROPINFO_STD_FONTNAME       VB_STDPROP(14)
#define PPROPINFO_STD_FONTSIZE       VB_STDPROP(15)
#define PPROPINFO_STD_FONTSTRIKE     VB_STDPROP(16)
#define PPROPINFO_STD_FONTUNDER      VB_STDPROP(17)
#define PPROPINFO_STD_FORECOLOR      VB_STDPROP(18)
#define PPROPINFO_STD_HEIGHT         VB_STDPROP(19)
#define PPROPINFO_STD_HELPCONTEXTID  VB_STDPROP(20)
#define PPROPINFO_STD_HWND           VB_STDPROP(21)
#define PPROPINFO_STD_IMEMODE        VB_STDPROP(22)
#define PPROPINFO_STD_INDEX          VB_STDPROP(23)
#define PPROPINFO_STD_LAST           VB_STDPROP(24)
#define PPROPINFO_STD_LEFT           VB_STDPROP(25)
#define PPROPINFO_STD_LEFTNORUN      VB_STDPROP(26)
#define PPROPINFO_STD_LINKITEM       VB_STDPROP(27)
#define PPROPINFO_STD_LINKMODE       VB_STDPROP(28)
#define PPROPINFO_STD_LINKTIMEOUT    VB_STDPROP(29)
#define PPROPINFO_STD_LINKTOPIC      VB_STDPROP(30)
#define PPROPINFO_STD_MOUSEPOINTER   VB_STDPROP(31)
#define PPROPINFO_STD_NAME           VB_STDPROP(32)
#define PPROPINFO_STD_NONE           VB_STDPROP(33)
#define PPROPINFO_STD_PARENT         VB_STDPROP(34)
#define PPROPINFO_STD_TABINDEX       VB_STDPROP(35)
#define PPROPINFO_STD_TABSTOP        VB_STDPROP(36)
#define PPROPINFO_STD_TAG            VB_STDPROP(37)
#define PPROPINFO_STD_TEXT           VB_STDPROP(38)
#define PPROPINFO_STD_TOP            VB_STDPROP(39)
#define PPROPINFO_STD_TOPNORUN       VB_STDPROP(40)
#define PPROPINFO_STD_VISIBLE        VB_STDPROP(41)
#define PPROPINFO_STD_WIDTH          VB_STDPROP(42)
#define VB_STDPROP_COUNT             43

#define PEVENTINFO_STD_CLICK         VB_STDEVENT(0)
#define PEVENTINFO_STD_DBLCLICK      VB_STDEVENT(1)
#define PEVENTINFO_STD_DRAGDROP      VB_STDEVENT(2)
#define PEVENTINFO_STD_DRAGOVER      VB_STDEVENT(3)
#define PEVENTINFO_STD_GOTFOCUS      VB_STDEVENT(4)
#define PEVENTINFO_STD_KEYDOWN       VB_STDEVENT(5)
#define PEVENTINFO_STD_KEYPRESS      VB_STDEVENT(6)
#define PEVENTINFO_STD_KEYUP         VB_STDEVENT(7)
#define PEVENTINFO_STD_LAST          VB_STDEVENT(8)
#define PEVENTINFO_STD_LOSTFOCUS     VB_STDEVENT(9)
#define PEVENTINFO_STD_MOUSEDOWN     VB_STDEVENT(10)
#define PEVENTINFO_STD_MOUSEMOVE     VB_STDEVENT(11)
#define PEVENTINFO_STD_MOUSEUP       VB_STDEVENT(12)
#define PEVENTINFO_STD_LINKCLOSE     VB_STDEVENT(13)
#define PEVENTINFO_STD_LINKERROR     VB_STDEVENT(14)
#define PEVENTINFO_STD_LINKNOTIFY    VB_STDEVENT(15)
#define PEVENTINFO_STD_LINKOPEN      VB_STDEVENT(16)
#define PEVENTINFO_STD_NONE          VB_STDEVENT(17)
#define VB_STDEVENT_COUNT            18

/* Standard methods: wp of VBM_METHOD. */
#define METH_ADDITEM        0x0001
#define METH_CLEAR          0x0002
#define METH_DRAG           0x0003
#define METH_LINKSEND       0x0004
#define METH_MOVE           0x0005
#define METH_REFRESH        0x0006
#define METH_REMOVEITEM     0x0007
#define METH_ZORDER         0x0008

/* Modes VBGetMode returns. */
#define MODE_DESIGN         1
#define MODE_RUN            2
#define MODE_BREAK          3

/* ---- Host messages ------------------------------------------------------------------ */

/* Messages the host sends a control procedure. wp is a property index where one is named. */
#define VBM__BASE               0x1000
#define VBM_CREATED             (VBM__BASE + 0x00)
#define VBM_LOADED              (VBM__BASE + 0x01)
#define VBM_INITIALIZE          (VBM__BASE + 0x02)
#define VBM_GETPROPERTY         (VBM__BASE + 0x03) /* lp: where the value goes */
#define VBM_CHECKPROPERTY       (VBM__BASE + 0x04)
#define VBM_SETPROPERTY         (VBM__BASE + 0x05) /* lp: the new value */
#define VBM_SAVEPROPERTY        (VBM__BASE + 0x06)
#define VBM_LOADPROPERTY        (VBM__BASE + 0x07)
#define VBM_GETPROPERTYHSZ      (VBM__BASE + 0x08)
#define VBM_INITPROPPOPUP       (VBM__BASE + 0x09) /* the "..." of a property was pressed */
#define VBM_QPASTEOK            (VBM__BASE + 0x0A)
#define VBM_PASTE               (VBM__BASE + 0x0B)
#define VBM_COPY                (VBM__BASE + 0x0C)
#define VBM_MNEMONIC            (VBM__BASE + 0x0D)
#define VBM_FIREEVENT           (VBM__BASE + 0x0E)
#define VBM_DRAGOVER            (VBM__BASE + 0x0F)
#define VBM_DRAGDROP            (VBM__BASE + 0x10)
#define VBM_METHOD              (VBM__BASE + 0x11) /* wp: METH_ number */
#define VBM_CANCELMODE          (VBM__BASE + 0x12)
#define VBM_PAINT               (VBM__BASE + 0x13)
#define VBM_HITTEST             (VBM__BASE + 0x14)
#define VBM_PAINTMULTISEL       (VBM__BASE + 0x15)
#define VBM_PAINTOUTLINE        (VBM__BASE + 0x16)
#define VBM_PALETTECHANGED      (VBM__BASE + 0x17)
#define VBM_GETPALETTE          (VBM__BASE + 0x18)
#define VBM_LINKENUMFORMATS     (VBM__BASE + 0x19)
#define VBM_LINKGETITEMNAME     (VBM__BASE + 0x1A)
#define VBM_LINKGETDATA         (VBM__BASE + 0x1B)
#define VBM_LINKSETDATA         (VBM__BASE + 0x1C)
#define VBM_HELP                (VBM__BASE + 0x1D)
#define VBM_GETDEFSIZE          (VBM__BASE + 0x1E) /* answer MAKELONG(width, height) */
#define VBM_SAVETEXTPROPERTY    (VBM__BASE + 0x1F)
#define VBM_LOADTEXTPROPERTY    (VBM__BASE + 0x20)
#define VBM_ISMNEMONIC          (VBM__BASE + 0x21)
#define VBM_WANTSPECIALKEY      (VBM__BASE + 0x22)
#define VBM_SELECTED            (VBM__BASE + 0x23)
#define VBM_DATA_AVAILABLE      (VBM__BASE + 0x24)
#define VBM_DATA_GET            (VBM__BASE + 0x25)
#define VBM_DATA_METHOD         (VBM__BASE + 0x26)
#define VBM_DATA_REQUEST        (VBM__BASE + 0x27)
#define VBM_DATA_SET            (VBM__BASE + 0x28)
#define VBM_DATA_INITIATE       (VBM__BASE + 0x29)
#define VBM_DATA_TERMINATE      (VBM__BASE + 0x2A)

/* Notifications a control of a subclassed window class sends its parent, handed back to the
   control by the host as VBN__BASE + the message. */
#define VBN__BASE               0x2000
#define VBN_CTLCOLOR            (VBN__BASE + 0x0019)   /* any WM_CTLCOLOR... of Win32 */
#define VBN_DRAWITEM            (VBN__BASE + WM_DRAWITEM)
#define VBN_MEASUREITEM         (VBN__BASE + WM_MEASUREITEM)
#define VBN_DELETEITEM          (VBN__BASE + WM_DELETEITEM)
#define VBN_VKEYTOITEM          (VBN__BASE + WM_VKEYTOITEM)
#define VBN_CHARTOITEM          (VBN__BASE + WM_CHARTOITEM)
#define VBN_COMPAREITEM         (VBN__BASE + WM_COMPAREITEM)
#define VBN_COMMAND             (VBN__BASE + WM_COMMAND)
#define VBN_HSCROLL             (VBN__BASE + WM_HSCROLL)
#define VBN_VSCROLL             (VBN__BASE + WM_VSCROLL)
#define VBN_PARENTNOTIFY        (VBN__BASE + WM_PARENTNOTIFY)

/* ---- Class styles of 16-bit Windows that Win32 lacks ------------------------------------
   Win32 ignores them; they keep their Windows 3.1 numbers so that a model lists them. */
#ifndef CS_KEYCVTWINDOW
#define CS_KEYCVTWINDOW         0x0004
#endif
#ifndef CS_NOKEYCVT
#define CS_NOKEYCVT             0x0100
#endif

/* ---- Messages of 16-bit Windows that Win32 lacks ---------------------------------------
   Win32 never sends these; each has a number of its own, apart from every Win32 message and
   every host message, so that any of them may stand as a case label beside the others. */
#define VB_OLDMSG__BASE         0x1100
#ifndef WM_SIZEWAIT
#define WM_SIZEWAIT             (VB_OLDMSG__BASE + 0x00)
#endif
#ifndef WM_SETVISIBLE
#define WM_SETVISIBLE           (VB_OLDMSG__BASE + 0x01)
#endif
#ifndef WM_SYSTEMERROR
#define WM_SYSTEMERROR          (VB_OLDMSG__BASE + 0x02)
#endif
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR             (VB_OLDMSG__BASE + 0x03)
#endif
#ifndef WM_SAVESTATE
#define WM_SAVESTATE            (VB_OLDMSG__BASE + 0x04)
#endif
#ifndef WM_RESTORESTATE
#define WM_RESTORESTATE         (VB_OLDMSG__BASE + 0x05)
#endif
#ifndef WM_FILESYSCHANGE
#define WM_FILESYSCHANGE        (VB_OLDMSG__BASE + 0x06)
#endif
#ifndef WM_ISACTIVEICON
#define WM_ISACTIVEICON         (VB_OLDMSG__BASE + 0x07)
#endif
#ifndef WM_QUERYPARKICON
#define WM_QUERYPARKICON        (VB_OLDMSG__BASE + 0x08)
#endif
#ifndef WM_QUERYSAVESTATE
#define WM_QUERYSAVESTATE       (VB_OLDMSG__BASE + 0x09)
#endif
#ifndef WM_SYNCTASK
#define WM_SYNCTASK             (VB_OLDMSG__BASE + 0x0A)
#endif
#ifndef WM_YOMICHAR
#define WM_YOMICHAR             (VB_OLDMSG__BASE + 0x0B)
#endif
#ifndef WM_CONVERTREQUEST
#define WM_CONVERTREQUEST       (VB_OLDMSG__BASE + 0x0C)
#endif
#ifndef WM_CONVERTRESULT
#define WM_CONVERTRESULT        (VB_OLDMSG__BASE + 0x0D)
#endif
#ifndef WM_SYSTIMER
#define WM_SYSTIMER             (VB_OLDMSG__BASE + 0x0E)
#endif
#ifndef WM_LBTRACKPOINT
#define WM_LBTRACKPOINT         (VB_OLDMSG__BASE + 0x0F)
#endif
#ifndef WM_DROPOBJECT
#define WM_DROPOBJECT           (VB_OLDMSG__BASE + 0x10)
#endif
#ifndef WM_QUERYDROPOBJECT
#define WM_QUERYDROPOBJECT      (VB_OLDMSG__BASE + 0x11)
#endif
#ifndef WM_BEGINDRAG
#define WM_BEGINDRAG            (VB_OLDMSG__BASE + 0x12)
#endif
#ifndef WM_DRAGLOOP
#define WM_DRAGLOOP             (VB_OLDMSG__BASE + 0x13)
#endif
#ifndef WM_DRAGSELECT
#define WM_DRAGSELECT           (VB_OLDMSG__BASE + 0x14)
#endif
#ifndef WM_DRAGMOVE
#define WM_DRAGMOVE             (VB_OLDMSG__BASE + 0x15)
#endif
#ifndef WM_KANJIFIRST
#define WM_KANJIFIRST           (VB_OLDMSG__BASE + 0x16)
#endif
#ifndef WM_KANJILAST
#define WM_KANJILAST            (VB_OLDMSG__BASE + 0x17)
#endif

/* ---- The API ----------------------------------------------------------------------- */

#ifdef VBAPI_BUILDING_DLL
#define VBAPI __declspec(dllexport)
#else
#define VBAPI __declspec(dllimport)
#endif

/* Hands the control's model to the host; nonzero when it is registered. */
VBAPI BOOL   FAR PASCAL VBRegisterModel(HANDLE hmodule, LPMODEL lpmodel);
/* Default handling of every message the control procedure does not finish itself. */
VBAPI LONG   FAR PASCAL VBDefControlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp);
/* The instance data: cbCtlExtra bytes laid out by the property offsets. */
VBAPI LPVOID FAR PASCAL VBDerefControl(HCTL hctl);
/* The current value of property iprop, written to lpdata in the size of its data type. */
VBAPI ERR    FAR PASCAL VBGetControlProperty(HCTL hctl, USHORT iprop, LPVOID lpdata);
/* Sets property iprop as the user would; string properties take a string handle. */
VBAPI ERR    FAR PASCAL VBSetControlProperty(HCTL hctl, USHORT iprop, LONG data);
/* Fills lppic with the picture's kind and handle and returns lppic (NULL: no picture). */
VBAPI LPPIC  FAR PASCAL VBGetPic(HPIC hpic, LPPIC lppic);
/* Raises event idEvent (an index of the model's event list) to the program. */
VBAPI ERR    FAR PASCAL VBFireEvent(HCTL hctl, USHORT idEvent, LPVOID lpparams);
/* MODE_DESIGN, MODE_RUN or MODE_BREAK. */
VBAPI USHORT FAR PASCAL VBGetMode(void);
/* A modal dialog from the library's resources, run by a dialog procedure of the form
   BOOL FAR PASCAL DlgProc(HWND, USHORT msg, USHORT wp, LONG lp). */
VBAPI int    FAR PASCAL VBDialogBoxParam(HANDLE hinst, LPCSTR lpszTemplate, FARPROC lpDialogFunc,
                                         LONG lParamInit);

#ifdef __cplusplus
}
#endif

/* The byte packing of a 16-bit control project (/Zp) for everything that follows. */
#ifndef VBAPI_NO_ZP
#pragma pack(1)
#endif

#endif /* VBAPI_H */
