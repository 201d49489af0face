/*
 * Runs a list of steps while a modal loop holds the thread: a timer fires inside that loop, and
 * each tick performs at most one step, once its condition holds. A step that waits too long
 * records a failure and posts a quit request to end the loop.
 */
#include "tests/windows/support/script.h"

namespace {

// The script whose run is going on (a run may hold another one inside it).
Script* g_running = nullptr;

}  // namespace

Script& Script::When(std::string what, Condition ready, Action act) {
  steps_.push_back({std::move(what), std::move(ready), std::move(act)});
  return *this;
}

Script& Script::Do(std::string what, Action act) {
  return When(
      std::move(what), [] { return true; }, std::move(act));
}

// The time counts from just before the previous step acted, or from the start of the run. The
// lambda keeps `this`, so the script must not move.
Script& Script::Pause(DWORD ms) {
  return When(
      "a pause", [this, ms] { return GetTickCount() - waitingSince_ >= ms; }, [] {});
}

void CALLBACK Script::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_running) g_running->OnTick();
}

void Script::EndFailedRun(bool justFailed) {
  if (justFailed) PostQuitMessage(0);
}

void Script::Fail(std::string why) {
  failure_ = std::move(why);
  EndFailedRun(true);
}

void Script::OnTick() {
  if (!failure_.empty()) {
    EndFailedRun(false);
    return;
  }
  // Unsigned subtraction stays right when the tick count wraps round to 0.
  bool waitedTooLong = GetTickCount() - waitingSince_ > stepTimeout_;
  if (next_ >= steps_.size()) {
    if (EndsWithItsLastStep() && waitedTooLong) Fail("the run did not end after its last step");
    return;
  }
  Step& step = steps_[next_];
  if (!step.ready()) {
    if (waitedTooLong) Fail("timed out waiting for: " + step.what + Scene());
    return;
  }
  ++next_;  // before acting: the act may run a nested loop in which later steps tick
  waitingSince_ = GetTickCount();
  step.act();
}

// In a nested run, ticks of the outer timer also drive the inner script, until `outer` is put
// back. A failure already recorded is kept.
void Script::Run(const std::function<void()>& modal) {
  Script* outer = g_running;
  g_running = this;
  waitingSince_ = GetTickCount();
  UINT_PTR timer = SetTimer(nullptr, 0, 15, Tick);
  modal();
  KillTimer(nullptr, timer);
  g_running = outer;
  if (failure_.empty() && !Finished())
    failure_ = "the run ended before step: " + steps_[next_].what;
}

// SendMessage returns only after the command's handler has, so the steps run in the loop of a
// dialog it opens.
std::string RunCommand(Script& s, HWND window, int id) {
  s.Run([&] {
    SendMessageA(window, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(GetDlgItem(window, id)));
  });
  return s.Failure();
}
