// The container's font (font.h).
#include "font.h"

#include <cstring>
#include <string>

namespace demo {

HFONT ContainerFont() {
  static HFONT font = [] {
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string file(path, n);
    file = file.substr(0, file.find_last_of("\\/") + 1) + "QUILLON.FON";
    if (GetFileAttributesA(file.c_str()) == INVALID_FILE_ATTRIBUTES ||
        AddFontResourceA(file.c_str()) <= 0)
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    HDC screen = GetDC(nullptr);
    int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    HFONT made = CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0,
                             0, "Quillon");
    // A face that could not be had is replaced silently: keep the system's then.
    char face[LF_FACESIZE] = "";
    HGDIOBJ old = SelectObject(screen, made);
    GetTextFaceA(screen, sizeof face, face);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    if (std::strcmp(face, "Quillon") != 0) {
      DeleteObject(made);
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    }
    return made;
  }();
  return font;
}

}  // namespace demo
