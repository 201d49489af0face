// Form files from a hostile or failing world: devices and huge files refused before they
// are read, a save that fails leaves the earlier form whole, any line ends, long lines cut
// short in messages, libraries from other folders loaded only when the user says so, and
// values the form could not read again never written.
#include <gtest/gtest.h>

#include "container_test.h"
#include "progress.h"

#include <commctrl.h>
#include "tests/windows/support/files.h"

namespace demo_test {
namespace {

class FormFilesTest : public DemoTest {
 protected:
  // Opens `text` as a form file; the one message it gave ("" when none).
  std::string OpenText(const std::string& text) {
    WriteBytes(path_, text);
    asked_.clear();
    container_->OpenForm(path_);
    EXPECT_LE(asked_.size(), 1u) << Asked();
    return asked_.empty() ? "" : asked_[0];
  }

  TempFolder folder_{"demo_form_files"};
  std::string path_ = folder_ / "FORM.FRM";
};

// What is not a form file of a form's size is refused before it is read, whole or at all.
TEST_F(FormFilesTest, DevicesFoldersAndHugeFilesAreRefusedUnread) {
  WriteBytes(path_, std::string(5 << 20, ' '));
  struct Case {
    std::string path;
    const char* says;
  };
  const Case cases[] = {
      {"Z:\\dev\\zero", "is not a file on a disk"},
      {folder_.Path(), "is a folder"},
      {path_, "is larger than a form file can be (4 MB)"},
      {folder_ / "NONE.FRM", "cannot be opened"},
  };
  for (const Case& c : cases) {
    asked_.clear();
    DWORD start = GetTickCount();
    EXPECT_FALSE(container_->OpenForm(c.path)) << c.path;
    EXPECT_LT(GetTickCount() - start, 2000u) << c.path;
    ASSERT_EQ(asked_.size(), 1u) << c.path;
    EXPECT_NE(asked_[0].find(c.says), std::string::npos) << asked_[0];
  }
}

// CR LF, LF and a lone CR each end a line; the problems keep their line numbers.
TEST_F(FormFilesTest, EveryLineEndIsALineEnd) {
  for (const char* end : {"\r\n", "\n", "\r"}) {
    std::string e = end;
    std::string said = OpenText("Begin Gizmo Gizmo1" + e + "  Speed = 9" + e + "  Colour = 1" + e +
                                "End" + e + "Begin Gizmo Gizmo2" + e + "End" + e);
    EXPECT_NE(said.find("Line 3: Gizmo1: the control Gizmo has no property Colour"),
              std::string::npos)
        << said;
    ASSERT_EQ(container_->TheForm().Instances().size(), 2u);
    container_->TheForm().Select(Named("Gizmo1"));
    EXPECT_EQ(RowOf(Rows(), "Speed"), "9");
  }
}

// A huge line (a file of another kind, with CR line ends) is echoed cut short.
TEST_F(FormFilesTest, EchoedTextIsCutShort) {
  std::string junk(200000, 'x');
  std::string said = OpenText("Begin Gizmo Gizmo1\r" + junk + "\rEnd\r" + junk + "\r");
  EXPECT_NE(said.find("Line 2: not a property setting (Name = value): xxxx"), std::string::npos)
      << said.substr(0, 300);
  EXPECT_NE(said.find("Line 4: not a line of a form file: xxxx"), std::string::npos);
  EXPECT_LT(said.size(), 1000u);
  EXPECT_EQ(container_->TheForm().Instances().size(), 1u);
}

// Actions and names are checked like the other lines, each with its line.
TEST_F(FormFilesTest, ActionsNamesAndLibrariesAreCheckedWithTheirLines) {
  std::string said = OpenText(
      "Library \"NOWHERE.VBX\"\n"              // 1
      "Begin Gizmo Gizmo1\nEnd\n"              // 2, 3
      "Begin Gizmo Gizmo1\nEnd\n"              // 4, 5
      "On Gizmo1 Click Toggle Gizmo1 Lit\n"    // 6: right
      "On Gizmo1 Click Toggle Gizmo1 Speed\n"  // 7
      "On Gizmo1 Click Toggle Gizmo1 Nothing\n"
      "On Gizmo1 Explode Toggle Gizmo1 Lit\n"
      "On Nobody Click Toggle Gizmo1 Lit\n");
  const char* const expected[] = {
      "Line 1: the library NOWHERE.VBX is missing",
      "Line 4: the name Gizmo1 is taken by another control: this one is named Gizmo2",
      "Line 7: Gizmo1.Speed is not True or False: it cannot be turned over",
      "Line 8: Gizmo1 has no property Nothing",
      "Line 9: Gizmo1 has no event Explode",
      "Line 10: the action names a control the form does not have: Nobody",
  };
  size_t at = 0;
  for (const char* e : expected) {
    size_t found = said.find(e);
    EXPECT_NE(found, std::string::npos) << e << "\nin\n" << said;
    if (found != std::string::npos) EXPECT_GT(found, at) << e;  // in line order
    at = found == std::string::npos ? at : found;
  }
  ASSERT_EQ(container_->Actions().size(), 1u);
  EXPECT_EQ(container_->Actions()[0].line, 6);
}

// A failed save leaves the earlier form whole and says so; no temporary file stays.
TEST_F(FormFilesTest, AFailedSaveLeavesTheEarlierFormWhole) {
  container_->Insert(gizmo_);
  ASSERT_TRUE(container_->SaveForm(path_)) << Asked();
  std::string before = ReadBytes(path_);
  ASSERT_NE(before.find("Begin Gizmo Gizmo1"), std::string::npos);
  container_->Insert(gizmo_);
  // The save's temporary file cannot be made: a folder stands in its place.
  std::string temp = path_ + "." + std::to_string(GetCurrentProcessId()) + ".tmp";
  ASSERT_TRUE(CreateDirectoryA(temp.c_str(), nullptr));
  asked_.clear();
  EXPECT_FALSE(container_->SaveForm(path_));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_NE(asked_[0].find("the form could not be written"), std::string::npos) << asked_[0];
  EXPECT_NE(asked_[0].find("The file on the disk is as it was before."), std::string::npos);
  EXPECT_EQ(ReadBytes(path_), before);
  RemoveDirectoryA(temp.c_str());
  ASSERT_TRUE(container_->SaveForm(path_)) << Asked();
  EXPECT_NE(ReadBytes(path_).find("Begin Gizmo Gizmo2"), std::string::npos);
  WIN32_FIND_DATAA found;
  HANDLE h = FindFirstFileA((folder_ / "*.tmp").c_str(), &found);
  EXPECT_EQ(h, INVALID_HANDLE_VALUE) << found.cFileName;
  if (h != INVALID_HANDLE_VALUE) FindClose(h);
}

// A library from a folder that is neither the form's nor the program's is loaded only when
// the user says so; the question lists it.
TEST_F(FormFilesTest, LibrariesFromOtherFoldersAreAskedFor) {
  TempFolder elsewhere("demo_form_files_elsewhere");
  std::string lib = elsewhere / "FLAGS.VBX";
  ASSERT_TRUE(CopyFileA(Beside("FLAGS.VBX").c_str(), lib.c_str(), FALSE));
  WriteBytes(path_, "Library \"" + lib + "\"\nLibrary \"GIZMO.VBX\"\n");
  answer_ = IDNO;
  asked_.clear();
  container_->OpenForm(path_);
  ASSERT_EQ(asked_.size(), 2u) << Asked();
  EXPECT_NE(asked_[0].find("Load these?\n\n" + lib), std::string::npos) << asked_[0];
  EXPECT_NE(asked_[1].find("Line 1: the library " + lib + " was not loaded"), std::string::npos)
      << asked_[1];
  EXPECT_EQ(container_->Libraries().size(), 1u);  // Gizmo, beside the program
  answer_ = IDYES;
  asked_.clear();
  container_->OpenForm(path_);
  EXPECT_EQ(asked_.size(), 1u) << Asked();
  EXPECT_EQ(container_->Libraries().size(), 2u);
}

// Real values beyond the single-precision range are refused, not kept as an infinity.
TEST_F(FormFilesTest, RealValuesOutsideTheRangeAreRefused) {
  container_->Insert(gizmo_);
  for (const char* bad : {"1e999", "-1e39", "inf", "nan", "1e"}) {
    asked_.clear();
    TypeValue("Ratio", bad);
    ASSERT_EQ(asked_.size(), 1u) << bad;
    EXPECT_NE(asked_[0].find("Ratio"), std::string::npos) << asked_[0];
  }
  asked_.clear();
  TypeValue("Ratio", "3e38");
  EXPECT_TRUE(asked_.empty()) << Asked();
  EXPECT_EQ(RowOf(Rows(), "Ratio"), "3e+38");
  std::string said = OpenText("Begin Gizmo Gizmo1\n  Ratio = 1e999\nEnd\n");
  EXPECT_NE(said.find("Line 2: Gizmo1.Ratio: Ratio is a number from"), std::string::npos) << said;
}

// Values a control gives back that the form could not read again are left out of the file
// and named, so that DEMO reads every form it writes.
TEST_F(FormFilesTest, ValuesTheFormCannotHoldAreNotSaved) {
  ASSERT_TRUE(container_->AddLibrary(Beside("FAULTCLICK.VBX"))) << Asked();
  ASSERT_NE(container_->Insert(ModelNamed("Faulty")), nullptr);
  asked_.clear();
  ASSERT_TRUE(container_->SaveForm(path_));
  ASSERT_EQ(asked_.size(), 1u);
  for (const char* named :
       {"Faulty1.Choice (the control gave back 200:", "Faulty1.Level (the control gave back inf:",
        "Faulty1.Gone (the control gave back no value:"})
    EXPECT_NE(asked_[0].find(named), std::string::npos) << named << "\nin\n" << asked_[0];
  std::string text = ReadBytes(path_);
  for (const char* absent : {"Choice =", "Level =", "Gone ="})
    EXPECT_EQ(text.find(absent), std::string::npos) << text;
  EXPECT_NE(text.find("Kept = 0"), std::string::npos) << text;
  asked_.clear();
  EXPECT_TRUE(container_->OpenForm(path_));
  EXPECT_TRUE(asked_.empty()) << Asked();
  EXPECT_EQ(container_->TheForm().Instances().size(), 1u);
}

// A long open shows its progress once it has taken a second, and not before.
TEST_F(FormFilesTest, ProgressShowsAfterASecond) {
  demo::Progress progress(container_->Frame(), "Opening FORM.FRM", 100);
  progress.Step(10);
  EXPECT_FALSE(progress.Shown());
  Sleep(demo::Progress::kDelayMs + 100);
  progress.Step(50);
  ASSERT_TRUE(progress.Shown());
  HWND window = FindWindowA("STATIC", "Opening FORM.FRM");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  HWND bar = FindWindowExA(window, nullptr, PROGRESS_CLASSA, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 500);
}

}  // namespace
}  // namespace demo_test
