/*
 * Builds the shared steps of a walk through the pages: each waits until its page or box is up,
 * then posts a click, so the step returns before the modal loop handles the press. Message boxes
 * are recognised by their full text, and ResetRun puts the shared state back before a run.
 */
#include "tests/windows/support/pages.h"

#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/project_page.h"

std::vector<std::string> HelpKeysAsked;

namespace {

void RecordHelp(HWND, const char* key) { HelpKeysAsked.push_back(key); }

struct FindBox {
  HWND found = nullptr;
};

BOOL CALLBACK FindBoxProc(HWND window, LPARAM lParam) {
  char cls[16] = {};
  GetClassNameA(window, cls, sizeof cls);
  if (std::string(cls) == "#32770" && IsWindowVisible(window) &&
      GetDlgItem(window, MessageTextId) && WindowText(window) == "Quillon") {
    reinterpret_cast<FindBox*>(lParam)->found = window;
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// The help handler is set again here so that keys asked for from now on land in the emptied list.
void ResetRun() {
  TheDescription() = Description{};
  Pages = PageHandles{};
  HelpKeysAsked.clear();
  SetHelpHandler(RecordHelp);
  DrainQuit();
}

void DrainQuit() { Pump(); }

// The HWND argument selects the program's own function, not this overload. A quit request left in
// the queue would end the next modal loop at once.
void RunProjectPage(Script& s) {
  s.Run([] { RunProjectPage(HWND(nullptr)); });
  DrainQuit();
}

HWND FindMessageBox() {
  FindBox box;
  EnumThreadWindows(GetCurrentThreadId(), FindBoxProc, LPARAM(&box));
  return box.found;
}

std::string MessageBoxText(HWND box) { return GetItemText(box, MessageTextId); }

// Only the first "%1" is replaced; with an empty name it simply disappears.
std::string ShownText(int number, const std::string& named) {
  std::string text = LoadMessageText(number);
  size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, named);
  return text;
}

bool MessageShown(int number, const std::string& named) {
  HWND box = FindMessageBox();
  return box && MessageBoxText(box) == ShownText(number, named);
}

// The lambda copies the pointer, not the characters, so the file name must live until the step has
// run.
Script& ToControlPage(Script& s, const char* fileName) {
  return s.When("the Project page", ProjectUp, [=] {
    Type(Pages.ProjectPage, ProjectId::FileName, fileName);
    Click(Pages.ProjectPage, NextButtonId);
  });
}

Script& ExitFromProject(Script& s) {
  return s.When("the Project page to exit from", ProjectUp,
                [] { Click(Pages.ProjectPage, ExitButtonId); });
}

Script& ExitFromControl(Script& s) {
  s.When("the Control page to exit from", ControlUp,
         [] { Click(Pages.ControlPage, ExitButtonId); });
  return Answer(s, MessageNumber::QuitQuillon, IDYES);
}

// The list behind `seen` must outlive the run, since the step writes to it later.
Script& Answer(Script& s, int number, int button, std::vector<int>* seen,
               const std::string& named) {
  return s.When(
      "message " + std::to_string(number), [=] { return MessageShown(number, named); },
      [=] {
        if (seen) seen->push_back(number);
        Click(FindMessageBox(), button);
      });
}

// A dialog that has opened a modal one is disabled, so it does not count as ready until that one
// closes.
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
