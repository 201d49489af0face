// The compiled templates of the pages, the message boxes and the About box, read from the
// program's resources as the dialog manager reads them: each dialog's size, caption, font
// and frame, and each control's id, class, kind, caption and place in dialog units. The
// resource compiler adds styles of its own to some statements (a list box notifies, a combo
// box is simple unless told otherwise), so the styles are checked as compiled.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/windows/support/item_ids.h"
#include "ui/about_box.h"
#include "ui/control_page.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/program.h"
#include "ui/project_page.h"

namespace {

// Predefined window classes as the template names them.
constexpr WORD ButtonClass = 0x80, EditClass = 0x81, StaticClass = 0x82, ListBoxClass = 0x83,
               ComboBoxClass = 0x85;

// The same struct holds a row a test expects and a control read from a resource. In an expected
// row, mask picks the style bits to compare and value gives their wanted state, so a bit in mask
// but not in value must be clear. LoadDialog puts the whole style in both members.
struct Item {
  int id;
  WORD cls;
  std::string caption;
  short x, y, cx, cy;
  DWORD mask;   // the style bits that matter for this control...
  DWORD value;  // ...and what they must be
};

// In an expected dialog, style lists the bits that must be set, while size, caption and items must
// match exactly. points and face are filled only when reading; ExpectDialog compares them with
// fixed values, so the tests leave them unset.
struct Dialog {
  DWORD style = 0;
  short cx = 0, cy = 0;
  std::string caption;
  WORD points = 0;
  std::string face;
  std::vector<Item> items;
};

// Reads a UTF-16 text or an ordinal (0xFFFF, value) at p; returns the text (or "#value").
std::string ReadSzOrOrd(const WORD*& p) {
  // An ordinal takes two words: 0xFFFF, 0x0080 comes back as "#128", which ClassAtom turns into
  // 0x80 again.
  if (*p == 0xFFFF) {
    std::string ord = "#" + std::to_string(p[1]);
    p += 2;
    return ord;
  }
  // Each UTF-16 unit is cut to one char, which keeps ASCII text intact; a caption beyond that
  // would not compare equal.
  std::string text;
  while (*p) text += char(*p++);
  // The terminator is passed even for an empty text, so an absent menu or class (a single zero
  // word) still moves p on to the next field.
  ++p;
  return text;
}

// Rounds up to a multiple of four and leaves an aligned address alone: 0x1002 becomes 0x1004, and
// 0x1004 stays.
const WORD* AlignDword(const WORD* p) {
  return reinterpret_cast<const WORD*>((reinterpret_cast<ULONG_PTR>(p) + 3) & ~ULONG_PTR(3));
}

// A class named in words ("Button" in a CONTROL statement) is the same class as its atom.
WORD ClassAtom(const std::string& cls) {
  // An empty name is harmless here: cls[0] is then the null character, and the lookup below ends
  // in 0.
  if (cls[0] == '#') return WORD(std::stoi(cls.substr(1)));
  static const struct {
    const char* name;
    WORD atom;
  } names[] = {{"button", ButtonClass},
               {"edit", EditClass},
               {"static", StaticClass},
               {"listbox", ListBoxClass},
               {"combobox", ComboBoxClass}};
  for (const auto& n : names)
    if (lstrcmpiA(cls.c_str(), n.name) == 0) return n.atom;
  // 0 is none of the class constants above, so an unknown class shows up as a failed cls
  // comparison in ExpectDialog.
  return 0;
}

// Walks the template with one pointer, p, that each read moves on. The fields have varying lengths
// and no offsets, so all of them must be read in order, even those nobody checks. A name that is
// not found gives a Dialog without items, which ExpectDialog reports.
Dialog LoadDialog(const char* name) {
  Dialog d;
  // MAKEINTRESOURCEA gives the narrow pointer type FindResourceA takes; RT_DIALOG itself changes
  // type with UNICODE.
  HRSRC found = FindResourceA(ProgramInstance, name, MAKEINTRESOURCEA(5) /* RT_DIALOG */);
  if (!found) return d;
  auto* base = static_cast<const BYTE*>(LockResource(LoadResource(ProgramInstance, found)));
  auto* header = reinterpret_cast<const DLGTEMPLATE*>(base);
  d.style = header->style;
  d.cx = header->cx;
  d.cy = header->cy;
  const WORD* p = reinterpret_cast<const WORD*>(header + 1);
  ReadSzOrOrd(p);  // menu
  ReadSzOrOrd(p);  // class
  d.caption = ReadSzOrOrd(p);
  // Point size and face are in the template only with DS_SETFONT; reading them without it would
  // eat the start of the first item.
  if (d.style & DS_SETFONT) {
    d.points = *p++;
    d.face = ReadSzOrOrd(p);
  }
  for (int i = 0; i < header->cdit; ++i) {
    // Every item header starts on a DWORD boundary, but the texts before it can end on an odd
    // word. Without this step the fields after such a text would be read two bytes off.
    p = AlignDword(p);
    auto* t = reinterpret_cast<const DLGITEMTEMPLATE*>(p);
    // The cast to short turns a stored id of 0xFFFF into -1, the value the expected rows use for
    // controls without an id of their own; uncast it would be 65535.
    Item item{short(t->id), 0, "", t->x, t->y, t->cx, t->cy, t->style, t->style};
    p = reinterpret_cast<const WORD*>(t + 1);
    std::string cls = ReadSzOrOrd(p);
    item.cls = ClassAtom(cls);
    item.caption = ReadSzOrOrd(p);
    WORD extra = *p++;
    p = reinterpret_cast<const WORD*>(reinterpret_cast<const BYTE*>(p) + extra);
    d.items.push_back(item);
  }
  return d;
}

// Kinds, as (mask, value) pairs on the style.
constexpr DWORD ButtonType = 0x0F, StaticType = 0x1F;
// Naming a bit here makes its absence count too: a list box that gained LBS_NOTIFY from the
// resource compiler and one that lacks it can be told apart.
constexpr DWORD CheckListMask = LBS_OWNERDRAWVARIABLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS |
                                LBS_MULTIPLESEL | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                LBS_DISABLENOSCROLL | WS_VSCROLL;
// All the bits of the mask except LBS_OWNERDRAWFIXED, so the list must be owner-drawn with
// variable item height and must not carry the fixed style.
constexpr DWORD CheckList = CheckListMask & ~DWORD(LBS_OWNERDRAWFIXED);
// 0x3 covers the combo box kind, which is a number and not two flags: CBS_DROPDOWN is 2 and
// CBS_DROPDOWNLIST is 3, so both bits are compared together.
constexpr DWORD ComboMask = 0x3 | CBS_SORT | CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE;
// Used as a mask with the value WS_DISABLED: the control must be disabled and must not be visible.
// Because WS_VISIBLE is in the mask, ExpectDialog skips its usual demand that a control be
// visible.
constexpr DWORD Hidden = WS_VISIBLE | WS_DISABLED;

// The button kind is a number in the low four bits, so the whole field is compared; testing the
// bits of BS_GROUPBOX alone would also accept kinds that contain them.
Item Group(int id, const char* text, short x, short y, short cx, short cy) {
  return {id, ButtonClass, text, x, y, cx, cy, ButtonType, BS_GROUPBOX};
}
// extraMask and extra add bits beyond the static kind. The path label passes SS_NOPREFIX for both,
// so that style must be set; passing it as extraMask alone would demand that it be clear.
Item Label(int id, const char* text, short x, short y, short cx, short cy, DWORD type = SS_LEFT,
           DWORD extraMask = 0, DWORD extra = 0) {
  return {id, StaticClass, text, x, y, cx, cy, StaticType | extraMask, type | extra};
}
// A frame one or two units thick serves as a dividing line, such as the 1 by 220 one on the
// Project page.
Item Frame(short x, short y, short cx, short cy, DWORD type = SS_BLACKFRAME) {
  return Label(-1, "", x, y, cx, cy, type);
}
Item Drawn(int id, const char* text, short x, short y, short cx = 36, short cy = 22) {
  return {id, ButtonClass, text, x, y, cx, cy, ButtonType, BS_OWNERDRAW};
}

// Items are compared by position, so an expected list must follow the order of the statements in
// the template, which is also the tab order. A failed ASSERT leaves only this function; a caller
// that loops over several dialogs goes on to the next.
void ExpectDialog(const char* name, const Dialog& expected) {
  SCOPED_TRACE(name);
  Dialog d = LoadDialog(name);
  ASSERT_FALSE(d.items.empty());
  EXPECT_EQ(d.cx, expected.cx);
  EXPECT_EQ(d.cy, expected.cy);
  EXPECT_EQ(d.caption, expected.caption);
  EXPECT_EQ(d.points, 8);
  EXPECT_EQ(d.face, "Quillon");
  // Only the wanted bits are compared, so further styles on the dialog do not fail the test.
  EXPECT_EQ(d.style & expected.style, expected.style);
  // Must stop here on a mismatch, since the loop indexes both lists by the same i.
  ASSERT_EQ(d.items.size(), expected.items.size());
  for (size_t i = 0; i < d.items.size(); ++i) {
    const Item& e = expected.items[i];
    const Item& got = d.items[i];
    SCOPED_TRACE("item " + std::to_string(i) + ", id " + std::to_string(e.id) + " \"" + e.caption +
                 "\"");
    EXPECT_EQ(got.id, e.id);
    EXPECT_EQ(got.cls, e.cls);
    EXPECT_EQ(got.caption, e.caption);
    EXPECT_EQ(got.x, e.x);
    EXPECT_EQ(got.y, e.y);
    EXPECT_EQ(got.cx, e.cx);
    EXPECT_EQ(got.cy, e.cy);
    EXPECT_EQ(got.value & e.mask, e.value) << std::hex << "style " << got.value;
    // A row that says nothing about WS_VISIBLE still requires it, so a control hidden by mistake
    // fails without every row having to name the style.
    if (!(e.mask & WS_VISIBLE)) {
      EXPECT_TRUE(got.value & WS_VISIBLE);
    }
  }
}

constexpr DWORD FrameStyle = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU;

// The dialog is 157 units wide, so the rows at x 186 lie beyond its right edge. The edit fields
// have ES_AUTOHSCROLL in the mask and 0 as value: here that style must be absent, while the
// Control page's name field must have it.
TEST(Templates, ProjectPage) {
  Dialog d;
  d.style = FrameStyle;
  d.cx = 157;
  d.cy = 221;
  d.caption = "Quillon Project";
  d.items = {
      Group(-1, "&Project", 3, 3, 100, 212),
      Label(-1, "&File Name:", 8, 15, 35, 8),
      {ProjectId::FileName, EditClass, "", 45, 13, 42, 12, ES_AUTOHSCROLL, 0},
      Label(ProjectPageItem::DirectoriesLabel, "&Directories:", 7, 29, 38, 9),
      Label(ProjectId::PathLabel, "", 7, 40, 92, 9, SS_LEFT, SS_NOPREFIX, SS_NOPREFIX),
      {ProjectId::DirectoryList, ListBoxClass, "", 8, 52, 91, 60,
       LBS_OWNERDRAWFIXED | LBS_SORT | LBS_HASSTRINGS,
       LBS_OWNERDRAWFIXED | LBS_SORT | LBS_HASSTRINGS},
      Label(ProjectPageItem::SubdirectoryLabel, "&New Subdirectory:", 7, 114, 60, 8),
      {ProjectId::Subdirectory, EditClass, "", 8, 124, 91, 12, ES_AUTOHSCROLL, 0},
      Label(ProjectPageItem::DrivesLabel, "Dri&ves:", 7, 138, 24, 9),
      {ProjectPageItem::DriveList, ComboBoxClass, "", 8, 148, 91, 68, 0x3, CBS_DROPDOWNLIST},
      {ProjectId::CreateResourceFile, ButtonClass, "Create &Resource File", 8, 163, 78, 12,
       ButtonType, BS_AUTOCHECKBOX},
      {ProjectId::ContextHelp, ButtonClass, "Context Sensitive &Help", 8, 173, 88, 12, ButtonType,
       BS_AUTOCHECKBOX},
      Label(-1, "&Compiler:", 8, 200, 28, 8),
      {ProjectId::Compiler, ComboBoxClass, "", 40, 198, 59, 45, ComboMask,
       CBS_DROPDOWNLIST | CBS_SORT},
      Drawn(NextButtonId, "Next", 115, 7),
      Drawn(HelpButtonId, "Help", 115, 37),
      Drawn(AboutButtonId, "About", 115, 68),
      Drawn(ExitButtonId, "Exit", 115, 188),
      Frame(109, 1, 1, 220),
      // The file dialog's own controls: there, but hidden, disabled and out of sight.
      {ProjectPageItem::FileNameLabel, StaticClass, "File &Name:", 186, 6, 76, 9, Hidden,
       WS_DISABLED},
      {ProjectPageItem::FileNameEdit, EditClass, "", 186, 16, 90, 12, Hidden, WS_DISABLED},
      {ProjectPageItem::FileList, ListBoxClass, "", 186, 32, 90, 68, Hidden, WS_DISABLED},
      {ProjectPageItem::FileTypeLabel, StaticClass, "List Files of &Type:", 186, 104, 90, 9, Hidden,
       WS_DISABLED},
      {ProjectPageItem::FileTypeList, ComboBoxClass, "", 186, 114, 90, 36, Hidden, WS_DISABLED},
      {ProjectPageItem::FileHelp, ButtonClass, "&Help", 186, 140, 50, 14, Hidden | ButtonType,
       WS_DISABLED | BS_PUSHBUTTON},
      {ProjectPageItem::ReadOnly, ButtonClass, "&Read Only", 186, 160, 50, 12, Hidden | ButtonType,
       WS_DISABLED | BS_AUTOCHECKBOX},
      {ProjectPageItem::FileOk, ButtonClass, "Button", 186, 180, 50, 14, Hidden | ButtonType,
       WS_DISABLED | BS_PUSHBUTTON},
  };
  ExpectDialog("PROJECT", d);
}

// WS_GROUP is in the mask of all three radio buttons but in the value of the first only, so a
// stray WS_GROUP on 2.0 or 3.0, which would split the group, fails. The parent class combo leaves
// CBS_SORT out of its value and so must be unsorted, unlike the compiler list of the Project page.
TEST(Templates, ControlPage) {
  Dialog d;
  d.style = FrameStyle;
  d.cx = 235;
  d.cy = 218;
  d.caption = "Control Options";
  d.items = {
      Group(-1, "&Control", 4, 3, 112, 176),
      Label(-1, "Control &Name:", 9, 15, 48, 8),
      {ControlId::Name, EditClass, "", 58, 13, 53, 12, ES_AUTOHSCROLL, ES_AUTOHSCROLL},
      Label(-1, "P&arent Class:", 9, 30, 46, 8),
      {ControlId::ParentClass, ComboBoxClass, "", 58, 28, 53, 69, ComboMask | WS_VSCROLL,
       CBS_DROPDOWN | WS_VSCROLL},
      Label(-1, "Default &Window Style:", 9, 42, 73, 8),
      {ControlId::WindowStyles, ListBoxClass, "", 9, 52, 102, 96, CheckListMask, CheckList},
      Label(-1, "V&ersion:", 9, 153, 60, 8),
      {ControlId::Version1, ButtonClass, "1.0", 19, 162, 23, 12, ButtonType | WS_GROUP,
       BS_AUTORADIOBUTTON | WS_GROUP},
      {ControlPageItem::Version2, ButtonClass, "2.0", 49, 162, 22, 12, ButtonType | WS_GROUP,
       BS_AUTORADIOBUTTON},
      {ControlId::Version3, ButtonClass, "3.0", 78, 162, 23, 12, ButtonType | WS_GROUP,
       BS_AUTORADIOBUTTON},
      // The group after the radio buttons starts a new one, so the three stay one group.
      {-1, ButtonClass, "&Model Flags", 120, 3, 110, 86, ButtonType | WS_GROUP,
       BS_GROUPBOX | WS_GROUP},
      {ControlId::ModelFlags, ListBoxClass, "", 125, 16, 100, 67, CheckListMask, CheckList},
      Group(-1, "Class &Style", 120, 91, 110, 88),
      {ControlId::ClassStyles, ListBoxClass, "", 125, 104, 100, 70, CheckListMask, CheckList},
      Drawn(NextButtonId, "Next", 18, 189),
      Drawn(PrevButtonId, "Prev", 74, 189),
      Drawn(HelpButtonId, "Help", 130, 189),
      Drawn(ExitButtonId, "Exit", 186, 189),
      Frame(0, 184, 236, 1),
  };
  ExpectDialog("CONTROL", d);
}

TEST(Templates, MessageBoxes) {
  for (const char* name : {"MsgBox_1", "MsgBox_2", "MsgBox_3"}) {
    Dialog d;
    d.style = FrameStyle;
    d.cx = 166;
    d.cy = 103;
    d.caption = "Quillon";
    d.items = {
        Frame(8, 8, 150, 50),
        // Left-aligned static text wraps its words.
        Label(MessageTextId, "", 48, 13, 106, 40),
        Frame(0, 66, 168, 2),
    };
    // Only MsgBox_2 asks a question. The single OK of the others is centred: 65 plus half of 36 is
    // 83, half the width of 166.
    if (std::string(name) == "MsgBox_2") {
      d.items.push_back(Drawn(IDYES, "Yes", 31, 74));
      d.items.push_back(Drawn(IDNO, "No", 99, 74));
    } else {
      d.items.push_back(Drawn(MessageOkId, "OK", 65, 74));
    }
    ExpectDialog(name, d);
  }
}

TEST(Templates, AboutBox) {
  Dialog d;
  d.style = WS_VISIBLE | WS_CAPTION;
  d.cx = 128;
  d.cy = 120;
  d.caption = "About Quillon";
  // Read before the expected list is built, because the text lines take their places from it;
  // ExpectDialog then loads the dialog a second time.
  Dialog got = LoadDialog("ABOUT");
  // Five centred lines inside the grey frame: the product name first, the version last;
  // the three between are the program's own.
  ASSERT_EQ(got.items.size(), 8u);
  d.items = {Frame(4, 29, 119, 58, SS_GRAYFRAME)};
  for (size_t i = 1; i <= 5; ++i) {
    const Item& line = got.items[i];
    std::string text = i == 1 ? "Quillon" : i == 5 ? "Version 2.11" : line.caption;
    d.items.push_back(Label(-1, "", line.x, line.y, line.cx, line.cy, SS_CENTER));
    d.items.back().caption = text;
    EXPECT_FALSE(text.empty());
    // With the place also copied from the dialog, these four bounds are the real test of it: each
    // line must lie within the frame, x from 4 to 123 and y from 29 to 87, edges included.
    EXPECT_GE(line.x, 4);
    EXPECT_GE(line.y, 29);
    EXPECT_LE(line.x + line.cx, 4 + 119);
    EXPECT_LE(line.y + line.cy, 29 + 58);
  }
  d.items.push_back(Drawn(AboutOkId, "OK", 20, 91));
  d.items.push_back(Drawn(HelpButtonId, "Help", 71, 91));
  ExpectDialog("ABOUT", d);
}

}  // namespace
