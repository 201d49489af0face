// The templates "MAIN" and "STATUS" control by control: id, class, caption and place in
// dialog units, with the dialogs' caption and font.
#include <gtest/gtest.h>

#include "gauge.h"
#include "setup/messages.h"
#include "setup/setup_ids.h"
#include "setup_run.h"

namespace {

struct Expected {
  int id;
  const char* cls;
  const char* caption;
  int x, y, w, h;  // dialog units; w = 0 for a control that sizes itself (the icon)
};

INT_PTR CALLBACK Plain(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

struct Child {
  int id;
  std::string cls, caption;
  RECT place;
};

std::vector<Child> Children(HWND dialog) {
  std::vector<Child> children;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char cls[32] = {}, text[256] = {};
    GetClassNameA(c, cls, sizeof cls);
    GetWindowTextA(c, text, sizeof text);
    RECT r;
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    children.push_back({GetDlgCtrlID(c), cls, text, r});
  }
  return children;
}

void CheckTemplate(const char* name, const char* caption, const char* face, int width, int height,
                   const std::vector<Expected>& expected) {
  SCOPED_TRACE(name);
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), name, nullptr, Plain, 0);
  ASSERT_NE(dialog, nullptr);
  char text[128] = {};
  GetWindowTextA(dialog, text, sizeof text);
  EXPECT_STREQ(text, caption);
  LOGFONTA font = {};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_STREQ(font.lfFaceName, face);
  RECT size = {0, 0, width, height}, client;
  MapDialogRect(dialog, &size);
  GetClientRect(dialog, &client);
  EXPECT_EQ(client.right, size.right);
  EXPECT_EQ(client.bottom, size.bottom);
  std::vector<Child> children = Children(dialog);
  ASSERT_EQ(children.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const Child& c = children[i];
    SCOPED_TRACE(std::string(e.cls) + " " + e.caption);
    EXPECT_EQ(c.id & 0xFFFF, e.id & 0xFFFF);
    EXPECT_EQ(lstrcmpiA(c.cls.c_str(), e.cls), 0) << c.cls;
    if (e.w) {
      EXPECT_EQ(c.caption, e.caption);  // (the icon's is its resource)
    }
    // Place and size are converted apart, as the dialog manager does.
    RECT r = {e.x, e.y, e.w, e.h};
    MapDialogRect(dialog, &r);
    EXPECT_EQ(c.place.left, r.left);
    EXPECT_EQ(c.place.top, r.top);
    if (e.w) {
      EXPECT_EQ(c.place.right - c.place.left, r.right);
      EXPECT_EQ(c.place.bottom - c.place.top, r.bottom);
    }
  }
  DestroyWindow(dialog);
}

TEST(Templates, Main) {
  CheckTemplate("MAIN", "Quillon 2.11 Installation", "Helv", 215, 109,
                {
                    {-1, "Static", "", 5, 9, 0, 0},
                    {-1, "Static",
                     "Setup will install the Quillon into the following directory, which it will "
                     "create on your hard disk.",
                     32, 8, 180, 20},
                    {-1, "Static",
                     "If you want to install the application in a different directory and/or "
                     "drive. Type the name of the directory below:",
                     32, 32, 180, 25},
                    {-1, "Static", "Copy to:", 56, 61, 30, 8},
                    {IDC_INSTALL_DIRECTORY, "Edit", "", 88, 59, 84, 12},
                    {-1, "Static", "", 1, 80, 213, 1},
                    {IDOK, "Button", "OK", 52, 88, 50, 14},
                    {IDCANCEL, "Button", "Cancel", 112, 88, 50, 14},
                });
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), "MAIN", nullptr, Plain, 0);
  LONG style = GetWindowLongA(GetDlgItem(dialog, IDC_INSTALL_DIRECTORY), GWL_STYLE);
  EXPECT_TRUE(style & ES_UPPERCASE);
  EXPECT_TRUE(GetWindowLongA(GetDlgItem(dialog, IDOK), GWL_STYLE) & BS_DEFPUSHBUTTON);
  // The icon shows resource 10.
  EXPECT_NE(SendMessageA(GetWindow(dialog, GW_CHILD), STM_GETICON, 0, 0), 0);
  DestroyWindow(dialog);
}

