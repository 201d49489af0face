// Driving Quillon's modal pages from a test: a script of steps run from a thread timer,
// which fires inside whichever modal loop is running (the file dialog's, a page's, a
// message box's). Each step waits until its condition holds, then acts; acts post their
// clicks so that a modal dialog they open runs from the loop, not from inside the step.
#pragma once

#include <windows.h>

#include "tests/windows/screen.h"

#include <functional>
#include <string>
#include <vector>

class Script {
 public:
  using Condition = std::function<bool()>;
  using Action = std::function<void()>;

  // Waits (up to a few seconds) until `ready`, then runs `act`.
  Script& When(std::string what, Condition ready, Action act);
  Script& Do(std::string what, Action act) {
    return When(
        std::move(what), [] { return true; }, std::move(act));
  }

  // Waits until `ms` have passed since the step before acted (so that what it opened has
  // painted itself, and the screen shows it, before a screenshot or a pixel check).
  Script& Pause(DWORD ms);

  // Runs the Project page (the run's outermost loop) with this script; returns when the
  // page has ended. A step that waits too long is a failure and quits the run.
  void RunProjectPage();
  // Runs any modal call with this script.
  void Run(const std::function<void()>& modal);

  bool Finished() const { return next_ == steps_.size(); }
  const std::string& Failure() const { return failure_; }
  std::string Report() const;

 private:
  struct Step {
    std::string what;
    Condition ready;
    Action act;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void OnTick();

  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD waitingSince_ = 0;
  std::string failure_;
  UINT_PTR timer_ = 0;
};

// A fresh run: no description, no pages, no help asked for, no quit request pending.
void ResetRun();
// Takes the quit requests a run left in the queue.
void DrainQuit();

// Presses a button of a dialog as a click does (posted WM_COMMAND BN_CLICKED).
void Click(HWND dialog, int id);
// Posts a key press to the window with the focus (IsDialogMessage sees it).
void PressKey(UINT key);
// Sets an edit's text; the edit notifies its dialog as typing does.
void Type(HWND dialog, int id, const char* text);

// The visible Quillon message box of this thread and its text.
HWND FindMessageBox();
std::string MessageBoxText(HWND box);
// True when a box is up showing message `number`.
bool MessageShown(int number);

bool Visible(HWND window);
std::string WindowText(HWND window);
// Whether the window sits where CentreDialog puts it.
bool IsCentred(HWND window);

// Every help key asked for since ResetRun.
extern std::vector<std::string> HelpKeysAsked;

// Saves a picture of the window, as the screen shows it, to
// $QUILLON_SCREENSHOT_DIR/<name>.bmp when that variable is set.
void SaveScreenshot(HWND window, const char* name);
