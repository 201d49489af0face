{ VBApi - the Visual Basic custom-control API served by VBAPI.DLL, for Pascal and Delphi.

  This file is the SOURCE of the unit, not a compiled unit: the compiled-unit formats of
  Pascal 7.0 (.tpw) and Delphi (.dcu) cannot be produced here, so vbapi.tpw and vbapi.dcu
  both carry this text. To use it, copy it beside the control's library source as
  VBAPI.PAS; the compiler then builds the unit when the library names it in its uses
  clause. With Free Pascal for 64-bit Windows:
      copy vbapi.dcu VBAPI.PAS          (or vbapi.tpw)
      ppcx64 -Twin64 -Mdelphi VBAPI.PAS
      ppcx64 -Twin64 -Mdelphi MYCTL.DPR
  A control library built so loads into the host of VBAPI.DLL, which calls its VBInitCC.

  The types and numbers are those of vbapi.h, with the same layout on 64-bit Windows: the
  records are byte-packed, pointers are 64 bits wide, handles of pictures and strings are
  16 bits. }
unit VBApi;

{$IFDEF FPC}
{$MODE DELPHI}
{$PACKRECORDS 1}
{$ELSE}
{$A-}
{$ENDIF}

interface

{$IFDEF FPC}
uses Windows;
{$ELSE}
uses WinTypes, WinProcs;
{$ENDIF}

