#include "dialogs.h"

#include "controls/tab_frame.h"
#include "ui/add_page.h"
#include "ui/message_box.h"
#include "ui/program.h"
#include "ui/property_dialog.h"

namespace {

std::string ItemText(HWND list, int i, UINT lenMsg, UINT textMsg) {
  LRESULT length = SendMessageA(list, lenMsg, i, 0);
  if (length < 0) return {};
  std::string text(size_t(length) + 1, '\0');
  text.resize(size_t(SendMessageA(list, textMsg, i, LPARAM(text.data()))));
  return text;
}

struct Found {
  const char* caption;
  HWND window = nullptr;
};

BOOL CALLBACK FindDialogProc(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<Found*>(lParam);
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(window) &&
      WindowText(window) == found->caption) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

void NewRun(CompilerKind compiler) {
  ResetRun();
  Description& d = TheDescription();
  d.Settings.FileName = "DIAL";
  d.Settings.Compiler = compiler;
  d.Settings.ProjectDirectory = "C:\\DIAL";
  ASSERT_TRUE(d.NewControl());
  d.CurrentControl->Name = "Dial";
  // The list font the Project page makes for every list of the run.
  if (!ListFont)
    ListFont.Reset(
        CreateFontA(8, 4, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, "Quillon"));
}

HWND OpenAddPage() {
  HWND page = CreateDialogParamA(ProgramInstance, "ADD", nullptr, AddPageProc, 0);
  EXPECT_TRUE(page);
  ShowWindow(page, SW_SHOW);
  Pump();
  // The frame's tab is the program's, not the page's: a page made after another one was
  // left on another tab starts there.
  SelectTab(page, 0);
  return page;
}

void CloseAddPage(HWND page) {
  SelectTab(page, 0);
  DestroyWindow(page);
  DrainQuit();
}

HWND TabFrameOf(HWND page) { return FindWindowExA(page, nullptr, "TabFrame", nullptr); }

void SelectTab(HWND page, int tab) {
  SendMessageA(TabFrameOf(page), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tab * 107 + 20, 8));
  Pump();
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

std::vector<std::string> ListTexts(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::string> texts;
  for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i)
    texts.push_back(ItemText(list, i, LB_GETTEXTLEN, LB_GETTEXT));
  return texts;
}

std::vector<std::string> CheckedTexts(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::string> texts;
  for (int i = 0; i < SendMessageA(list, LB_GETCOUNT, 0, 0); ++i)
    if (SendMessageA(list, LB_GETSEL, i, 0) > 0)
      texts.push_back(ItemText(list, i, LB_GETTEXTLEN, LB_GETTEXT));
  return texts;
}

std::vector<std::string> ComboTexts(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  std::vector<std::string> texts;
  for (int i = 0; i < SendMessageA(combo, CB_GETCOUNT, 0, 0); ++i)
    texts.push_back(ItemText(combo, i, CB_GETLBTEXTLEN, CB_GETLBTEXT));
  return texts;
}

bool ChooseEntry(HWND dialog, int id, const std::string& text) {
  HWND list = GetDlgItem(dialog, id);
  LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
  if (at == LB_ERR) return false;
  SendMessageA(list, LB_SETCURSEL, at, 0);
  return true;
}

void DoubleClick(HWND dialog, int id, const std::string& text) {
  ASSERT_TRUE(ChooseEntry(dialog, id, text)) << text;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), LPARAM(GetDlgItem(dialog, id)));
}

void ToggleEntry(HWND dialog, int id, const std::string& text) {
  HWND list = GetDlgItem(dialog, id);
  LRESULT at = SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text.c_str()));
  ASSERT_NE(at, LB_ERR) << text;
  LRESULT on = SendMessageA(list, LB_GETSEL, at, 0);
  SendMessageA(list, LB_SETSEL, on > 0 ? FALSE : TRUE, at);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), LPARAM(list));
}

void ClickRadio(HWND dialog, int first, int last, int id) {
  CheckRadioButton(dialog, first, last, id);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

void ClickBox(HWND dialog, int id) {
  CheckDlgButton(dialog, id, IsDlgButtonChecked(dialog, id) ? BST_UNCHECKED : BST_CHECKED);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(dialog, id)));
}

HWND FindDialog(const char* caption) {
  Found found{caption};
  EnumThreadWindows(GetCurrentThreadId(), FindDialogProc, LPARAM(&found));
  return found.window;
}

std::string RunCommand(Script& s, HWND window, int id) {
  s.Run([&] {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(window, id)));
  });
  return s.Report();
}

Script& OnDialog(Script& s, const char* caption, std::function<void(HWND)> act) {
  std::string name = caption;
  return s.When(
      std::string("dialog ") + caption,
      [name] {
        HWND d = FindDialog(name.c_str());
        return d && IsWindowEnabled(d) && !FindMessageBox();
      },
      [name, act] { act(FindDialog(name.c_str())); });
}

std::string ShownText(int number, const std::string& named) {
  std::string text = LoadMessageText(number);
  size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, named);
  return text;
}

Script& Expect(Script& s, int number, int button, std::vector<int>* seen,
               const std::string& named) {
  std::string expected = ShownText(number, named);
  return s.When(
      "message " + std::to_string(number),
      [expected] {
        HWND box = FindMessageBox();
        return box && MessageBoxText(box) == expected;
      },
      [number, button, seen] {
        if (seen) seen->push_back(number);
        Click(FindMessageBox(), button);
      });
}

Script& AddEnumItem(Script& s, const std::string& text) {
  OnDialog(s, "Add Custom Property", [](HWND d) { Click(d, PropertyId::AddItem); });
  return OnDialog(s, "Add item to Enum list", [text](HWND d) {
    Type(d, 101, text.c_str());
    Click(d, 21);
  });
}

bool IsShown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
bool IsEnabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

std::string WindowsPath(std::string unixPath) {
  for (char& ch : unixPath)
    if (ch == '/') ch = '\\';
  return "Z:" + unixPath;
}
