// Loading control libraries and registering their models.
#include "host_internal.h"

#include <cstdio>
#include <cstring>

#include "base/win32.h"
#include "guard.h"

#include <string>
#include <vector>

namespace vbhost {
namespace {

void Say(LPSTR msg, int cch, const char* format, const char* path, const char* more = "") {
  if (msg && cch > 0) std::snprintf(msg, cch, format, path, more);
}

void AppendSaid(LPSTR msg, int cch, const std::string& more) {
  if (!msg || cch <= 0 || more.empty()) return;
  size_t have = std::strlen(msg);
  if (have + 1 < static_cast<size_t>(cch))
    std::snprintf(msg + have, cch - have, "%s", more.c_str());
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

constexpr ULONG kModelFlags = 0x000001FF;     // MODEL_fArrows .. MODEL_fGraphical
constexpr ULONG kPropertyFlags = 0x0FFFFF00;  // PF_fPropArray .. PF_fLoadMsgOnly
constexpr ULONG kEventFlags = EF_fNoUnload;

std::string Hex(unsigned long long n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%llx", n);
  return buf;
}

// The problems of one property entry.
void CheckProperty(LPMODEL model, int i, PPROPINFO pi, std::vector<std::string>* problems) {
  std::string at = "property " + std::to_string(i);
  ULONG_PTR v = reinterpret_cast<ULONG_PTR>(pi);
  if (v <= 0xFFFF) {
    if (StdPropertyNumber(pi) < 0)
      problems->push_back(at + ": unknown standard property marker " + Hex(v));
    return;
  }
  if (!pi->npszName || !*pi->npszName)
    problems->push_back(at + " has no name");
  else
    at += " (" + std::string(pi->npszName) + ")";
  BYTE type = static_cast<BYTE>(pi->fl & PF_datatype);
  if (type < DT_HSZ || type > DT_OBJECT)
    problems->push_back(at + ": unknown data type " + Hex(type));
  if (ULONG extra = pi->fl & ~(PF_datatype | kPropertyFlags))
    problems->push_back(at + ": unknown flags " + Hex(extra));
  // An enumerated property names its values in its list, up to its highest; one with no
  // list and no highest has the single value 0 (a generated project leaves the list to its
  // author that way).
  if (type == DT_ENUM) {
    int items = 0;
    for (const char* p = pi->npszEnumList; p && *p && items < 256; p += std::strlen(p) + 1) ++items;
    if (items == 0 && pi->enumMax > 0)
      problems->push_back(at + ": an enumerated property without its list of values");
    else if (items > 0 && pi->enumMax >= items)
      problems->push_back(at + ": its highest value " + std::to_string(pi->enumMax) +
                          " is beyond its list of " + std::to_string(items));
  }
  if ((pi->fl & (PF_fGetData | PF_fSetData)) && type >= DT_HSZ && type <= DT_OBJECT &&
      pi->offsetData + DataSize(type) > model->cbCtlExtra)
    problems->push_back(at + ": its data (offset " + std::to_string(pi->offsetData) + ", " +
                        std::to_string(DataSize(type)) + " bytes) is outside the instance's " +
                        std::to_string(model->cbCtlExtra) + " bytes");
}

void CheckEvent(int i, PEVENTINFO ei, std::vector<std::string>* problems) {
  std::string at = "event " + std::to_string(i);
  ULONG_PTR v = reinterpret_cast<ULONG_PTR>(ei);
  if (v <= 0xFFFF) {
    if (StdEventNumber(ei) < 0)
      problems->push_back(at + ": unknown standard event marker " + Hex(v));
    return;
  }
  if (!ei->npszName || !*ei->npszName)
    problems->push_back(at + " has no name");
  else
    at += " (" + std::string(ei->npszName) + ")";
  if (ULONG extra = ei->fl & ~kEventFlags)
    problems->push_back(at + ": unknown flags " + Hex(extra));
}

// What is wrong with a model the host is asked to register: every problem, so that its
// author mends them in one go. A model that cannot even be read is one problem.
std::vector<std::string> CheckModel(LPMODEL model) {
  std::vector<std::string> problems;
  Fault fault;
  bool read = Guarded(
      [&] {
        if (!model->pctlproc) problems.push_back("it has no control procedure");
        if (!model->npszClassName || !*model->npszClassName)
          problems.push_back("it has no class name");
        if (ULONG extra = model->fl & ~kModelFlags)
          problems.push_back("unknown model flags " + Hex(extra));
        int n = 0;
        for (; model->npproplist && model->npproplist[n] && n < 1000; ++n)
          CheckProperty(model, n, model->npproplist[n], &problems);
        for (n = 0; model->npeventlist && model->npeventlist[n] && n < 1000; ++n)
          CheckEvent(n, model->npeventlist[n], &problems);
      },
      &fault);
  if (!read) problems.push_back("the model cannot be read (" + fault.text + ")");
  return problems;
}

std::string ModelName(LPMODEL model, int number) {
  std::string name;
  Guarded(
      [&] {
        if (model->npszClassName) name = model->npszClassName;
      },
      nullptr);
  return name.empty() ? "number " + std::to_string(number) : name;
}

}  // namespace

LRESULT CALLBACK InstanceWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

}  // namespace vbhost

using namespace vbhost;

extern "C" {

BOOL PASCAL VBRegisterModel(HANDLE hmodule, LPMODEL lpmodel) {
  HostState& s = State();
  ++s.registrations;
  if (!lpmodel) return FALSE;
  if (FindModel(lpmodel)) return TRUE;
  std::vector<std::string> problems = CheckModel(lpmodel);
  if (!problems.empty()) {
    std::string text = "the model " + ModelName(lpmodel, s.registrations) + " is refused:";
    for (const std::string& p : problems) text += "\n  " + p;
    s.refused.push_back(text);
    return FALSE;
  }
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
    Say(msg, cchMsg, "%s is not a control library: it cannot be loaded (error %s)", path,
        std::to_string(error).c_str());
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
  s.refused.clear();
  s.registrations = 0;
  BOOL ok = FALSE;
  Fault fault;
  // A Pascal library returns a one-byte Boolean: only the low byte of the result counts.
  bool returned = Guarded([&] { ok = (init(VB_VERSION, FALSE) & 0xFF) != 0; }, &fault);
  s.loading = nullptr;
  std::string refused;
  for (const std::string& r : s.refused) refused += "\n" + r;
  s.refused.clear();
  bool registered = s.models.size() > before;
  if (!returned) {
    DropModels(hmod);
    Say(msg, cchMsg, "%s: VBINITCC faulted (%s): the control was not registered", path,
        fault.text.c_str());
    AppendSaid(msg, cchMsg, refused);
    return nullptr;
  }
  // A library whose VBINITCC passes on the refusal of one model keeps the others.
  if (!registered || (!ok && refused.empty())) {
    DropModels(hmod);
    Say(msg, cchMsg,
        !refused.empty() ? "%s: VBINITCC registered no control:"
        : ok             ? "%s: VBINITCC registered no control"
                         : "%s: VBINITCC failed: the control was not registered",
        path);
    AppendSaid(msg, cchMsg, refused);
    return nullptr;
  }
  // Loaded; what was refused is still told.
  if (!refused.empty()) {
    Say(msg, cchMsg, "%s: not every control was registered:", path);
    AppendSaid(msg, cchMsg, refused);
  } else if (msg && cchMsg > 0) {
    msg[0] = 0;
  }
  return hmod.Release();
}

void VBHostFreeLibrary(HMODULE hmod) {
  if (!hmod) return;
  DropModels(hmod);
  using WepProc = int(PASCAL*)(int);
  if (auto wep = ProcAs<WepProc>(FindExport(hmod, "WEP"))) {
    Fault fault;
    if (!Guarded([&] { wep(0); }, &fault)) TellFault(nullptr, "WEP: " + fault.text);
  }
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
