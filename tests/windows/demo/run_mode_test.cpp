// Design and run mode: the form made anew for a run and back, the event log of what the
// instances fire, and a form's actions while it runs.
#include <gtest/gtest.h>

#include "container_test.h"
#include "demo/resource.h"
#include "tests/windows/support/files.h"

namespace demo_test {
namespace {

using namespace gizmo;

// Run mode makes the form anew: VBGetMode gives 2, the instances come back with their
// design values, events are logged in order, and End restores the design.
TEST_F(DemoTest, RunModeFollowsTheDesignAndLogsEvents) {
  Instance* a = container_->Insert(gizmo_);
  TypeValue("Speed", "12");
  RECT design = PlaceOn(Form(), a);
  SendMessageA(container_->Frame(), WM_COMMAND, IDM_RUNTOGGLE, 0);
  ASSERT_TRUE(container_->Running());
  EXPECT_EQ(VBGetMode(), MODE_RUN);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  Instance* run = container_->TheForm().Instances()[0].get();
  EXPECT_EQ(SendMessageA(run->Window(), WM_USER + 2, 0, 0), MODE_RUN);  // the control's VBGetMode
  EXPECT_EQ(run->Name(), "Gizmo1");
  RECT runPlace = PlaceOn(Form(), run);
  EXPECT_TRUE(EqualRect(&design, &runPlace));
  EXPECT_EQ(RowOf(Rows(), "Speed"), "12");
  EXPECT_NE(SendMessageA(run->Window(), WM_NCHITTEST, 0, MAKELPARAM(0, 0)), HTTRANSPARENT);

  container_->Log().Clear();
  SendMessageA(run->Window(), WM_USER + 1, 0, 1);  // the control fires Moved
  SendMessageA(run->Window(), WM_MOUSEMOVE, MK_LBUTTON, At(3, 4));
  SendMessageA(run->Window(), WM_LBUTTONUP, 0, At(3, 4));
  SendMessageA(run->Window(), WM_USER + 1, 0, 3);  // Paint
  EXPECT_EQ(LogLines(),
            (std::vector<std::string>{"Gizmo1_Moved",
                                      "Gizmo1_MouseMove (Button = 1, Shift = 0, X = 3, Y = 4)",
                                      "Gizmo1_Click", "Gizmo1_Paint"}));
  // A change while running lasts until End.
  TypeValue("Speed", "99");
  EXPECT_EQ(RowOf(Rows(), "Speed"), "99");

  SendMessageA(container_->Frame(), WM_COMMAND, IDM_RUNTOGGLE, 0);
  EXPECT_FALSE(container_->Running());
  EXPECT_EQ(VBGetMode(), MODE_DESIGN);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  Instance* back = container_->TheForm().Instances()[0].get();
  EXPECT_EQ(SendMessageA(back->Window(), WM_USER + 2, 0, 0), MODE_DESIGN);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "12");
  // In design mode the host raises no events.
  int lines = container_->Log().Count();
  SendMessageA(back->Window(), WM_MOUSEMOVE, 0, At(3, 4));
  EXPECT_EQ(container_->Log().Count(), lines);
  // Clear empties the log.
  SendMessageA(GetDlgItem(container_->Log().Window(), demo::EventLog::kClearId), BM_CLICK, 0, 0);
  EXPECT_EQ(container_->Log().Count(), 0);
}

// A form's action: a click on one control turns over another's Boolean property.
TEST_F(DemoTest, ActionsRunOnEventsWhileTheFormRuns) {
  std::string path = TempPath("demo_action.frm");
  WriteBytes(path,
             "Begin Gizmo Gizmo1\nEnd\nBegin Gizmo Gizmo2\n  Left = 200\nEnd\n"
             "On Gizmo1 Click Toggle Gizmo2 Lit\n");
  ASSERT_TRUE(container_->OpenForm(path)) << Asked();
  EXPECT_TRUE(asked_.empty()) << Asked();
  auto lit = [&] {
    Instance* two = container_->TheForm().FindByName("Gizmo2");
    SHORT v = 0;
    VBGetControlProperty(two->hctl, IPROP_Lit, &v);
    return v;
  };
  HWND one = container_->TheForm().FindByName("Gizmo1")->Window();
  SendMessageA(one, WM_LBUTTONUP, 0, At(1, 1));  // design mode: no event, no action
  EXPECT_EQ(lit(), 0);
  container_->Start();
  one = container_->TheForm().FindByName("Gizmo1")->Window();
  SendMessageA(one, WM_LBUTTONUP, 0, At(1, 1));
  EXPECT_EQ(lit(), -1);
  SendMessageA(one, WM_LBUTTONUP, 0, At(1, 1));
  EXPECT_EQ(lit(), 0);
  container_->End();
  // Saved again, the action stays; it follows a control that is renamed.
  ASSERT_TRUE(container_->SaveForm(path));
  EXPECT_NE(ReadBytes(path).find("On Gizmo1 Click Toggle Gizmo2 Lit"), std::string::npos);
  container_->TheForm().Select(container_->TheForm().FindByName("Gizmo2"));
  TypeValue("CtlName", "Lamp");
  ASSERT_EQ(container_->Actions().size(), 1u);
  EXPECT_EQ(container_->Actions()[0].target, "Lamp");
  container_->Start();
  SendMessageA(container_->TheForm().FindByName("Gizmo1")->Window(), WM_LBUTTONUP, 0, At(1, 1));
  SHORT v = 0;
  VBGetControlProperty(container_->TheForm().FindByName("Lamp")->hctl, IPROP_Lit, &v);
  EXPECT_EQ(v, -1);
  container_->End();
  // Deleting a control takes its actions with it.
  container_->TheForm().Delete(container_->TheForm().FindByName("Lamp"));
  EXPECT_TRUE(container_->Actions().empty());
  DeleteFileA(path.c_str());
}

}  // namespace
}  // namespace demo_test
