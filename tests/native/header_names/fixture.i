#pragma pack(push,8)
__extension__ typedef long long LONGLONG;
typedef struct tagRECT {
  long left;
  long top;
} RECT, *PRECT,
  *LPRECT;
struct tagFORWARD;
typedef int (__attribute__((__stdcall__)) *FARPROC)(void);
typedef char CHAR_ARRAY[16];
typedef int FNTYPE(int count);
enum tagCOLOR { RED, GREEN = 2, BLUE };
    #pragma pack(pop)
__attribute__((dllimport)) int __attribute__((__stdcall__)) Beep(int frequency, int duration);
__declspec(dllimport) extern int Counter;
extern int (*Handler)(int code);
static const int Table[4] = { 1, 2, 3, 4 };
