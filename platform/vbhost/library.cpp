// Loading control libraries and registering their models.
#include "host_internal.h"

#include <cstdio>
#include <cstring>

#include "base/win32.h"

namespace vbhost {
namespace {

void Say(LPSTR msg, int cch, const char* format, const char* path, unsigned long n = 0) {
  if (msg && cch > 0) std::snprintf(msg, cch, format, path, n);
}

// An export found without regard to case: a 16-bit library's names were not case-bound,
// and a Pascal library exports VBInitCC as it is written.
FARPROC FindExport(HMODULE hmod, const char* name) {
  if (FARPROC p = GetProcAddress(hmod, name)) return p;
  auto base = reinterpret_cast<const BYTE*>(hmod);
  auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
  auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE ||
      nt->OptionalHeader.NumberOfRvaAndSizes <= IMAGE_DIRECTORY_ENTRY_EXPORT)
    return nullptr;
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (!dir.VirtualAddress || !dir.Size) return nullptr;
  auto exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + dir.VirtualAddress);
  auto names = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i) {
    const char* exported = reinterpret_cast<const char*>(base + names[i]);
    if (lstrcmpiA(exported, name) == 0) return GetProcAddress(hmod, exported);
  }
  return nullptr;
}

void Unregister(ModelEntry& m) { UnregisterClassA(m.className.c_str(), State().instance); }

// Takes out every model of hmod (its instances first).
void DropModels(HMODULE hmod) {
  HostState& s = State();
  for (size_t i = s.controls.size(); i-- > 0;) {
    ModelEntry* m = FindModel(s.controls[i]->model);
    if (m && m->module == hmod) VBHostDestroyControl(s.controls[i].get());
  }
  for (size_t i = s.models.size(); i-- > 0;)
    if (s.models[i]->module == hmod) {
      Unregister(*s.models[i]);
      s.models.erase(s.models.begin() + i);
    }
}

}  // namespace

LRESULT CALLBACK InstanceWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace vbhost

using namespace vbhost;

extern "C" {

BOOL PASCAL VBRegisterModel(HANDLE hmodule, LPMODEL lpmodel) {
  HostState& s = State();
  if (!lpmodel || !lpmodel->pctlproc || !lpmodel->npszClassName || !*lpmodel->npszClassName)
    return FALSE;
  if (FindModel(lpmodel)) return TRUE;
  for (auto& m : s.models)
    if (lstrcmpiA(m->className.c_str(), lpmodel->npszClassName) == 0)
      return FALSE;  // two live models cannot share one window class

  auto entry = std::make_unique<ModelEntry>();
  entry->model = lpmodel;
  entry->module = s.loading ? s.loading : static_cast<HMODULE>(hmodule);
  entry->className = lpmodel->npszClassName;

  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  if (lpmodel->npszParentClassName) {
    // The parent class is superclassed: its procedure handles what the control passes
    // on, with the window extra bytes it expects.
    WNDCLASSEXA parent{};
    parent.cbSize = sizeof parent;
    if (!GetClassInfoExA(nullptr, lpmodel->npszParentClassName, &parent) &&
        !GetClassInfoExA(s.instance, lpmodel->npszParentClassName, &parent))
      return FALSE;
    entry->parentProc = parent.lpfnWndProc;
    wc.cbClsExtra = parent.cbClsExtra;
    wc.cbWndExtra = parent.cbWndExtra;
    wc.hCursor = parent.hCursor;
  }
  wc.style = lpmodel->fsClassStyle & ~CS_GLOBALCLASS;
  wc.lpfnWndProc = InstanceWndProc;
  wc.hInstance = s.instance;
  if (!wc.hCursor) wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = lpmodel->npszClassName;
  if (!RegisterClassExA(&wc)) return FALSE;
  s.models.push_back(std::move(entry));
  return TRUE;
}

HMODULE VBHostLoadLibrary(LPCSTR path, LPSTR msg, int cchMsg) {
  HostState& s = State();
  if (!path || GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    Say(msg, cchMsg, "%s: no such file", path ? path : "");
    return nullptr;
  }
  UINT oldMode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // Freed again on every way out but the last, where the host keeps it.
  win32::Module hmod(LoadLibraryA(path));
  DWORD error = GetLastError();
  SetErrorMode(oldMode);
  if (!hmod) {
    Say(msg, cchMsg, "%s is not a control library: it cannot be loaded (error %lu)", path, error);
    return nullptr;
  }
  using InitProc = BOOL(PASCAL*)(USHORT, BOOL);
  auto init = ProcAs<InitProc>(FindExport(hmod, "VBINITCC"));
  if (!init) {
    Say(msg, cchMsg, "%s is not a control library: it has no VBINITCC", path);
    return nullptr;
  }
  size_t before = s.models.size();
  s.loading = hmod;
  // A Pascal library returns a one-byte Boolean: only the low byte of the result counts.
  BOOL ok = (init(VB_VERSION, FALSE) & 0xFF) != 0;
  s.loading = nullptr;
  if (!ok || s.models.size() == before) {
    DropModels(hmod);
    Say(msg, cchMsg,
        ok ? "%s: VBINITCC registered no control"
           : "%s: VBINITCC failed: the control was not registered",
        path);
    return nullptr;
  }
  return hmod.Release();
}

void VBHostFreeLibrary(HMODULE hmod) {
  if (!hmod) return;
  DropModels(hmod);
  using WepProc = int(PASCAL*)(int);
  if (auto wep = ProcAs<WepProc>(FindExport(hmod, "WEP"))) wep(0);
  FreeLibrary(hmod);
}

int VBHostModelCount(void) { return static_cast<int>(State().models.size()); }

LPMODEL VBHostGetModel(int index) {
  HostState& s = State();
  return index >= 0 && index < static_cast<int>(s.models.size()) ? s.models[index]->model : nullptr;
}

HMODULE VBHostModelModule(int index) {
  HostState& s = State();
  return index >= 0 && index < static_cast<int>(s.models.size()) ? s.models[index]->module
                                                                 : nullptr;
}

int VBHostPropertyCount(LPMODEL model) {
  return model ? CountList(reinterpret_cast<void* const*>(model->npproplist)) : 0;
}

int VBHostEventCount(LPMODEL model) {
  return model ? CountList(reinterpret_cast<void* const*>(model->npeventlist)) : 0;
}

}  // extern "C"
