//---------------------------------------------------------------------------
// TAPESTRY.h
//---------------------------------------------------------------------------
//---------------------------------------------------------------------------
// Resource Information
//---------------------------------------------------------------------------
// Toolbox bitmap resource IDs numbers.
//---------------------------------------------------------------------------
#define IDBMP_Tapestry            8000
#define IDBMP_TapestryDOWN        8001
#define IDBMP_TapestryMONO        8003
#define IDBMP_TapestryEGA         8006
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
LONG FAR PASCAL _export TapestryCtlProc(HCTL, HWND, USHORT, USHORT, LONG);
//---------------------------------------------------------------------------
// Tapestry control data and structs
//---------------------------------------------------------------------------
typedef struct tagTapestry
    {
    ENUM    About;
    HPIC    Picture;
    } Tapestry;
typedef Tapestry FAR * LPTapestry;
#define LpTapestryDEREF(hctl)          ((LPTapestry)VBDerefControl(hctl))
//---------------------------------------------------------------------------
// Property info
//---------------------------------------------------------------------------
PROPINFO Property_About =
    {
    "About",
    DT_ENUM | PF_fGetData | PF_fSetMsg,
    OFFSETIN(Tapestry, About),
    0, 0, 
    "Click on ""..."" for About Box\0",0
    };
PROPINFO Property_Picture =
    {
    "Picture",
    DT_PICTURE | PF_fGetData | PF_fSaveData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Tapestry, Picture),
    0, 0,  NULL, 0
    };
//---------------------------------------------------------------------------
// Property list
//---------------------------------------------------------------------------
// Define the consecutive indicies for the properties
//---------------------------------------------------------------------------
#define IPROP_Tapestry_CTLNAME              0
#define IPROP_Tapestry_HWND              1
#define IPROP_Tapestry_INDEX              2
#define IPROP_Tapestry_About              3
#define IPROP_Tapestry_ENABLED              4
#define IPROP_Tapestry_HEIGHT              5
#define IPROP_Tapestry_LEFT              6
#define IPROP_Tapestry_TOP              7
#define IPROP_Tapestry_VISIBLE              8
#define IPROP_Tapestry_WIDTH              9
#define IPROP_Tapestry_Picture              10
PPROPINFO Tapestry_Properties[] =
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
    NULL
    };
//---------------------------------------------------------------------------
// Event info
//---------------------------------------------------------------------------
EVENTINFO Event_BeginPaint =
    {
    "BeginPaint",
    0,
    0,
    NULL,
    NULL
    };
EVENTINFO Event_EndPaint =
    {
    "EndPaint",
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
// The events in alphabetical order, the painting events among the standard ones.
#define IEVENT_Tapestry_BeginPaint            0
#define IEVENT_Tapestry_CLICK            1
#define IEVENT_Tapestry_DBLCLICK            2
#define IEVENT_Tapestry_EndPaint            3
#define IEVENT_Tapestry_MOUSEDOWN            4
#define IEVENT_Tapestry_MOUSEMOVE            5
#define IEVENT_Tapestry_MOUSEUP            6
PEVENTINFO Tapestry_Events[] =
    {
    &Event_BeginPaint,
    PEVENTINFO_STD_CLICK,
    PEVENTINFO_STD_DBLCLICK,
    &Event_EndPaint,
    PEVENTINFO_STD_MOUSEDOWN,
    PEVENTINFO_STD_MOUSEMOVE,
    PEVENTINFO_STD_MOUSEUP,
    NULL
    };
//---------------------------------------------------------------------------
// Model struct
//---------------------------------------------------------------------------
// Define the control model (using the event and property structures).
//---------------------------------------------------------------------------
MODEL modelTapestry =
    {
    VB_VERSION,                         // VB version being used
    0,                                  // MODEL flags
    (PCTLPROC)TapestryCtlProc,            // Control procedure
    CS_VREDRAW | CS_HREDRAW,            // Class style
    0L,                                 // Default Windows style
    sizeof(Tapestry),                       // Size of Tapestry structure
    IDBMP_Tapestry,                       // Palette bitmap ID
    "Tapestry",                           // Default control name
    "Tapestry",                            // Visual Basic class name
    NULL,                               // Parent class name
    Tapestry_Properties,                  // Property information table
    Tapestry_Events,                      // Event information table
    0,                                  // Default property
    0,                                  // Default event
    0,
    };
#endif  // RC_INVOKED
//---------------------------------------------------------------------------
