// The author's tools: Invoke (standard methods and any message, in every mode), break mode,
// the event log's choices (events left out, pause, times, copy, save, kept in the form),
// undo and redo, the clipboard, snap to the grid, the order of the controls and the
// right-button menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "container_test.h"
#include "demo/resource.h"
#include "log_options.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/process.h"
#include "tests/windows/support/screen.h"

namespace demo_test {
namespace {

using demo::InvokeDialog;
using namespace gizmo;

constexpr LPARAM kMoved = 1, kPaint = 3;  // Gizmo's events fired by WM_USER + 1

class AuthorsToolsTest : public DemoTest {
 protected:
  void Command(int id) { SendMessageA(container_->Frame(), WM_COMMAND, id, 0); }
  HWND Invoker() { return container_->Invoker().Window(); }
  void Field(int id, const char* text) { SetDlgItemTextA(Invoker(), id, text); }
  // Chooses a method (0 AddItem ... 7 ZOrder, 8 a message) and presses Invoke.
  void InvokeItem(int item) {
    SendDlgItemMessageA(Invoker(), InvokeDialog::kMethodId, CB_SETCURSEL, item, 0);
    SendMessageA(Invoker(), WM_COMMAND, MAKEWPARAM(InvokeDialog::kMethodId, CBN_SELCHANGE), 0);
    SendMessageA(GetDlgItem(Invoker(), IDOK), BM_CLICK, 0, 0);
  }
  std::string Last() { return container_->Log().Line(container_->Log().Count() - 1); }
  std::string Text(HWND w) {
    char buf[256] = "";
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
  }
  UINT MenuState(int id) { return GetMenuState(GetMenu(container_->Frame()), id, MF_BYCOMMAND); }
  // The instances' windows from the top of the form's order down.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (HWND w = GetWindow(Form(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT))
      if (Instance* i = container_->TheForm().FromWindow(w)) names.push_back(i->Name());
    return names;
  }
};

// Invoke sends the host's VBM_METHOD with its argument array (the item's text as a host
// string, the index), does the host's part of Move, sends any message in design and run mode,
// and logs the control's answer; a field that is no number is refused.
TEST_F(AuthorsToolsTest, InvokeSendsMethodsAndMessagesAndLogsTheAnswer) {
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX"))) << Asked();
  LPMODEL flags = VBHostGetModel(VBHostModelCount() - 1);
  ASSERT_TRUE(container_->Insert(flags));
  Command(IDM_INVOKE);
  ASSERT_TRUE(Invoker() && IsWindowVisible(Invoker()));
  EXPECT_EQ(Text(Invoker()), "Invoke - Flags1");

  Field(InvokeDialog::kTextId, "pear tree");
  Field(InvokeDialog::kIndexId, "2");
  InvokeItem(METH_ADDITEM - 1);
  EXPECT_EQ(Last(), "Flags1.AddItem \"pear tree\", 2 -> " + std::to_string(0x4D00 + 16 + 2));
  EXPECT_EQ(RowOf(Rows(), "Label"), "pear tree");
  EXPECT_EQ(RowOf(Rows(), "Level"), "2");
  EXPECT_EQ(Text(GetDlgItem(Invoker(), InvokeDialog::kAnswerId)),
            "Answer: " + std::to_string(0x4D00 + 16 + 2));
  PumpFor(100);
  SaveScreenshot(Invoker(), "demo-invoke");
  Field(InvokeDialog::kIndexId, "");  // AddItem's index may be left out
  InvokeItem(METH_ADDITEM - 1);
  EXPECT_EQ(Last(), "Flags1.AddItem \"pear tree\" -> " + std::to_string(0x4D00 + 16 + 1));
  Field(InvokeDialog::kIndexId, "&H7");
  InvokeItem(METH_REMOVEITEM - 1);
  EXPECT_EQ(Last(), "Flags1.RemoveItem 7 -> " + std::to_string(0x4D00 + 16 * 7 + 1));
  EXPECT_EQ(RowOf(Rows(), "Level"), "7");

  // Move: the fields start at the control's place; the host moves it after the control.
  InvokeItem(METH_MOVE - 1);
  Instance* f = container_->TheForm().Selected();
  RECT was = PlaceOn(Form(), f);
  char left[16] = "";
  GetDlgItemTextA(Invoker(), InvokeDialog::kLeftId, left, sizeof left);
  EXPECT_EQ(std::atoi(left), was.left);
  for (auto [id, v] : {std::pair{0, "40"}, {1, "48"}, {2, "100"}, {3, "30"}})
    Field(InvokeDialog::kLeftId + id, v);
  InvokeItem(METH_MOVE - 1);
  EXPECT_EQ(Last(), "Flags1.Move 40, 48, 100, 30 -> " + std::to_string(0x4D00 + 16 * 5 + 4));
  RECT moved = PlaceOn(Form(), f);
  EXPECT_EQ(moved.left, 40);
  EXPECT_EQ(moved.top, 48);
  EXPECT_EQ(moved.right - moved.left, 100);
  EXPECT_EQ(RowOf(Rows(), "Left"), "40");

  // Any message, with its parameters.
  Field(InvokeDialog::kMessageId, "&H407");  // WM_USER + 7
  Field(InvokeDialog::kWParamId, "3");
  Field(InvokeDialog::kLParamId, "25");
  InvokeItem(InvokeDialog::kMessageItem);
  EXPECT_EQ(Last(), "Flags1 message &H407 (wParam = 3, lParam = 25) -> 3025");
  Field(InvokeDialog::kWParamId, "70000");  // more than 16 bits
  int lines = container_->Log().Count();
  InvokeItem(InvokeDialog::kMessageItem);
  EXPECT_EQ(container_->Log().Count(), lines);
  ASSERT_FALSE(asked_.empty());
  EXPECT_EQ(asked_.back(), "wParam must be a number from 0 to 65535.");

  // In run mode, on the instance the run made; the dialog follows the selection.
  container_->Start();
  Instance* g = container_->Insert(gizmo_);  // none while running
  EXPECT_EQ(g, nullptr);
  Field(InvokeDialog::kWParamId, "1");
  InvokeItem(InvokeDialog::kMessageItem);
  EXPECT_EQ(Last(), "Flags1 message &H407 (wParam = 1, lParam = 25) -> 1025");
  InvokeItem(METH_REFRESH - 1);
  EXPECT_EQ(Last(), "Flags1.Refresh -> " + std::to_string(0x4D00 + 16 * 6));
  container_->End();
  SendMessageA(Invoker(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_EQ(Invoker(), nullptr);
}

// Break mode: Ctrl+Break stops the running program, the controls see mode 3, the form holds
// still and selects what is clicked, no event procedure runs; Continue runs on, End ends.
TEST_F(AuthorsToolsTest, BreakModeStopsTheProgramUntilContinueOrEnd) {
  container_->Insert(gizmo_);
  Instance* b = container_->Insert(gizmo_);
  container_->TheForm().MoveSelected(200, 0);
  (void)b;
  EXPECT_TRUE(MenuState(IDM_BREAK) & MF_GRAYED);
  container_->Start();
  EXPECT_FALSE(MenuState(IDM_BREAK) & MF_GRAYED);
  EXPECT_TRUE(MenuState(IDM_CONTINUE) & MF_GRAYED);
  // Ctrl+Break through the accelerators.
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  MSG msg{Form(), WM_KEYDOWN, VK_CANCEL, 0, 0, {}};
  EXPECT_TRUE(container_->TranslateAccelerator(&msg));
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  ASSERT_TRUE(container_->Breaking());
  EXPECT_TRUE(container_->Running());
  EXPECT_EQ(VBGetMode(), MODE_BREAK);
  Instance* one = container_->TheForm().FindByName("Gizmo1");
  Instance* two = container_->TheForm().FindByName("Gizmo2");
  EXPECT_EQ(SendMessageA(one->Window(), WM_USER + 2, 0, 0), MODE_BREAK);  // the control's VBGetMode
  EXPECT_NE(Text(container_->Frame()).find("[break]"), std::string::npos);
  EXPECT_TRUE(MenuState(IDM_BREAK) & MF_GRAYED);
  EXPECT_FALSE(MenuState(IDM_CONTINUE) & MF_GRAYED);

  // The mouse goes to the form, which selects and moves nothing.
  RECT r2 = PlaceOn(Form(), two);
  EXPECT_EQ(SendMessageA(two->Window(), WM_NCHITTEST, 0, 0), HTTRANSPARENT);
  container_->Log().Clear();
  MouseOnForm(WM_LBUTTONDOWN, r2.left + 5, r2.top + 5, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, r2.left + 45, r2.top + 25, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, r2.left + 45, r2.top + 25);
  EXPECT_EQ(container_->TheForm().Selected(), two);
  EXPECT_EQ(container_->Sheet().Shown(), two);
  RECT still = PlaceOn(Form(), two);
  EXPECT_TRUE(EqualRect(&r2, &still));
  // A run-time value can be set; a design-only one cannot.
  TypeValue("Speed", "44");
  EXPECT_EQ(RowOf(Rows(), "Speed"), "44");
  SendMessageA(two->Window(), WM_MOUSEMOVE, 0, At(2, 2));  // no standard events in break mode
  EXPECT_TRUE(LogLines("Gizmo2_MouseMove").empty());
  PumpFor(100);
  SaveScreenshot(container_->Frame(), "demo-break-mode");

  Command(IDM_RUNTOGGLE);  // F5 continues
  EXPECT_FALSE(container_->Breaking());
  EXPECT_EQ(VBGetMode(), MODE_RUN);
  EXPECT_EQ(SendMessageA(two->Window(), WM_USER + 2, 0, 0), MODE_RUN);
  Command(IDM_BREAK);
  EXPECT_TRUE(container_->Breaking());
  Command(IDM_END);
  EXPECT_EQ(VBGetMode(), MODE_DESIGN);
  EXPECT_FALSE(container_->Running());
  EXPECT_EQ(RowOf(Rows(), "Speed"), "0");  // the design came back
}

// The log leaves out the events Log Options unticks (kept in the form file), counts what
// comes while paused, shows times on demand, and copies and saves what it shows.
TEST_F(AuthorsToolsTest, EventLogFiltersPausesTimesCopiesAndSaves) {
  container_->Insert(gizmo_);
  std::vector<std::string> items;
  container_->SetDialogWatcher([&](HWND dlg) {
    HWND list = GetDlgItem(dlg, demo::kLogEventsId);
    for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
      char text[64];
      SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.push_back(text);
      EXPECT_GT(SendMessageA(list, LB_GETSEL, i, 0), 0) << text;  // all shown at first
      if (std::string(text) == "Gizmo.Paint") SendMessageA(list, LB_SETSEL, FALSE, i);
    }
    ShowWindow(dlg, SW_SHOW);  // a modal dialog shows itself only once its loop is idle
    PumpFor(100);
    SaveScreenshot(dlg, "demo-log-options");
    SendMessageA(dlg, WM_COMMAND, IDOK, 0);
  });
  SendMessageA(GetDlgItem(container_->Log().Window(), demo::EventLog::kOptionsId), BM_CLICK, 0, 0);
  EXPECT_EQ(items, (std::vector<std::string>{"Gizmo.Click", "Gizmo.Moved", "Gizmo.MouseMove",
                                             "Gizmo.Paint"}));
  container_->Start();
  HWND w = container_->TheForm().Instances()[0]->Window();
  container_->Log().Clear();
  for (int i = 0; i < 5; ++i) SendMessageA(w, WM_USER + 1, 0, kPaint);
  SendMessageA(w, WM_USER + 1, 0, kMoved);
  EXPECT_EQ(LogLines(), std::vector<std::string>{"Gizmo1_Moved"});
  PumpFor(100);
  SaveScreenshot(container_->Frame(), "demo-filtered-log");

  HWND pause = GetDlgItem(container_->Log().Window(), demo::EventLog::kPauseId);
  SendMessageA(pause, BM_CLICK, 0, 0);
  EXPECT_TRUE(container_->Log().Paused());
  SendMessageA(w, WM_USER + 1, 0, kMoved);
  SendMessageA(w, WM_USER + 1, 0, kPaint);  // left out: not counted either
  SendMessageA(w, WM_USER + 1, 0, kMoved);
  EXPECT_EQ(container_->Log().Count(), 1);
  SendMessageA(pause, BM_CLICK, 0, 0);
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"Gizmo1_Moved", "(2 events while the log was paused)"}));

  container_->Log().SetTimes(true);
  std::regex stamped(R"(\d\d:\d\d:\d\d\.\d\d\d  Gizmo1_Moved)");
  EXPECT_TRUE(std::regex_match(container_->Log().Line(0), stamped)) << container_->Log().Line(0);
  Command(IDM_COPYLOG);
  ASSERT_TRUE(OpenClipboard(container_->Frame()));
  HANDLE text = GetClipboardData(CF_TEXT);
  std::string copied = text ? static_cast<const char*>(GlobalLock(text)) : "";
  if (text) GlobalUnlock(text);
  CloseClipboard();
  EXPECT_EQ(copied, container_->Log().Line(0) + "\r\n" + container_->Log().Line(1) + "\r\n");
  std::string saved = TempPath("demo_log.txt");
  ASSERT_TRUE(container_->SaveLog(saved));
  EXPECT_EQ(ReadBytes(saved), copied);
  container_->End();

  // The form keeps the choices; a new form has none, the saved one brings them back.
  std::string form = TempPath("demo_log_options.frm");
  ASSERT_TRUE(container_->SaveForm(form));
  std::string written = ReadBytes(form);
  EXPECT_NE(written.find("Log Off Gizmo Paint\r\n"), std::string::npos) << written;
  EXPECT_NE(written.find("Log Times\r\n"), std::string::npos) << written;
  container_->NewForm();
  EXPECT_TRUE(container_->Log().LeftOut().empty());
  ASSERT_TRUE(container_->OpenForm(form));
  EXPECT_TRUE(asked_.empty()) << Asked();
  EXPECT_EQ(container_->Log().LeftOut(), std::vector<std::string>{"Gizmo.Paint"});
  EXPECT_TRUE(container_->Log().Times());
}

