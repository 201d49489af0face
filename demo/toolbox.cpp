// The toolbox window (toolbox.h).
#include "toolbox.h"
#include "window_class.h"

#include "base/win32.h"

#include <commctrl.h>

#include <string>

namespace demo {
namespace {

const char kClass[] = "DemoToolbox";
constexpr int kFirstId = 300;
constexpr int kPad = 4;
constexpr int kColumns = 2;

// A tool's picture size: 28 x 28, or 28 x 22 for the low-resolution pictures.
SIZE FaceSize(Toolbox::Face face) {
  return face == Toolbox::Face::LowRes ? SIZE{28, 22} : SIZE{28, 28};
}

// The pointer tool's arrow.
void DrawPointer(HDC dc, const RECT& r, bool pressed) {
  int x = (r.left + r.right) / 2 - 4 + (pressed ? 1 : 0),
      y = (r.top + r.bottom) / 2 - 7 + (pressed ? 1 : 0);
  POINT arrow[] = {{x, y},          {x, y + 12},    {x + 3, y + 9}, {x + 6, y + 14},
                   {x + 8, y + 13}, {x + 5, y + 8}, {x + 9, y + 8}};
  gdi::Brush black(CreateSolidBrush(RGB(0, 0, 0)));
  gdi::Select brush(dc, black);
  Polygon(dc, arrow, 7);
}

}  // namespace

bool Toolbox::Register(HINSTANCE instance) { return RegisterPartClass(instance, kClass, WndProc); }

bool Toolbox::Create(HWND parent) {
  hwnd_ =
      CreateWindowExA(0, kClass, "Toolbox", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, Width(),
                      100, parent, reinterpret_cast<HMENU>(2), GetModuleHandleA(nullptr), this);
  if (!hwnd_) return false;
  // Each tool names its control when the mouse rests on it.
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  tips_ = CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_,
                          nullptr, GetModuleHandleA(nullptr), nullptr);
  Rebuild();
  return true;
}

int Toolbox::TipCount() const {
  return tips_ ? static_cast<int>(SendMessageA(tips_, TTM_GETTOOLCOUNT, 0, 0)) : 0;
}

Toolbox::Face Toolbox::FaceFor(int bitsPerPixel, int lines) {
  // A monochrome screen takes the black-and-white picture whatever its size; the
  // low-resolution one is for colour screens of EGA height.
  if (bitsPerPixel == 1) return Face::Mono;
  if (lines < 480) return Face::LowRes;
  return Face::Shown;
}

Toolbox::Face Toolbox::ScreenFace() {
  gdi::WindowDC screen(nullptr);
  return FaceFor(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES),
                 GetSystemMetrics(SM_CYSCREEN));
}

int Toolbox::Width() const { return kPad + kColumns * (FaceSize(ScreenFace()).cx + 4 + kPad); }

void Toolbox::Rebuild() {
  for (HWND b : buttons_) {
    if (tips_) {
      TOOLINFOA ti{};
      ti.cbSize = TTTOOLINFOA_V1_SIZE;
      ti.hwnd = hwnd_;
      ti.uId = reinterpret_cast<UINT_PTR>(b);
      SendMessageA(tips_, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
    DestroyWindow(b);
  }
  buttons_.clear();
  models_.assign(1, nullptr);
  for (int i = 0; i < VBHostModelCount(); ++i) models_.push_back(VBHostGetModel(i));
  for (size_t i = 0; i < models_.size(); ++i) {
    const char* text = models_[i] ? models_[i]->npszClassName : "Pointer";
    HWND b = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, 10, 10,
                             hwnd_, reinterpret_cast<HMENU>(kFirstId + i),
                             GetModuleHandleA(nullptr), nullptr);
    buttons_.push_back(b);
    if (tips_) {
      TOOLINFOA ti{};
      ti.cbSize = TTTOOLINFOA_V1_SIZE;
      ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
      ti.hwnd = hwnd_;
      ti.uId = reinterpret_cast<UINT_PTR>(b);
      ti.lpszText = const_cast<char*>(text);
      SendMessageA(tips_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&ti));
    }
  }
  bool known = false;
  for (LPMODEL m : models_) known = known || m == tool_;
  if (!known) tool_ = nullptr;
  Layout();
}

void Toolbox::Layout() {
  SIZE face = FaceSize(ScreenFace());
  int w = face.cx + 4, h = face.cy + 4;
  for (size_t i = 0; i < buttons_.size(); ++i)
    MoveWindow(buttons_[i], kPad + static_cast<int>(i % kColumns) * (w + kPad),
               kPad + static_cast<int>(i / kColumns) * (h + kPad), w, h, TRUE);
}

void Toolbox::ShowTool(LPMODEL tool) {
  tool_ = tool;
  for (HWND b : buttons_) InvalidateRect(b, nullptr, FALSE);
}

HWND Toolbox::ButtonOf(LPMODEL model) const {
  for (size_t i = 0; i < models_.size(); ++i)
    if (models_[i] == model) return buttons_[i];
  return nullptr;
}

LRESULT CALLBACK Toolbox::WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrA(
        hwnd, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
  auto* box = reinterpret_cast<Toolbox*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
  if (!box) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_DRAWITEM:
      box->OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lp));
      return TRUE;
    case WM_COMMAND:
      if (HIWORD(wp) == BN_CLICKED) {
        size_t i = LOWORD(wp) - kFirstId;
        if (i < box->models_.size()) {
          LPMODEL m = box->models_[i];
          box->owner_.SetTool(m && m == box->tool_ ? nullptr : m);
          // The keyboard's way to place is the Insert menu; a tool button keeps no focus.
          box->owner_.FocusForm();
        }
      }
      return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void Toolbox::OnDrawItem(const DRAWITEMSTRUCT* dis) {
  size_t i = dis->CtlID - kFirstId;
  if (i >= models_.size()) return;
  LPMODEL model = models_[i];
  HDC dc = dis->hDC;
  RECT r = dis->rcItem;
  bool chosen = model == tool_;
  bool pressed = chosen || (dis->itemState & ODS_SELECTED);
  FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  if (!model)
    DrawPointer(dc, r, pressed);
  else {
    Face face = ScreenFace();
    // The pressed picture exists only in colour; monochrome tools show pressed by the edge.
    int offset = static_cast<int>(face == Face::Shown && pressed ? Face::Pressed : face);
    HMODULE module = nullptr;
    for (int m = 0; m < VBHostModelCount(); ++m)
      if (VBHostGetModel(m) == model) module = VBHostModelModule(m);
    gdi::Bitmap picture(module ? LoadBitmapA(module, MAKEINTRESOURCEA(model->idBmpPalette + offset))
                               : nullptr);
    SIZE size = FaceSize(face);
    int x = (r.left + r.right - size.cx) / 2, y = (r.top + r.bottom - size.cy) / 2;
    if (picture) {
      gdi::MemoryDC memory(dc);
      gdi::Select keep(memory, picture);
      BitBlt(dc, x, y, size.cx, size.cy, memory, 0, 0, SRCCOPY);
    } else {
      // A library without toolbox pictures: the first letters of its class.
      RECT text = r;
      SetBkMode(dc, TRANSPARENT);
      std::string name(model->npszClassName, std::min<size_t>(3, strlen(model->npszClassName)));
      DrawTextA(dc, name.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
  }
}

}  // namespace demo
