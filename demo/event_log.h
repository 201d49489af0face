// The event log: every event an instance fires, standard ones raised by the host and custom
// ones from VBFireEvent, one line each in the order they came, as Basic would name the event
// procedure: "Beacon1_MouseMove (Button = 1, Shift = 0, X = 4, Y = 9)". A Clear button
// empties it.
#pragma once

#include <windows.h>

#include <string>

#include "vbhost.h"

namespace demo {

class EventLog {
 public:
  static bool Register(HINSTANCE instance);
  bool Create(HWND parent);
  HWND Window() const { return hwnd_; }
  HWND List() const { return list_; }

  void Add(const std::string& line);
  void Clear();
  int Count() const;
  std::string Line(int i) const;

  // The line for an event of an instance named `name`.
  static std::string Describe(const std::string& name, LPMODEL model, USHORT idEvent,
                              LPVOID params);
  // An event's name as Basic spells it ("MouseMove", "Paint").
  static std::string EventName(LPMODEL model, USHORT idEvent);

  static constexpr int kListId = 201;
  static constexpr int kClearId = 202;
  static constexpr int kMaxLines = 5000;  // the oldest lines go beyond this

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Layout();

  HWND hwnd_ = nullptr;
  HWND list_ = nullptr;
  HWND clear_ = nullptr;
  HWND title_ = nullptr;
};

}  // namespace demo
