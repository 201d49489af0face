// The three message boxes and the About box: what closes them and what they return, their
// buttons, text, picture and place on the screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/windows/support/pages.h"
#include "tests/windows/support/pixels.h"
#include "ui/about_box.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/message_text.h"
#include "ui/program.h"

namespace {

struct Answer {
  const char* name;
  MessageKind kind;
  int number;
  std::function<void(HWND box)> answer;
  uint8_t expected;
};

class MessageBoxAnswers : public ::testing::TestWithParam<Answer> {};

TEST_P(MessageBoxAnswers, ReturnWhatClosedTheBox) {
  ResetRun();
  const Answer& a = GetParam();
  uint8_t result = 0;
  bool centred = false;
  Script s;
  s.When(
      "the box", [&] { return MessageShown(a.number); },
      [&] {
        HWND box = FindMessageBox();
        centred = IsCentred(box);
        a.answer(box);
      });
  s.Run([&] { result = ShowMessage(nullptr, a.number, a.kind); });
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(result, a.expected);
  EXPECT_TRUE(centred);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxAnswers,
    ::testing::Values(Answer{"ExclamationOk", MessageKind::Exclamation, 5000,
                             [](HWND b) { Click(b, MessageOkId); }, MessageResult::Ok},
                      Answer{"HandOk", MessageKind::Hand, 5006,
                             [](HWND b) { Click(b, MessageOkId); }, MessageResult::Ok},
                      Answer{"QuestionYes", MessageKind::Question, 6003,
                             [](HWND b) { Click(b, IDYES); }, MessageResult::Yes},
                      Answer{"QuestionNo", MessageKind::Question, 6003,
                             [](HWND b) { Click(b, IDNO); }, MessageResult::No},
                      Answer{"QuestionEscape", MessageKind::Question, 6003,
                             [](HWND) { PressKey(VK_ESCAPE); }, MessageResult::Cancel},
                      Answer{"QuestionClose", MessageKind::Question, 6000,
                             [](HWND b) { PostMessageA(b, WM_SYSCOMMAND, SC_CLOSE, 0); },
                             MessageResult::Cancel},
                      Answer{"ExclamationEscape", MessageKind::Exclamation, 5001,
                             [](HWND) { PressKey(VK_ESCAPE); }, MessageResult::Cancel},
                      // Enter presses the focused button: the first one when the box opens, the one
                      // Tab moved to after that.
                      Answer{"ExclamationEnter", MessageKind::Exclamation, 5000,
                             [](HWND) { PressKey(VK_RETURN); }, MessageResult::Ok},
                      Answer{"HandEnter", MessageKind::Hand, 5006,
                             [](HWND) { PressKey(VK_RETURN); }, MessageResult::Ok},
                      Answer{"QuestionEnter", MessageKind::Question, 6003,
                             [](HWND) { PressKey(VK_RETURN); }, MessageResult::Yes},
                      Answer{"QuestionTabEnter", MessageKind::Question, 6003,
                             [](HWND) {
                               PressKey(VK_TAB);
                               PressKey(VK_RETURN);
                             },
                             MessageResult::No}),
    [](const auto& info) { return std::string(info.param.name); });

// Each kind runs its own template: OK alone, or Yes and No.
TEST(MsgBox, KindChoosesButtonsAndText) {
  ResetRun();
  struct Seen {
    bool ok, yes, no;
    std::string text, caption;
  };
  std::vector<Seen> seen;
  for (MessageKind kind : {MessageKind::Exclamation, MessageKind::Question, MessageKind::Hand}) {
    Script s;
    s.When(
        "the box", [] { return FindMessageBox() != nullptr; }, [] {});
    s.Pause(400).Do("look at it", [&] {
      HWND box = FindMessageBox();
      seen.push_back({GetDlgItem(box, MessageOkId) != nullptr, GetDlgItem(box, IDYES) != nullptr,
                      GetDlgItem(box, IDNO) != nullptr, MessageBoxText(box), WindowText(box)});
      SaveScreenshot(box, kind == MessageKind::Question ? "msgbox-question"
                          : kind == MessageKind::Hand   ? "msgbox-hand"
                                                        : "msgbox-exclamation");
      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    });
    s.Run([&] { ShowMessage(nullptr, 6003, kind); });
    ASSERT_EQ(s.Failure(), "");
  }
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& one : seen) {
    EXPECT_EQ(one.text, "Do you want to quit the Quillon?");
    EXPECT_EQ(one.caption, "Quillon");
  }
  EXPECT_TRUE(seen[0].ok && !seen[0].yes && !seen[0].no);
  EXPECT_TRUE(!seen[1].ok && seen[1].yes && seen[1].no);
  EXPECT_TRUE(seen[2].ok && !seen[2].yes && !seen[2].no);
}

