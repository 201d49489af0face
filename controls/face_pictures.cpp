#include "controls/face_pictures.h"

#include <cstring>
#include <vector>

namespace {

RGBQUAD Quad(COLORREF colour) {
  return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// The resource is a packed DIB: header, colour table, pixels. The colour table is copied
// with its greys replaced and the bitmap made from the copy, so the resource stays as it is.
gdi::Bitmap LoadMapped(HINSTANCE module, LPCSTR name) {
  HRSRC found = FindResourceA(module, name, MAKEINTRESOURCEA(2));  // RT_BITMAP
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* packed = loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
  DWORD size = found ? SizeofResource(module, found) : 0;
  if (!packed || size < sizeof(BITMAPINFOHEADER)) return gdi::Bitmap(LoadBitmapA(module, name));
  BITMAPINFOHEADER header;
  std::memcpy(&header, packed, sizeof header);
  if (header.biSize < sizeof header || header.biBitCount > 8 || header.biCompression != BI_RGB)
    return gdi::Bitmap(LoadBitmapA(module, name));
  DWORD colours = header.biClrUsed ? header.biClrUsed : DWORD(1) << header.biBitCount;
  DWORD tableEnd = header.biSize + colours * sizeof(RGBQUAD);
  if (colours > 256 || tableEnd > size) return gdi::Bitmap(LoadBitmapA(module, name));

  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + colours * sizeof(RGBQUAD));
  std::memcpy(info.data(), &header, sizeof header);
  reinterpret_cast<BITMAPINFOHEADER*>(info.data())->biSize = sizeof header;
  auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof header);
  std::memcpy(table, packed + header.biSize, colours * sizeof(RGBQUAD));
  for (DWORD i = 0; i < colours; ++i)
    table[i] = Quad(FaceColourFor(RGB(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue)));

  gdi::WindowDC screen(nullptr);
  return gdi::Bitmap(CreateDIBitmap(screen, &header, CBM_INIT, packed + tableEnd,
                                    reinterpret_cast<const BITMAPINFO*>(info.data()),
                                    DIB_RGB_COLORS));
}

}  // namespace

COLORREF FaceColourFor(COLORREF colour) {
  switch (colour) {
    case RGB(192, 192, 192):
      return GetSysColor(COLOR_3DFACE);
    case RGB(128, 128, 128):
      return GetSysColor(COLOR_3DSHADOW);
    case RGB(223, 223, 223):
      return GetSysColor(COLOR_3DLIGHT);
    default:
      return colour;
  }
}

gdi::Bitmap LoadFacePicture(HINSTANCE module, const char* name) { return LoadMapped(module, name); }

gdi::Bitmap LoadFacePicture(HINSTANCE module, int id) {
  return LoadMapped(module, MAKEINTRESOURCEA(id));
}