// Undo and redo step through places, moves, property changes and deletes; the clipboard
// carries a control with its values; the grid, the order and the right-button menu work.
TEST_F(AuthorsToolsTest, UndoRedoClipboardGridOrderAndMenu) {
  EXPECT_TRUE(MenuState(IDM_SNAPTOGRID) & MF_CHECKED);  // on at start
  ChooseTool(gizmo_);
  MouseOnForm(WM_LBUTTONDOWN, 51, 61, MK_LBUTTON);  // the nearest grid point: 48, 64
  MouseOnForm(WM_LBUTTONUP, 51, 61);
  Instance* a = container_->TheForm().Selected();
  ASSERT_NE(a, nullptr);
  RECT placed = PlaceOn(Form(), a);
  EXPECT_EQ(placed.left, 48);
  EXPECT_EQ(placed.top, 64);
  MouseOnForm(WM_LBUTTONDOWN, 60, 70, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, 73, 81, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, 73, 81);
  RECT moved = PlaceOn(Form(), container_->TheForm().Selected());
  EXPECT_EQ(moved.left, 64);  // 48 + 13, to the grid
  EXPECT_EQ(moved.top, 72);
  TypeValue("Speed", "12");

  // Copy and paste: the copy keeps the values, takes a name of its own and lands below.
  Command(IDM_COPY);
  Command(IDM_PASTE);
  ASSERT_EQ(container_->TheForm().Instances().size(), 2u);
  Instance* copy = container_->TheForm().Selected();
  EXPECT_EQ(copy->Name(), "Gizmo2");
  EXPECT_EQ(RowOf(Rows(), "Speed"), "12");
  RECT pasted = PlaceOn(Form(), copy);
  EXPECT_EQ(pasted.left, 64 + 16);
  // The pasted one lies under the first; Bring to Front from the right-button menu.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Gizmo1", "Gizmo2"}));
  std::vector<UINT> offered;
  container_->SetMenuChooser([&](HMENU menu) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) offered.push_back(GetMenuItemID(menu, i));
    return IDM_BRINGTOFRONT;
  });
  POINT screen{pasted.right - 3, pasted.bottom - 3};
  ClientToScreen(Form(), &screen);
  container_->TheForm().Select(nullptr);
  SendMessageA(Form(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Form()),
               MAKELPARAM(screen.x, screen.y));
  EXPECT_EQ(container_->TheForm().Selected(), container_->TheForm().FindByName("Gizmo2"));
  EXPECT_EQ(offered, (std::vector<UINT>{IDM_INVOKE, 0, IDM_CUT, IDM_COPY, IDM_PASTE, IDM_DELETE, 0,
                                        IDM_BRINGTOFRONT, IDM_SENDTOBACK, 0, IDM_UNDO, IDM_REDO}));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Gizmo2", "Gizmo1"}));
  // The form file keeps the order.
  std::string path = TempPath("demo_order.frm");
  ASSERT_TRUE(container_->SaveForm(path));
  ASSERT_TRUE(container_->OpenForm(path));
  EXPECT_EQ(Order(), (std::vector<std::string>{"Gizmo2", "Gizmo1"}));
  EXPECT_FALSE(container_->CanUndo());  // a form opened starts a new history

  // Each step undone and redone: delete, property, move.
  container_->TheForm().Select(container_->TheForm().FindByName("Gizmo1"));
  container_->TheForm().MoveSelected(8, 0);
  TypeValue("Speed", "30");
  Command(IDM_CUT);
  EXPECT_EQ(container_->TheForm().Instances().size(), 1u);
  Command(IDM_UNDO);  // the cut
  ASSERT_NE(Named("Gizmo1"), nullptr);
  container_->TheForm().Select(Named("Gizmo1"));
  EXPECT_EQ(RowOf(Rows(), "Speed"), "30");
  Command(IDM_UNDO);  // the value
  container_->TheForm().Select(Named("Gizmo1"));
  EXPECT_EQ(RowOf(Rows(), "Speed"), "12");
  EXPECT_EQ(RowOf(Rows(), "Left"), "72");
  Command(IDM_UNDO);  // the move
  container_->TheForm().Select(Named("Gizmo1"));
  EXPECT_EQ(RowOf(Rows(), "Left"), "64");
  Command(IDM_REDO);
  Command(IDM_REDO);
  container_->TheForm().Select(Named("Gizmo1"));
  EXPECT_EQ(RowOf(Rows(), "Speed"), "30");
  EXPECT_EQ(RowOf(Rows(), "Left"), "72");
  Command(IDM_REDO);  // the cut again
  EXPECT_EQ(Named("Gizmo1"), nullptr);
  EXPECT_FALSE(container_->CanRedo());
  // The cut control is on the clipboard.
  Command(IDM_PASTE);
  ASSERT_NE(Named("Gizmo1"), nullptr);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "30");

  // Snap off: the mouse places to the pixel.
  Command(IDM_SNAPTOGRID);
  EXPECT_FALSE(MenuState(IDM_SNAPTOGRID) & MF_CHECKED);
  ChooseTool(gizmo_);
  MouseOnForm(WM_LBUTTONDOWN, 301, 203, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, 301, 203);
  RECT free = PlaceOn(Form(), container_->TheForm().Selected());
  EXPECT_EQ(free.left, 301);
  EXPECT_EQ(free.top, 203);
}

