#include "ui/help.h"

#include "ui/help_ids.h"

namespace {

// Not any dialog's: every Help button of the run talks to the one help program, and the run
// closes it at its end (CloseHelp), whichever dialog started it.
bool g_helpStarted = false;  // WinHelp asked at least once: its program is running

const struct {
  const char* key;
  int context;
} kTopics[] = {
    {HelpKey::Project, IDH_PROJECT},
    {HelpKey::Control, IDH_CONTROL},
    {HelpKey::Add, IDH_ADD},
    {HelpKey::Property, IDH_PROPERTY},
    {HelpKey::EnumItem, IDH_ENUM_ITEM},
    {HelpKey::Event, IDH_EVENT},
    {HelpKey::Preferences, IDH_PREFERENCES},
    {HelpKey::Source, IDH_SOURCE},
    {HelpKey::About, IDH_ABOUT},
};

void CallWinHelp(HWND dialog, const char* key) {
  g_helpStarted = true;
  const std::string file = HelpFilePath();
  if (const int context = HelpContextOf(key))
    WinHelpA(dialog, file.c_str(), HELP_CONTEXT, ULONG_PTR(context));
  else
    WinHelpA(dialog, file.c_str(), HELP_KEY, reinterpret_cast<ULONG_PTR>(key));
}

// Who answers every Help button of the run: WinHelp, or a test's handler (SetHelpHandler).
HelpHandler g_handler = CallWinHelp;

}  // namespace

int HelpContextOf(const char* key) {
  for (const auto& t : kTopics)
    if (lstrcmpA(t.key, key) == 0) return t.context;
  return 0;
}

std::string HelpFilePath() {
  char module[MAX_PATH];
  const DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
  if (n > 0 && n < MAX_PATH) {
    std::string path(module, n);
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) {
      path = path.substr(0, slash + 1) + HelpFileName;
      if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return path;
    }
  }
  return HelpFileName;
}

void ShowHelp(HWND dialog, const char* key) { g_handler(dialog, key); }

void CloseHelp(HWND window) {
  if (g_helpStarted) WinHelpA(window, HelpFilePath().c_str(), HELP_QUIT, 0);
  g_helpStarted = false;
}

HelpHandler SetHelpHandler(HelpHandler handler) {
  HelpHandler previous = g_handler;
  g_handler = handler ? handler : CallWinHelp;
  return previous;
}
