#include "texts/template_bank.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct NumberedText {
  int number;
  const char* text;
};

// Sorted by number (quillon-texts writes them in order).
constexpr NumberedText kTexts[] = {
#include "texts_table.inc"
};

const NumberedText* Lookup(int number) {
  auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), number,
                             [](const NumberedText& t, int n) { return t.number < n; });
  return it != std::end(kTexts) && it->number == number ? it : nullptr;
}

}  // namespace

namespace TemplateBank {

std::string_view Text(int number) {
  if (const NumberedText* t = Lookup(number)) return t->text;
  std::fprintf(stderr, "TemplateBank: no text %d\n", number);
  std::abort();
}

bool Has(int number) { return Lookup(number) != nullptr; }

std::vector<int> Numbers() {
  std::vector<int> out;
  out.reserve(std::size(kTexts));
  for (const auto& t : kTexts) out.push_back(t.number);
  return out;
}

}  // namespace TemplateBank

std::string FormatMessageText(int number, std::string_view argument, std::string_view other,
                              std::string_view third) {
  return FillMessageText(TemplateBank::Text(number), argument, other, third);
}

std::string FillMessageText(std::string_view text, std::string_view argument,
                            std::string_view other, std::string_view third) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '3') {
      out += text[i + 1] == '1' ? argument : text[i + 1] == '2' ? other : third;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}
