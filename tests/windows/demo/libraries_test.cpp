// Control libraries in the container: removed with their instances, refused with the host's
// message, and built from generated projects (C and Delphi) with the sheet listing what
// their models show.
#include <gtest/gtest.h>

#include <algorithm>

#include "container_test.h"
#include "demo/resource.h"

namespace demo_test {
namespace {

// File > Remove Control unloads a library, with its instances after a question, so that
// another library of the same class (the two builds of a control) can take its place.
TEST_F(DemoTest, RemoveControlUnloadsALibraryAndItsInstances) {
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX")));
  LPMODEL flags = ModelNamed("Flags");
  container_->Insert(flags);
  container_->Insert(gizmo_);
  ASSERT_EQ(container_->Libraries().size(), 2u);
  answer_ = IDNO;
  SendMessageA(container_->Frame(), WM_COMMAND, IDM_REMOVEFIRST + 1, 0);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Remove FLAGS.VBX and its 1 control from the form?");
  EXPECT_EQ(container_->TheForm().Instances().size(), 2u);
  answer_ = IDYES;
  SendMessageA(container_->Frame(), WM_COMMAND, IDM_REMOVEFIRST + 1, 0);
  EXPECT_EQ(ModelNamed("Flags"), nullptr);
  ASSERT_EQ(container_->TheForm().Instances().size(), 1u);
  EXPECT_EQ(container_->TheForm().Instances()[0]->Model(), gizmo_);
  EXPECT_EQ(container_->TheToolbox().ButtonOf(flags), nullptr);
  ASSERT_EQ(container_->Libraries().size(), 1u);
  // Loaded again, it works as before.
  ASSERT_TRUE(container_->AddLibrary(Beside("FLAGS.VBX")));
  EXPECT_NE(container_->Insert(ModelNamed("Flags")), nullptr);
}

// Libraries that fail to load say why, as vbhost does, in a message box.
TEST_F(DemoTest, AddControlReportsTheHostsMessage) {
  struct Case {
    std::string file;
    const char* says;
  };
  const Case cases[] = {
      {"NOINIT.DLL", "is not a control library: it has no VBINITCC"},
      {"FAILINIT.VBX", "VBINITCC failed"},
      {"MISSING.VBX", "no such file"},
  };
  for (const Case& c : cases) {
    asked_.clear();
    EXPECT_FALSE(container_->AddLibrary(Beside(c.file)));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find(c.says), std::string::npos) << asked_[0];
  }
  EXPECT_EQ(VBHostModelCount(), 1);
  // Loading one library twice keeps one.
  EXPECT_TRUE(container_->AddLibrary(Beside("GIZMO.VBX")));
  EXPECT_EQ(VBHostModelCount(), 1);
}

// Libraries built from generated projects: a C project quillon-gen wrote (EVERY.DLL, every
// property flag on one property, PF_fNoShow among them), a Delphi project it wrote, built
// with Free Pascal (COMBO.DLL), and the host's Delphi-shaped GADGET.DLL. Each loads, shows in the
// toolbox, and its sheet lists exactly the properties its model shows.
TEST_F(DemoTest, GeneratedLibrariesLoadAndListTheirModelsProperties) {
  struct Case {
    const char* file;
    const char* className;
    const char* hidden;
  };
  const Case cases[] = {{"EVERY.DLL", "Every", "PShort"},
                        {"COMBO.DLL", "Picker", nullptr},
                        {"GADGET.DLL", "Gadget", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ASSERT_TRUE(container_->AddLibrary(Beside(c.file))) << Asked();
    LPMODEL model = ModelNamed(c.className);
    ASSERT_NE(model, nullptr);
    EXPECT_NE(container_->TheToolbox().ButtonOf(model), nullptr);
    ASSERT_NE(container_->Insert(model), nullptr);
    // Expected: the model's list, standard entries by their host names, custom ones by
    // their own, less those the model hides.
    std::vector<std::string> expected;
    for (int i = 0; i < VBHostPropertyCount(model); ++i) {
      PPROPINFO pi = model->npproplist[i];
      if (LPCSTR std = VBHostStdPropertyName(pi))
        expected.push_back(std);
      else if (!(pi->fl & PF_fNoShow))
        expected.push_back(pi->npszName);
    }
    std::vector<std::string> names = RowNames(Rows());
    ASSERT_EQ(names.size(), expected.size());
    for (size_t i = 0; i < names.size(); ++i)
      EXPECT_EQ(lstrcmpiA(names[i].c_str(), expected[i].c_str()), 0)
          << names[i] << " / " << expected[i];
    if (c.hidden) {
      EXPECT_EQ(std::find(names.begin(), names.end(), c.hidden), names.end());
    }
  }
}

}  // namespace
}  // namespace demo_test
