// Item ids of the control tests' own dialogs (controls_test.rc). The buttons of SHOWCASE
// take the ids of Quillon's buttons of the same caption, whose faces they show.
#pragma once

// FONTDLG
#define FONTDLG_TEXT 100

// SHOWCASE
#define SHOWCASE_EVENTS_LABEL 101
#define SHOWCASE_EVENTS 1001  // a check list
#define SHOWCASE_CUSTOM_LABEL 102
#define SHOWCASE_CUSTOM 1002
#define SHOWCASE_WIDTH_LABEL 103
#define SHOWCASE_WIDTH 104
#define SHOWCASE_MESSAGES 105
#define SHOWCASE_SPIN 106  // made by the test, beside the width
#define SHOWCASE_ADD 23
#define SHOWCASE_DELETE 11
#define SHOWCASE_PREFERENCES 18
#define SHOWCASE_CHANGE 24
#define SHOWCASE_OK 21
#define SHOWCASE_CANCEL 2
#define SHOWCASE_HELP 998
#define SHOWCASE_SOURCE 17
#define SHOWCASE_EXIT 14
