// Controls on the clipboard (clipboard.h).
#include "clipboard.h"

#include <cstring>
#include <string>

namespace demo {
namespace {

UINT Format() {
  static UINT format = RegisterClipboardFormatA("Quillon Demo Controls");
  return format;
}

HGLOBAL Global(const std::string& text) {
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (mem) {
    std::memcpy(GlobalLock(mem), text.c_str(), text.size() + 1);
    GlobalUnlock(mem);
  }
  return mem;
}

}  // namespace

bool PutControls(HWND owner, const std::vector<FormControl>& controls) {
  FormDocument doc;
  doc.controls = controls;
  std::string text = WriteForm(doc);
  if (!Format() || !OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool ok = false;
  for (UINT format : {Format(), static_cast<UINT>(CF_TEXT)}) {
    HGLOBAL mem = Global(text);
    if (mem && SetClipboardData(format, mem))
      ok = ok || format == Format();
    else if (mem)
      GlobalFree(mem);
  }
  CloseClipboard();
  return ok;
}

bool ClipboardHasControls() { return Format() && IsClipboardFormatAvailable(Format()); }

bool GetControls(HWND owner, std::vector<FormControl>* controls) {
  if (!ClipboardHasControls() || !OpenClipboard(owner)) return false;
  std::string text;
  if (HANDLE mem = GetClipboardData(Format())) {
    SIZE_T size = GlobalSize(mem);
    if (const char* p = static_cast<const char*>(GlobalLock(mem))) {
      text.assign(p, strnlen(p, size));
      GlobalUnlock(mem);
    }
  }
  CloseClipboard();
  if (text.empty()) return false;
  std::vector<FormProblem> problems;
  FormDocument doc = ParseForm(text, &problems);
  *controls = std::move(doc.controls);
  return !controls->empty();
}

}  // namespace demo
