{
  Program: TAPESTRY
  Date: 22/12/2026
  Purpose: To create a custom control (vbx) for Visual Basic or Delphi
}
Library TAPESTRY;
{$R TAPESTRY}
Uses Messages,WinTypes,WinProcs,VBApi;
{ Custom control data and structs }
Type PTapestry=^TTapestry;
     TTapestry=Record
      About:Enum;
      Picture:hPic;
     End;
Const 
{ Define the consecutive indicies for the properties }
      IProp_Tapestry_CTLNAME=0;
      IProp_Tapestry_HWND=1;
      IProp_Tapestry_INDEX=2;
      IProp_Tapestry_About=3;
      IProp_Tapestry_ENABLED=4;
      IProp_Tapestry_HEIGHT=5;
      IProp_Tapestry_LEFT=6;
      IProp_Tapestry_TOP=7;
      IProp_Tapestry_VISIBLE=8;
      IProp_Tapestry_WIDTH=9;
      IProp_Tapestry_Picture=10;
{ Declare Property }
      Property_About:TPROPINFO=(
      npszName:NPnt(PChar('(About)'));
      fl:DT_ENUM or PF_fGetData or PF_fSetData or PF_fSetMsg;
      offsetData:Byte(0);
      infoData:0;
      dataDefault:0;
      npszEnumList:Npnt(PChar('Click on "..." for About Box'+#0+#0));
      enumMax:0);
      Property_Picture:TPROPINFO=(
      npszName:NPnt(PChar('Picture'));
      fl:DT_PICTURE or PF_fGetData or PF_fSaveData or PF_fSetData or PF_fSetMsg;
      offsetData:Byte(1);
      infoData:0;
      dataDefault:0;
      npszEnumList:Npnt(PChar(''+#0+#0));
      enumMax:0);
{ Declare Events }
      Event_BeginPaint:TEVENTINFO=(
      npszName:NPnt(PChar('BeginPaint'));
      cParms:0;
      cwParms:2*0;
      npParmTypes:0;
      npszParmProf:NPnt(PChar(''));
      fl:0);
      Event_EndPaint:TEVENTINFO=(
      npszName:NPnt(PChar('EndPaint'));
      cParms:0;
      cwParms:2*0;
      npParmTypes:0;
      npszParmProf:NPnt(PChar(''));
      fl:0);
{ Property List }
      PropListTapestry:array[0..11] of PPropInfo=(
      PPropInfo_Std_CTLNAME,
      PPropInfo_Std_HWND,
      PPropInfo_Std_INDEX,
      PPropInfo(@Property_About),
      PPropInfo_Std_ENABLED,
      PPropInfo_Std_HEIGHT,
      PPropInfo_Std_LEFT,
      PPropInfo_Std_TOP,
      PPropInfo_Std_VISIBLE,
      PPropInfo_Std_WIDTH,
      PPropInfo(@Property_Picture),0);
{ Define the consecutive indicies for the events, in alphabetical order }
      IEvent_Tapestry_BeginPaint=0;
      IEvent_Tapestry_CLICK=1;
      IEvent_Tapestry_DBLCLICK=2;
      IEvent_Tapestry_EndPaint=3;
      IEvent_Tapestry_MOUSEDOWN=4;
      IEvent_Tapestry_MOUSEMOVE=5;
      IEvent_Tapestry_MOUSEUP=6;
{ Event List }
      EventListTapestry:array[0..7] of PEventInfo=(
      PEventInfo(@Event_BeginPaint),
      PEventInfo_Std_CLICK,
      PEventInfo_Std_DBLCLICK,
      PEventInfo(@Event_EndPaint),
      PEventInfo_Std_MOUSEDOWN,
      PEventInfo_Std_MOUSEMOVE,
      PEventInfo_Std_MOUSEUP,0);
{ This routine handles the 'About' Dialog messages }
function AboutDlgProc(Dlg:HWnd;Msg,wParam:Word;lParam:LongInt):Bool; export;
begin
  AboutDlgProc:=False;
  case Msg of
    WM_Create:AboutDlgProc:=True;
    WM_InitDialog:Exit;
    WM_Command:if (wParam=id_OK)or(wParam=id_Cancel) then EndDialog(Dlg,0);
  end;{End of Case}
end;
{ Constans and Variables }
{ Covers the control with copies of the picture, edge to edge, row by row from the top
  left corner; the window clips the tiles at the right and bottom edges. With no picture,
  or one that is not a bitmap, nothing of the control's own is painted. }
procedure PaintTiles(Control:hCtl;Wnd:hWnd);
var
  PS:TPaintStruct;
  DC,MemDC:HDC;
  OldBitmap:HBitmap;
  Pic:hPic;
  PicData:TPic;
  BM:TBitmap;
  R:TRect;
  X,Y,W,H:SmallInt;
begin
  DC:=BeginPaint(Wnd,PS);
  Pic:=0;
  VBGetControlProperty(Control,IProp_Tapestry_Picture,@Pic);
  if (Pic<>0) and (VBGetPic(Pic,PicData)<>nil) and (PicData.PicType=PICTYPE_BITMAP)
     and (GetObject(PicData.hBitmap,SizeOf(BM),@BM)<>0)
     and (BM.bmWidth>0) and (BM.bmHeight>0) then
  begin
    W:=BM.bmWidth;
    H:=BM.bmHeight;
    GetClientRect(Wnd,R);
    MemDC:=CreateCompatibleDC(DC);
    OldBitmap:=SelectObject(MemDC,PicData.hBitmap);
    Y:=0;
    while Y<R.Bottom do
    begin
      X:=0;
      while X<R.Right do
      begin
        BitBlt(DC,X,Y,W,H,MemDC,0,0,SrcCopy);
        X:=X+W;
      end;
      Y:=Y+H;
    end;
    SelectObject(MemDC,OldBitmap);
    DeleteDC(MemDC);
  end;
  EndPaint(Wnd,PS);
end;
{ Control Procedure }
{ This routine is called for all VB and Windows Messages }
function TapestryCtlProc(Control:hCtl;Wnd:hWnd;Msg,wParam:Word;lParam:LongInt):LongInt; Export;
begin
  case Msg of   
    VBM_SETPROPERTY:
    begin
      if wParam=IProp_Tapestry_Picture then InvalidateRect(Wnd,nil,True);
    end;
    WM_PAINT:
    begin
      { The program's BeginPaint handler runs before the tiles are painted and its
        EndPaint handler after, so that it can draw over them. The painting is done
        here: the message goes no further. }
      if VBGetMode=MODE_RUN then VBFireEvent(Control,IEvent_Tapestry_BeginPaint,nil);
      PaintTiles(Control,Wnd);
      if VBGetMode=MODE_RUN then VBFireEvent(Control,IEvent_Tapestry_EndPaint,nil);
      TapestryCtlProc:=0;
      Exit;
    end;
    WM_USER,WM_USER+1:VBDialogBoxParam(hInstance,'ABOUT',@AboutDlgProc,0);
    VBM_INITPROPPOPUP:if wParam=3 then
    begin
      TapestryCtlProc:=LoWord(lParam+1);
      PostMessage(Wnd,WM_USER,0,0);
      Exit;
    end;
  end;    { End of case Msg }
  TapestryCtlProc:=VBDefControlProc(Control,Wnd,Msg,wParam,lParam);
end; {End of Control function}
{ Model struct                               }
{ Define the control model                   }
{ (using the event and property structures). }
Const ModelTapestry:TModel=(
      UsVersion:VB300_VERSION;    { VB version used by control }
      Fl:0;
      CtlProc:TFarProc(@TapestryCtlProc);
      FsClassStyle:cs_VRedraw or cs_HRedraw;
      FlWndStyle:0;
      CbCtlExtra:SizeOf(TTapestry);
      IdBmpPalette:8000;          { Bitmap ID for tool palette }
      DefCtlName:NPnt(PChar('Tapestry'));
      ClassName:NPnt(PChar('Tapestry'));
      ParentClassName:0;
      PropList:Ofs(PropListTapestry);
      EventList:Ofs(EventListTapestry);
      NDefProp:0;                 { Index of default property }
      NDefEvent:0;               { Index of default event }
      nValueProp:0);
{ Register custom control.                     }
{ This routine is called by VB when the custom }
{ control DLL is loaded for use.               }
function VBInitCC(usVersion:Word;fRunTime:Boolean):Boolean; Export;
begin
  VBInitCC:=VBRegisterModel(hInstance,ModelTapestry);
end;
{ Library exit. }
function WEP(ExitCode:Integer):Integer; Export;
begin
  WEP:=1;
end;
Exports
  VBInitCC         index 2 name 'VBINITCC',
  TapestryCtlProc index 3 name 'TAPESTRYCTLPROC',
  WEP              index 4 name 'WEP',
  AboutDlgProc     index 5 name 'ABOUTDLGPROC';
Begin
End. { End of Custom Control }
