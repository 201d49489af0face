#include "ui/message_text.h"

#include "controls/gdi.h"
#include "ui/program.h"

namespace {

const char kTextProcProp[] = "QuillonTextProc";

int LineHeight(HDC dc) {
  TEXTMETRICA tm = {};
  GetTextMetricsA(dc, &tm);
  return tm.tmHeight;
}

std::vector<std::string> LinesIn(HDC dc, const std::string& text, int width) {
  return BreakIntoLines(text, width, [dc](std::string_view piece) {
    SIZE size = {};
    GetTextExtentPoint32A(dc, piece.data(), int(piece.size()), &size);
    return int(size.cx);
  });
}

// The field's text drawn line by line in the colours and on the brush its dialog gives
// statics, as the static control itself would.
void MessageText_OnPaint(HWND field) {
  gdi::PaintDC dc(field);
  RECT client;
  GetClientRect(field, &client);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(field, WM_GETFONT, 0, 0));
  gdi::Select chosen(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
  auto brush = reinterpret_cast<HBRUSH>(
      SendMessageA(GetParent(field), WM_CTLCOLORSTATIC, WPARAM(HDC(dc)), LPARAM(field)));
  FillRect(dc, &client, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
  SetBkMode(dc, TRANSPARENT);
  int lineHeight = LineHeight(dc);
  int y = 0;
  for (const std::string& line : LinesIn(dc, GetItemText(GetParent(field), GetDlgCtrlID(field)),
                                         client.right)) {
    TextOutA(dc, 0, y, line.data(), int(line.size()));
    y += lineHeight;
  }
}

LRESULT CALLBACK MessageTextProc(HWND field, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetPropA(field, kTextProcProp));
  switch (message) {
    case WM_PAINT:
      MessageText_OnPaint(field);
      return 0;
    case WM_SETTEXT: {
      LRESULT result = CallWindowProcA(old, field, message, wParam, lParam);
      InvalidateRect(field, nullptr, TRUE);
      return result;
    }
    case WM_NCDESTROY:
      RemovePropA(field, kTextProcProp);
      SetWindowLongPtrA(field, GWLP_WNDPROC, LONG_PTR(old));
      break;
  }
  return CallWindowProcA(old, field, message, wParam, lParam);
}

RECT RectIn(HWND parent, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The field's frame grows with it; whatever lies below the field moves down.
struct GrowBelow {
  HWND box;
  RECT field;
  int by;
};

BOOL CALLBACK GrowOrMove(HWND child, LPARAM lParam) {
  const auto& g = *reinterpret_cast<const GrowBelow*>(lParam);
  if (GetParent(child) != g.box) return TRUE;
  RECT r = RectIn(g.box, child);
  if (r.top >= g.field.bottom) {
    SetWindowPos(child, nullptr, r.left, r.top + g.by, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else if (r.top <= g.field.top && r.bottom >= g.field.bottom) {
    SetWindowPos(child, nullptr, 0, 0, r.right - r.left, r.bottom - r.top + g.by,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return TRUE;
}

}  // namespace

std::vector<std::string> BreakIntoLines(std::string_view text, int width,
                                        const std::function<int(std::string_view)>& widthOf) {
  std::vector<std::string> lines;
  for (;;) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    do {
      // The longest start of the line that fits, at least one character.
      size_t fit = line.size();
      while (fit > 1 && widthOf(line.substr(0, fit)) > width) --fit;
      size_t cut = fit;
      if (fit < line.size()) {
        // Break after the last blank that fits, or after the blanks that follow the fit.
        size_t blank = line.find_last_of(' ', fit);
        if (blank != std::string_view::npos && blank > 0) cut = blank + 1;
      }
      std::string_view piece = line.substr(0, cut);
      line.remove_prefix(cut);
      // The blanks a line is broken at are its end; they take no room.
      if (!line.empty())
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
      lines.emplace_back(piece);
    } while (!line.empty());
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> MessageTextLines(HWND field) {
  RECT client;
  GetClientRect(field, &client);
  gdi::WindowDC dc(field);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(field, WM_GETFONT, 0, 0));
  gdi::Select chosen(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
  return LinesIn(dc, GetItemText(GetParent(field), GetDlgCtrlID(field)), client.right);
}

void FitMessageText(HWND box, int textId) {
  HWND field = GetDlgItem(box, textId);
  if (!field) return;
  if (!GetPropA(field, kTextProcProp)) {
    SetPropA(field, kTextProcProp,
             reinterpret_cast<HANDLE>(GetWindowLongPtrA(field, GWLP_WNDPROC)));
    SetWindowLongPtrA(field, GWLP_WNDPROC, LONG_PTR(MessageTextProc));
  }
  int needed;
  {
    gdi::WindowDC dc(field);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(field, WM_GETFONT, 0, 0));
    gdi::Select chosen(dc, font ? HGDIOBJ(font) : GetStockObject(SYSTEM_FONT));
    needed = int(MessageTextLines(field).size()) * LineHeight(dc);
  }
  RECT fieldRect = RectIn(box, field);
  int missing = needed - (fieldRect.bottom - fieldRect.top);
  if (missing <= 0) return;
  // The whole box stays on the screen; beyond that the last lines are cut.
  RECT outer;
  GetWindowRect(box, &outer);
  int room = GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top);
  if (missing > room) missing = room > 0 ? room : 0;
  if (missing == 0) return;
  GrowBelow grow{box, fieldRect, missing};
  EnumChildWindows(box, GrowOrMove, LPARAM(&grow));
  SetWindowPos(box, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top + missing,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
