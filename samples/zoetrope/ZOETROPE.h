//---------------------------------------------------------------------------
// ZOETROPE.h
//---------------------------------------------------------------------------
//---------------------------------------------------------------------------
// Resource Information
//---------------------------------------------------------------------------
// Toolbox bitmap resource IDs numbers.
//---------------------------------------------------------------------------
#define IDBMP_Zoetrope            8000
#define IDBMP_ZoetropeDOWN        8001
#define IDBMP_ZoetropeMONO        8003
#define IDBMP_ZoetropeEGA         8006
//---------------------------------------------------------------------------
// Update these fields for each build.
//---------------------------------------------------------------------------
#define VBX_VERSION                3,00,0,00
#define VBX_VERSION_STR            "3.00.000"
#ifndef RC_INVOKED
//---------------------------------------------------------------------------
// Macro for referencing member of structure
//---------------------------------------------------------------------------
#define OFFSETIN(struc,field)      ((USHORT)&(((struc *)0)->field))
//---------------------------------------------------------------------------
// Control Procedure
//---------------------------------------------------------------------------
LONG FAR PASCAL _export ZoetropeCtlProc(HCTL, HWND, USHORT, USHORT, LONG);
//---------------------------------------------------------------------------
// Zoetrope control data and structs
//---------------------------------------------------------------------------
typedef struct tagZoetrope
    {
    ENUM    About;
    HPIC    Picture;
    SHORT    Interval;
    SHORT    Cols;
    SHORT    Rows;
    SHORT    FrameDown;     // the current frame's strip, counted down the sheet
    SHORT    FrameAcross;   // the current frame within its strip, counted across
    } Zoetrope;
typedef Zoetrope FAR * LPZoetrope;
#define LpZoetropeDEREF(hctl)          ((LPZoetrope)VBDerefControl(hctl))
//---------------------------------------------------------------------------
// Property info
//---------------------------------------------------------------------------
PROPINFO Property_About =
    {
    "About",
    DT_ENUM | PF_fGetData | PF_fSetMsg,
    OFFSETIN(Zoetrope, About),
    0, 0, 
    "Click on ""..."" for About Box\0",0
    };
PROPINFO Property_Picture =
    {
    "Picture",
    DT_PICTURE | PF_fGetData | PF_fSaveData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Zoetrope, Picture),
    0, 0,  NULL, 0
    };
PROPINFO Property_Interval =
    {
    "Interval",
    DT_SHORT | PF_fGetData | PF_fSaveData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Zoetrope, Interval),
    0, 0,  NULL, 0
    };
PROPINFO Property_Cols =
    {
    "Cols",
    DT_SHORT | PF_fGetData | PF_fSaveData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Zoetrope, Cols),
    0, 0,  NULL, 0
    };
PROPINFO Property_Rows =
    {
    "Rows",
    DT_SHORT | PF_fGetData | PF_fSaveData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Zoetrope, Rows),
    0, 0,  NULL, 0
    };
//---------------------------------------------------------------------------
// Property list
//---------------------------------------------------------------------------
// Define the consecutive indicies for the properties
//---------------------------------------------------------------------------
#define IPROP_Zoetrope_CTLNAME              0
#define IPROP_Zoetrope_HWND              1
#define IPROP_Zoetrope_INDEX              2
#define IPROP_Zoetrope_About              3
#define IPROP_Zoetrope_ENABLED              4
#define IPROP_Zoetrope_HEIGHT              5
#define IPROP_Zoetrope_LEFT              6
#define IPROP_Zoetrope_TOP              7
#define IPROP_Zoetrope_VISIBLE              8
#define IPROP_Zoetrope_WIDTH              9
#define IPROP_Zoetrope_Picture              10
#define IPROP_Zoetrope_Interval              11
#define IPROP_Zoetrope_Cols              12
#define IPROP_Zoetrope_Rows              13
PPROPINFO Zoetrope_Properties[] =
    {
    PPROPINFO_STD_CTLNAME,
    PPROPINFO_STD_HWND,
    PPROPINFO_STD_INDEX,
    &Property_About,
    PPROPINFO_STD_ENABLED,
    PPROPINFO_STD_HEIGHT,
    PPROPINFO_STD_LEFT,
    PPROPINFO_STD_TOP,
    PPROPINFO_STD_VISIBLE,
    PPROPINFO_STD_WIDTH,
    &Property_Picture,
    &Property_Interval,
    &Property_Cols,
    &Property_Rows,
    NULL
    };
//---------------------------------------------------------------------------
// Event info
//---------------------------------------------------------------------------
EVENTINFO Event_Paint =
    {
    "Paint",
    0,
    0,
    NULL,
    NULL
    };
//---------------------------------------------------------------------------
// Event list
//---------------------------------------------------------------------------
// Define the consecutive indicies for the events
//---------------------------------------------------------------------------
#define IEVENT_Zoetrope_CLICK            0
#define IEVENT_Zoetrope_DBLCLICK            1
#define IEVENT_Zoetrope_MOUSEDOWN            2
#define IEVENT_Zoetrope_MOUSEMOVE            3
#define IEVENT_Zoetrope_MOUSEUP            4
#define IEVENT_Zoetrope_Paint            5
PEVENTINFO Zoetrope_Events[] =
    {
    PEVENTINFO_STD_CLICK,
    PEVENTINFO_STD_DBLCLICK,
    PEVENTINFO_STD_MOUSEDOWN,
    PEVENTINFO_STD_MOUSEMOVE,
    PEVENTINFO_STD_MOUSEUP,
    &Event_Paint,
    NULL
    };
//---------------------------------------------------------------------------
// Model struct
//---------------------------------------------------------------------------
// Define the control model (using the event and property structures).
//---------------------------------------------------------------------------
MODEL modelZoetrope =
    {
    VB_VERSION,                         // VB version being used
    0,                                  // MODEL flags
    (PCTLPROC)ZoetropeCtlProc,            // Control procedure
    CS_VREDRAW | CS_HREDRAW,            // Class style
    0L,                                 // Default Windows style
    sizeof(Zoetrope),                       // Size of Zoetrope structure
    IDBMP_Zoetrope,                       // Palette bitmap ID
    "Zoetrope",                           // Default control name
    "Zoetrope",                            // Visual Basic class name
    NULL,                               // Parent class name
    Zoetrope_Properties,                  // Property information table
    Zoetrope_Events,                      // Event information table
    0,                                  // Default property
    0,                                  // Default event
    0,
    };
#endif  // RC_INVOKED
//---------------------------------------------------------------------------