// A refusal names what it refused where its text has %1.
TEST(MsgBox, RefusalNamesTheText) {
  ResetRun();
  std::string text;
  Script s;
  s.When(
      "the box", [] { return FindMessageBox() != nullptr; },
      [&] {
        text = MessageBoxText(FindMessageBox());
        Click(FindMessageBox(), MessageOkId);
      });
  s.Run([] { ShowRefusal(nullptr, Refusal{5031, "9lives"}); });
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(text, "The File Name is 1 to 8 letters, digits or underscores: 9lives");
}

// A refusal quoting a long name shows all of it: the name is broken where the field ends,
// and the field, its frame and the box grow until every line shows, the buttons below it.
// A short message keeps the template's size.
TEST(MsgBox, LongRefusalWrapsAndTheBoxGrowsToShowIt) {
  ResetRun();
  struct Seen {
    int boxHeight = 0, fieldHeight = 0, fieldWidth = 0, lineHeight = 0, okTop = 0, frameBottom = 0;
    std::vector<std::string> lines;
    int inkInLastLine = 0;
    bool centred = false;
  };
  auto look = [](const Refusal& refusal, const char* screenshot) {
    Seen seen;
    Script s;
    s.When(
        "the box", [] { return FindMessageBox() != nullptr; }, [] {});
    s.Pause(400).Do("look at it", [&] {
      HWND box = FindMessageBox();
      HWND field = GetDlgItem(box, MessageTextId);
      RECT client, f, ok;
      GetClientRect(box, &client);
      GetWindowRect(field, &f);
      GetWindowRect(GetDlgItem(box, MessageOkId), &ok);
      MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&f), 2);
      MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&ok), 2);
      seen.boxHeight = client.bottom;
      seen.fieldHeight = f.bottom - f.top;
      seen.fieldWidth = f.right - f.left;
      seen.okTop = ok.top;
      seen.frameBottom = f.bottom;
      seen.centred = IsCentred(box);
      seen.lines = MessageTextLines(field);
      HDC dc = GetDC(field);
      HGDIOBJ old = SelectObject(dc, HGDIOBJ(SendMessageA(field, WM_GETFONT, 0, 0)));
      TEXTMETRICA tm = {};
      GetTextMetricsA(dc, &tm);
      seen.lineHeight = tm.tmHeight;
      SelectObject(dc, old);
      ReleaseDC(field, dc);
      // The ink of the last line, on the screen.
      int lastLine = int(seen.lines.size() - 1) * seen.lineHeight;
      for (COLORREF c : CaptureClient(field, 0, lastLine, seen.fieldWidth, seen.lineHeight))
        if (c == GetSysColor(COLOR_BTNTEXT)) ++seen.inkInLastLine;
      SaveScreenshot(box, screenshot);
      Click(box, MessageOkId);
    });
    s.Run([&] { ShowRefusal(nullptr, refusal); });
    EXPECT_EQ(s.Failure(), "");
    return seen;
  };
  std::string name(79, 'W');
  Seen shortOne = look(Refusal{5031, "9lives"}, "msgbox-short-refusal");
  Seen longOne = look(Refusal{5030, name}, "msgbox-long-refusal");

  EXPECT_EQ(shortOne.lines.size(), 2u);
  EXPECT_GT(longOne.boxHeight, shortOne.boxHeight);
  EXPECT_EQ(longOne.boxHeight - shortOne.boxHeight, longOne.fieldHeight - shortOne.fieldHeight);
  EXPECT_GE(longOne.fieldHeight, int(longOne.lines.size()) * longOne.lineHeight);
  EXPECT_GT(longOne.okTop, longOne.frameBottom);
  EXPECT_TRUE(longOne.centred);
  EXPECT_GT(longOne.inkInLastLine, 0);
  // Every W of the name is on some line, and the name ends the last one.
  std::string all;
  for (const std::string& line : longOne.lines) all += line;
  EXPECT_EQ(std::count(all.begin(), all.end(), 'W'), 79);
  ASSERT_FALSE(longOne.lines.empty());
  EXPECT_EQ(longOne.lines.back().back(), 'W');
  EXPECT_GE(longOne.lines.size(), 4u);
}

