#include "add_page_run.h"

#include "controls/tab_frame.h"
#include "ui/add_page.h"
#include "ui/enum_dialog.h"
#include "ui/program.h"
#include "ui/property_dialog.h"

void NewRun(CompilerKind compiler) {
  ResetRun();
  Description& d = TheDescription();
  d.Settings.FileName = "DIAL";
  d.Settings.Compiler = compiler;
  d.Settings.ProjectDirectory = "C:\\DIAL";
  ASSERT_TRUE(d.NewControl());
  d.CurrentControl->Name = "Dial";
  // The list font the Project page makes for every list of the run.
  if (!ListFont)
    ListFont.Reset(
        CreateFontA(8, 4, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Quillon"));
}

HWND OpenAddPage() {
  HWND page = CreateDialogParamA(ProgramInstance, "ADD", nullptr, AddPageProc, 0);
  EXPECT_TRUE(page);
  ShowWindow(page, SW_SHOW);
  Pump();
  // The frame's tab is the program's, not the page's: a page made after another one was
  // left on another tab starts there.
  SelectTab(page, 0);
  return page;
}

void CloseAddPage(HWND page) {
  SelectTab(page, 0);
  DestroyWindow(page);
  DrainQuit();
}

HWND TabFrameOf(HWND page) { return FindWindowExA(page, nullptr, TabFrameClassName, nullptr); }

void SelectTab(HWND page, int tab) {
  SendMessageA(TabFrameOf(page), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab * 107 + 20, 8));
  Pump();
}

Script& AddEnumItem(Script& s, const std::string& text) {
  OnDialog(s, "Add Custom Property", [](HWND d) { Click(d, PropertyId::AddItem); });
  return OnDialog(s, "Add item to Enum list", [text](HWND d) {
    Type(d, EnumItemId::Text, text.c_str());
    Click(d, EnumItemId::Ok);
  });
}
