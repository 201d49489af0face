// The C source: a whole default file, then one table of descriptions and the lines each must
// (and must not) give.
#include <gtest/gtest.h>

#include <functional>

#include "cgen_fixture.h"
#include "generation/generators.h"

namespace {

using namespace cgen_test;

const char* const kDefaultSource = R"(RULE
// DIAL.c
RULE
// Contains control procedure for DIAL control
RULE
#include <windows.h>
#include "vbapi.h"
#include "DIAL.h"
RULE
// Local Prototypes
RULE
BOOL _export FAR PASCAL AboutDlgProc(HWND hDlg, USHORT msg, USHORT wp, LONG lp);
RULE
// Global Variables
RULE
HANDLE hmodDLL;
RULE
// Dial Control Procedure
RULE
LONG FAR PASCAL _export DialCtlProc
(
    HCTL   hctl,
    HWND   hwnd,
    USHORT msg,
    USHORT wp,
    LONG   lp
)
{
    switch (msg)
        {
        case WM_USER:
            VBDialogBoxParam(hmodDLL, "ABOUT", (FARPROC)AboutDlgProc, 0L);
            break;
        case VBM_INITPROPPOPUP:
            if (wp==3)
                {
                  PostMessage(hwnd,WM_USER,0,0);
                  return (lp+1)&&(0xFFFF);
                }
            break;
        case VBM_GETDEFSIZE:
            return (MAKELONG(81, 33));
        }
    return VBDefControlProc(hctl, hwnd, msg, wp, lp);
}
// This routine handles the 'About' Dialog Box messages )"
                                   "\n"
                                   R"(BOOL FAR PASCAL _export AboutDlgProc
(
    HWND   hDlg,
    USHORT msg,
    USHORT wp,
    LONG   lp
)
{
    switch (msg)
        {
        case WM_CREATE:
            // Avoid warnings on unused (but required) formal parameters
            lp = lp;
            return TRUE;
        case WM_INITDIALOG:
            return FALSE;
        case WM_COMMAND:
            if ((wp==IDOK)||(wp==IDCANCEL))
                    EndDialog(hDlg, TRUE);
                    return TRUE;
        }
    return FALSE;
}
RULE
// Register custom control. This routine is called by VB when the custom
// control DLL is loaded for use.
RULE
BOOL FAR PASCAL _export VBINITCC
(
    USHORT usVersion,
    BOOL   fRuntime
)
{
    // Avoid warnings on unused (but required) formal parameters
    fRuntime  = fRuntime;
    usVersion = usVersion;
    // Register control(s)
    return VBRegisterModel(hmodDLL, &modelDial);
}
RULE
// Initialize library.  This routine is called when the first client loads
// the DLL.
RULE
int FAR PASCAL LibMain
(
    HANDLE hModule,
    WORD   wDataSeg,
    WORD   cbHeapSize,
    LPSTR  lpszCmdLine
)
{
    // Avoid warnings on unused (but required) formal parameters
    wDataSeg    = wDataSeg;
    cbHeapSize  = cbHeapSize;
    lpszCmdLine = lpszCmdLine;
    hmodDLL = hModule;
    return 1;
}
RULE)";

TEST(CSource, DefaultControlIsTheWholeFile) {
  Description d = DefaultDescription();
  EXPECT_EQ(BuildSourceText(d.Settings, *d.CurrentControl), Lines(kDefaultSource));
}

void SelectMessages(Description& d, std::vector<std::string> names) {
  for (auto& n : names) d.CurrentControl->SelectedMessageList.Add(n);
}

struct SourceCase {
  const char* name;
  std::function<void(Description&)> shape;
  std::vector<std::string> present;                 // each a run of whole lines
  std::vector<std::string> absent;                  // texts that must not occur
  std::vector<std::pair<std::string, int>> counts;  // texts and how often they occur
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }

