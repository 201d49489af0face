// DrawOwnerItem on a memory canvas: which face a button state gets, and what a check-list item
// draws for each action.
#include "controls/owner_draw.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "controls/face_pictures.h"
#include "tests/windows/support/pixels.h"
#include "tests/windows/support/top_window.h"

namespace {

constexpr COLORREF Paper = RGB(0, 0, 255);  // the canvas colour: anything drawn shows

std::vector<COLORREF> Face(int id) {
  HBITMAP face = LoadFacePicture(Self(), id).Release();
  auto pixels = BitmapPixels(face, 0, 0, FaceWidth, FaceHeight);
  DeleteObject(face);
  return pixels;
}

DRAWITEMSTRUCT Button(HDC dc, UINT id, UINT action, UINT state) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = id;
  item.itemAction = action;
  item.itemState = state;
  item.hDC = dc;
  item.rcItem = {0, 0, FaceWidth, FaceHeight};
  return item;
}

TEST(ButtonFaces, TheStateChoosesTheFace) {
  struct Case {
    UINT state;
    int base;
    const char* what;
  };
  const Case cases[] = {
      {0, NormalFaceBase, "normal"},
      {ODS_FOCUS, FocusedFaceBase, "focused"},
      {ODS_SELECTED, PressedFaceBase, "pressed"},
      {ODS_SELECTED | ODS_FOCUS, PressedFaceBase, "pressed beats focus"},
      {ODS_DISABLED, NormalFaceBase, "disabled looks enabled"},
      {ODS_DISABLED | ODS_FOCUS, FocusedFaceBase, "disabled with focus looks focused"},
      {ODS_DISABLED | ODS_GRAYED | ODS_SELECTED, PressedFaceBase, "disabled pressed"},
  };
  for (UINT action : {UINT(ODA_DRAWENTIRE), UINT(ODA_SELECT), UINT(ODA_FOCUS)})
    for (const Case& c : cases)
      for (UINT id : {21u, 998u}) {
        Canvas canvas(FaceWidth + 10, FaceHeight + 10, Paper);
        DRAWITEMSTRUCT item = Button(canvas.dc, id, action, c.state);
        DrawOwnerItem(&item);
        EXPECT_EQ(canvas.Pixels(0, 0, FaceWidth, FaceHeight), Face(int(id) + c.base))
            << c.what << ", id " << id << ", action " << action;
        // Nothing beyond the face.
        EXPECT_EQ(canvas.At(FaceWidth, 5), Paper);
        EXPECT_EQ(canvas.At(5, FaceHeight), Paper);
      }
}

TEST(ButtonFaces, OtherControlTypesAreLeftAlone) {
  for (UINT type : {UINT(ODT_COMBOBOX), UINT(ODT_STATIC), UINT(ODT_MENU)}) {
    Canvas canvas(FaceWidth, FaceHeight, Paper);
    DRAWITEMSTRUCT item = Button(canvas.dc, 21, ODA_DRAWENTIRE, 0);
    item.CtlType = type;
    DrawOwnerItem(&item);
    EXPECT_EQ(canvas.Pixels(0, 0, FaceWidth, FaceHeight),
              std::vector<COLORREF>(FaceWidth * FaceHeight, Paper))
        << type;
  }
}

class CheckList : public ::testing::Test {
 protected:
  void SetUp() override {
    list_ = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_HASSTRINGS | LBS_MULTIPLESEL, 0, 0,
                            200, 100, nullptr, nullptr, Self(), nullptr);
    for (const char* text : {"Click", "DblClick", "a rather longer item text than most"})
      SendMessageA(list_, LB_ADDSTRING, 0, LPARAM(text));
  }
  void TearDown() override { DestroyWindow(list_); }

  DRAWITEMSTRUCT Item(HDC dc, int index, UINT action, UINT state, UINT id = 500) {
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTBOX;
    item.CtlID = id;
    item.itemID = UINT(index);
    item.itemAction = action;
    item.itemState = state;
    item.hwndItem = list_;
    item.hDC = dc;
    item.rcItem = {0, 20, 200, 36};
    return item;
  }
  static bool AnyNot(const Canvas& canvas, int x, int y, int w, int h, COLORREF colour) {
    for (COLORREF c : canvas.Pixels(x, y, w, h))
      if (c != colour) return true;
    return false;
  }
  std::vector<COLORREF> Mark() const { return BitmapPixels(CheckBitmap, 0, 0, 12, 13); }

  HWND list_ = nullptr;
};

