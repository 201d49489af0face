#include "ui/startup.h"

#include "base/win32.h"
#include "controls/face_pictures.h"
#include "controls/owner_draw.h"
#include "controls/spin.h"
#include "controls/tab_frame.h"
#include "ctl3d.h"
#include "ui/help.h"
#include "ui/page_flow.h"
#include "ui/program.h"
#include "ui/project_page.h"
#include "ui/saved_control.h"

namespace {

constexpr int SplashWidth = 293;
constexpr int SplashHeight = 127;
constexpr DWORD SplashMilliseconds = 1000;

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ProgramDirectory() {
  char path[MAX_PATH] = {};
  DWORD got = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, got);
  size_t slash = text.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : text.substr(0, slash);
}

}  // namespace

void LoadProgramBitmaps() {
  CheckBitmap = gdi::LoadBitmapResource(ProgramInstance, "CHECK");
  // The pictures drawn on dialog faces take the scheme's face colours.
  Bitmaps.Eqh = LoadFacePicture(ProgramInstance, "EQH");
  Bitmaps.Quillon = LoadFacePicture(ProgramInstance, "QUILLON");
  SpinBitmap = LoadFacePicture(ProgramInstance, "SPIN");
  Bitmaps.Startup = gdi::LoadBitmapResource(ProgramInstance, "STARTUP");
  OwnerDrawInstance = ProgramInstance;
}

void FollowColourScheme() {
  if (!Ctl3dEnabled()) return;  // before the run or after its end: nothing to follow
  Ctl3dColorChange();
  Bitmaps.Eqh = LoadFacePicture(ProgramInstance, "EQH");
  Bitmaps.Quillon = LoadFacePicture(ProgramInstance, "QUILLON");
  SpinBitmap = LoadFacePicture(ProgramInstance, "SPIN");
}

// The start-up picture sits in a bare popup window of its own rather than on the screen's
// device context: under an X server, what is drawn on the screen's context lands on the root
// window, which nothing ever repaints, so the picture would stay there after Quillon ends.
// The window is painted at once and destroyed after the wait, which repaints what it covered.
LRESULT CALLBACK SplashProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    gdi::PaintDC dc(window);
    gdi::DrawBitmap(dc, Bitmaps.Startup, 0, 0, SplashWidth, SplashHeight);
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void ShowSplash(HBITMAP picture) {
  const char* splashClass = "QuillonStartup";
  WNDCLASSA wc = {};
  wc.lpfnWndProc = SplashProc;
  wc.hInstance = ProgramInstance;
  wc.lpszClassName = splashClass;
  RegisterClassA(&wc);
  int x = GetSystemMetrics(SM_CXSCREEN) / 2 - 146;
  int y = GetSystemMetrics(SM_CYSCREEN) / 2 - 63;
  HWND splash = picture ? CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, splashClass, "",
                                          WS_POPUP, x, y, SplashWidth, SplashHeight, nullptr,
                                          nullptr, ProgramInstance, nullptr)
                        : nullptr;
  if (splash) {
    ShowWindow(splash, SW_SHOWNOACTIVATE);
    UpdateWindow(splash);
  }
  GdiFlush();
  DWORD drawn = GetTickCount();
  // No messages meanwhile: the picture is all there is to see.
  while (GetTickCount() - drawn <= SplashMilliseconds) Sleep(10);
  if (splash) DestroyWindow(splash);
  UnregisterClassA(splashClass, ProgramInstance);
}

void RegisterControlClasses() {
  RegisterSpinClass(ProgramInstance);
  RegisterTabFrameClass(ProgramInstance);
}

void SwitchOn3dLook() {
  Ctl3dRegister(ProgramInstance);
  Ctl3dAutoSubclass(ProgramInstance);
}

void ReleaseProgram() {
  TheDescription().FreeControls();
  // In their loading order.
  CheckBitmap.Reset();
  Bitmaps.Eqh.Reset();
  Bitmaps.Quillon.Reset();
  SpinBitmap.Reset();
  Bitmaps.Startup.Reset();
  ListFont.Reset();
  RemovePageKeyboard();
  Ctl3dUnregister(ProgramInstance);
}

std::string SupportDirectoryFrom(const std::string& currentDirectory) {
  if (currentDirectory.size() > 3) return currentDirectory + '\\';
  return currentDirectory;
}

std::string SupportDirectoryFor(const std::string& currentDirectory,
                                const std::string& programDirectory) {
  if (FileExists(SupportDirectoryFrom(currentDirectory) + SupportMarkerFile) ||
      programDirectory.empty())
    return SupportDirectoryFrom(currentDirectory);
  return SupportDirectoryFrom(programDirectory);
}

void RunQuillon(HWND mainWindow) {
  LoadProgramBitmaps();
  ShowSplash(Bitmaps.Startup);
  RegisterControlClasses();
  SwitchOn3dLook();
  std::string start = CurrentDirectoryText();
  InvalidateRect(nullptr, nullptr, FALSE);  // paints over the splash
  TheDescription().Settings.SupportDirectory = SupportDirectoryFor(start, ProgramDirectory());
  EnterStartingSavedControlFolder();
  InstallPageKeyboard();
  RunProjectPage(mainWindow);
  // A help program started from a page would outlive Quillon, hidden, without this.
  CloseHelp(mainWindow);
  ReleaseProgram();
  PostQuitMessage(0);
}

std::string LoadDialogFont() {
  // Setup installs the font into the system directory and names it in WIN.INI; Wine loads
  // no font from there by itself.
  char installed[MAX_PATH] = {};
  GetProfileStringA("fonts", "Quillon", "", installed, MAX_PATH);
  if (FileExists(installed) && AddFontResourceA(installed) > 0) return installed;
  for (const std::string& dir : {CurrentDirectoryText(), ProgramDirectory()}) {
    std::string file = SupportDirectoryFrom(dir) + DialogFontFile;
    if (FileExists(file) && AddFontResourceA(file.c_str()) > 0) return file;
  }
  return {};
}

void UnloadDialogFont(const std::string& file) {
  if (!file.empty()) RemoveFontResourceA(file.c_str());
}