TEST(Templates, Status) {
  HMODULE gauge = LoadLibraryA(WindowsPath(GAUGE_DLL).c_str());
  ASSERT_NE(gauge, nullptr);
  CheckTemplate("STATUS", "Installation Status", "MS Sans Serif", 257, 72,
                {
                    {-1, "Static", "From:", 6, 6, 20, 8},
                    {-1, "Static", "To:", 6, 17, 20, 8},
                    {IDC_FROM, "Static", "", 26, 6, 230, 8},
                    {IDC_TO, "Static", "", 26, 17, 230, 8},
                    {-1, "Static", "", 5, 29, 248, 16},
                    {IDC_GAUGE, GaugeClassName, "Meter", 6, 30, 245, 13},
                    {-1, "Static", "", -1, 48, 260, 1},
                    {IDCANCEL, "Button", "Cancel", 103, 53, 50, 14},
                });
  // The bar is given the dialog's font, and shows 0 at first.
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), "STATUS", nullptr, Plain, 0);
  HWND bar = GetDlgItem(dialog, IDC_GAUGE);
  EXPECT_EQ(SendMessageA(bar, WM_GETFONT, 0, 0), SendMessageA(dialog, WM_GETFONT, 0, 0));
  EXPECT_EQ(SendMessageA(bar, GM_GETPOSITION, 0, 0), 0);
  DestroyWindow(dialog);
  FreeLibrary(gauge);
}

// The string table's messages and group script lines, byte for byte: the other tests find
// the boxes by these very texts, so a wrong word would pass them all.
TEST(Templates, StringTable) {
  const std::pair<UINT, const char*> texts[] = {
      {1000, "Setup cannot find the GAUGE.DLL file."},
      {1001,
       "Setup has not completed installing the Quillon 2.11.\nAre you sure you want to cancel?"},
      {1002,
       "The Quillon 2.11 has not been successfully installed.\nYou must run Setup again before "
       "using "
       "the Quillon 2.11."},
      {1003,
       "Setup has installed the Quillon 2.11 successfully.\n Do you wish to create program group "
       "and "
       "icons for Quillon 2.11?"},
      {1004, "Insufficient memory to copy file.\nClose some applications and run Setup again."},
      {1005,
       "For complete setup Quillon 2.11 installation you need to Restart Windows.\n\nRestart "
       "Windows "
       "now?\n"},
      {2000, "TITLE:Creating Groups for Quillon 2.11\r\n"},
      {2001, "INITIATE:Progman,Progman\r\n"},
      {2002, "EXECUTE:[CreateGroup(Quillon 2.11)]\r\n"},
      {2003, "EXECUTE:[ShowGroup(Quillon 2.11,1)]\r\n"},
      {2004, "EXECUTE:[ReplaceItem(Quillon 2.11)]\r\n"},
      {2005, "EXECUTE:[AddItem($\\BIN\\QUILLON.EXE,Quillon 2.11,$\\BIN\\QUILLON.EXE)]\r\n"},
      {2006, "EXECUTE:[AddItem($\\BIN\\QUILLON.HLP,Quillon 2.11 Help,$\\BIN\\HELP.ICO)]\r\n"},
      {2007, "EXECUTE:[AddItem($\\BIN\\VBAPI.HLP,VBApi Help,$\\BIN\\HELP.ICO)]\r\n"},
      {2008, "EXECUTE:[AddItem($\\README.TXT,Read Me,$\\BIN\\README.ICO)]\r\n"},
      {2009, "EXECUTE:[AddItem($\\DEMO\\DEMO.EXE,Demo,$\\DEMO\\DEMO.EXE)]\r\n"},
      {2010, "EXECUTE:[ShowGroup(Quillon 2.11,2)]\r\n"},
      {2011, "EXECUTE:[ExitProgman(1)]\r\n"},
      {2012, "TERMINATE:\r\n"},
  };
  for (const auto& [id, text] : texts)
    EXPECT_EQ(LoadSetupText(GetModuleHandleA(nullptr), id), text) << id;
}

}  // namespace