TEST_F(CheckList, TheWholeItemIsTextAtEighteenAndTheMarkOfItsSelection) {
  for (UINT state : {UINT(ODS_SELECTED), UINT(ODS_SELECTED | ODS_FOCUS), 0u, UINT(ODS_FOCUS)}) {
    Canvas canvas(200, 40, Paper);
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    SetBkColor(canvas.dc, RGB(255, 255, 0));
    DRAWITEMSTRUCT item = Item(canvas.dc, 1, ODA_DRAWENTIRE, state);
    DrawOwnerItem(&item);
    bool selected = state & ODS_SELECTED;
    EXPECT_EQ(canvas.Pixels(3, 20, 12, 13),
              selected ? Mark() : std::vector<COLORREF>(12 * 13, RGB(255, 255, 255)))
        << state;
    // The text starts at left + 18 and nothing is filled above the item or left of the mark.
    EXPECT_TRUE(AnyNot(canvas, 18, 20, 100, 16, Paper)) << state;
    EXPECT_FALSE(AnyNot(canvas, 15, 20, 3, 16, Paper)) << state;
    EXPECT_FALSE(AnyNot(canvas, 0, 0, 200, 20, Paper)) << state;
    EXPECT_FALSE(AnyNot(canvas, 0, 20, 3, 16, Paper)) << state;
  }
}

TEST_F(CheckList, ASelectionChangeRedrawsOnlyTheMark) {
  for (UINT state : {UINT(ODS_SELECTED), 0u}) {
    Canvas canvas(200, 40, Paper);
    DRAWITEMSTRUCT item = Item(canvas.dc, 0, ODA_SELECT, state);
    DrawOwnerItem(&item);
    EXPECT_EQ(canvas.Pixels(3, 20, 12, 13),
              state ? Mark() : std::vector<COLORREF>(12 * 13, RGB(255, 255, 255)));
    EXPECT_FALSE(AnyNot(canvas, 15, 0, 185, 40, Paper)) << "no text on a selection change";
  }
}

TEST_F(CheckList, NothingIsDrawnForFocusAnEmptyListOrTheDirectoryList) {
  struct Case {
    int index;
    UINT action;
    UINT id;
    const char* what;
  };
  const Case cases[] = {
      {0, ODA_FOCUS, 500, "focus"},
      {-1, ODA_DRAWENTIRE, 500, "empty list given the focus"},
      {-1, ODA_FOCUS, 500, "empty list, focus action"},
      {0, ODA_DRAWENTIRE, DirectoryListId, "the directory list"},
      {0, ODA_SELECT, DirectoryListId, "the directory list, selection"},
  };
  for (const Case& c : cases) {
    Canvas canvas(200, 40, Paper);
    DRAWITEMSTRUCT item = Item(canvas.dc, c.index, c.action, ODS_SELECTED | ODS_FOCUS, c.id);
    DrawOwnerItem(&item);
    EXPECT_FALSE(AnyNot(canvas, 0, 0, 200, 40, Paper)) << c.what;
  }
}

TEST_F(CheckList, AnItemLongerThanTheOldScratchBufferIsDrawnWhole) {
  std::string longer(400, 'W');
  SendMessageA(list_, LB_ADDSTRING, 0, LPARAM(longer.c_str()));
  Canvas canvas(4000, 40, Paper);
  DRAWITEMSTRUCT item = Item(canvas.dc, 3, ODA_DRAWENTIRE, 0);
  DrawOwnerItem(&item);
  // Ink beyond where 255 characters would end.
  SIZE size{};
  GetTextExtentPoint32A(canvas.dc, longer.c_str(), 300, &size);
  EXPECT_TRUE(AnyNot(canvas, 18 + size.cx, 20, 50, 16, Paper));
}

}  // namespace
