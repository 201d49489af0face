//---------------------------------------------------------------------------
// BEACON.h
//---------------------------------------------------------------------------
//---------------------------------------------------------------------------
// Resource Information
//---------------------------------------------------------------------------
// Toolbox bitmap resource IDs numbers.
//---------------------------------------------------------------------------
#define IDBMP_Beacon            8000
#define IDBMP_BeaconDOWN        8001
#define IDBMP_BeaconMONO        8003
#define IDBMP_BeaconEGA         8006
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
LONG FAR PASCAL _export BeaconCtlProc(HCTL, HWND, USHORT, USHORT, LONG);
//---------------------------------------------------------------------------
// Beacon control data and structs
//---------------------------------------------------------------------------
typedef struct tagBeacon
    {
    ENUM    About;
    SHORT   Value;                      // a 16-bit Boolean, as the host keeps it
    } Beacon;
typedef Beacon FAR * LPBeacon;
#define LpBeaconDEREF(hctl)          ((LPBeacon)VBDerefControl(hctl))
//---------------------------------------------------------------------------
// Property info
//---------------------------------------------------------------------------
PROPINFO Property_About =
    {
    "About",
    DT_ENUM | PF_fGetData | PF_fSetMsg,
    OFFSETIN(Beacon, About),
    0, 0, 
    "Click on ""..."" for About Box\0",0
    };
PROPINFO Property_Value =
    {
    "Value",
    DT_BOOL | PF_fGetData | PF_fSaveData | PF_fSetData | PF_fSetMsg,
    OFFSETIN(Beacon, Value),
    0, 0,  NULL, 0
    };
//---------------------------------------------------------------------------
// Property list
//---------------------------------------------------------------------------
// Define the consecutive indicies for the properties
//---------------------------------------------------------------------------
#define IPROP_Beacon_CTLNAME              0
#define IPROP_Beacon_HWND              1
#define IPROP_Beacon_INDEX              2
#define IPROP_Beacon_About              3
#define IPROP_Beacon_ENABLED              4
#define IPROP_Beacon_HEIGHT              5
#define IPROP_Beacon_LEFT              6
#define IPROP_Beacon_TOP              7
#define IPROP_Beacon_VISIBLE              8
#define IPROP_Beacon_WIDTH              9
#define IPROP_Beacon_Value              10
PPROPINFO Beacon_Properties[] =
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
    &Property_Value,
    NULL
    };
//---------------------------------------------------------------------------
// Event info
//---------------------------------------------------------------------------
//---------------------------------------------------------------------------
// Event list
//---------------------------------------------------------------------------
// Define the consecutive indicies for the events
//---------------------------------------------------------------------------
#define IEVENT_Beacon_MOUSEMOVE            0
PEVENTINFO Beacon_Events[] =
    {
    PEVENTINFO_STD_MOUSEMOVE,
    NULL
    };
//---------------------------------------------------------------------------
// Model struct
//---------------------------------------------------------------------------
// Define the control model (using the event and property structures).
//---------------------------------------------------------------------------
MODEL modelBeacon =
    {
    VB_VERSION,                         // VB version being used
    0,                                  // MODEL flags
    (PCTLPROC)BeaconCtlProc,            // Control procedure
    CS_VREDRAW | CS_HREDRAW,            // Class style
    0L,                                 // Default Windows style
    sizeof(Beacon),                       // Size of Beacon structure
    IDBMP_Beacon,                       // Palette bitmap ID
    "Beacon",                           // Default control name
    "Beacon",                            // Visual Basic class name
    NULL,                               // Parent class name
    Beacon_Properties,                  // Property information table
    Beacon_Events,                      // Event information table
    0,                                  // Default property
    0,                                  // Default event
    0,
    };
#endif  // RC_INVOKED
//---------------------------------------------------------------------------
