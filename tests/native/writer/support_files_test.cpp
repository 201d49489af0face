// The staged support files: pictures of the sizes and colours a toolbox wants, a compiled
// resource file holding what the resource script names, and an IDE template whose eight
// variants are whole projects of the offset table's lengths.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/little_endian.h"
#include "output/project_writer.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const std::string& name) {
  std::ifstream in(fs::path(QUILLON_SUPPORT_DIR) / name, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}
uint32_t U16(const std::string& b, size_t at) { return base::LoadLe16(b, at); }
uint32_t U32(const std::string& b, size_t at) { return base::LoadLe32(b, at); }

TEST(SupportFilesTest, ToolboxPicturesAre16ColourBitmapsOfTheirSizes) {
  struct Case {
    const char* name;
    int width, height;
    bool blackAndWhite;
  };
  for (auto [name, width, height, bw] :
       {Case{"bmp8000.bmp", 28, 28, false}, Case{"bmp8001.bmp", 28, 28, false},
        Case{"bmp8003.bmp", 28, 28, true}, Case{"bmp8006.bmp", 28, 22, true}}) {
    SCOPED_TRACE(name);
    std::string b = Read(name);
    ASSERT_GE(b.size(), 118u);
    EXPECT_EQ(b.substr(0, 2), "BM");
    EXPECT_EQ(U32(b, 2), b.size());
    EXPECT_EQ(U32(b, 18), uint32_t(width));
    EXPECT_EQ(U32(b, 22), uint32_t(height));
    EXPECT_EQ(U16(b, 28), 4u);  // 16 colours
    size_t bits = U32(b, 10), rowBytes = 16;
    ASSERT_EQ(b.size(), bits + rowBytes * height);
    std::set<int> colours;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint8_t byte = b[bits + y * rowBytes + x / 2];
        colours.insert(x % 2 ? byte & 15 : byte >> 4);
      }
    if (bw)
      EXPECT_EQ(colours, (std::set<int>{0, 15}));  // palette black and white
    else
      EXPECT_GT(colours.size(), 3u);
  }
  EXPECT_NE(Read("bmp8000.bmp"), Read("bmp8001.bmp"));  // pressed differs from shown
}

TEST(SupportFilesTest, IconsAre32By32In16Colours) {
  for (const char* name : {"about.ico", "help.ico"}) {
    SCOPED_TRACE(name);
    std::string b = Read(name);
    ASSERT_GE(b.size(), 22u + 40);
    EXPECT_EQ(U16(b, 2), 1u);  // an icon
    EXPECT_EQ(U16(b, 4), 1u);  // one image
    EXPECT_EQ(uint8_t(b[6]), 32);
    EXPECT_EQ(uint8_t(b[7]), 32);
    EXPECT_EQ(uint8_t(b[8]), 16);
    EXPECT_EQ(U32(b, 14), b.size() - 22);
    EXPECT_EQ(U32(b, 22 + 8), 64u);  // colour and mask
  }
}

// Resources of a 32-bit .res file: (type, name) with names as numbers or upper-case texts.
std::set<std::pair<int, std::string>> Resources(const std::string& b) {
  std::set<std::pair<int, std::string>> out;
  size_t at = 0;
  auto idOrName = [&](size_t& p) {
    if (U16(b, p) == 0xFFFF) {
      std::string id = std::to_string(U16(b, p + 2));
      p += 4;
      return id;
    }
    std::string name;
    while (U16(b, p) != 0) name += char(U16(b, p)), p += 2;
    p += 2;
    return name;
  };
  while (at + 8 <= b.size()) {
    uint32_t dataSize = U32(b, at), headerSize = U32(b, at + 4);
    size_t p = at + 8;
    std::string type = idOrName(p), name = idOrName(p);
    if (dataSize > 0) out.insert({std::stoi(type), name});
    at += (headerSize + dataSize + 3) / 4 * 4;
  }
  return out;
}

TEST(SupportFilesTest, CompiledResourcesHoldWhatTheScriptNames) {
  auto res = Resources(Read("autores.res"));
  for (const char* id : {"8000", "8001", "8003", "8006"})
    EXPECT_TRUE(res.count({2, id})) << "bitmap " << id;
  EXPECT_TRUE(res.count({14, "ABOUT"}));  // the About icon
  EXPECT_TRUE(res.count({5, "ABOUT"}));   // the About dialog
  EXPECT_TRUE(res.count({16, "1"}));      // the version block

  // The script names every picture that Save copies beside it, by its own name.
  std::string rc = Read("autorc.rc");
  for (const char* file : {"bmp8000.bmp", "bmp8001.bmp", "bmp8003.bmp", "bmp8006.bmp", "about.ico"})
    EXPECT_NE(rc.find(std::string("\"") + file + "\""), std::string::npos) << file;
  EXPECT_NE(rc.find("ABOUT DIALOG"), std::string::npos);

  std::string opt = Read("autoopt.opt");
  for (const char* section : {"[Compiler]", "[Linker]", "[Directories]"})
    EXPECT_NE(opt.find(section), std::string::npos) << section;
  // Record fields unaligned ($A-): the generated unit gives each property the offset of a
  // packed instance record.
  EXPECT_NE(opt.find("\nA=0"), std::string::npos);
}

TEST(SupportFilesTest, IdeTemplateVariantsAreWholeProjectsForTheirNameLength) {
  std::string t = Read(kIdeTemplateName);
  ASSERT_EQ(t.size(), 180196u);
  const char* names[] = {"A", "AB", "ABC", "ABCD", "ABCDE", "ABCDEF", "ABCDEFG", "ABCDEFGH"};
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE(n);
    std::string_view variant(t.data() + kIdeVariantOffsets[n - 1],
                             kIdeVariantOffsets[n] - kIdeVariantOffsets[n - 1]);
    size_t k = 0;
    for (size_t at = variant.find("%f"); at != variant.npos; at = variant.find("%f", at + 2)) ++k;
    EXPECT_GT(k, 10u);
    EXPECT_EQ(variant.substr(0, 3), "#==");
    EXPECT_EQ(variant.substr(variant.size() - 2), "\r\n");  // ends on a whole line
    EXPECT_NE(variant.find("of " + std::to_string(n) + (n == 1 ? " character." : " characters.")),
              variant.npos);

    auto out = BuildIdeProjectText(names[n - 1], t);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->size(), variant.size() + k * (n - 2));
    EXPECT_EQ(out->find("%f"), std::string::npos);
    std::string target = std::string(names[n - 1]) + ".vbx: " + names[n - 1] + ".obj";
    EXPECT_NE(out->find(target), std::string::npos);
    // Every line is a comment, blank, a make directive, a macro, a rule or a command.
    std::istringstream lines(*out);
    std::string line;
    std::regex valid(R"((#.*|\.AUTODEPEND|[A-Z]+ *= .*|[A-Za-z0-9_.]+: .*|clean:|  \S.*)?\r)");
    while (std::getline(lines, line)) EXPECT_TRUE(std::regex_match(line, valid)) << line;
  }
}

}  // namespace
