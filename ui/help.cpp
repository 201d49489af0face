#include "ui/help.h"

namespace {

void CallWinHelp(HWND dialog, const char* key) {
  WinHelpA(dialog, HelpFileName, HELP_KEY, reinterpret_cast<ULONG_PTR>(key));
}

HelpHandler g_handler = CallWinHelp;

}  // namespace

void ShowHelp(HWND dialog, const char* key) { g_handler(dialog, key); }

HelpHandler SetHelpHandler(HelpHandler handler) {
  HelpHandler previous = g_handler;
  g_handler = handler ? handler : CallWinHelp;
  return previous;
}
