// Owner drawing of Quillon's push buttons and check lists. Nothing is kept between calls: a
// button face is loaded for one drawing and freed at its end.
#include "controls/owner_draw.h"

#include <string>

#include "base/win32.h"
#include "controls/face_pictures.h"
#include "controls/list_box.h"

HINSTANCE OwnerDrawInstance = nullptr;
gdi::Bitmap CheckBitmap;

namespace {

constexpr int MarkX = 3;  // the mark's column, from the list's left edge
constexpr int MarkWidth = 12;
constexpr int MarkHeight = 13;
constexpr int TextIndent = 18;  // the text starts right of the mark's column

HINSTANCE FaceModule() { return OwnerDrawInstance ? OwnerDrawInstance : GetModuleHandleA(nullptr); }

// The red tick for a selected item, white where an unselected item's mark would be.
void DrawMark(const DRAWITEMSTRUCT& item) {
  gdi::MemoryDC memory(item.hDC);
  gdi::Select chosen(memory, CheckBitmap);
  if (item.itemState & ODS_SELECTED) {
    BitBlt(item.hDC, MarkX, item.rcItem.top, MarkWidth, MarkHeight, memory, 0, 0, SRCCOPY);
  } else {
    BitBlt(item.hDC, MarkX, item.rcItem.top, MarkWidth, MarkHeight, memory, 0, 0, WHITENESS);
  }
}

// The item's text in whatever font and colours the context holds; no background is filled,
// so the list's own white shows behind it.
void DrawItemText(const DRAWITEMSTRUCT& item) {
  std::string text = ListBoxText(item.hwndItem, int(item.itemID));
  if (text.empty()) {
    return;
  }
  TextOutA(item.hDC, item.rcItem.left + TextIndent, item.rcItem.top, text.data(), int(text.size()));
}

void DrawListItem(const DRAWITEMSTRUCT& item) {
  // An empty list given the focus has nothing to draw.
  if (item.CtlID == DirectoryListId || item.itemID == UINT(-1)) {
    return;
  }
  switch (item.itemAction) {
    case ODA_DRAWENTIRE:
      DrawItemText(item);
      DrawMark(item);
      break;
    case ODA_SELECT:
      DrawMark(item);
      break;
    default:  // ODA_FOCUS: these lists show no focus rectangle
      break;
  }
}

// Pressed beats focused; a disabled button shows the face it would have if enabled.
int FaceBase(UINT state) {
  if (state & ODS_SELECTED) {
    return PressedFaceBase;
  }
  if (state & ODS_FOCUS) {
    return FocusedFaceBase;
  }
  return NormalFaceBase;
}

void DrawButton(const DRAWITEMSTRUCT& item) {
  gdi::Bitmap face = LoadFacePicture(FaceModule(), int(item.CtlID) + FaceBase(item.itemState));
  gdi::DrawBitmap(item.hDC, face, 0, 0, FaceWidth, FaceHeight);
}

}  // namespace

void DrawOwnerItem(const DRAWITEMSTRUCT* item) {
  switch (item->CtlType) {
    case ODT_LISTBOX:
      DrawListItem(*item);
      break;
    case ODT_BUTTON:
      DrawButton(*item);
      break;
    default:  // combo boxes, the Project page's drive list among them, draw themselves
      break;
  }
}
