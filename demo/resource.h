// Menu commands and resources of DEMO.EXE.
#pragma once

#define IDR_MAINMENU 1
#define IDR_ACCELERATORS 1
#define IDI_DEMO 1

#define IDM_NEW 1001
#define IDM_OPEN 1002
#define IDM_SAVE 1003
#define IDM_SAVEAS 1004
#define IDM_ADDCONTROL 1005
#define IDM_EXIT 1006
#define IDM_DELETE 1101
#define IDM_SELECTNEXT 1102
#define IDM_POINTER 1103
#define IDM_START 1201
#define IDM_END 1202
#define IDM_RUNTOGGLE 1203
#define IDM_VIEWPROPERTIES 1301
#define IDM_VIEWFORM 1302
#define IDM_VIEWLOG 1303
#define IDM_CLEARLOG 1304
#define IDM_HELPDEMO 1401
#define IDM_HELPAPI 1402
#define IDM_ABOUT 1403
// The author's tools.
#define IDM_UNDO 1104
#define IDM_REDO 1105
#define IDM_CUT 1106
#define IDM_COPY 1107
#define IDM_PASTE 1108
#define IDM_BRINGTOFRONT 1109
#define IDM_SENDTOBACK 1110
#define IDM_INVOKE 1111
#define IDM_BREAK 1204
#define IDM_CONTINUE 1205
#define IDM_SNAPTOGRID 1305
#define IDM_LOGOPTIONS 1306
#define IDM_SAVELOG 1307
#define IDM_COPYLOG 1308
#define IDR_CONTEXTMENU 2
#define IDD_INVOKE 100
#define IDD_LOGOPTIONS 101
// The Insert menu: one item per registered model, from this id on.
#define IDM_INSERTFIRST 2000
#define IDM_INSERTLAST 2999
// File > Remove Control: one item per loaded library, from this id on.
#define IDM_REMOVEFIRST 3000
#define IDM_REMOVELAST 3999
