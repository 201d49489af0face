#include "tests/windows/support/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

std::string WindowsPath(std::string path) {
  for (char& ch : path)
    if (ch == '/') ch = '\\';
  if (!path.empty() && path[0] == '\\') path = "Z:" + path;
  return path;
}

std::string BesideThisProgram(const std::string& file) {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s = path;
  return s.substr(0, s.find_last_of("\\/") + 1) + file;
}

std::string TempPath(const std::string& name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name;
}

TempFolder::TempFolder(const std::string& name, bool make) : path_(TempPath(name)) {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  if (make) fs::create_directories(path_, ignored);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  return bool(out.flush());
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WriteBitmapFile(const std::string& path, int w, int h,
                     const std::function<COLORREF(int x, int y)>& colour) {
  int stride = (w * 3 + 3) & ~3;
  std::string bits(size_t(stride) * h, '\0');
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      COLORREF c = colour(x, y);
      char* p = &bits[size_t(h - 1 - y) * stride + x * 3];  // bottom-up rows
      p[0] = char(GetBValue(c)), p[1] = char(GetGValue(c)), p[2] = char(GetRValue(c));
    }
  BITMAPINFOHEADER bih{sizeof bih, w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  BITMAPFILEHEADER bfh{0x4D42, DWORD(sizeof bfh + sizeof bih + bits.size()), 0, 0,
                       DWORD(sizeof bfh + sizeof bih)};
  std::string file;
  Put(file, bfh);
  Put(file, bih);
  return WriteBytes(path, file + bits);
}

bool WriteBitmapFile(const std::string& path, int w, int h, COLORREF colour) {
  return WriteBitmapFile(path, w, h, [colour](int, int) { return colour; });
}

std::string IconFileBytes(RGBQUAD pixel) {
  std::string out;
  const WORD directory[3] = {0, 1, 1};  // reserved, an icon, one image
  Put(out, directory);
  const BYTE entry[8] = {16, 16, 0, 0, 1, 0, 32, 0};
  Put(out, entry);
  Put(out, DWORD(40 + 16 * 16 * 4 + 16 * 4));  // the image's size
  Put(out, DWORD(6 + 16));                     // where it starts
  // The image: its header (twice the height, for the mask), the colours, the AND mask.
  BITMAPINFOHEADER bih{sizeof bih, 16, 32, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  Put(out, bih);
  for (int i = 0; i < 16 * 16; ++i) Put(out, pixel);
  out.append(16 * 4, '\0');
  return out;
}