// Shift+click and a rubber band select several controls, which then move, delete, undo,
// copy and paste together.
TEST_F(AuthorsToolsTest, SeveralControlsAreSelectedMovedAndDeletedTogether) {
  Instance* a = container_->Insert(gizmo_);  // at 16, 16, then down the diagonal
  Instance* b = container_->Insert(gizmo_);
  Instance* c = container_->Insert(gizmo_);
  container_->TheForm().Select(c);
  container_->TheForm().MoveSelected(300, 0);
  RECT ra = PlaceOn(Form(), a), rb = PlaceOn(Form(), b), rc = PlaceOn(Form(), c);
  MouseOnForm(WM_LBUTTONDOWN, ra.left + 2, ra.top + 2, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, ra.left + 2, ra.top + 2);
  MouseOnForm(WM_LBUTTONDOWN, rc.left + 2, rc.top + 2, MK_LBUTTON | MK_SHIFT);
  MouseOnForm(WM_LBUTTONUP, rc.left + 2, rc.top + 2, MK_SHIFT);
  EXPECT_EQ(container_->TheForm().Selection(), (std::vector<Instance*>{c, a}));
  EXPECT_EQ(container_->Sheet().Shown(), c);
  // A drag of one moves both by the same distance, the held one to the grid.
  MouseOnForm(WM_LBUTTONDOWN, ra.left + 2, ra.top + 2, MK_LBUTTON);
  MouseOnForm(WM_MOUSEMOVE, ra.left + 18, ra.top + 26, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, ra.left + 18, ra.top + 26);
  EXPECT_EQ(PlaceOn(Form(), a).left, ra.left + 16);
  EXPECT_EQ(PlaceOn(Form(), a).top, ra.top + 24);
  EXPECT_EQ(PlaceOn(Form(), c).left, rc.left + 16);
  EXPECT_EQ(PlaceOn(Form(), c).top, rc.top + 24);
  EXPECT_EQ(PlaceOn(Form(), b).left, rb.left);
  PumpFor(50);
  SaveScreenshot(container_->Frame(), "demo-multiple-selection");
  // Delete takes both, one Undo brings both back.
  Command(IDM_DELETE);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  EXPECT_EQ(container_->TheForm().Instances()[0]->Name(), "Gizmo2");
  Command(IDM_UNDO);
  ASSERT_EQ(container_->TheForm().Instances().size(), 3u);
  EXPECT_EQ(PlaceOn(Form(), Named("Gizmo1")).left, ra.left + 16);

  // A rubber band over the empty form selects what it touches: Gizmo1 and Gizmo2.
  RECT r1 = PlaceOn(Form(), Named("Gizmo1")), r2 = PlaceOn(Form(), Named("Gizmo2"));
  MouseOnForm(WM_LBUTTONDOWN, 4, r2.bottom + 4, MK_LBUTTON);
  int x = std::max(r1.left, r2.left) + 4, y = std::max(r1.top, r2.top) + 4;
  MouseOnForm(WM_MOUSEMOVE, x, y, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, x, y);
  std::vector<std::string> names;
  for (Instance* i : container_->TheForm().Selection()) names.push_back(i->Name());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Gizmo1", "Gizmo2"}));
  // Copied and pasted together: two new controls, selected.
  Command(IDM_COPY);
  Command(IDM_PASTE);
  EXPECT_EQ(container_->TheForm().Instances().size(), 5u);
  EXPECT_EQ(container_->TheForm().Selection().size(), 2u);
  // A click on the empty form selects nothing.
  MouseOnForm(WM_LBUTTONDOWN, 4, 400, MK_LBUTTON);
  MouseOnForm(WM_LBUTTONUP, 4, 400);
  EXPECT_TRUE(container_->TheForm().Selection().empty());
}

