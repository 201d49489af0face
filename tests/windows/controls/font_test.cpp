// QUILLON.FON: it loads, "Quillon" 8 is our font and no substitute, every glyph renders as its
// source draws it, and a dialog template that names "Quillon" 8 gets it.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "test_support.h"

extern int FontsAdded;

namespace {

HFONT QuillonFont() {
  return CreateFontA(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Quillon");
}

// The glyph rows of the font's source, by code.
std::map<int, std::vector<std::string>> SourceGlyphs() {
  std::map<int, std::vector<std::string>> glyphs;
  std::ifstream in(QUILLON_FONT_SOURCE);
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

TEST(DialogFont, TheFileLoadsWithAddFontResource) {
  EXPECT_GE(FontsAdded, 1);
}

TEST(DialogFont, QuillonEightIsOurRasterFontAndNoSubstitute) {
  test::Canvas canvas(50, 20, RGB(255, 255, 255));
  HFONT font = QuillonFont();
  HGDIOBJ old = SelectObject(canvas.dc, font);
  char face[LF_FACESIZE] = {};
  GetTextFaceA(canvas.dc, sizeof face, face);
  EXPECT_STREQ(face, "Quillon");
  TEXTMETRICA tm{};
  GetTextMetricsA(canvas.dc, &tm);
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmCharSet, ANSI_CHARSET);
  EXPECT_FALSE(tm.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) << "a raster font";
  SelectObject(canvas.dc, old);
  DeleteObject(font);
}

TEST(DialogFont, EveryGlyphRendersAsItsSourceDrawsIt) {
  auto glyphs = SourceGlyphs();
  ASSERT_GT(glyphs.size(), 200u) << QUILLON_FONT_SOURCE;
  HFONT font = QuillonFont();
  int wrong = 0;
  for (const auto& [code, rows] : glyphs) {
    test::Canvas canvas(20, 13, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(canvas.dc, font);
    SetTextColor(canvas.dc, RGB(0, 0, 0));
    SetBkMode(canvas.dc, TRANSPARENT);
    char text[2] = {char(code), 0};
    TextOutA(canvas.dc, 0, 0, text, 1);
    SIZE size{};
    GetTextExtentPoint32A(canvas.dc, text, 1, &size);
    EXPECT_EQ(size.cx, int(rows[0].size())) << "advance of " << code;
    std::string drawn, expected;
    for (int y = 0; y < 13; ++y) {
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

TEST(DialogFont, ADialogTemplateNamingQuillonEightGetsIt) {
  HWND dialog = CreateDialogParamA(test::Self(), "FONTDLG", nullptr,
                                   [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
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
  EXPECT_EQ(tm.tmHeight, 13);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  // Its controls have it too.
  EXPECT_EQ(HFONT(SendDlgItemMessageA(dialog, 100, WM_GETFONT, 0, 0)), font);
  DestroyWindow(dialog);
}

}  // namespace
