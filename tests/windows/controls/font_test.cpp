// QUILLON.FON: it loads with both its sizes, "Quillon" 8 and the lists' small font are ours
// and no substitute, every glyph of each size renders as its source draws it, and a dialog
// template that names "Quillon" 8 gets dialog units of 7 x 14 pixels.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "controls_test_ids.h"
#include "tests/windows/support/pixels.h"
#include "tests/windows/support/top_window.h"

extern int FontsAdded;

namespace {

using Glyphs = std::map<int, std::vector<std::string>>;

// The glyph rows of a font source, by code.
Glyphs SourceGlyphs(const char* path) {
  Glyphs glyphs;
  std::ifstream in(path);
  std::string line;
  int code = -1;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("char ", 0) == 0) {
      code = std::stoi(line.substr(5));
    } else if (code >= 0 && !line.empty() && line.find_first_not_of("#.") == std::string::npos) {
      glyphs[code].push_back(line);
    }
  }
  return glyphs;
}

constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The horizontal dialog base unit of a font as the dialog manager takes it: the width of
// the 52 letters, over 26, halved and rounded.
int HorizontalBaseUnit(HDC dc) {
  SIZE size{};
  GetTextExtentPoint32A(dc, Letters, 52, &size);
  return (size.cx / 26 + 1) / 2;
}

// The two requests the program makes: a dialog template's "Quillon" 8 (the dialog manager
// asks for height -11, 8 points at 96 DPI) and the lists' font, CreateFont(8, 4, ...,
// "Quillon"). Each gets one size of the file, glyphs as drawn.
struct Size {
  const char* name;
  int height, width;  // of the request
  const char* source;
  int cell, ascent, leading;  // of the size it gets
  int average;  // its stated average width, as raster fonts state it: the width of its x
};
const Size Sizes[] = {
    {"dialog font, 8 points", -11, 0, QUILLON_FONT_SOURCE_8, 14, 12, 3, 6},
    {"list font, height 8 width 4", 8, 4, QUILLON_FONT_SOURCE_6, 9, 7, 1, 4},
};

HFONT Request(const Size& s) {
  return CreateFontA(s.height, s.width, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                     "Quillon");
}

TEST(DialogFont, TheFileLoadsWithBothSizes) { EXPECT_EQ(FontsAdded, 2); }

TEST(DialogFont, EachRequestGetsItsOwnRasterSizeAndNoSubstitute) {
  for (const Size& s : Sizes) {
    SCOPED_TRACE(s.name);
    Canvas canvas(50, 20, RGB(255, 255, 255));
    HFONT font = Request(s);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    char face[LF_FACESIZE] = {};
    GetTextFaceA(canvas.dc, sizeof face, face);
    EXPECT_STREQ(face, "Quillon");
    TEXTMETRICA tm{};
    GetTextMetricsA(canvas.dc, &tm);
    EXPECT_EQ(tm.tmHeight, s.cell);
    EXPECT_EQ(tm.tmAscent, s.ascent);
    EXPECT_EQ(tm.tmInternalLeading, s.leading);
    EXPECT_EQ(tm.tmAveCharWidth, s.average);
    EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
    EXPECT_FALSE(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) << "a raster font";
    // The letters are as wide as drawn: a request whose width the size does not state
    // would have them squeezed (Wine narrows raster glyphs to the requested width).
    auto glyphs = SourceGlyphs(s.source);
    int drawn = 0;
    for (const char* c = Letters; *c; ++c) drawn += int(glyphs.at(*c)[0].size());
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc, Letters, 52, &size);
    EXPECT_EQ(size.cx, drawn);
    SelectObject(canvas.dc, old);
    DeleteObject(font);
  }
}

