#include "ui/static_text.h"

#include "base/win32.h"
#include "ui/program.h"

namespace {

const char kOldProcProp[] = "QuillonStaticOldProc";
const char kLayoutProp[] = "QuillonStaticLayout";

StaticTextLayout LayoutOf(HWND field) {
  return reinterpret_cast<StaticTextLayout>(GetPropA(field, kLayoutProp));
}

HGDIOBJ FontOf(HWND field) {
  HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(field, WM_GETFONT, 0, 0));
  return font ? font : GetStockObject(SYSTEM_FONT);
}

std::string TextOf(HWND field) { return GetItemText(GetParent(field), GetDlgCtrlID(field)); }

int LineHeight(HDC dc) {
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  return tm.tmHeight;
}

// The lines in the colours and on the brush the dialog gives its statics, as the static
// control itself would paint its text.
void StaticText_OnPaint(HWND field) {
  gdi::PaintDC dc(field);
  RECT client;
  GetClientRect(field, &client);
  gdi::Select font(dc, FontOf(field));
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(field), WM_CTLCOLORSTATIC, WPARAM(HDC(dc)), LPARAM(field)));
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  int lineHeight = LineHeight(dc);
  int y = 0;
  for (const std::string& line : LayoutOf(field)(dc, TextOf(field), client.right)) {
    TextOutA(dc, 0, y, line.data(), int(line.size()));
    y += lineHeight;
  }
}

LRESULT CALLBACK StaticTextProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetPropA(field, kOldProcProp));
  switch (message) {
    case WM_PAINT:
      StaticText_OnPaint(field);
      return 0;
    case WM_SETTEXT: {
      LRESULT result = CallWindowProcA(old, field, message, wParam, lParam);
      InvalidateRect(field, nullptr, TRUE);
      return result;
    }
    case WM_NCDESTROY:
      RemovePropA(field, kOldProcProp);
      RemovePropA(field, kLayoutProp);
      SetWindowLongPtrA(field, GWLP_WNDPROC, LONG_PTR(old));
      break;
  }
  return CallWindowProcA(old, field, message, wParam, lParam);
}

}  // namespace

void LayOutStaticText(HWND field, StaticTextLayout layout) {
  if (!field) return;
  SetPropA(field, kLayoutProp, reinterpret_cast<HANDLE>(layout));
  if (!GetPropA(field, kOldProcProp)) {
    SetPropA(field, kOldProcProp, reinterpret_cast<HANDLE>(GetWindowLongPtrA(field, GWLP_WNDPROC)));
    SetWindowLongPtrA(field, GWLP_WNDPROC, LONG_PTR(StaticTextProc));
  }
  InvalidateRect(field, nullptr, TRUE);
}

std::vector<std::string> StaticTextLines(HWND field) {
  StaticTextLayout layout = LayoutOf(field);
  if (!layout) return {TextOf(field)};
  RECT client;
  GetClientRect(field, &client);
  gdi::WindowDC dc(field);
  gdi::Select font(dc, FontOf(field));
  return layout(dc, TextOf(field), client.right);
}

int StaticTextLineHeight(HWND field) {
  gdi::WindowDC dc(field);
  gdi::Select font(dc, FontOf(field));
  return LineHeight(dc);
}

int TextWidth(HDC dc, std::string_view piece) {
  SIZE size = {};
  GetTextExtentPoint32A(dc, piece.data(), int(piece.size()), &size);
  return int(size.cx);
}
