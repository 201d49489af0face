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

// The group script: 2000 to 2010 are written, 2011 and 2012 are not.
#define IDS_GROUP_FIRST 2000
#define IDS_GROUP_LAST 2010
#define IDS_GROUP_EXIT 2011
#define IDS_GROUP_TERMINATE 2012
