#include "setup_run.h"

void SetupScript::EndFailedRun(bool) {
  if (HWND box = AnySetupBox()) Click(box, IDNO), Click(box, IDOK);
}

std::string SetupScript::Scene() {
  HWND box = AnySetupBox();
  return box ? " (a box shows: " + BoxText(box) + ")" : "";
}

HWND FindSetupBox(const std::string& text, DWORD process) {
  return FindTopWindow("Setup", process, [&](HWND box) { return BoxText(box) == text; });
}

HWND AnySetupBox(DWORD process) { return FindTopWindow("Setup", process); }

std::string BoxText(HWND box) { return ItemText(box, SystemBoxTextId); }

std::string ProfileValue(const char* section, const char* key) {
  char value[1024] = {};
  GetProfileStringA(section, key, "", value, sizeof value);
  return value;
}

std::string SystemDirectory() {
  char dir[MAX_PATH] = {};
  GetSystemDirectoryA(dir, MAX_PATH);
  return dir;
}
