#include "samples_test.h"

#include <cstring>
#include <map>

namespace samples {

std::string LibraryPath(const char* file) {
  return BesideThisProgram(std::string("..\\samples\\bin\\") + file);
}

HPIC MakePicture(int w, int h, const std::function<COLORREF(int, int)>& colour) {
  static int serial = 0;
  std::string path = TempPath("samples_test_" + std::to_string(GetCurrentProcessId()) + "_" +
                              std::to_string(++serial) + ".bmp");
  WriteBitmapFile(path, w, h, colour);
  HPIC hpic = VBHostLoadPicture(path.c_str());
  DeleteFileA(path.c_str());
  return hpic;
}

void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement) {
  auto base = reinterpret_cast<BYTE*>(module);
  auto nt = reinterpret_cast<IMAGE_NT_HEADERS*>(
      base + reinterpret_cast<IMAGE_DOS_HEADER*>(base)->e_lfanew);
  auto& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  for (auto imp = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + dir.VirtualAddress); imp->Name;
       ++imp) {
    if (lstrcmpiA(reinterpret_cast<char*>(base + imp->Name), dll) != 0) continue;
    auto names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->OriginalFirstThunk);
    auto slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + imp->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (strcmp(reinterpret_cast<char*>(byName->Name), function) != 0) continue;
      DWORD was;
      VirtualProtect(&slots->u1.Function, sizeof(void*), PAGE_READWRITE, &was);
      void* old = reinterpret_cast<void*>(slots->u1.Function);
      slots->u1.Function = reinterpret_cast<ULONG_PTR>(replacement);
      VirtualProtect(&slots->u1.Function, sizeof(void*), was, &was);
      return old;
    }
  }
  return nullptr;
}

namespace {

// ---- GdiLedger ----------------------------------------------------------------------------

GdiLedger* g_ledger = nullptr;

enum Hooked {
  kCreateCompatibleDC,
  kDeleteDC,
  kDeleteObject,
  kCreateSolidBrush,
  kCreatePen,
  kCreateCompatibleBitmap,
  kCreateBitmap,
  kCreateFontIndirectA,
  kLoadBitmapA,
  kLoadImageA,
  kHookCount
};
void* g_original[kHookCount];

template <class F>
F Original(Hooked h) {
  return reinterpret_cast<F>(g_original[h]);
}

HGDIOBJ Made(HGDIOBJ h, bool load = false) {
  if (h && g_ledger) {
    ++g_ledger->made;
    g_ledger->loaded += load;
    g_ledger->live.insert(h);
  }
  return h;
}

void Freed(HGDIOBJ h) {
  if (g_ledger) {
    g_ledger->freed.push_back(h);
    g_ledger->live.erase(h);
  }
}

HDC WINAPI LedgerCreateCompatibleDC(HDC dc) {
  return static_cast<HDC>(Made(Original<HDC(WINAPI*)(HDC)>(kCreateCompatibleDC)(dc)));
}
BOOL WINAPI LedgerDeleteDC(HDC dc) {
  Freed(dc);
  return Original<BOOL(WINAPI*)(HDC)>(kDeleteDC)(dc);
}
BOOL WINAPI LedgerDeleteObject(HGDIOBJ h) {
  Freed(h);
  return Original<BOOL(WINAPI*)(HGDIOBJ)>(kDeleteObject)(h);
}
HBRUSH WINAPI LedgerCreateSolidBrush(COLORREF c) {
  return static_cast<HBRUSH>(Made(Original<HBRUSH(WINAPI*)(COLORREF)>(kCreateSolidBrush)(c)));
}
HPEN WINAPI LedgerCreatePen(int style, int width, COLORREF c) {
  return static_cast<HPEN>(
      Made(Original<HPEN(WINAPI*)(int, int, COLORREF)>(kCreatePen)(style, width, c)));
}
HBITMAP WINAPI LedgerCreateCompatibleBitmap(HDC dc, int w, int h) {
  return static_cast<HBITMAP>(
      Made(Original<HBITMAP(WINAPI*)(HDC, int, int)>(kCreateCompatibleBitmap)(dc, w, h)));
}
HBITMAP WINAPI LedgerCreateBitmap(int w, int h, UINT planes, UINT bits, const void* data) {
  return static_cast<HBITMAP>(Made(Original<HBITMAP(WINAPI*)(int, int, UINT, UINT, const void*)>(
      kCreateBitmap)(w, h, planes, bits, data)));
}
HFONT WINAPI LedgerCreateFontIndirectA(const LOGFONTA* lf) {
  return static_cast<HFONT>(
      Made(Original<HFONT(WINAPI*)(const LOGFONTA*)>(kCreateFontIndirectA)(lf)));
}
HBITMAP WINAPI LedgerLoadBitmapA(HINSTANCE inst, LPCSTR name) {
  return static_cast<HBITMAP>(
      Made(Original<HBITMAP(WINAPI*)(HINSTANCE, LPCSTR)>(kLoadBitmapA)(inst, name), true));
}
HANDLE WINAPI LedgerLoadImageA(HINSTANCE inst, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
  HANDLE h = Original<HANDLE(WINAPI*)(HINSTANCE, LPCSTR, UINT, int, int, UINT)>(kLoadImageA)(
      inst, name, type, cx, cy, flags);
  if (type == IMAGE_BITMAP)  // icons and cursors are no GDI objects
    Made(h, true);
  return h;
}

struct Hook {
  const char *dll, *function;
  void* replacement;
};

const Hook kHooks[kHookCount] = {
    {"gdi32.dll", "CreateCompatibleDC", reinterpret_cast<void*>(LedgerCreateCompatibleDC)},
    {"gdi32.dll", "DeleteDC", reinterpret_cast<void*>(LedgerDeleteDC)},
    {"gdi32.dll", "DeleteObject", reinterpret_cast<void*>(LedgerDeleteObject)},
    {"gdi32.dll", "CreateSolidBrush", reinterpret_cast<void*>(LedgerCreateSolidBrush)},
    {"gdi32.dll", "CreatePen", reinterpret_cast<void*>(LedgerCreatePen)},
    {"gdi32.dll", "CreateCompatibleBitmap", reinterpret_cast<void*>(LedgerCreateCompatibleBitmap)},
    {"gdi32.dll", "CreateBitmap", reinterpret_cast<void*>(LedgerCreateBitmap)},
    {"gdi32.dll", "CreateFontIndirectA", reinterpret_cast<void*>(LedgerCreateFontIndirectA)},
    {"user32.dll", "LoadBitmapA", reinterpret_cast<void*>(LedgerLoadBitmapA)},
    {"user32.dll", "LoadImageA", reinterpret_cast<void*>(LedgerLoadImageA)},
};

// Whether a library is still loaded where it was (its import table can be written back).
bool StillLoaded(HMODULE lib) {
  HMODULE found = nullptr;
  return GetModuleHandleExA(
             GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
             reinterpret_cast<LPCSTR>(lib), &found) &&
         found == lib;
}

// ---- DefaultWatch -------------------------------------------------------------------------

DefaultWatch* g_defaultWatch = nullptr;
using DefControlProc = LONG(PASCAL*)(HCTL, HWND, USHORT, USHORT, LONG);
DefControlProc g_defControlProc = nullptr;

LONG PASCAL WatchedDefControlProc(HCTL hctl, HWND hwnd, USHORT msg, USHORT wp, LONG lp) {
  if (g_defaultWatch) g_defaultWatch->passed.push_back({msg, wp});
  return g_defControlProc(hctl, hwnd, msg, wp, lp);
}

}  // namespace

