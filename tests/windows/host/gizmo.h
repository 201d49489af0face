//---------------------------------------------------------------------------
// gizmo.h
//---------------------------------------------------------------------------
//---------------------------------------------------------------------------
// Resource Information
//---------------------------------------------------------------------------
// Toolbox bitmap resource IDs numbers.
//---------------------------------------------------------------------------
#define IDBMP_Gizmo            8000
#define IDBMP_GizmoDOWN        8001
#define IDBMP_GizmoMONO        8003
#define IDBMP_GizmoEGA         8006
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
LONG FAR PASCAL _export GizmoCtlProc(HCTL, HWND, USHORT, USHORT, LONG);
//---------------------------------------------------------------------------
// Gizmo control data and structs
//---------------------------------------------------------------------------
typedef struct tagGizmo
    {
    ENUM    About;
    SHORT    Speed;
    COLOR    Shade;
    ENUM    Mood;
    REAL    Ratio;
    BOOL    Lit;
    LONGINT    Count;
    HPIC    Picture;
    } Gizmo;
typedef Gizmo FAR * LPGizmo;
#define LpGizmoDEREF(hctl)          ((LPGizmo)VBDerefControl(hctl))
//---------------------------------------------------------------------------
// Property info
//---------------------------------------------------------------------------
PROPINFO Property_About =
    {
    "About",
    DT_ENUM | PF_fGetData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Gizmo, About),
    0, 0, 
    "Click on ""..."" for About Box\0",0
    };
PROPINFO Property_Speed =
    {
    "Speed",
    DT_SHORT | PF_fGetData | PF_fSetData | PF_fSaveData | PF_fSetMsg,
    OFFSETIN(Gizmo, Speed),
    0, 0,  NULL, 0
    };
PROPINFO Property_Shade =
    {
    "Shade",
    DT_COLOR | PF_fGetData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Gizmo, Shade),
    0, 0,  NULL, 0
    };
PROPINFO Property_Mood =
    {
    "Mood",
    DT_ENUM | PF_fGetData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Gizmo, Mood),
    0, 0, 
    "0 - Calm\0" "1 - Busy\0" "2 - \"Wild\"\0",2
    };
PROPINFO Property_Ratio =
    {
    "Ratio",
    DT_REAL | PF_fGetData | PF_fSetData,
    OFFSETIN(Gizmo, Ratio),
    0, 0,  NULL, 0
    };
PROPINFO Property_Lit =
    {
    "Lit",
    DT_BOOL | PF_fGetData | PF_fSetMsg,
    OFFSETIN(Gizmo, Lit),
    0, 0,  NULL, 0
    };
PROPINFO Property_Count =
    {
    "Count",
    DT_LONG | PF_fGetMsg | PF_fSetMsg,
    OFFSETIN(Gizmo, Count),
    0, 0,  NULL, 0
    };
PROPINFO Property_Picture =
    {
    "Picture",
    DT_PICTURE | PF_fGetData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Gizmo, Picture),
    0, 0,  NULL, 0
    };
//---------------------------------------------------------------------------
// Property list
//---------------------------------------------------------------------------
// Define the consecutive indicies for the properties
//---------------------------------------------------------------------------
#define IPROP_Gizmo_CTLNAME              0
#define IPROP_Gizmo_HWND              1
#define IPROP_Gizmo_INDEX              2
#define IPROP_Gizmo_About              3
#define IPROP_Gizmo_ENABLED              4
#define IPROP_Gizmo_HEIGHT              5
#define IPROP_Gizmo_LEFT              6
#define IPROP_Gizmo_TOP              7
#define IPROP_Gizmo_VISIBLE              8
#define IPROP_Gizmo_WIDTH              9
#define IPROP_Gizmo_Speed              10
#define IPROP_Gizmo_Shade              11
#define IPROP_Gizmo_Mood              12
#define IPROP_Gizmo_Ratio              13
#define IPROP_Gizmo_Lit              14
#define IPROP_Gizmo_Count              15
#define IPROP_Gizmo_Picture              16
PPROPINFO Gizmo_Properties[] =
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
    &Property_Speed,
    &Property_Shade,
    &Property_Mood,
    &Property_Ratio,
    &Property_Lit,
    &Property_Count,
    &Property_Picture,
    NULL
    };
//---------------------------------------------------------------------------
// Event info
//---------------------------------------------------------------------------
WORD Paramtypes_Moved[] = {ET_I2, ET_I4};
EVENTINFO Event_Moved =
    {
    "Moved",
    2,
    2*2,
    Paramtypes_Moved,
    "X As Integer, Y As Long"
    };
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
#define IEVENT_Gizmo_CLICK            0
#define IEVENT_Gizmo_Moved            1
#define IEVENT_Gizmo_MOUSEMOVE            2
#define IEVENT_Gizmo_Paint            3
PEVENTINFO Gizmo_Events[] =
    {
    PEVENTINFO_STD_CLICK,
    &Event_Moved,
    PEVENTINFO_STD_MOUSEMOVE,
    &Event_Paint,
    NULL
    };
//---------------------------------------------------------------------------
// Model struct
//---------------------------------------------------------------------------
// Define the control model (using the event and property structures).
//---------------------------------------------------------------------------
MODEL modelGizmo =
    {
    VB_VERSION,                         // VB version being used
    0 | MODEL_fFocusOk,  // MODEL flags
    (PCTLPROC)GizmoCtlProc,            // Control procedure
    0 | CS_VREDRAW | CS_HREDRAW,  // Class style
    0L | WS_CHILD | WS_BORDER,  // Default Windows style
    sizeof(Gizmo),                       // Size of Gizmo structure
    IDBMP_Gizmo,                       // Palette bitmap ID
    "Gizmo",                           // Default control name
    "Gizmo",                            // Visual Basic class name
    NULL,                               // Parent class name
    Gizmo_Properties,                  // Property information table
    Gizmo_Events,                      // Event information table
    0,                                  // Default property
    1,                                  // Default event
    0,
    };
#endif  // RC_INVOKED
//---------------------------------------------------------------------------
