/* The topics of QUILLON.HLP that the Help buttons open, by context string and number. The
   help project reads this file in its [MAP] section, so a number here always names the topic
   of the same context string there. Only #define lines: the help compiler reads no more. */
#define IDH_PROJECT 100
#define IDH_CONTROL 101
#define IDH_ADD 102
#define IDH_PROPERTY 103
#define IDH_ENUM_ITEM 104
#define IDH_EVENT 105
#define IDH_PREFERENCES 106
#define IDH_SOURCE 107
#define IDH_ABOUT 108