// A copy pasted under the name it has makes a control array when the user says so: both
// keep the name, each its Index, which every event gets first; the form file keeps them.
TEST_F(AuthorsToolsTest, PastedCopiesMakeAControlArray) {
  container_->Insert(gizmo_);
  Command(IDM_COPY);
  answer_ = IDNO;
  Command(IDM_PASTE);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "A control named Gizmo1 is on the form already. Make a control array?");
  EXPECT_EQ(container_->TheForm().Selected()->Name(), "Gizmo2");
  answer_ = IDYES;
  Command(IDM_PASTE);
  Command(IDM_PASTE);
  std::vector<std::string> members;
  for (auto& i : container_->TheForm().Instances())
    members.push_back(i->Name() + "(" + std::to_string(i->arrayIndex) + ")");
  EXPECT_EQ(members,
            (std::vector<std::string>{"Gizmo1(0)", "Gizmo2(-1)", "Gizmo1(1)", "Gizmo1(2)"}));
  EXPECT_EQ(RowOf(Rows(), "Index"), "2");  // the host's Index, as the control sees it

  std::string path = TempPath("demo_array.frm");
  ASSERT_TRUE(container_->SaveForm(path));
  EXPECT_NE(ReadBytes(path).find("    Index = 2\r\n"), std::string::npos);
  asked_.clear();
  ASSERT_TRUE(container_->OpenForm(path));
  EXPECT_TRUE(asked_.empty()) << Asked();
  container_->Start();
  const auto& all = container_->TheForm().Instances();
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[3]->Name(), "Gizmo1");
  EXPECT_EQ(all[3]->arrayIndex, 2);
  container_->Log().Clear();
  SendMessageA(all[3]->Window(), WM_USER + 1, 0, kMoved);
  SendMessageA(all[3]->Window(), WM_MOUSEMOVE, 0, At(3, 4));
  SendMessageA(all[1]->Window(), WM_USER + 1, 0, kMoved);
  EXPECT_EQ(LogLines(), (std::vector<std::string>{
                            "Gizmo1_Moved (Index = 2)",
                            "Gizmo1_MouseMove (Index = 2, Button = 0, Shift = 0, X = 3, Y = 4)",
                            "Gizmo2_Moved"}));
  container_->End();
}

