// What the sample tests share: a sample library loaded into the host with a form to place
// its instances on, the events the host hears, pictures made from colour functions, pixels,
// message pumping, and a watch on what an instance's window receives.
#pragma once

#include "vbhost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace samples {

// A sample library of the build tree, by file name (..\samples\bin beside the tests).
std::string LibraryPath(const char *file);

void Pump();
void PumpFor(DWORD ms);
bool PumpUntil(const std::function<bool()> &done, DWORD ms = 3000);

// The colour of one pixel of a window's client area, after it has painted.
COLORREF PixelAt(HWND hwnd, int x, int y);

// A bitmap file w x h whose pixel (x, y) has colour(x, y), loaded as a host picture.
HPIC MakePicture(int w, int h, const std::function<COLORREF(int, int)> &colour);

// Patches one import of a loaded library (its import address table) and returns the old
// address, or null when the library does not import it.
void *PatchImport(HMODULE module, const char *dll, const char *function, void *replacement);

// Counts the messages an instance's window receives (its window procedure subclassed).
struct WindowWatch
    {
    explicit WindowWatch(HWND hwnd);
    ~WindowWatch();
    int Count(UINT msg) const;
    void Clear() { seen.clear(); }
    HWND hwnd;
    WNDPROC old;
    std::vector<UINT> seen;
    };

struct Fired
    {
    HCTL hctl;
    USHORT index;
    };

// One sample library loaded for a test, a visible form at the top left of the screen and
// the events the host hears (each also handed to onEvent, when set).
class SampleTest : public ::testing::Test
{
protected:
    explicit SampleTest(const char *file) : file_(file) {}
    void SetUp() override;
    void TearDown() override;

    HCTL Make(int x = 0, int y = 0, int cx = 100, int cy = 60);
    HWND Hwnd(HCTL hctl) { return VBHostControlHwnd(hctl); }
    // The events fired so far of one index.
    int CountFired(USHORT index) const;

    const char *file_;
    HMODULE lib_ = nullptr;
    LPMODEL model_ = nullptr;
    HWND form_ = nullptr;
    std::vector<Fired> fired_;
    std::function<void(HCTL, USHORT)> onEvent;

private:
    static void CALLBACK Listen(LPVOID user, HCTL hctl, USHORT index, LPVOID);
};

}  // namespace samples
