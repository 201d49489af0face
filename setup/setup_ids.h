// Resource numbers of SETUP.EXE, shared by its resource script and its code.
#pragma once

#define SETUP_ICON 10

// MAIN
#define IDC_INSTALL_DIRECTORY 100
// STATUS
#define IDC_FROM 100
#define IDC_TO 101
#define IDC_GAUGE 102

// Messages
#define IDS_NO_GAUGE 1000
#define IDS_CANCEL_QUESTION 1001
#define IDS_NOT_INSTALLED 1002
#define IDS_CREATE_GROUP 1003
#define IDS_NO_MEMORY 1004
#define IDS_RESTART 1005
#define IDS_CANNOT_WRITE 1006
#define IDS_BAD_ENTRY 1007
#define IDS_INCOMPLETE 1008
#define IDS_NO_SCRIPT 5190
#define IDS_CANNOT_CREATE 5191
#define IDS_CANNOT_WRITE_DIRECTORY 5192
#define IDS_NO_SPACE 5193
#define IDS_NO_SYSTEM_SPACE 5194
#define IDS_NO_DRIVE 5195
#define IDS_DAMAGED 5196
#define IDS_DAMAGED_SIZE 5197
#define IDS_DAMAGED_CRC 5198
#define IDS_IN_USE 5199
#define IDS_UNINSTALL_ASK 5201
#define IDS_UNINSTALL_CHANGED 5202
#define IDS_UNINSTALL_DONE 5203
#define IDS_UNINSTALL_LEFT 5204
#define IDS_NO_LOG 5205

// The group script: 2000 to 2010 are written, 2011 and 2012 are not.
#define IDS_GROUP_FIRST 2000
#define IDS_GROUP_LAST 2010
#define IDS_GROUP_EXIT 2011
#define IDS_GROUP_TERMINATE 2012
// The uninstaller's item, written after 2009 and before the closing ShowGroup of 2010.
#define IDS_GROUP_UNINSTALL 5200