// The clipboard carries controls to another DEMO (each has one form): pasted there, the
// control is made with the values it had here.
TEST_F(AuthorsToolsTest, ControlsPasteIntoAnotherDemo) {
  std::string form = Beside("demo_other.frm");  // beside its library: opened unasked
  WriteBytes(form, "Library \"" + Beside("GIZMO.VBX") + "\"\r\nBegin Gizmo Probe1\r\nEnd\r\n");
  Process other;
  ASSERT_TRUE(other.Start(WindowsPath(DEMO_EXE), "\"" + form + "\""));
  HWND frame =
      WaitForWindow([&] { return FindTopWindowOfClass("DemoContainer", other.Id()); }, 10000);
  ASSERT_NE(frame, nullptr);
  HWND otherForm = FindWindowExA(frame, nullptr, "DemoForm", nullptr);
  auto gizmos = [&] {
    int n = 0;
    for (HWND w = GetWindow(otherForm, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
      char c[32] = "";
      GetClassNameA(w, c, sizeof c);
      n += lstrcmpiA(c, "Gizmo") == 0;
    }
    return n;
  };
  ASSERT_TRUE(PumpUntil([&] { return gizmos() == 1; }, 5000));

  container_->Insert(gizmo_);
  TypeValue("Speed", "77");
  TypeValue("Width", "90");
  Command(IDM_COPY);
  PostMessageA(frame, WM_COMMAND, IDM_PASTE, 0);
  ASSERT_TRUE(PumpUntil([&] { return gizmos() == 2; }, 5000));
  HWND pasted = nullptr;
  for (HWND w = GetWindow(otherForm, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) pasted = w;
  RECT r;
  GetWindowRect(pasted, &r);
  EXPECT_EQ(r.right - r.left, 90);
  // The other DEMO, its form changed, is ended with the test.
  DeleteFileA(form.c_str());
}

// While the program runs any control can be selected (Edit > Select Next, or a right click
// the control passes on), its sheet showing run-time values, read-only where the model says.
TEST_F(AuthorsToolsTest, ControlsAreSelectedAndInspectedWhileRunning) {
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX"))) << Asked();
  container_->Insert(gizmo_);
  container_->Insert(VBHostGetModel(VBHostModelCount() - 1));
  container_->Start();
  Instance* gizmo = Named("Gizmo1");
  container_->TheForm().Select(gizmo);
  SendMessageA(gizmo->Window(), WM_USER + 1, 0, kMoved);
  Command(IDM_SELECTNEXT);
  EXPECT_EQ(container_->Sheet().Shown(), Named("Flags1"));
  // A property the model keeps from run-time writes is shown read-only, and stays.
  std::string before = RowOf(Rows(), "DesignOnly");
  TypeValue("DesignOnly", "5");
  EXPECT_TRUE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(RowOf(Rows(), "DesignOnly"), before);
  TypeValue("Level", "9");
  EXPECT_FALSE(GetWindowLongA(SheetItem(demo::PropertySheet::kEditId), GWL_STYLE) & ES_READONLY);
  EXPECT_EQ(RowOf(Rows(), "Level"), "9");

  // A right click on the running Gizmo: its MouseUp goes to the program, the menu to the user.
  std::vector<std::pair<UINT, bool>> offered;
  container_->SetMenuChooser([&](HMENU menu) {
    for (UINT id : {IDM_INVOKE, IDM_CUT, IDM_DELETE, IDM_PASTE})
      offered.push_back({id, !(GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED)});
    return IDM_INVOKE;
  });
  SendMessageA(gizmo->Window(), WM_RBUTTONUP, 0, At(2, 2));
  EXPECT_EQ(container_->TheForm().Selected(), gizmo);
  EXPECT_EQ(offered,
            (std::vector<std::pair<UINT, bool>>{
                {IDM_INVOKE, true}, {IDM_CUT, false}, {IDM_DELETE, false}, {IDM_PASTE, false}}));
  EXPECT_NE(Invoker(), nullptr);  // Invoke opened on it
  EXPECT_EQ(Text(Invoker()), "Invoke - Gizmo1");
  container_->End();
}

}  // namespace
}  // namespace demo_test
