#include <windows.h>

#include <gtest/gtest.h>

#include "texts/template_bank.h"

namespace {

TEST(StringTable, EveryNumberLoadsTheTextOfThePortableTable) {
  HINSTANCE self = GetModuleHandleA(nullptr);
  auto numbers = TemplateBank::Numbers();
  ASSERT_GT(numbers.size(), 400u);
  for (int n : numbers) {
    char buf[1024] = {};
    int length = LoadStringA(self, UINT(n), buf, sizeof buf);
    EXPECT_EQ(std::string(buf, length), TemplateBank::Text(n)) << n;
  }
}

TEST(StringTable, NumbersWithoutTextLoadNothing) {
  char buf[64] = "unchanged";
  EXPECT_EQ(LoadStringA(GetModuleHandleA(nullptr), 5008, buf, sizeof buf), 0);
}

}  // namespace
