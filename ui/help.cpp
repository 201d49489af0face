#include "ui/help.h"

namespace {

bool g_helpStarted = false;  // WinHelp asked at least once: its program is running

void CallWinHelp(HWND dialog, const char* key) {
  g_helpStarted = true;
  WinHelpA(dialog, HelpFileName, HELP_KEY, reinterpret_cast<ULONG_PTR>(key));
}

HelpHandler g_handler = CallWinHelp;

}  // namespace

void ShowHelp(HWND dialog, const char* key) { g_handler(dialog, key); }

void CloseHelp(HWND window) {
  if (g_helpStarted) WinHelpA(window, HelpFileName, HELP_QUIT, 0);
  g_helpStarted = false;
}

HelpHandler SetHelpHandler(HelpHandler handler) {
  HelpHandler previous = g_handler;
  g_handler = handler ? handler : CallWinHelp;
  return previous;
}
