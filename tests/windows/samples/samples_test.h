// What the sample tests share: a sample library loaded into the host with a form to place
// its instances on and a watch on the events the host hears, pictures made from colour
// functions, a watch on what an instance's window receives, and watches at a library's
// imports: the GDI objects it makes and frees, the messages it passes on.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/windows/support/files.h"
#include "tests/windows/support/host.h"
#include "tests/windows/support/pixels.h"
#include "tests/windows/support/pump.h"
#include "tests/windows/support/top_window.h"
#include "vbhost.h"

namespace samples {

// A sample library of the build tree, by file name (..\samples\bin beside the tests).
std::string LibraryPath(const char* file);

// A bitmap file w x h whose pixel (x, y) has colour(x, y), loaded as a host picture.
HPIC MakePicture(int w, int h, const std::function<COLORREF(int, int)>& colour);

// Patches one import of a loaded library (its import address table) and returns the old
// address, or null when the library does not import it.
void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement);

// Counts the messages an instance's window receives (its window procedure subclassed).
struct WindowWatch {
  explicit WindowWatch(HWND hwnd);
  ~WindowWatch();
  int Count(UINT msg) const;
  void Clear() { seen.clear(); }
  HWND hwnd;
  WNDPROC old;
  std::vector<UINT> seen;
};

// The GDI objects one loaded library makes and frees itself, watched at its imports
// (Wine's GetGuiResources counts nothing): device contexts, bitmaps made or loaded,
// brushes, pens and fonts. One ledger at a time; it lets go of the imports when it ends, or
// leaves them when the library is gone by then.
struct GdiLedger {
  explicit GdiLedger(HMODULE lib);
  ~GdiLedger();
  HMODULE lib;
  int made = 0;                // objects made
  int loaded = 0;              // of them, bitmaps or images loaded from resources
  std::set<HGDIOBJ> live;      // made and not yet freed
  std::vector<HGDIOBJ> freed;  // every object the library freed, in order
};

// The messages one loaded library passes on to VBDefControlProc, watched at its import.
// One watch at a time.
struct DefaultWatch {
  struct Passed {
    USHORT msg, wp;
  };
  explicit DefaultWatch(HMODULE lib);
  ~DefaultWatch();
  int Count(USHORT msg) const;
  HMODULE lib;
  std::vector<Passed> passed;
};

// One sample library loaded for a test, a visible form at the top left of the screen and
// the events the host hears.
class SampleTest : public ::testing::Test {
 protected:
  explicit SampleTest(const char* file) : file_(file) {}
  void SetUp() override;
  void TearDown() override;

  HCTL Make(int x = 0, int y = 0, int cx = 100, int cy = 60);
  HWND Hwnd(HCTL hctl) { return VBHostControlHwnd(hctl); }

  const char* file_;
  HMODULE lib_ = nullptr;
  LPMODEL model_ = nullptr;
  std::unique_ptr<TopWindow> top_;
  HWND form_ = nullptr;  // the top window's
  EventWatch events_;
};

}  // namespace samples
