#include "tests/windows/support/host.h"

#include <gtest/gtest.h>

#include <cstring>

LoadedLibrary LoadControlLibrary(const std::string& path) {
  char said[512] = "";
  LoadedLibrary loaded;
  loaded.module = VBHostLoadLibrary(path.c_str(), said, sizeof said);
  loaded.said = said;
  return loaded;
}

LPMODEL ModelNamed(const char* className) {
  for (int i = 0; i < VBHostModelCount(); ++i)
    if (std::strcmp(VBHostGetModel(i)->npszClassName, className) == 0) return VBHostGetModel(i);
  return nullptr;
}

HMODULE ModuleOf(LPMODEL model) {
  for (int i = 0; i < VBHostModelCount(); ++i)
    if (VBHostGetModel(i) == model) return VBHostModelModule(i);
  return nullptr;
}

namespace gizmo {

Log* LogOf(HMODULE gizmo) {
  // Through void (*)(), the type that stands for any function, as GetProcAddress's FARPROC
  // does not.
  auto exported = reinterpret_cast<void (*)()>(GetProcAddress(gizmo, "GizmoLog"));
  auto logOf = reinterpret_cast<Log* (*)()>(exported);
  return logOf ? logOf() : nullptr;
}

}  // namespace gizmo

void EventWatch::Listen() {
  VBHostSetEventListener(Heard, this);
  listening_ = true;
}

void EventWatch::Stop() {
  if (listening_) VBHostSetEventListener(nullptr, nullptr);
  listening_ = false;
}

int EventWatch::Count(USHORT index) const {
  int n = 0;
  for (const Fired& f : fired) n += f.index == index;
  return n;
}

void CALLBACK EventWatch::Heard(LPVOID user, HCTL hctl, USHORT index, LPVOID) {
  auto* watch = static_cast<EventWatch*>(user);
  watch->fired.push_back({hctl, index});
  if (watch->onEvent) watch->onEvent(hctl, index);
}

DialogWatch::DialogWatch() { VBHostSetDialogListener(Told, this); }

DialogWatch::~DialogWatch() { VBHostSetDialogListener(nullptr, nullptr); }

void DialogWatch::Clear() {
  opened.clear();
  results.clear();
}

std::vector<std::string> DialogWatch::Names() const {
  std::vector<std::string> names;
  for (const Opened& o : opened) names.push_back(o.name);
  return names;
}

void CALLBACK DialogWatch::Told(LPVOID user, HWND dialog, LPCSTR name, BOOL isOpening, int result) {
  auto* watch = static_cast<DialogWatch*>(user);
  if (!isOpening) {
    watch->results.push_back(result);
    return;
  }
  if (!watch->only.empty()) {
    EXPECT_EQ(name, watch->only);
  }
  char caption[128] = "";
  GetWindowTextA(dialog, caption, sizeof caption);
  watch->opened.push_back({name, caption, dialog});
  if (watch->onOpen) watch->onOpen(dialog);
}
