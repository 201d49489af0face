// The event log: every event an instance fires, standard ones raised by the host and custom
// ones from VBFireEvent, one line each in the order they came, as Basic would name the event
// procedure: "Beacon1_MouseMove (Button = 1, Shift = 0, X = 4, Y = 9)". A Clear button
// empties it.
//
// For an author watching one event among many: each event of each control class can be left
// out (Log Options: the Paint of an animation buries every Click), the log can be paused
// (what comes meanwhile is counted, not shown), each line can begin with the time it came
// (hours to milliseconds), and the lines can be copied to the clipboard or saved as text.
#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "vbhost.h"

namespace demo {

class EventLog {
 public:
  static bool Register(HINSTANCE instance);
  bool Create(HWND parent);
  HWND Window() const { return hwnd_; }
  HWND List() const { return list_; }

  void Add(const std::string& line);
  // An event of an instance of `model`: added unless its event is left out or the log is
  // paused.
  void AddEvent(LPMODEL model, USHORT idEvent, const std::string& line);
  void Clear();
  int Count() const;
  std::string Line(int i) const;

  // The line for an event of an instance named `name`; a member of a control array gets
  // its Index as the first parameter, as the host passes it to the event procedure.
  static std::string Describe(const std::string& name, LPMODEL model, USHORT idEvent, LPVOID params,
                              int arrayIndex = -1);
  // An event's name as Basic spells it ("MouseMove", "Paint").
  static std::string EventName(LPMODEL model, USHORT idEvent);

  static constexpr int kListId = 201;
  static constexpr int kClearId = 202;
  static constexpr int kMaxLines = 5000;  // the oldest lines go beyond this
  static constexpr int kPauseId = 203;
  static constexpr int kOptionsId = 204;
  static constexpr int kCopyId = 205;
  static constexpr int kSaveId = 206;

  // Events left out, as "Class.Event" (compared without regard to case).
  bool Shows(LPMODEL model, USHORT idEvent) const;
  void SetShown(const std::string& classAndEvent, bool shown);
  std::vector<std::string> LeftOut() const;
  void SetLeftOut(const std::vector<std::string>& off);
  static std::string EventKey(LPMODEL model, USHORT idEvent);

  // Pausing: events that come while paused are counted, and the count is logged on resume.
  void SetPaused(bool paused);
  bool Paused() const { return paused_; }
  // Times before the lines (the lines already there show theirs too).
  void SetTimes(bool on);
  bool Times() const { return times_; }

  // All lines as text, one a line (CR LF), as shown.
  std::string Text() const;
  bool CopyToClipboard() const;
  bool SaveText(const std::string& path) const;

 private:
  static LRESULT CALLBACK WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Layout();
  void Show();  // the list again from the entries
  std::string Shown(size_t entry) const;

  struct Entry {
    SYSTEMTIME time;
    std::string text;
  };
  std::vector<Entry> entries_;              // what the list shows, with the time each came
  std::map<std::string, std::string> off_;  // "class.event" left out, by its lower case
  bool paused_ = false;
  int missed_ = 0;  // events that came while paused
  bool times_ = false;
  HWND pause_ = nullptr, options_ = nullptr, copy_ = nullptr, save_ = nullptr;

  HWND hwnd_ = nullptr;
  HWND list_ = nullptr;
  HWND clear_ = nullptr;
  HWND title_ = nullptr;
};

}  // namespace demo
