// The container's font (font.h).
#include "font.h"

#include <cstring>
#include <string>

#include "base/win32.h"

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
    gdi::WindowDC screen(nullptr);
    int height = -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72);
    gdi::Font made(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0,
                               0, 0, "Quillon"));
    // A face that could not be had is replaced silently: keep the system's then.
    char face[LF_FACESIZE] = "";
    {
      gdi::Select chosen(screen, made);
      GetTextFaceA(screen, sizeof face, face);
    }
    if (std::strcmp(face, "Quillon") != 0)
      return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    return made.Release();  // the container's font for the life of the program
  }();
  return font;
}

}  // namespace demo
