#include "ui/path_label.h"

#include "ui/static_text.h"

namespace {

constexpr std::string_view Ellipsis = "...";

std::vector<std::string> PathLine(HDC dc, const std::string& text, int width) {
  return {
      CompactPathStart(text, width, [dc](std::string_view piece) { return TextWidth(dc, piece); })};
}

}  // namespace

std::string CompactPathStart(std::string_view path, int width,
                             const std::function<int(std::string_view)>& widthOf) {
  if (widthOf(path) <= width) return std::string(path);
  auto shortened = [](std::string_view end) { return std::string(Ellipsis) + std::string(end); };
  // Whole folder names first: drop them from the start until the rest fits.
  for (size_t at = path.find('\\', 1); at != std::string_view::npos; at = path.find('\\', at + 1))
    if (widthOf(shortened(path.substr(at))) <= width) return shortened(path.substr(at));
  // Even the last name is too long: as much of its end as fits.
  for (size_t from = 1; from < path.size(); ++from)
    if (widthOf(shortened(path.substr(from))) <= width) return shortened(path.substr(from));
  return std::string(Ellipsis);
}

void ShowPathEnd(HWND label) { LayOutStaticText(label, PathLine); }
