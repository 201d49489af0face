// Forms saved and opened: the saved text opens as the same form, a changed form is never lost
// unasked, and a damaged form opens with one message and keeps what it can.
#include <gtest/gtest.h>

#include <algorithm>

#include "container_test.h"
#include "demo/resource.h"
#include "tests/windows/support/files.h"

namespace demo_test {
namespace {

// A saved form is a readable text; opened again it holds the same instances and values.
TEST_F(DemoTest, SavedFormOpensWithTheSameInstancesAndValues) {
  std::string bmp = TempPath("demo_round.bmp");
  WriteBitmapFile(bmp, 6, 6, RGB(255, 0, 0));
  container_->Insert(gizmo_);
  TypeValue("Speed", "-5");
  ChooseValue("Mood", 1);
  TypeValue("Picture", bmp);
  TypeValue("Ratio", "0.25");
  Instance* second = container_->Insert(gizmo_);
  TypeValue("CtlName", "Lamp");
  ChooseValue("Lit", 1);
  TypeValue("Left", "150");
  TypeValue("Top", "90");
  TypeValue("Width", "64");
  EXPECT_EQ(second->Name(), "Lamp");
  EXPECT_TRUE(asked_.empty()) << Asked();

  auto snapshot = [&] {
    std::vector<std::vector<std::string>> all;
    for (auto& inst : container_->TheForm().Instances()) {
      container_->TheForm().Select(inst.get());
      std::vector<std::string> rows = Rows();
      rows.erase(rows.begin() + 1);  // hWnd differs from window to window
      all.push_back(rows);
    }
    return all;
  };
  auto before = snapshot();
  std::string path = TempPath("demo_round.frm");
  ASSERT_TRUE(container_->SaveForm(path));
  std::string text = ReadBytes(path);
  EXPECT_NE(text.find("Library \"GIZMO.VBX\""), std::string::npos) << text;  // beside the program
  EXPECT_NE(text.find("Begin Gizmo Lamp\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Speed = -5\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("    Picture = \"demo_round.bmp\"\r\n"), std::string::npos)
      << text;  // beside the form
  EXPECT_NE(text.find("    Left = 150\r\n"), std::string::npos) << text;

  container_->NewForm();
  EXPECT_TRUE(container_->TheForm().Instances().empty());
  ASSERT_TRUE(container_->OpenForm(path));
  EXPECT_TRUE(asked_.empty()) << Asked();
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(container_->FormPath(), path);
  DeleteFileA(path.c_str());
  DeleteFileA(bmp.c_str());
}

// File > New (and Open, and closing) asks before a changed form is lost: Cancel keeps it,
// Yes saves it first, No drops it; an unchanged form is not asked about.
TEST_F(DemoTest, ChangedFormsAreNotLostUnasked) {
  std::string path = TempPath("demo_changed.frm");
  container_->Insert(gizmo_);
  answer_ = IDCANCEL;
  SendMessageA(container_->Frame(), WM_COMMAND, IDM_NEW, 0);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Save the changes to the form?");
  EXPECT_EQ(container_->TheForm().Instances().size(), 1u);

  ASSERT_TRUE(container_->SaveForm(path));
  TypeValue("Speed", "8");
  answer_ = IDYES;  // the form has a file: saved there without a dialog
  SendMessageA(container_->Frame(), WM_COMMAND, IDM_NEW, 0);
  EXPECT_TRUE(container_->TheForm().Instances().empty());
  EXPECT_NE(ReadBytes(path).find("Speed = 8"), std::string::npos);

  container_->Insert(gizmo_);
  answer_ = IDNO;
  asked_.clear();
  SendMessageA(container_->Frame(), WM_COMMAND, IDM_NEW, 0);
  EXPECT_EQ(asked_.size(), 1u);
  EXPECT_TRUE(container_->TheForm().Instances().empty());
  asked_.clear();
  SendMessageA(container_->Frame(), WM_COMMAND, IDM_NEW, 0);
  EXPECT_TRUE(asked_.empty());
  DeleteFileA(path.c_str());
}

// A damaged form opens with one clear message and keeps what it can; it never crashes.
TEST_F(DemoTest, DamagedFormsOpenWithAMessageAndKeepTheRest) {
  struct Case {
    std::string text;
    const char* says;
    size_t instances;
  };
  const Case cases[] = {
      {"Library \"NOWHERE.VBX\"\nBegin Gizmo Gizmo1\nEnd\n", "the library NOWHERE.VBX is missing",
       1},
      {"Begin Widget Widget1\nEnd\nBegin Gizmo Gizmo1\nEnd\n",
       "Line 1: Widget1: no loaded library has the control Widget", 1},
      {"Begin Gizmo Gizmo1\n  Colour = 3\n  Speed = 9\nEnd\n",
       "Line 2: Gizmo1: the control Gizmo has no property Colour", 1},
      {"Begin Gizmo Gizmo1\n  Speed = lots\nEnd\n", "Line 2: Gizmo1.Speed: Speed is a whole number",
       1},
      {"Begin Gizmo Gizmo1\n  Picture = \"gone.bmp\"\nEnd\n", "is not a picture file", 1},
      {"Begin Gizmo Gizmo1\n  Left = wide\nEnd\n", "is not a place in pixels", 1},
      {"Begin Gizmo Gizmo1\nEnd\nBegin Gizmo Gizmo1\nEnd\n", nullptr,
       2},  // a second name is renumbered
      {"On Gizmo1 Click Toggle Nobody Lit\nBegin Gizmo Gizmo1\nEnd\n",
       "names a control the form does not have", 1},
      {"Begin Gizmo Gizmo1\n  Speed = 3\n", "has no End", 1},
  };
  std::string path = TempPath("demo_damaged.frm");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WriteBytes(path, c.text);
    asked_.clear();
    container_->OpenForm(path);
    if (c.says) {
      ASSERT_EQ(asked_.size(), 1u);
      EXPECT_NE(asked_[0].find(c.says), std::string::npos) << asked_[0];
    } else
      EXPECT_TRUE(asked_.empty()) << Asked();
    EXPECT_EQ(container_->TheForm().Instances().size(), c.instances);
  }
  // The renumbered twin, and a property after a refused one still set.
  WriteBytes(path, "Begin Gizmo Gizmo1\nEnd\nBegin Gizmo Gizmo1\nEnd\n");
  container_->OpenForm(path);
  EXPECT_EQ(container_->TheForm().Instances()[1]->Name(), "Gizmo2");
  WriteBytes(path, "Begin Gizmo Gizmo1\n  Colour = 3\n  Speed = 9\nEnd\n");
  container_->OpenForm(path);
  EXPECT_EQ(RowOf(Rows(), "Speed"), "9");
  // Junk of the form file's own characters: every line refused or kept, nothing breaks.
  std::string junk;
  unsigned seed = 12345;
  const char alphabet[] = "Begin End Library On Toggle = \"\"' Gizmo1 Speed -32768 &H\r\n\t,.()";
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245 + 12345;
    junk += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
  }
  WriteBytes(path, junk);
  asked_.clear();
  EXPECT_TRUE(container_->OpenForm(path));
  EXPECT_LE(asked_.size(), 1u);
  EXPECT_LT(asked_.empty() ? 0 : std::count(asked_[0].begin(), asked_[0].end(), '\n'), 20);

  // A file that is no form at all, or is not there, is refused and the form stays.
  struct Refused {
    std::string text;
    const char* says;
  };
  const Refused refused[] = {
      {std::string("MZ\x90\0\3\0\0\0\4\0", 10), "is not a form file"},
      {"", "cannot be opened"},
  };
  size_t before = container_->TheForm().Instances().size();
  for (const Refused& r : refused) {
    asked_.clear();
    if (r.text.empty())
      DeleteFileA(path.c_str());
    else
      WriteBytes(path, r.text);
    EXPECT_FALSE(container_->OpenForm(path));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_NE(asked_[0].find(r.says), std::string::npos) << asked_[0];
    EXPECT_EQ(container_->TheForm().Instances().size(), before);
  }
}

}  // namespace
}  // namespace demo_test
