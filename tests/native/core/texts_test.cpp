// The numbered texts live in resources/texts, one number once; the compiled table is what
// those files say, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "texts/template_bank.h"

namespace {

struct Place {
  std::string file;
  std::string text;
};

std::multimap<int, Place> ReadTextFiles() {
  std::multimap<int, Place> out;
  for (const auto& entry : std::filesystem::directory_iterator(QUILLON_TEXTS_DIR)) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
      size_t start = line.find_first_not_of(' ');
      if (start == std::string::npos || line[start] == '#') continue;
      size_t open = line.find('"'), close = line.rfind('"');
      out.emplace(std::stoi(line.substr(start, open - start)),
                  Place{entry.path().filename().string(), line.substr(open + 1, close - open - 1)});
    }
  }
  return out;
}

TEST(Texts, EveryNumberOnceAndTheTableIsTheFiles) {
  auto files = ReadTextFiles();
  for (auto it = files.begin(); it != files.end(); it = files.upper_bound(it->first)) {
    EXPECT_EQ(files.count(it->first), 1u) << "text " << it->first << " is given more than once";
    ASSERT_TRUE(TemplateBank::Has(it->first)) << it->first;
    EXPECT_EQ(TemplateBank::Text(it->first), it->second.text) << it->first;
  }
  EXPECT_EQ(TemplateBank::Numbers().size(), files.size());
}

// Ranges that must be complete, less the numbers that have no text.
TEST(Texts, RangesAreComplete) {
  struct Range {
    int first, last;
    std::vector<int> gaps;
  };
  const Range ranges[] = {
      {16, 238, {}},
      {300, 343, {}},
      {400, 432, {}},
      {440, 443, {}},
      {450, 556, {}},
      {600, 608, {}},
      {610, 632, {}},
      {7007, 7010, {}},
      {5000, 5027, {5008, 5014, 5015}},
      {5029, 5041, {}},
      {5060, 5062, {}},
      {5210, 5211, {}},
      {6000, 6001, {}},
      {6003, 6003, {}},
      {6005, 6006, {}},
      // the generators' templates; the gaps are numbers that have no text
      {1000, 1193, {1008, 1184, 1185}},
      {4000, 4000, {}},
      {3000, 3162, {3068}},
      {3200, 3213, {}},
      {3300, 3382, {3335, 3367, 3373}},
      {3500, 3628, {3508, 3606}},
      {8000, 8163, {8009, 8024}},
      {9000, 9015, {9005}},
  };
  for (const Range& r : ranges)
    for (int n = r.first; n <= r.last; ++n) {
      bool gap = std::find(r.gaps.begin(), r.gaps.end(), n) != r.gaps.end();
      EXPECT_EQ(TemplateBank::Has(n), !gap) << n;
    }
}

TEST(Texts, MessagesAreTheProgramsOwnWords) {
  const std::pair<int, const char*> samples[] = {
      {5000, "Please, enter File Name."},  {5006, "Not enough memory for Initialize Quillon."},
      {6001, "Delete selected propetry?"}, {6003, "Do you want to quit the Quillon?"},
      {6005, "Project saved successful."},
  };
  for (auto [n, text] : samples) EXPECT_EQ(TemplateBank::Text(n), text);
}

}  // namespace
