// The source viewer: its file list per compiler, each choice generated afresh from the
// description, and Copy to the clipboard.
#include <gtest/gtest.h>

#include "add_page_run.h"
#include "generation/generators.h"
#include "ui/add_page.h"
#include "ui/help.h"
#include "ui/program.h"
#include "ui/source_viewer.h"

namespace {

using Texts = std::vector<std::string>;

class SourceViewer : public ::testing::Test {
 protected:
  void Open(CompilerKind compiler) {
    NewRun(compiler);
    // Something of the user's in every file: a custom property, a method, a message.
    Description& d = TheDescription();
    d.CurrentControl->AppendProperty();
    d.CurrentControl->CurrentProperty()->Name = "Speed";
    d.CurrentControl->SelectedPropertyList.Add("Speed");
    d.CurrentControl->MethodList.Select(0);
    d.CurrentControl->SelectedMessageList.Add("VBM_PAINT");
    viewer = CreateDialogParamA(ProgramInstance, "SOURCE", nullptr, SourceViewerProc, 0);
    ASSERT_TRUE(viewer);
    Pump();
  }
  void TearDown() override {
    if (viewer) DestroyWindow(viewer);
  }
  std::string Shown() { return GetItemText(viewer, SourceId::Text); }
  void Choose(int position) {
    SendDlgItemMessageA(viewer, SourceId::Files, CB_SETCURSEL, position, 0);
    SendMessageA(viewer, WM_COMMAND, MAKEWPARAM(SourceId::Files, CBN_SELCHANGE),
                 LPARAM(GetDlgItem(viewer, SourceId::Files)));
  }
  int ListWidth() {
    RECT r;
    GetWindowRect(GetDlgItem(viewer, SourceId::Files), &r);
    return r.right - r.left;
  }