GdiLedger::GdiLedger(HMODULE l) : lib(l) {
  g_ledger = this;
  for (int i = 0; i < kHookCount; ++i)
    g_original[i] = PatchImport(lib, kHooks[i].dll, kHooks[i].function, kHooks[i].replacement);
}

GdiLedger::~GdiLedger() {
  if (StillLoaded(lib))
    for (int i = 0; i < kHookCount; ++i)
      if (g_original[i]) PatchImport(lib, kHooks[i].dll, kHooks[i].function, g_original[i]);
  g_ledger = nullptr;
}

DefaultWatch::DefaultWatch(HMODULE l) : lib(l) {
  g_defaultWatch = this;
  g_defControlProc = reinterpret_cast<DefControlProc>(PatchImport(
      lib, "vbapi.dll", "VBDefControlProc", reinterpret_cast<void*>(WatchedDefControlProc)));
  EXPECT_NE(g_defControlProc, nullptr);
}

DefaultWatch::~DefaultWatch() {
  if (g_defControlProc && StillLoaded(lib))
    PatchImport(lib, "vbapi.dll", "VBDefControlProc", reinterpret_cast<void*>(g_defControlProc));
  g_defaultWatch = nullptr;
}

int DefaultWatch::Count(USHORT msg) const {
  int n = 0;
  for (const Passed& p : passed) n += p.msg == msg;
  return n;
}

namespace {
std::map<HWND, WindowWatch*> g_watches;

LRESULT CALLBACK WatchProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  WindowWatch* w = g_watches[hwnd];
  w->seen.push_back(msg);
  return CallWindowProcA(w->old, hwnd, msg, wp, lp);
}
}  // namespace

WindowWatch::WindowWatch(HWND h) : hwnd(h) {
  g_watches[hwnd] = this;
  old = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(WatchProc)));
}

WindowWatch::~WindowWatch() {
  if (IsWindow(hwnd)) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  g_watches.erase(hwnd);
}

int WindowWatch::Count(UINT msg) const {
  int n = 0;
  for (UINT m : seen) n += m == msg;
  return n;
}

void SampleTest::SetUp() {
  LoadedLibrary loaded = LoadControlLibrary(LibraryPath(file_));
  lib_ = loaded.module;
  ASSERT_NE(lib_, nullptr) << loaded.said;
  ASSERT_EQ(VBHostModelCount(), 1);
  model_ = VBHostGetModel(0);
  top_ = std::make_unique<TopWindow>(400, 300, "form");
  form_ = top_->window;
  ASSERT_NE(form_, nullptr);
  VBHostSetMode(MODE_DESIGN);
  events_.Listen();
  Pump();
}

void SampleTest::TearDown() {
  events_.Stop();
  VBHostSetMode(MODE_DESIGN);
  if (lib_) VBHostFreeLibrary(lib_);
  top_.reset();
}

HCTL SampleTest::Make(int x, int y, int cx, int cy) {
  HCTL hctl = VBHostCreateControl(model_, form_, x, y, cx, cy);
  EXPECT_NE(hctl, nullptr);
  Pump();
  return hctl;
}

}  // namespace samples
