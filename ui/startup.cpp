#include "ui/startup.h"

#include <new>

#include "controls/gdi.h"
#include "controls/owner_draw.h"
#include "controls/spin.h"
#include "controls/tab_frame.h"
#include "ctl3d.h"
#include "ui/message_box.h"
#include "ui/page_flow.h"
#include "ui/program.h"
#include "ui/project_page.h"

namespace {

constexpr int SplashWidth = 293;
constexpr int SplashHeight = 127;
constexpr DWORD SplashMilliseconds = 1000;

void FreeBitmap(HBITMAP& bitmap) {
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
}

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
  Bitmaps.Check = LoadBitmapA(ProgramInstance, "CHECK");
  Bitmaps.Eqh = LoadBitmapA(ProgramInstance, "EQH");
  Bitmaps.Quillon = LoadBitmapA(ProgramInstance, "QUILLON");
  Bitmaps.Spin = LoadBitmapA(ProgramInstance, "SPIN");
  Bitmaps.Startup = LoadBitmapA(ProgramInstance, "STARTUP");
  OwnerDrawInstance = ProgramInstance;
  CheckBitmap = Bitmaps.Check;
  SpinBitmap = Bitmaps.Spin;
}

void ShowSplash(HBITMAP picture) {
  DWORD drawn;
  {
    gdi::CreatedDC screen("DISPLAY");
    int x = GetSystemMetrics(SM_CXSCREEN) / 2 - 146;
    int y = GetSystemMetrics(SM_CYSCREEN) / 2 - 63;
    gdi::DrawBitmap(screen, picture, x, y, SplashWidth, SplashHeight);
    GdiFlush();
    drawn = GetTickCount();
    // No messages meanwhile: the picture is all there is to see.
    while (GetTickCount() - drawn <= SplashMilliseconds) Sleep(10);
  }
}

void RegisterControlClasses() {
  RegisterSpinClass(ProgramInstance);
  RegisterTabFrameClass(ProgramInstance);
}

void SwitchOn3dLook() {
  Ctl3dRegister(ProgramInstance);
  Ctl3dAutoSubclass(ProgramInstance);
}

bool AllocateBuffers() {
  // The buffers grow with the text they hold; what can fail is having them at all.
  try {
    Buffers = std::make_unique<SourceBuffers>();
    return true;
  } catch (const std::bad_alloc&) {
    Buffers.reset();
    return false;
  }
}

void ReleaseProgram() {
  TheDescription().FreeControls();
  CheckBitmap = nullptr;
  SpinBitmap = nullptr;
  FreeBitmap(Bitmaps.Check);
  FreeBitmap(Bitmaps.Eqh);
  FreeBitmap(Bitmaps.Quillon);
  FreeBitmap(Bitmaps.Spin);
  FreeBitmap(Bitmaps.Startup);
  Buffers.reset();
  if (ListFont) DeleteObject(ListFont);
  ListFont = nullptr;
  RemovePageKeyboard();
  Ctl3dUnregister(ProgramInstance);
}

std::string SupportDirectoryFrom(const std::string& currentDirectory) {
  if (currentDirectory.size() > 3) return currentDirectory + '\\';
  return currentDirectory;
}

void RunQuillon(HWND mainWindow) {
  LoadProgramBitmaps();
  ShowSplash(Bitmaps.Startup);
  RegisterControlClasses();
  SwitchOn3dLook();
  std::string start = CurrentDirectoryText();
  InvalidateRect(nullptr, nullptr, FALSE);  // paints over the splash
  TheDescription().Settings.SupportDirectory = SupportDirectoryFrom(start);
  if (!AllocateBuffers()) {
    ShowMessage(nullptr, 5006, MessageKind::Hand);
    ReleaseProgram();
    PostQuitMessage(0);
    return;
  }
  InstallPageKeyboard();
  RunProjectPage(mainWindow);
  ReleaseProgram();
  PostQuitMessage(0);
}

std::string LoadDialogFont() {
  for (const std::string& dir : {CurrentDirectoryText(), ProgramDirectory()}) {
    std::string file = SupportDirectoryFrom(dir) + DialogFontFile;
    if (FileExists(file) && AddFontResourceA(file.c_str()) > 0) return file;
  }
  return {};
}

void UnloadDialogFont(const std::string& file) {
  if (!file.empty()) RemoveFontResourceA(file.c_str());
}
