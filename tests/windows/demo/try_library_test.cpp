// DEMO.EXE /try LIB (quillon-gen --try, Quillon's Build and Try): a new form in the library's
// folder with one instance of its control at the default size, selected, in the sheet.
#include <gtest/gtest.h>

#include "container_test.h"
#include "tests/windows/support/items.h"

namespace demo_test {
namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.find_last_of('\\')); }

TEST_F(DemoTest, TryLibraryPlacesOneInstanceOnAFormOfTheLibrarysFolder) {
  std::string library = Beside("COMBO.DLL");
  container_->Insert(gizmo_);  // what the form held before goes
  ASSERT_TRUE(container_->TryLibrary(library)) << Asked();
  LPMODEL picker = ModelNamed("Picker");
  ASSERT_NE(picker, nullptr);
  const auto& instances = container_->TheForm().Instances();
  ASSERT_EQ(instances.size(), 1u);
  Instance* inst = instances[0].get();
  EXPECT_EQ(inst->Model(), picker);
  EXPECT_EQ(container_->TheForm().Selected(), inst);
  EXPECT_EQ(container_->Sheet().Shown(), inst);
  EXPECT_FALSE(Rows().empty());
  EXPECT_EQ(container_->FormPath(), FolderOf(library) + "\\COMBO.FRM");
  EXPECT_EQ(container_->BaseDir(), FolderOf(library));
  EXPECT_NE(WindowText(container_->Frame()).find("COMBO.FRM"), std::string::npos);
  // The default size: what the toolbox's Insert places.
  RECT tried = PlaceOn(Form(), inst);
  container_->NewForm();
  RECT inserted = PlaceOn(Form(), container_->Insert(picker));
  EXPECT_EQ(tried.right - tried.left, inserted.right - inserted.left);
  EXPECT_EQ(tried.bottom - tried.top, inserted.bottom - inserted.top);
  EXPECT_TRUE(asked_.empty()) << Asked();
}

TEST_F(DemoTest, TryLibraryOfALibraryThatDoesNotLoadSaysWhy) {
  EXPECT_FALSE(container_->TryLibrary(Beside("NOINIT.DLL")));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_NE(asked_[0].find("no VBINITCC"), std::string::npos) << asked_[0];
}

}  // namespace
}  // namespace demo_test
