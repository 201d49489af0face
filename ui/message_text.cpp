#include "ui/message_text.h"

#include "ui/static_text.h"

namespace {

std::vector<std::string> LinesIn(HDC dc, const std::string& text, int width) {
  return BreakIntoLines(text, width, [dc](std::string_view piece) { return TextWidth(dc, piece); });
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

std::vector<std::string> MessageTextLines(HWND field) { return StaticTextLines(field); }

void FitMessageText(HWND box, int textId) {
  HWND field = GetDlgItem(box, textId);
  if (!field) return;
  LayOutStaticText(field, LinesIn);
  int needed = int(StaticTextLines(field).size()) * StaticTextLineHeight(field);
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
