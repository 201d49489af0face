{
  Program: gadget
  Date: 22/12/2026
  Purpose: To create a custom control (vbx) for Visual Basic or Delphi
}
{ The Delphi library of a control with one custom property and one custom event, as it is
  generated, with the few forms Free Pascal does not take in typed constants written its
  way (and no resource directive): Windows for WinTypes and WinProcs; '...' for
  NPnt('...'); nil for a 0 pointer. Everything else is the generated text. }
Library gadget;
Uses Messages,Windows,VBApi;
{ Custom control data and structs }
Type PGadget=^TGadget;
     TGadget=Record
      About:Enum;
      Speed:Integer;
     End;
Const 
{ Define the consecutive indicies for the properties }
      IProp_Gadget_CTLNAME=0;
      IProp_Gadget_HWND=1;
      IProp_Gadget_INDEX=2;
      IProp_Gadget_About=3;
      IProp_Gadget_ENABLED=4;
      IProp_Gadget_Speed=5;
{ Declare Property }
      Property_About:TPROPINFO=(
      npszName:'About';
      fl:DT_ENUM or PF_fGetData or PF_fSetData or PF_fSetMsg;
      offsetData:Byte(0);
      infoData:0;
      dataDefault:0;
      npszEnumList:'Click on "..." for About Box'+#0+#0;
      enumMax:0);
      Property_Speed:TPROPINFO=(
      npszName:'Speed';
      fl:DT_SHORT or PF_fGetData or PF_fSaveData or PF_fSetData or PF_fSetMsg;
      offsetData:Byte(1);
      infoData:0;
      dataDefault:0;
      npszEnumList:''+#0+#0;
      enumMax:0);
{ Declare Events }
      Params_Event_Moved:array[0..1]of word=(ET_I2,ET_I4);
      Event_Moved:TEVENTINFO=(
      npszName:'Moved';
      cParms:2;
      cwParms:2*2;
      npParmTypes:NPnt(@Params_Event_Moved);
      npszParmProf:'X As Integer, Y As Long';
      fl:EF_fNoUnload);
{ Property List }
      PropListGadget:array[0..6] of PPropInfo=(
      PPropInfo_Std_CTLNAME,
      PPropInfo_Std_HWND,
      PPropInfo_Std_INDEX,
      PPropInfo(@Property_About),
      PPropInfo_Std_ENABLED,
      PPropInfo(@Property_Speed),nil);
{ Event List }
      EventListGadget:array[0..2] of PEventInfo=(
      PEventInfo_Std_CLICK,
      PEventInfo(@Event_Moved),nil);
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
{ Control Procedure }
{ This routine is called for all VB and Windows Messages }
function GadgetCtlProc(Control:hCtl;Wnd:hWnd;Msg,wParam:Word;lParam:LongInt):LongInt; Export;
begin
  case Msg of   
    WM_USER:VBDialogBoxParam(hInstance,'ABOUT',@AboutDlgProc,0);
    VBM_INITPROPPOPUP:if wParam=3 then
    begin
      GadgetCtlProc:=LoWord(lParam+1);
      PostMessage(Wnd,WM_USER,0,0);
      Exit;
    end;
    VBM_GETDEFSIZE:
    begin
      GadgetCtlProc:=MakeLong(81,33);
      Exit;
    end;
  end;    { End of case Msg }
  GadgetCtlProc:=VBDefControlProc(Control,Wnd,Msg,wParam,lParam);
end; {End of Control function}
{ Model struct                               }
{ Define the control model                   }
{ (using the event and property structures). }
Const ModelGadget:TModel=(
      UsVersion:VB300_VERSION;    { VB version used by control }
      Fl:0;
      CtlProc:TFarProc(@GadgetCtlProc);
      FsClassStyle:0 or cs_HRedraw or cs_VRedraw;
      FlWndStyle:0 or ws_Child;
      CbCtlExtra:SizeOf(TGadget);
      IdBmpPalette:8000;          { Bitmap ID for tool palette }
      DefCtlName:'Gadget';
      ClassName:'Gadget';
      ParentClassName:'Button';
      PropList:Ofs(PropListGadget);
      EventList:Ofs(EventListGadget);
      NDefProp:0;                 { Index of default property }
      NDefEvent:0;               { Index of default event }
      nValueProp:0);
{ Register custom control.                     }
{ This routine is called by VB when the custom }
{ control DLL is loaded for use.               }
function VBInitCC(usVersion:Word;fRunTime:Boolean):Boolean; Export;
begin
  VBInitCC:=VBRegisterModel(hInstance,ModelGadget);
end;
Exports
  VBInitCC         index 2,
  GadgetCtlProc index 3,
  AboutDlgProc;
Begin
End. { End of Custom Control }