  HWND viewer = nullptr;
};

TEST_F(SourceViewer, VisualCppListsFourFilesAndShowsEachAsGenerated) {
  Open(CompilerKind::VisualCpp1);
  const Description& d = TheDescription();
  EXPECT_EQ(WindowText(viewer), "View Source Code");
  EXPECT_EQ(ComboTexts(viewer, SourceId::Files),
            (Texts{"DIAL.c", "DIAL.h", "DIAL.def", "DIAL.mak"}));
  EXPECT_EQ(SendDlgItemMessageA(viewer, SourceId::Files, CB_GETCURSEL, 0, 0), 0);
  EXPECT_TRUE(IsEnabled(viewer, SourceId::Files));
  EXPECT_EQ(Shown(), BuildSourceText(d.Settings, *d.CurrentControl));
  Choose(3);
  EXPECT_EQ(Shown(), BuildMakText(d.Settings, *d.CurrentControl));
  Choose(2);
  EXPECT_EQ(Shown(), BuildDefText(d.Settings, *d.CurrentControl));

  // The header twice, with another file between: the same text both times.
  Choose(1);
  std::string header = Shown();
  EXPECT_EQ(header, BuildHeaderText(d.Settings, *d.CurrentControl));
  EXPECT_NE(header.find("Speed"), std::string::npos);
  Choose(0);
  Choose(1);
  EXPECT_EQ(Shown(), header);

  // Each choice reads the description as it is now.
  TheDescription().CurrentControl->SelectedPropertyList.Add("TAG");
  Choose(1);
  EXPECT_NE(Shown(), header);
  EXPECT_NE(Shown().find("PPROPINFO_STD_TAG"), std::string::npos);

  SendMessageA(viewer, WM_COMMAND, HelpButtonId, 0);
  EXPECT_EQ(HelpKeysAsked, (Texts{"View Source Code"}));
}

TEST_F(SourceViewer, BorlandListsThreeFilesInAWiderList) {
  Open(CompilerKind::VisualCpp1);
  DestroyWindow(viewer);
  Open(CompilerKind::BorlandCpp4);
  EXPECT_EQ(ComboTexts(viewer, SourceId::Files), (Texts{"DIAL.c", "DIAL.h", "DIAL.def"}));
  EXPECT_EQ(ListWidth(), 120);
  EXPECT_EQ(Shown(), BuildSourceText(TheDescription().Settings, *TheDescription().CurrentControl));
}

// Dropped down, the file list shows every file at once, from the first, with no entry out
// of sight.
TEST_F(SourceViewer, DroppedListShowsEveryFile) {
  for (CompilerKind compiler : {CompilerKind::VisualCpp1, CompilerKind::BorlandCpp4}) {
    SCOPED_TRACE(int(compiler));
    Open(compiler);
    HWND files = GetDlgItem(viewer, SourceId::Files);
    SendMessageA(files, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(files, &info));
    HWND list = info.hwndList;
    EXPECT_TRUE(IsWindowVisible(list));
    LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
    EXPECT_EQ(count, LRESULT(ComboTexts(viewer, SourceId::Files).size()));
    RECT client, last;
    GetClientRect(list, &client);
    SendMessageA(list, LB_GETITEMRECT, WPARAM(count - 1), LPARAM(&last));
    EXPECT_EQ(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
    EXPECT_LE(last.bottom, client.bottom) << "the last file is out of sight";
    if (compiler == CompilerKind::VisualCpp1) {
      Sleep(200);
      SaveScreenshot(viewer, "source-viewer-dropped");
    }
    SendMessageA(files, CB_SHOWDROPDOWN, FALSE, 0);
    DestroyWindow(viewer);
    viewer = nullptr;
  }
}

TEST_F(SourceViewer, PascalFamilyHasOneGreyedEntry) {
  struct Case {
    CompilerKind compiler;
    const char* entry;
  } cases[] = {{CompilerKind::Delphi, "DIAL.dpr"}, {CompilerKind::Pascal7, "DIAL.pas"}};
  for (const Case& c : cases) {
    Open(c.compiler);
    EXPECT_EQ(ComboTexts(viewer, SourceId::Files), (Texts{c.entry}));
    EXPECT_EQ(SendDlgItemMessageA(viewer, SourceId::Files, CB_GETCURSEL, 0, 0), 0);
    EXPECT_FALSE(IsEnabled(viewer, SourceId::Files));
    EXPECT_EQ(Shown(),
              BuildPascalText(TheDescription().Settings, *TheDescription().CurrentControl));
    // The text starts at its top with nothing chosen, though the field has the focus.
    DWORD from = 1, to = 1;
    SendDlgItemMessageA(viewer, SourceId::Text, EM_GETSEL, WPARAM(&from), LPARAM(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 0u);
    EXPECT_EQ(SendDlgItemMessageA(viewer, SourceId::Text, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    DestroyWindow(viewer);
    viewer = nullptr;
  }
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<not open>";
  if (HANDLE h = GetClipboardData(CF_TEXT)) {
    if (const char* p = static_cast<const char*>(GlobalLock(h))) text = p;
    GlobalUnlock(h);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::string& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  memcpy(GlobalLock(h), text.c_str(), text.size() + 1);
  GlobalUnlock(h);
  SetClipboardData(CF_TEXT, h);
  CloseClipboard();
}

// Save refuses names Pascal cannot tell apart; the viewer shows the unit all the same, so
// the user sees which lines they make.
TEST_F(SourceViewer, ShowsAUnitThatSaveWouldRefuse) {
  Open(CompilerKind::Pascal7);
  const Description& d = TheDescription();
  TheDescription().CurrentControl->Name = std::string(79, 'N');
  Choose(0);
  EXPECT_EQ(Shown(), BuildPascalText(d.Settings, *d.CurrentControl));
  EXPECT_NE(Shown().find("IProp_" + std::string(79, 'N') + "_CTLNAME"), std::string::npos);
}

TEST_F(SourceViewer, CopyPutsTheSelectionOnTheClipboard) {
  Open(CompilerKind::VisualCpp1);
  SetClipboardText("left alone");
  SendDlgItemMessageA(viewer, SourceId::Text, EM_SETSEL, 0, 0);
  SendMessageA(viewer, WM_COMMAND, SourceId::Copy, 0);
  EXPECT_EQ(ClipboardText(), "left alone");
  SendDlgItemMessageA(viewer, SourceId::Text, EM_SETSEL, 0, -1);
  SendMessageA(viewer, WM_COMMAND, SourceId::Copy, 0);
  EXPECT_EQ(ClipboardText(),
            BuildSourceText(TheDescription().Settings, *TheDescription().CurrentControl));
}

// Enter (IDOK from the dialog manager) presses the focused button; elsewhere it closes.
TEST_F(SourceViewer, EnterOnCopyCopiesAndStays) {
  Open(CompilerKind::VisualCpp1);
  SetClipboardText("left alone");
  SendDlgItemMessageA(viewer, SourceId::Text, EM_SETSEL, 0, -1);
  SetFocus(GetDlgItem(viewer, SourceId::Copy));
  SendMessageA(viewer, WM_COMMAND, IDOK, 0);
  EXPECT_TRUE(IsWindowVisible(viewer)) << "Enter on Copy closed the viewer";
  EXPECT_EQ(ClipboardText(),
            BuildSourceText(TheDescription().Settings, *TheDescription().CurrentControl));
}

TEST(SourceViewerFromThePage, SourceOpensItAndCancelCloses) {
  NewRun(CompilerKind::VisualCpp1);
  HWND page = OpenAddPage();
  std::string first;
  Script s;
  OnDialog(s, "View Source Code", [&](HWND d) {
    first = GetItemText(d, SourceId::Text);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(RunCommand(s, page, AddId::Source), "");
  EXPECT_EQ(first, BuildSourceText(TheDescription().Settings, *TheDescription().CurrentControl));
  CloseAddPage(page);
}

}  // namespace
