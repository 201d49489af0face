// The Invoke dialog (Edit > Invoke...): a modeless dialog that sends a standard method or
// any message to the instance selected on the form, in any mode. The method's arguments
// are asked for only where it takes them; the control's answer is shown in the dialog and
// written to the event log. It stays open, so that the user can invoke again, or select
// another control and invoke on that.
#pragma once

#include <windows.h>

#include "invoke.h"

namespace demo {

class Container;

class InvokeDialog {
 public:
  explicit InvokeDialog(Container& container) : container_(container) {}
  InvokeDialog(const InvokeDialog&) = delete;
  InvokeDialog& operator=(const InvokeDialog&) = delete;
  ~InvokeDialog();

  // Opens the dialog, or brings it forward when it is open.
  void Open(HWND owner);
  void Close();
  HWND Window() const { return hwnd_; }
  // The selection changed: the caption names the control the next invoke goes to.
  void OnSelectionChanged();
  // Reads the fields and invokes; false (with a message) when a field cannot be read or no
  // control is selected.
  bool InvokeNow();

  // Items of the dialog (demo.rc).
  static constexpr int kMethodId = 301;
  static constexpr int kTextId = 302;
  static constexpr int kIndexId = 303;
  static constexpr int kLeftId = 304;  // then top, width, height
  static constexpr int kMessageId = 308;
  static constexpr int kWParamId = 309;
  static constexpr int kLParamId = 310;
  static constexpr int kAnswerId = 311;
  // The item of the method list after the standard methods: a message.
  static constexpr int kMessageItem = 8;

 private:
  static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void OnInit();
  void OnMethodChosen(bool refill);
  bool Read(int id, long long lo, long long hi, const char* what, long long* value);

  Container& container_;
  HWND hwnd_ = nullptr;
  int chosen_ = -1;  // the method item the fields were last set up for
};

}  // namespace demo