// Lines break after blanks, inside a word longer than a line, and at line ends; the
// blanks a line breaks at take no room. (One pixel a character.)
TEST(MsgBox, TextBreaksIntoLines) {
  auto length = [](std::string_view text) { return int(text.size()); };
  using Lines = std::vector<std::string>;
  struct Case {
    const char* text;
    int width;
    Lines lines;
  };
  const Case cases[] = {
      {"short", 10, {"short"}},
      {"aaa bbb ccc", 7, {"aaa bbb", "ccc"}},
      {"aaa bbb ccc", 8, {"aaa bbb", "ccc"}},
      {"aa  bb", 3, {"aa", "bb"}},
      {"name: WWWWWWWWWW", 6, {"name:", "WWWWWW", "WWWW"}},
      {"ab\r\ncd", 10, {"ab", "cd"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(BreakIntoLines(c.text, c.width, length), c.lines) << c.text;
}

// Blanks that a message would end in are shown in quotes; other refused texts as they are.
TEST(MsgBox, RefusedBlanksShowInQuotes) {
  struct Case {
    const char* subject;
    const char* shown;
  };
  const Case cases[] = {
      {"   ", "\"   \""},
      {"", "\"\""},
      {" X As Foo", "\" X As Foo\""},
      {"X As Foo", "X As Foo"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownSubject(c.subject), c.shown) << c.subject;
  ResetRun();
  std::string text;
  Script s;
  s.When(
      "the box", [] { return FindMessageBox() != nullptr; },
      [&] {
        text = MessageBoxText(FindMessageBox());
        PressKey(VK_RETURN);
      });
  s.Run([] { ShowRefusal(nullptr, Refusal{5036, "   "}); });
  ASSERT_EQ(s.Failure(), "");
  EXPECT_EQ(text.substr(text.size() - 13), "String: \"   \"");
}

// The picture of each kind is the same place of the box, from its own column of "EQH".
TEST(MsgBox, PictureComesFromTheKindsColumn) {
  ResetRun();
  if (!Bitmaps.Eqh) GTEST_SKIP() << "the EQH picture is not in this build";
  // The picture's own pixels, read before any box selects it for drawing.
  const std::vector<COLORREF> source = BitmapPixels(Bitmaps.Eqh, 0, 0, 143, 64);
  for (MessageKind kind : {MessageKind::Exclamation, MessageKind::Question, MessageKind::Hand}) {
    int mismatches = 0, compared = 0;
    std::string first;
    Script s;
    s.When(
        "the box", [] { return FindMessageBox() != nullptr; }, [] {});
    s.Pause(500).Do("read the screen", [&] {
      HWND box = FindMessageBox();
      std::vector<COLORREF> seen = CaptureClient(box, 24, 24, 48, 64);
      for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 48; x += 3) {
          ++compared;
          COLORREF shown = seen[size_t(y) * 48 + x];
          COLORREF from = source[size_t(y) * 143 + 48 * int(kind) + x];
          if (shown != from) {
            if (!mismatches) first = std::to_string(shown) + " vs " + std::to_string(from);
            ++mismatches;
          }
        }
      Click(box, kind == MessageKind::Question ? IDYES : MessageOkId);
    });
    s.Run([&] { ShowMessage(nullptr, 6005, kind); });
    ASSERT_EQ(s.Failure(), "");
    EXPECT_EQ(mismatches, 0) << "of " << compared << " pixels, kind " << int(kind) << ", first "
                             << first;
  }
}

// Enter on the About box presses its focused button: OK at first, Help after a Tab.
TEST(AboutBox, EnterPressesTheFocusedButton) {
  ResetRun();
  HWND about = nullptr;
  auto findAbout = [&] {
    return (about = FindWindowA(nullptr, "About Quillon")) && Visible(about);
  };
  bool openAfterHelp = false;
  Script s;
  s.When("the About box", findAbout,
         [] {
           PressKey(VK_TAB);
           PressKey(VK_RETURN);
         })
      .When(
          "the help key", [] { return !HelpKeysAsked.empty(); },
          [&] {
            openAfterHelp = Visible(about);
            PressKey(VK_TAB);
            PressKey(VK_RETURN);
          });
  s.Run([] { RunAboutBox(nullptr); });
  ASSERT_EQ(s.Failure(), "");
  EXPECT_TRUE(openAfterHelp);
  EXPECT_EQ(HelpKeysAsked, std::vector<std::string>{"About"});
  EXPECT_FALSE(IsWindow(about));
}

// The About box opens centred; Help asks for "About" and leaves it open; OK closes it.
TEST(AboutBox, HelpKeepsItOpenAndOkClosesIt) {
  ResetRun();
  bool centred = false, openAfterHelp = false;
  HWND about = nullptr;
  auto findAbout = [&] {
    return (about = FindWindowA(nullptr, "About Quillon")) && Visible(about);
  };
  Script s;
  s.When("the About box", findAbout, [] {})
      .Pause(400)
      .Do("look at it",
          [&] {
            centred = IsCentred(about);
            SaveScreenshot(about, "about");
            Click(about, HelpButtonId);
          })
      .When(
          "the help key", [] { return !HelpKeysAsked.empty(); },
          [&] {
            openAfterHelp = Visible(about);
            Click(about, AboutOkId);
          });
  s.Run([] { RunAboutBox(nullptr); });
  ASSERT_EQ(s.Failure(), "");
  EXPECT_TRUE(centred);
  EXPECT_TRUE(openAfterHelp);
  EXPECT_EQ(HelpKeysAsked, std::vector<std::string>{"About"});
  EXPECT_FALSE(IsWindow(about));
}

}  // namespace