const SourceCase kSourceCases[] = {
    {"InstalledApiHeader",
     [](Description& d) { d.CurrentControl->CopyApiHeader = false; },
     {"#include <windows.h>\n#include <vbapi.h>\n#include \"DIAL.h\"\n"},
     {"\"vbapi.h\""},
     {}},
    {"CopiedApiHeaderFollowsTheControlNotTheLibrary",
     [](Description& d) { d.CurrentControl->CopyApiLibrary = false; },
     {"#include \"vbapi.h\"\n"},
     {"<vbapi.h>"},
     {}},
    {"ZeroWidthStillHasASize",
     [](Description& d) {
       d.CurrentControl->DefaultWidth = 0;
       d.CurrentControl->DefaultHeight = 5;
     },
     {"        case VBM_GETDEFSIZE:\n            return (MAKELONG(0, 5));\n        }\n"},
     {},
     {}},
    {"NegativeSizeIsSigned",
     [](Description& d) {
       d.CurrentControl->DefaultWidth = -1;
       d.CurrentControl->DefaultHeight = 32767;
     },
     {"            return (MAKELONG(-1, 32767));\n"},
     {},
     {}},
    {"NoSizeNoCase",
     [](Description& d) {
       d.CurrentControl->DefaultWidth = 0;
       d.CurrentControl->DefaultHeight = 0;
     },
     {"                }\n            break;\n        }\n    return VBDefControlProc("},
     {"VBM_GETDEFSIZE", "MAKELONG"},
     {}},
    {"OneMethod",
     [](Description& d) { SelectEntry(d.CurrentControl->MethodList, "REFRESH"); },
     {"BOOL _export FAR PASCAL AboutDlgProc(HWND hDlg, USHORT msg, USHORT wp, LONG lp);\n"
      "LONG  NEAR PASCAL Methods(HWND hwnd, USHORT meth, LONG lp);\nRULE\n// Global Variables\n",
      "    switch (msg)\n        {\n        case VBM_METHOD:\n"
      "            return Methods(hwnd, wp, lp);\n        case WM_USER:\n",
      "    return FALSE;\n}\n"
      "// This routine handles the methods \nLONG NEAR PASCAL Methods\n(\n    HWND   hwnd,\n"
      "    USHORT meth,\n    LONG   lp\n)\n{\n"
      "    // Avoid warnings on unused (but required) formal parameters\n    hwnd = hwnd;\n"
      "    lp = lp;\n    switch (meth)\n        {\n        case METH_REFRESH:\n"
      "            return 0L;\n    default:\n        return -1L;\n        }\n}\nRULE\n"
      "// Register custom control."},
     {},
     {}},
    {"MethodsInListOrder",
     [](Description& d) {
       SelectEntry(d.CurrentControl->MethodList, "ZORDER");
       SelectEntry(d.CurrentControl->MethodList, "ADDITEM");
       SelectEntry(d.CurrentControl->MethodList, "MOVE");
     },
     {"        {\n        case METH_ADDITEM:\n            return 0L;\n        case METH_MOVE:\n"
      "            return 0L;\n        case METH_ZORDER:\n            return 0L;\n    default:\n"},
     {},
     {{"case VBM_METHOD:", 1}}},
    {"NoMethodsNoDispatcher", [](Description&) {}, {}, {"Methods", "VBM_METHOD", "METH_"}, {}},
    {"SortedMessageCases",
     [](Description& d) {
       SelectMessages(d, {"WM_PAINT", "VBM_PAINT", "MM_MCINOTIFY"});
     },
     {"    switch (msg)\n        {\n        case MM_MCINOTIFY:\n            break;\n"
      "        case VBM_PAINT:\n            break;\n        case WM_PAINT:\n            break;\n"
      "        case WM_USER:\n"},
     {},
     {}},
    {"OwnCasesAreNotWrittenTwice",
     [](Description& d) {
       SelectMessages(d, {"VBM_INITPROPPOPUP", "VBM_METHOD", "VBM_GETDEFSIZE", "WM_SIZE"});
       SelectEntry(d.CurrentControl->MethodList, "DRAG");
     },
     {"        {\n        case WM_SIZE:\n            break;\n        case VBM_METHOD:\n"},
     {},
     {{"case VBM_INITPROPPOPUP:", 1}, {"case VBM_METHOD:", 1}, {"case VBM_GETDEFSIZE:", 1}}},
    {"SelectedCasesWrittenWhenTheProcedureLacksThem",
     [](Description& d) {
       SelectMessages(d, {"VBM_METHOD", "VBM_GETDEFSIZE"});
       d.CurrentControl->DefaultWidth = 0;
       d.CurrentControl->DefaultHeight = 0;
     },
     {"        {\n        case VBM_GETDEFSIZE:\n            break;\n        case VBM_METHOD:\n"
      "            break;\n        case WM_USER:\n"},
     {"MAKELONG", "Methods"},
     {{"case VBM_METHOD:", 1}, {"case VBM_GETDEFSIZE:", 1}}},
    {"OnlyOwnCaseSelected",
     [](Description& d) { SelectMessages(d, {"VBM_INITPROPPOPUP"}); },
     {"    switch (msg)\n        {\n        case WM_USER:\n"},
     {},
     {{"case VBM_INITPROPPOPUP:", 1}}},
};

class SourceCases : public testing::TestWithParam<SourceCase> {};

TEST_P(SourceCases, GiveTheirLines) {
  const SourceCase& sc = GetParam();
  Description d = DefaultDescription();
  sc.shape(d);
  const std::string text = BuildSourceText(d.Settings, *d.CurrentControl);
  for (const std::string& lines : sc.present) {
    std::string expected = Lines(lines.substr(0, lines.size() - (lines.back() == '\n')));
    if (lines.back() != '\n') expected.resize(expected.size() - 2);
    EXPECT_NE(text.find("\n" + expected), std::string::npos) << "missing:\n"
                                                             << lines << "\nin:\n"
                                                             << text;
  }
  for (const std::string& part : sc.absent)
    EXPECT_EQ(text.find(part), std::string::npos) << "unexpected: " << part << "\nin:\n" << text;
  for (const auto& [part, count] : sc.counts) EXPECT_EQ(CountOf(text, part), count) << part;
}

INSTANTIATE_TEST_SUITE_P(CSource, SourceCases, testing::ValuesIn(kSourceCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
