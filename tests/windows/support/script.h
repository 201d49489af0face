// Driving modal dialogs from a test: a script of steps run from a thread timer, which fires
// inside whichever modal loop is running (a dialog's, a message box's, the file dialog's).
// Each step waits until its condition holds, then acts; acts post their clicks so that a
// modal dialog they open runs from the loop, not from inside the step.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class Script {
 public:
  using Condition = std::function<bool()>;
  using Action = std::function<void()>;

  // `stepTimeout`: how long a step may wait for its condition before the run fails.
  explicit Script(DWORD stepTimeout = 8000) : stepTimeout_(stepTimeout) {}
  virtual ~Script() = default;
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;

  // Waits until `ready`, then runs `act`.
  Script& When(std::string what, Condition ready, Action act);
  Script& Do(std::string what, Action act);
  // Waits until `ms` have passed since the step before acted (so that what it opened has
  // painted itself, and the screen shows it, before a screenshot or a pixel check).
  Script& Pause(DWORD ms);

  // Runs a modal call with this script; returns when the call does. A step that waits too
  // long is a failure, and the run is brought to its end (EndFailedRun).
  void Run(const std::function<void()>& modal);

  bool Finished() const { return next_ == steps_.size(); }
  // Why the run failed; "" when every step ran.
  const std::string& Failure() const { return failure_; }

 protected:
  // Brings a failed run to its end: called when the run fails (`justFailed`) and at every
  // tick after. By default a quit posted once ends every modal loop of the run, innermost
  // first.
  virtual void EndFailedRun(bool justFailed);
  // What the screen shows that tells why a step waited in vain (" (a box shows: ...)"), or "".
  virtual std::string Scene() { return {}; }
  // Whether the run must end soon after its last step: one that goes on has opened
  // something nobody answers, and fails.
  virtual bool EndsWithItsLastStep() const { return true; }

 private:
  struct Step {
    std::string what;
    Condition ready;
    Action act;
  };
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void OnTick();
  void Fail(std::string why);

  DWORD stepTimeout_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  DWORD waitingSince_ = 0;
  std::string failure_;
};

// Sends a command (a click of button `id`) to a window, with a script answering the modal
// boxes and dialogs it opens; returns the script's failure ("" when every step ran).
std::string RunCommand(Script& s, HWND window, int id);