TEST(DialogFont, EveryGlyphOfEachSizeRendersAsItsSourceDrawsIt) {
  for (const Size& s : Sizes) {
    SCOPED_TRACE(s.name);
    auto glyphs = SourceGlyphs(s.source);
    ASSERT_GT(glyphs.size(), 200u) << s.source;
    HFONT font = Request(s);
    int wrong = 0;
    for (const auto& [code, rows] : glyphs) {
      ASSERT_EQ(int(rows.size()), s.cell) << "glyph " << code;
      Canvas canvas(20, s.cell, RGB(255, 255, 255));
      HGDIOBJ old = SelectObject(canvas.dc, font);
      SetTextColor(canvas.dc, RGB(0, 0, 0));
      SetBkMode(canvas.dc, TRANSPARENT);
      char text[2] = {char(code), 0};
      TextOutA(canvas.dc, 0, 0, text, 1);
      SIZE size{};
      GetTextExtentPoint32A(canvas.dc, text, 1, &size);
      EXPECT_EQ(size.cx, int(rows[0].size())) << "advance of " << code;
      std::string drawn, expected;
      for (int y = 0; y < s.cell; ++y) {
        for (int x = 0; x < int(rows[0].size()); ++x) {
          drawn += canvas.At(x, y) == RGB(0, 0, 0) ? '#' : '.';
          expected += rows[y][x];
        }
        drawn += '\n';
        expected += '\n';
      }
      if (drawn != expected && ++wrong <= 3) ADD_FAILURE() << "glyph " << code << ":\n" << drawn;
      SelectObject(canvas.dc, old);
    }
    EXPECT_EQ(wrong, 0);
    DeleteObject(font);
  }
}

// The templates' sizes were laid out for dialog units of 7 x 14 pixels: the 63 x 39 pictures
// of the owner-drawn buttons fill their 36 x 22 units exactly.
TEST(DialogFont, ADialogTemplateNamingQuillonEightGetsSevenByFourteenUnits) {
  HWND dialog = CreateDialogParamA(
      Self(), "FONTDLG", nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dialog, nullptr);
  HFONT font = HFONT(SendMessageA(dialog, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(dc, sizeof face, face);
  EXPECT_STREQ(face, "Quillon");
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  EXPECT_EQ(tm.tmHeight, 14) << "the vertical base unit";
  EXPECT_EQ(HorizontalBaseUnit(dc), 7);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);

  struct Case {
    RECT units;
    RECT pixels;
  };
  const Case cases[] = {
      {{0, 0, 4, 8}, {0, 0, 7, 14}},              // one base unit each way
      {{0, 0, 36, 22}, {0, 0, 63, 39}},           // an owner-drawn button, its picture's size
      {{65, 74, 101, 96}, {114, 130, 177, 168}},  // the message box's OK button
      {{0, 0, 244, 166}, {0, 0, 427, 291}},       // the Add page, room for its 424-pixel tabs
  };
  for (const Case& c : cases) {
    RECT r = c.units;
    ASSERT_TRUE(MapDialogRect(dialog, &r));
    EXPECT_EQ(r.left, c.pixels.left);
    EXPECT_EQ(r.top, c.pixels.top);
    EXPECT_EQ(r.right, c.pixels.right);
    EXPECT_EQ(r.bottom, c.pixels.bottom) << c.units.right << " x " << c.units.bottom;
  }
  // Its controls have the font too.
  EXPECT_EQ(HFONT(SendDlgItemMessageA(dialog, FONTDLG_TEXT, WM_GETFONT, 0, 0)), font);
  DestroyWindow(dialog);
}

// The narrowest one-line labels of Quillon's templates, with their widths in dialog units:
// the font's words must fit them, or the labels are cut.
TEST(DialogFont, TheTemplatesNarrowestLabelsFitOnTheirLine) {
  struct Label {
    const char* text;
    int units;
  };
  const Label labels[] = {
      {"Text:", 16},
      {"Property:", 30},
      {"Compiler:", 34},
      {"Index:", 20},
      {"Directories:", 38},
      {"Drives:", 24},
      {"Name:", 20},
      {"Methods:", 30},
      {"Parameters:", 40},
      {"Parent Class:", 46},
      {"Default Window Style:", 73},
      {"Selected Property:", 63},
      {"Message Types to View:", 80},
  };
  HWND dialog = CreateDialogParamA(
      Self(), "FONTDLG", nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(dialog, nullptr);
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, HFONT(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  for (const Label& l : labels) {
    RECT r{0, 0, l.units, 8};
    MapDialogRect(dialog, &r);
    SIZE size{};
    GetTextExtentPoint32A(dc, l.text, lstrlenA(l.text), &size);
    EXPECT_LE(size.cx, r.right) << l.text;
    EXPECT_LE(size.cy, r.bottom) << l.text;
  }
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  DestroyWindow(dialog);
}

}  // namespace
