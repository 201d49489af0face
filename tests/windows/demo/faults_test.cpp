// A control under development faults: DEMO survives it. The fault ends that call; DEMO says
// which control, which message and what fault, once; goes back to design mode; keeps the
// form and every other control; and the form still saves and opens again.
#include <gtest/gtest.h>

#include "container_test.h"
#include "tests/windows/support/files.h"

namespace demo_test {
namespace {

struct FaultCase {
  const char* library;
  bool run;  // the fault comes in run mode (a click), else in design mode
  const char* says;
};

class DemoFaultTest : public DemoTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(DemoFaultTest, TheFaultIsToldOnceAndTheFormIsKept) {
  const FaultCase& c = GetParam();
  ASSERT_TRUE(container_->AddLibrary(Beside(c.library))) << Asked();
  LPMODEL faulty = ModelNamed("Faulty");
  ASSERT_NE(faulty, nullptr);
  Instance* other = container_->Insert(gizmo_);
  TypeValue("Speed", "42");
  Instance* bad = container_->Insert(faulty);
  ASSERT_NE(bad, nullptr);
  TypeValue("Kept", "7");
  if (c.run) {
    container_->Start();
    ASSERT_TRUE(container_->Running());
    bad = container_->TheForm().FindByName("Faulty1");
    ASSERT_NE(bad, nullptr);
    SendMessageA(bad->Window(), WM_LBUTTONDOWN, MK_LBUTTON, At(3, 3));
  }
  // Painted again and again: one message, no spinning.
  for (int i = 0; i < 5; ++i) {
    InvalidateRect(Form(), nullptr, TRUE);
    RedrawWindow(Form(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    container_->Sheet().Refresh();
    Pump();
  }
  ASSERT_EQ(asked_.size(), 1u) << Asked();
  EXPECT_NE(asked_[0].find(c.says), std::string::npos) << asked_[0];
  EXPECT_NE(asked_[0].find("the form can be saved"), std::string::npos) << asked_[0];
  EXPECT_EQ(asked_[0].find("back in design mode") != std::string::npos, c.run) << asked_[0];
  EXPECT_FALSE(container_->Running());
  ASSERT_EQ(container_->TheForm().Instances().size(), 2u);
  bad = container_->TheForm().FindByName("Faulty1");
  ASSERT_NE(bad, nullptr);
  EXPECT_NE(VBHostControlFault(bad->hctl), nullptr);
  EXPECT_FALSE(GetUpdateRect(bad->Window(), nullptr, FALSE));
  // The other control works on.
  other = container_->TheForm().FindByName("Gizmo1");
  ASSERT_NE(other, nullptr);
  container_->TheForm().Select(other);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "42");
  EXPECT_EQ(VBHostControlFault(other->hctl), nullptr);

  // The form saves and opens again with both controls and their values.
  TempFolder folder("demo_fault_form");
  std::string path = folder / "FAULT.FRM";
  ASSERT_TRUE(container_->SaveForm(path)) << Asked();
  asked_.clear();
  ASSERT_TRUE(container_->OpenForm(path));
  Pump();
  EXPECT_EQ(container_->TheForm().Instances().size(), 2u);
  EXPECT_EQ(Asked().find("opened, but not all of it"), std::string::npos) << Asked();
  Instance* again = container_->TheForm().FindByName("Faulty1");
  ASSERT_NE(again, nullptr);
  SHORT kept = 0;
  EXPECT_EQ(VBGetControlProperty(again->hctl, 6, &kept), VBERR_NONE);
  EXPECT_EQ(kept, 7);
  container_->TheForm().Select(container_->TheForm().FindByName("Gizmo1"));
  EXPECT_EQ(RowOf(Rows(), "Speed"), "42");
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DemoFaultTest,
    ::testing::Values(
        FaultCase{"FAULTCLICK.VBX", true,
                  "The control Faulty1 (Faulty) faulted in WM_LBUTTONDOWN: access violation "
                  "writing address 0x0 at FAULTCLICK.VBX+"},
        FaultCase{"FAULTPAINT.VBX", false,
                  "The control Faulty1 (Faulty) faulted in WM_PAINT: access violation writing "
                  "address 0x0 at FAULTPAINT.VBX+"},
        FaultCase{"FAULTGET.VBX", false,
                  "The control Faulty1 (Faulty) faulted in VBM_GETPROPERTY (property 5): access "
                  "violation writing address 0x0 at FAULTGET.VBX+"}),
    [](const auto& info) {
      std::string name = info.param.library;
      return name.substr(0, name.find('.'));
    });

TEST_F(DemoTest, AFaultInVbInitCcIsToldAndTheLibraryIsNotLoaded) {
  EXPECT_FALSE(container_->AddLibrary(Beside("FAULTINIT.VBX")));
  EXPECT_NE(
      Asked().find("VBINITCC faulted (access violation writing address 0x0 at FAULTINIT.VBX+"),
      std::string::npos)
      << Asked();
  EXPECT_EQ(container_->Libraries().size(), 1u);
}

// The host's model check reaches the user: the refused models by name with their problems,
// the right one in the toolbox.
TEST_F(ContainerTest, RefusedModelsAreToldAndTheRightOneIsKept) {
  ASSERT_TRUE(container_->AddLibrary(Beside("BADMODEL.VBX"))) << Asked();
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_NE(asked_[0].find("BADMODEL.VBX: not every control was registered:"), std::string::npos)
      << asked_[0];
  EXPECT_NE(asked_[0].find("the model NoName is refused:\n  property 0 has no name"),
            std::string::npos)
      << asked_[0];
  EXPECT_NE(ModelNamed("Sound"), nullptr);
  EXPECT_EQ(ModelNamed("NoName"), nullptr);
  EXPECT_NE(container_->TheToolbox().ButtonOf(ModelNamed("Sound")), nullptr);
}

}  // namespace
}  // namespace demo_test
