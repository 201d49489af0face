// Files for the Windows tests: paths of the build tree as Wine names them, files beside the
// test program, the temporary folder and folders of a test's own in it, whole files read and
// written, and the picture files (bitmaps, icons) tests hand to the programs.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

// A path of the build machine (a Unix path) as a program under Wine names it: backslashes,
// and drive Z: for the root. A Windows path stays as it is.
std::string WindowsPath(std::string path);
// A file in the folder of the running test program.
std::string BesideThisProgram(const std::string& file);
// A file (or folder) directly in the temporary folder.
std::string TempPath(const std::string& name);

// A folder of a test's own in the temporary folder: whatever an earlier run left there is
// removed first, and the folder goes with everything in it when the TempFolder goes. It is
// made at once unless `make` is false (for a folder the program under test must make).
class TempFolder {
 public:
  explicit TempFolder(const std::string& name, bool make = true);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }
  // A path inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
};

std::string ReadBytes(const std::string& path);
bool WriteBytes(const std::string& path, const std::string& bytes);
bool Exists(const std::string& path);

// A 24-bit bitmap file of w x h pixels whose pixel (x, y) has colour(x, y), or all of one
// colour.
bool WriteBitmapFile(const std::string& path, int w, int h,
                     const std::function<COLORREF(int x, int y)>& colour);
bool WriteBitmapFile(const std::string& path, int w, int h, COLORREF colour);
// The bytes of a 16 x 16 icon file, 32 bits per pixel, every pixel `pixel`.
std::string IconFileBytes(RGBQUAD pixel);
