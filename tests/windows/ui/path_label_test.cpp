// The Project page's path label shows the end of a path too long for it, shortened at the
// start, on the label's one line: the folder the project goes into is the one in sight.
#include <gtest/gtest.h>

#include "base/win32.h"
#include "tests/windows/support/files.h"
#include "tests/windows/support/pages.h"
#include "ui/page_flow.h"
#include "ui/path_label.h"
#include "ui/project_page.h"
#include "ui/static_text.h"

namespace {

TEST(PathLabel, CompactsAtTheStart) {
  // One pixel a character, so the widths read as lengths.
  auto length = [](std::string_view text) { return int(text.size()); };
  struct Case {
    const char* path;
    int width;
    const char* shown;
  };
  const Case cases[] = {
      {"C:\\WORK\\OUT", 20, "C:\\WORK\\OUT"},
      {"C:\\WORK\\OUT", 11, "C:\\WORK\\OUT"},
      {"C:\\WORK\\WT13\\OUT\\TESTA", 16, "...\\OUT\\TESTA"},
      {"C:\\WORK\\WT13\\OUT\\TESTA", 13, "...\\OUT\\TESTA"},
      {"C:\\WORK\\WT13\\OUT\\TESTA", 12, "...\\TESTA"},
      {"C:\\A-VERY-LONG-FOLDER-NAME", 12, "...LDER-NAME"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CompactPathStart(c.path, c.width, length), c.shown) << c.path << " in " << c.width;
  EXPECT_EQ(CompactPathStart("C:\\A-VERY-LONG-FOLDER-NAME", 12, length).size(), 12u);
}

// What the label shows on the screen, against the line drawn the same way by the test.
std::vector<COLORREF> Drawn(HWND label, const std::string& line) {
  RECT client;
  GetClientRect(label, &client);
  HDC screen = GetDC(nullptr);
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = client.right;
  bi.bmiHeader.biHeight = -client.bottom;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  gdi::Bitmap dib(CreateDIBSection(screen, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
  ReleaseDC(nullptr, screen);
  std::vector<COLORREF> pixels;
  {
    gdi::MemoryDC memory(nullptr);
    gdi::Select chosen(memory, dib);
    FillRect(memory, &client, GetSysColorBrush(COLOR_BTNFACE));
    gdi::Select font(memory, HGDIOBJ(SendMessageA(label, WM_GETFONT, 0, 0)));
    SetBkMode(memory, TRANSPARENT);
    SetTextColor(memory, GetSysColor(COLOR_BTNTEXT));
    TextOutA(memory, 0, 0, line.data(), int(line.size()));
    GdiFlush();
    const auto* p = static_cast<const DWORD*>(bits);
    for (int i = 0; i < client.right * client.bottom; ++i)
      pixels.push_back(RGB((p[i] >> 16) & 0xFF, (p[i] >> 8) & 0xFF, p[i] & 0xFF));
  }
  return pixels;
}

std::string Lower(std::string text) {
  CharLowerA(text.data());
  return text;
}

TEST(PathLabel, ProjectPageShowsTheEndOfALongDirectory) {
  ResetRun();
  TempFolder folder("quillon-a-rather-long-folder");
  std::string deep = folder / "out\\TESTA";
  CreateDirectoryA((folder / "out").c_str(), nullptr);
  CreateDirectoryA(deep.c_str(), nullptr);
  char before[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, before);
  SetCurrentDirectoryA(deep.c_str());
  std::string text;
  std::vector<std::string> lines;
  int labelWidth = 0, lineWidth = 0, mismatches = -1;
  Script s;
  s.When("the Project page", ProjectUp, [] {}).Pause(400).Do("look at the label", [&] {
    HWND label = GetDlgItem(Pages.ProjectPage, ProjectId::PathLabel);
    text = WindowText(label);
    lines = StaticTextLines(label);
    RECT client;
    GetClientRect(label, &client);
    labelWidth = client.right;
    if (lines.size() == 1) {
      HDC dc = GetDC(label);
      HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(label, WM_GETFONT, 0, 0)));
      lineWidth = TextWidth(dc, lines[0]);
      SelectObject(dc, old);
      ReleaseDC(label, dc);
      std::vector<COLORREF> shown = CaptureClient(label), expected = Drawn(label, lines[0]);
      mismatches = 0;
      for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != expected[i]) ++mismatches;
    }
    SaveScreenshot(Pages.ProjectPage, "project-page-long-path");
    Click(Pages.ProjectPage, ExitButtonId);
  });
  RunProjectPage(s);
  SetCurrentDirectoryA(before);
  ASSERT_EQ(s.Failure(), "");
  // The file dialog writes the whole path (in small letters); the label shows its end.
  ASSERT_GT(text.size(), 40u);
  EXPECT_EQ(Lower(text), Lower(deep));
  ASSERT_EQ(lines.size(), 1u);
  std::string line = Lower(lines[0]);
  EXPECT_EQ(line.rfind("...\\", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 10), "\\out\\testa") << line;
  EXPECT_LE(lineWidth, labelWidth);
  EXPECT_EQ(mismatches, 0) << "the label does not show " << lines[0];
}

}  // namespace
