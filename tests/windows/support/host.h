// What the tests of the custom-control host, of the samples and of the demo share: control
// libraries loaded into the host, models by class name, the host's test control Gizmo
// (tests/windows/host/gizmo.c), and watches on the events and dialogs the host reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "vbhost.h"

// A control library loaded into the host, with what the host said when it refused it.
struct LoadedLibrary {
  HMODULE module = nullptr;
  std::string said;
};
LoadedLibrary LoadControlLibrary(const std::string& path);

// A registered model by its class name, and the library that registered it; null when none
// did.
LPMODEL ModelNamed(const char* className);
HMODULE ModuleOf(LPMODEL model);

// The host's test control Gizmo (gizmo.c).
namespace gizmo {

// What Gizmo logs of the messages it is sent, exported as GizmoLog.
struct Log {
  int count;
  USHORT wp[64];
  LONG lp[64];
  LONG seen[64];
  int libMainCalls;
};
// The log of the loaded library `gizmo`; null when it exports none.
Log* LogOf(HMODULE gizmo);

// Its property indexes (gizmo.h).
enum Property : USHORT {
  IPROP_About = 3,
  IPROP_LEFT = 6,
  IPROP_TOP = 7,
  IPROP_WIDTH = 9,
  IPROP_Speed = 10,
  IPROP_Shade = 11,
  IPROP_Mood = 12,
  IPROP_Ratio = 13,
  IPROP_Lit = 14,
  IPROP_Count = 15,
  IPROP_Picture = 16
};

}  // namespace gizmo

// The events the host hears while the watch listens, in order (each also handed to onEvent
// when set).
class EventWatch {
 public:
  struct Fired {
    HCTL hctl;
    USHORT index;
  };
  EventWatch() = default;
  ~EventWatch() { Stop(); }
  EventWatch(const EventWatch&) = delete;
  EventWatch& operator=(const EventWatch&) = delete;
  void Listen();
  void Stop();
  // The events heard so far of one index.
  int Count(USHORT index) const;

  std::vector<Fired> fired;
  std::function<void(HCTL, USHORT)> onEvent;

 private:
  static void CALLBACK Heard(LPVOID user, HCTL hctl, USHORT index, LPVOID);
  bool listening_ = false;
};

// The dialogs a control opens through the host (VBDialogBoxParam) while the watch lives:
// each as it opens, handed to onOpen (to answer it; left open when it is not set), and what
// each one ended with.
class DialogWatch {
 public:
  struct Opened {
    std::string name;     // the dialog's template
    std::string caption;  // as it opened
    HWND window;
  };
  DialogWatch();
  ~DialogWatch();
  DialogWatch(const DialogWatch&) = delete;
  DialogWatch& operator=(const DialogWatch&) = delete;
  void Clear();
  std::vector<std::string> Names() const;

  std::function<void(HWND)> onOpen;
  std::string only;  // when set, the one template any dialog may open from (checked then)
  std::vector<Opened> opened;
  std::vector<int> results;  // one for each dialog that has ended

 private:
  static void CALLBACK Told(LPVOID user, HWND dialog, LPCSTR name, BOOL isOpening, int result);
};