type
  NPnt = PChar;                { a pointer to a name or list in the library's data }
  hCtl = Pointer;              { a control instance, opaque to the control }
  hPic = Word;                 { a picture kept by the host }
  Hsz = Word;                  { a string kept by the host }
  HLStr = Word;                { a Basic string kept by the host }
  Enum = Byte;                 { an enumerated property value }
  Color = LongInt;             { an RGB colour }
  Err = Word;                  { 0, or an error number }
  {$IFDEF FPC}
  Bool = WordBool;             { a 16-bit Boolean, as record fields and answers have it }
  {$ENDIF}

  TCtlProc = function(Control: hCtl; Wnd: HWnd; Msg, wParam: Word; lParam: LongInt): LongInt;

  PPropInfo = ^TPropInfo;
  TPropInfo = record
    npszName: NPnt;            { name shown in the property sheet }
    fl: LongInt;               { DT_ data type in the low byte, PF_ flags }
    offsetData: Word;          { offset of the value in the instance data }
    infoData: Byte;
    dataDefault: LongInt;
    npszEnumList: NPnt;        { the values, each ended by #0, then one more #0 }
    enumMax: Byte;             { highest value index }
  end;

  PEventInfo = ^TEventInfo;
  TEventInfo = record
    npszName: NPnt;
    cParms: Word;              { number of parameters }
    cwParms: Word;             { 16-bit words they take }
    npParmTypes: NPnt;         { cParms ET_ codes }
    npszParmProf: NPnt;        { 'X As Integer, ...' }
    fl: LongInt;               { EF_ flags }
  end;

  PModel = ^TModel;
  TModel = record
    UsVersion: Word;
    Fl: LongInt;               { MODEL_ flags }
    CtlProc: Pointer;          { the control procedure }
    FsClassStyle: Word;
    FlWndStyle: LongInt;
    CbCtlExtra: Word;          { bytes of instance data }
    IdBmpPalette: Word;
    DefCtlName: NPnt;
    ClassName: NPnt;
    ParentClassName: NPnt;     { nil: no parent class }
    PropList: Pointer;         { array of PPropInfo ended by nil }
    EventList: Pointer;        { array of PEventInfo ended by nil }
    NDefProp: Byte;
    NDefEvent: Byte;
    nValueProp: Byte;
  end;

  PPic = ^TPic;
  TPic = record
    PicType: Byte;
    case Integer of
      0: (hBitmap: THandle);
      1: (hMeta: THandle; xExt, yExt: SmallInt);
      2: (hIcon: THandle);
  end;

const
  VB100_VERSION = $0100;
  VB200_VERSION = $0200;
  VB300_VERSION = $0300;
  VB_VERSION = VB300_VERSION;

  { Data types }
  DT_HSZ = $01; DT_SHORT = $02; DT_LONG = $03; DT_BOOL = $04; DT_COLOR = $05; DT_ENUM = $06;
  DT_REAL = $07; DT_XPOS = $08; DT_XSIZE = $09; DT_YPOS = $0A; DT_YSIZE = $0B;
  DT_PICTURE = $0C; DT_HLSTR = $0D; DT_OBJECT = $0E;
  PF_datatype = $000000FF;

  { Property flags }
  PF_fPropArray = $00000100;     PF_fSetData = $00000200;      PF_fSetMsg = $00000400;
  PF_fNoShow = $00000800;        PF_fNoRuntimeW = $00001000;   PF_fGetData = $00002000;
  PF_fGetMsg = $00004000;        PF_fSetCheck = $00008000;     PF_fSaveData = $00010000;
  PF_fSaveMsg = $00020000;       PF_fGetHszMsg = $00040000;    PF_fUpdateOnEdit = $00080000;
  PF_fEditable = $00100000;      PF_fPreHwnd = $00200000;      PF_fDefVal = $00400000;
  PF_fNoInitDef = $00800000;     PF_fNoRuntimeR = $01000000;   PF_fNoMultiSelect = $02000000;
  PF_fLoadDataOnly = $04000000;  PF_fLoadMsgOnly = $08000000;

  { Event parameter types and flags }
  ET_I2 = 1; ET_I4 = 2; ET_R4 = 3; ET_R8 = 4; ET_CY = 5; ET_SD = 6; ET_FS = 7;
  EF_fNoUnload = $00000001;

  { Model flags }
  MODEL_fArrows = $0001;  MODEL_fFocusOk = $0002;  MODEL_fMnemonic = $0004;
  MODEL_fChildrenOk = $0008;  MODEL_fInitMsg = $0010;  MODEL_fLoadMsg = $0020;
  MODEL_fDesInteract = $0040;  MODEL_fInvisAtRun = $0080;  MODEL_fGraphical = $0100;

  { Pictures }
  PICTYPE_NONE = 0; PICTYPE_BITMAP = 1; PICTYPE_METAFILE = 2; PICTYPE_ICON = 3;

  { Modes VBGetMode returns }
  MODE_DESIGN = 1; MODE_RUN = 2; MODE_BREAK = 3;

  { Standard entries of the property list: markers below $10000, not descriptors }
  PPropInfo_Std_ALIGN = PPropInfo($FFFF);
  PPropInfo_Std_BACKCOLOR = PPropInfo($FFFE);
  PPropInfo_Std_BORDERSTYLE = PPropInfo($FFFD);
  PPropInfo_Std_CAPTION = PPropInfo($FFFC);
  PPropInfo_Std_CLIPCONTROLS = PPropInfo($FFFB);
  PPropInfo_Std_CTLNAME = PPropInfo($FFFA);
  PPropInfo_Std_DATACHANGED = PPropInfo($FFF9);
  PPropInfo_Std_DATAFIELD = PPropInfo($FFF8);
  PPropInfo_Std_DATASOURCE = PPropInfo($FFF7);
  PPropInfo_Std_DRAGICON = PPropInfo($FFF6);
  PPropInfo_Std_DRAGMODE = PPropInfo($FFF5);
  PPropInfo_Std_ENABLED = PPropInfo($FFF4);
  PPropInfo_Std_FONTBOLD = PPropInfo($FFF3);
  PPropInfo_Std_FONTITALIC = PPropInfo($FFF2);
  PPropInfo_Std_FONTNAME = PPropInfo($FFF1);
  PPropInfo_Std_FONTSIZE = PPropInfo($FFF0);
  PPropInfo_Std_FONTSTRIKE = PPropInfo($FFEF);
  PPropInfo_Std_FONTUNDER = PPropInfo($FFEE);
  PPropInfo_Std_FORECOLOR = PPropInfo($FFED);
  PPropInfo_Std_HEIGHT = PPropInfo($FFEC);
  PPropInfo_Std_HELPCONTEXTID = PPropInfo($FFEB);
  PPropInfo_Std_HWND = PPropInfo($FFEA);
  PPropInfo_Std_IMEMODE = PPropInfo($FFE9);
  PPropInfo_Std_INDEX = PPropInfo($FFE8);
  PPropInfo_Std_LAST = PPropInfo($FFE7);
  PPropInfo_Std_LEFT = PPropInfo($FFE6);
  PPropInfo_Std_LEFTNORUN = PPropInfo($FFE5);
  PPropInfo_Std_LINKITEM = PPropInfo($FFE4);
  PPropInfo_Std_LINKMODE = PPropInfo($FFE3);
  PPropInfo_Std_LINKTIMEOUT = PPropInfo($FFE2);
  PPropInfo_Std_LINKTOPIC = PPropInfo($FFE1);
  PPropInfo_Std_MOUSEPOINTER = PPropInfo($FFE0);
  PPropInfo_Std_NAME = PPropInfo($FFDF);
  PPropInfo_Std_NONE = PPropInfo($FFDE);
  PPropInfo_Std_PARENT = PPropInfo($FFDD);
  PPropInfo_Std_TABINDEX = PPropInfo($FFDC);
  PPropInfo_Std_TABSTOP = PPropInfo($FFDB);
  PPropInfo_Std_TAG = PPropInfo($FFDA);
  PPropInfo_Std_TEXT = PPropInfo($FFD9);
  PPropInfo_Std_TOP = PPropInfo($FFD8);
  PPropInfo_Std_TOPNORUN = PPropInfo($FFD7);
  PPropInfo_Std_VISIBLE = PPropInfo($FFD6);
  PPropInfo_Std_WIDTH = PPropInfo($FFD5);

  PEventInfo_Std_CLICK = PEventInfo($FFFF);
  PEventInfo_Std_DBLCLICK = PEventInfo($FFFE);
  PEventInfo_Std_DRAGDROP = PEventInfo($FFFD);
  PEventInfo_Std_DRAGOVER = PEventInfo($FFFC);
  PEventInfo_Std_GOTFOCUS = PEventInfo($FFFB);
  PEventInfo_Std_KEYDOWN = PEventInfo($FFFA);
  PEventInfo_Std_KEYPRESS = PEventInfo($FFF9);
  PEventInfo_Std_KEYUP = PEventInfo($FFF8);
  PEventInfo_Std_LAST = PEventInfo($FFF7);
  PEventInfo_Std_LOSTFOCUS = PEventInfo($FFF6);
  PEventInfo_Std_MOUSEDOWN = PEventInfo($FFF5);
  PEventInfo_Std_MOUSEMOVE = PEventInfo($FFF4);
  PEventInfo_Std_MOUSEUP = PEventInfo($FFF3);
  PEventInfo_Std_LINKCLOSE = PEventInfo($FFF2);
  PEventInfo_Std_LINKERROR = PEventInfo($FFF1);
  PEventInfo_Std_LINKNOTIFY = PEventInfo($FFF0);
  PEventInfo_Std_LINKOPEN = PEventInfo($FFEF);
  PEventInfo_Std_NONE = PEventInfo($FFEE);

  { Standard methods: wParam of VBM_METHOD }
  METH_ADDITEM = $0001; METH_CLEAR = $0002; METH_DRAG = $0003; METH_LINKSEND = $0004;
  METH_MOVE = $0005; METH_REFRESH = $0006; METH_REMOVEITEM = $0007; METH_ZORDER = $0008;

  { Host messages }
  VBM__BASE = $1000;
  VBM_CREATED = VBM__BASE + $00;          VBM_LOADED = VBM__BASE + $01;
  VBM_INITIALIZE = VBM__BASE + $02;       VBM_GETPROPERTY = VBM__BASE + $03;
  VBM_CHECKPROPERTY = VBM__BASE + $04;    VBM_SETPROPERTY = VBM__BASE + $05;
  VBM_SAVEPROPERTY = VBM__BASE + $06;     VBM_LOADPROPERTY = VBM__BASE + $07;
  VBM_GETPROPERTYHSZ = VBM__BASE + $08;   VBM_INITPROPPOPUP = VBM__BASE + $09;
  VBM_QPASTEOK = VBM__BASE + $0A;         VBM_PASTE = VBM__BASE + $0B;
  VBM_COPY = VBM__BASE + $0C;             VBM_MNEMONIC = VBM__BASE + $0D;
  VBM_FIREEVENT = VBM__BASE + $0E;        VBM_DRAGOVER = VBM__BASE + $0F;
  VBM_DRAGDROP = VBM__BASE + $10;         VBM_METHOD = VBM__BASE + $11;
  VBM_CANCELMODE = VBM__BASE + $12;       VBM_PAINT = VBM__BASE + $13;
  VBM_HITTEST = VBM__BASE + $14;          VBM_PAINTMULTISEL = VBM__BASE + $15;
  VBM_PAINTOUTLINE = VBM__BASE + $16;     VBM_PALETTECHANGED = VBM__BASE + $17;
  VBM_GETPALETTE = VBM__BASE + $18;       VBM_LINKENUMFORMATS = VBM__BASE + $19;
  VBM_LINKGETITEMNAME = VBM__BASE + $1A;  VBM_LINKGETDATA = VBM__BASE + $1B;
  VBM_LINKSETDATA = VBM__BASE + $1C;      VBM_HELP = VBM__BASE + $1D;
  VBM_GETDEFSIZE = VBM__BASE + $1E;       VBM_SAVETEXTPROPERTY = VBM__BASE + $1F;
  VBM_LOADTEXTPROPERTY = VBM__BASE + $20; VBM_ISMNEMONIC = VBM__BASE + $21;
  VBM_WANTSPECIALKEY = VBM__BASE + $22;   VBM_SELECTED = VBM__BASE + $23;
  VBM_DATA_AVAILABLE = VBM__BASE + $24;   VBM_DATA_GET = VBM__BASE + $25;
  VBM_DATA_METHOD = VBM__BASE + $26;      VBM_DATA_REQUEST = VBM__BASE + $27;
  VBM_DATA_SET = VBM__BASE + $28;         VBM_DATA_INITIATE = VBM__BASE + $29;
  VBM_DATA_TERMINATE = VBM__BASE + $2A;

  VBN__BASE = $2000;
  VBN_CTLCOLOR = VBN__BASE + $0019;       VBN_DRAWITEM = VBN__BASE + $002B;
  VBN_MEASUREITEM = VBN__BASE + $002C;    VBN_DELETEITEM = VBN__BASE + $002D;
  VBN_VKEYTOITEM = VBN__BASE + $002E;     VBN_CHARTOITEM = VBN__BASE + $002F;
  VBN_COMPAREITEM = VBN__BASE + $0039;    VBN_COMMAND = VBN__BASE + $0111;
  VBN_HSCROLL = VBN__BASE + $0114;        VBN_VSCROLL = VBN__BASE + $0115;
  VBN_PARENTNOTIFY = VBN__BASE + $0210;

{$IFDEF FPC}
  { Words of the 16-bit WinTypes unit that Free Pascal's Windows unit spells otherwise }
  id_OK = IDOK; id_Cancel = IDCANCEL; id_Abort = IDABORT; id_Retry = IDRETRY;
  id_Ignore = IDIGNORE; id_Yes = IDYES; id_No = IDNO;
{$ENDIF}

  { Messages of 16-bit Windows that Win32 lacks: numbers of their own, never sent }
  WM_SIZEWAIT = $1100;       WM_SETVISIBLE = $1101;      WM_SYSTEMERROR = $1102;
  WM_CTLCOLOR = $1103;       WM_SAVESTATE = $1104;       WM_RESTORESTATE = $1105;
  WM_FILESYSCHANGE = $1106;  WM_ISACTIVEICON = $1107;    WM_QUERYPARKICON = $1108;
  WM_QUERYSAVESTATE = $1109; WM_SYNCTASK = $110A;        WM_YOMICHAR = $110B;
  WM_CONVERTREQUEST = $110C; WM_CONVERTRESULT = $110D;   WM_SYSTIMER = $110E;
  WM_LBTRACKPOINT = $110F;   WM_DROPOBJECT = $1110;      WM_QUERYDROPOBJECT = $1111;
  WM_BEGINDRAG = $1112;      WM_DRAGLOOP = $1113;        WM_DRAGSELECT = $1114;
  WM_DRAGMOVE = $1115;       WM_KANJIFIRST = $1116;      WM_KANJILAST = $1117;

  { Window messages a control procedure may name that Free Pascal's Windows unit, like the
    16-bit WinTypes unit, leaves to the multimedia and DDE units; with their Windows numbers }
  WM_SYNCPAINT = $0088;
  MM_JOY1MOVE = $03A0;       MM_JOY2MOVE = $03A1;        MM_JOY1ZMOVE = $03A2;
  MM_JOY2ZMOVE = $03A3;      MM_JOY1BUTTONDOWN = $03B5;  MM_JOY2BUTTONDOWN = $03B6;
  MM_JOY1BUTTONUP = $03B7;   MM_JOY2BUTTONUP = $03B8;    MM_MCINOTIFY = $03B9;
  MM_WOM_OPEN = $03BB;       MM_WOM_CLOSE = $03BC;       MM_WOM_DONE = $03BD;
  MM_WIM_OPEN = $03BE;       MM_WIM_CLOSE = $03BF;       MM_WIM_DATA = $03C0;
  MM_MIM_OPEN = $03C1;       MM_MIM_CLOSE = $03C2;       MM_MIM_DATA = $03C3;
  MM_MIM_LONGDATA = $03C4;   MM_MIM_ERROR = $03C5;       MM_MIM_LONGERROR = $03C6;
  MM_MOM_OPEN = $03C7;       MM_MOM_CLOSE = $03C8;       MM_MOM_DONE = $03C9;
  WM_DDE_INITIATE = $03E0;   WM_DDE_TERMINATE = $03E1;   WM_DDE_ADVISE = $03E2;
  WM_DDE_UNADVISE = $03E3;   WM_DDE_ACK = $03E4;         WM_DDE_DATA = $03E5;
  WM_DDE_REQUEST = $03E6;    WM_DDE_POKE = $03E7;        WM_DDE_EXECUTE = $03E8;

function VBRegisterModel(Module: THandle; var Model: TModel): Bool;
function VBDefControlProc(Control: hCtl; Wnd: HWnd; Msg, wParam: Word; lParam: LongInt): LongInt;
function VBDerefControl(Control: hCtl): Pointer;
function VBGetControlProperty(Control: hCtl; Prop: Word; Data: Pointer): Err;
function VBSetControlProperty(Control: hCtl; Prop: Word; Data: LongInt): Err;
function VBGetPic(Pic: hPic; var PicData: TPic): PPic;
function VBFireEvent(Control: hCtl; Event: Word; Params: Pointer): Err;
function VBGetMode: Word;
function VBDialogBoxParam(Instance: THandle; TemplateName: PChar; DialogFunc: Pointer;
  InitParam: LongInt): Integer;

implementation

{ VBAPI.DLL answers a C BOOL (32 bits, 1 for true); the low word is the Pascal Bool. }
function VBRegisterModel; external 'VBAPI.DLL' name 'VBRegisterModel';
function VBDefControlProc; external 'VBAPI.DLL' name 'VBDefControlProc';
function VBDerefControl; external 'VBAPI.DLL' name 'VBDerefControl';
function VBGetControlProperty; external 'VBAPI.DLL' name 'VBGetControlProperty';
function VBSetControlProperty; external 'VBAPI.DLL' name 'VBSetControlProperty';
function VBGetPic; external 'VBAPI.DLL' name 'VBGetPic';
function VBFireEvent; external 'VBAPI.DLL' name 'VBFireEvent';
function VBGetMode; external 'VBAPI.DLL' name 'VBGetMode';
function VBDialogBoxParam; external 'VBAPI.DLL' name 'VBDialogBoxParam';

end.
