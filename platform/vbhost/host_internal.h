// The state VBAPI.DLL keeps, shared by its source files.
#pragma once

#include "vbhost.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

// An instance. HCTL is a pointer to this.
struct tagCTL {
  LPMODEL model = nullptr;
  HWND hwnd = nullptr;                  // set at the window's first message
  std::vector<BYTE> data;               // cbCtlExtra bytes, zero at creation
  std::map<int, LONG> stdValues;        // standard properties the host keeps itself
  std::map<USHORT, LONG> designValues;  // saved properties as the design left them, while
                                        // the program runs (VBHostSwitchMode)
  std::string fault;  // what ended a call into it; from then on only the host answers it
};

namespace vbhost {

using Control = tagCTL;

// The default size VBDefControlProc answers to VBM_GETDEFSIZE, in pixels.
constexpr int kDefaultWidth = 100;
constexpr int kDefaultHeight = 30;

struct ModelEntry {
  LPMODEL model = nullptr;
  HMODULE module = nullptr;      // the library that registered it
  WNDPROC parentProc = nullptr;  // the parent class's procedure, when one is named
  std::string className;
};

// A message on its way through a control procedure, with its full Win32 parameters.
struct Call {
  Control* ctl;
  UINT msg;
  WPARAM wp;
  LPARAM lp;
  bool hasDefault = false;    // VBDefControlProc passed it on,
  LRESULT defaultResult = 0;  // and this came back
};

struct Picture {
  BYTE type = PICTYPE_NONE;
  HBITMAP bitmap = nullptr;
  HICON icon = nullptr;
};

struct HostState {
  HINSTANCE instance = nullptr;  // VBAPI.DLL; the instance classes are registered on
  USHORT mode = MODE_DESIGN;
  std::vector<std::unique_ptr<ModelEntry>> models;
  std::vector<std::unique_ptr<Control>> controls;
  std::unordered_set<const Control*> live;  // the same, to tell an HCTL at once
  std::vector<Call> calls;
  std::vector<Picture> pictures;     // HPIC n is pictures[n - 1]
  std::vector<std::string> strings;  // HSZ n is strings[n - 1]
  HMODULE loading = nullptr;         // the library whose VBINITCC is running
  std::vector<std::string> refused;  // its models the check refused, each with its problems
  int registrations = 0;             // its calls of VBRegisterModel
  VBHOSTEVENTPROC eventProc = nullptr;
  LPVOID eventUser = nullptr;
  VBHOSTFAULTPROC faultProc = nullptr;
  LPVOID faultUser = nullptr;
  VBHOSTDIALOGPROC dialogProc = nullptr;
  LPVOID dialogUser = nullptr;
  void* lowBlock = nullptr;
};

HostState& State();

// A procedure address as the function type it has (through the generic function type, which
// the compiler accepts as a deliberate change of type).
template <class F>
F ProcAs(FARPROC p) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(p));
}
void* LowCell();
int StdPropertyNumber(PPROPINFO entry);
int StdEventNumber(PEVENTINFO entry);
int DataSize(BYTE dataType);
int CountList(void* const* list);
ModelEntry* FindModel(LPMODEL model);
PPROPINFO PropertyAt(LPMODEL model, USHORT index);
LONG DefaultSetProperty(Control* ctl, USHORT index, LONG value);
LONG DefaultGetProperty(Control* ctl, USHORT index, void* out);
LONG CallControl(Control* ctl, UINT msg, WPARAM wp, LPARAM lp, LRESULT* full = nullptr);
LONG DefControlProc(Control* ctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp);
ERR FireEvent(Control* ctl, USHORT index, void* params);
bool IsControl(HCTL hctl);
// Tells the fault listener (after a guarded call into a library faulted).
void TellFault(Control* ctl, const std::string& text);

}  // namespace vbhost
