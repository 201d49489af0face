// The help compiler: small projects compiled and read back with a reader of the file format,
// checking what the viewer depends on; and the messages and exit statuses of faulty sources.
#include <gtest/gtest.h>

#include "tests/native/shell_quote.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/little_endian.h"
#include "help/compiler/compiler.h"
#include "help/compiler/help_model.h"
#include "help/compiler/hlp_writer.h"
#include "help/compiler/lz77.h"
#include "hlp_reader.h"

namespace fs = std::filesystem;

namespace {

class HelpCompilerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("hc-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Write(const std::string& name, const std::string& text) {
    fs::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }

  // Compiles dir/P.HPJ; the messages are kept in messages_.
  hc::CompileResult Compile(std::vector<std::pair<char, std::string>> drives = {}) {
    hc::CompileOptions o;
    o.project = (dir_ / "P.HPJ").string();
    o.drives = std::move(drives);
    std::ostringstream m;
    hc::CompileResult r = hc::Compile(o, m);
    messages_ = m.str();
    return r;
  }

  hlp::File Output() { return hlp::ReadPath((dir_ / "P.HLP").string()); }

  // A project of one topic file P.RTF, with extra [OPTIONS] lines.
  void Project(const std::string& rtf, const std::string& options = "",
               const std::string& more = "") {
    Write("P.HPJ", "[OPTIONS]\nTITLE=Test Help\n" + options + "\n[FILES]\nP.RTF\n" + more);
    Write("P.RTF", rtf);
  }

  fs::path dir_;
  std::string messages_;
};

constexpr const char* kHead =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss MS Sans Serif;}{\\f1\\froman Times New Roman;}}\n";

TEST(ContextHashTest, MatchesTheViewersHash) {
  // Letters count 17 up without regard to case, digits 1-9 as themselves and 0 as 10, '.' 12,
  // '_' 13, anything else nothing; each step multiplies by 43 in 32 bits.
  const struct {
    const char* context;
    int32_t hash;
  } cases[] = {
      {"a", 17},
      {"A", 17},
      {"ab", 17 * 43 + 18},
      {"_1", 13 * 43 + 1},
      {"x.0", (40 * 43 + 12) * 43 + 10},
      {"a-b", 17 * 43 + 18},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(hc::ContextHash(c.context), c.hash) << c.context;
  EXPECT_EQ(hc::ContextHash("Contents"), hlp::Hash("Contents"));
  EXPECT_EQ(hc::ContextHash("Add_Custom_Property_Dialog_and_more"),
            hlp::Hash("Add_Custom_Property_Dialog_and_more"));
}

TEST_F(HelpCompilerTest, TopicsTitlesContextsKeywordsAndJumpsAsTheViewerReadsThem) {
  Project(std::string(kHead) +
              "#{\\footnote # Contents}${\\footnote $ Start Here}K{\\footnote K begin; start}\n"
              "{\\b Hello\\par}\n"
              "See {\\uldb the second topic}{\\v Second} or {\\ul a note}{\\v Note}.\\par\n"
              "\\page\n"
              "#{\\footnote Second}#{\\footnote alias.two}${\\footnote Second Topic}K{\\footnote "
              "START;second}\n"
              "Back to {\\strike contents}{\\v Contents}.\\par\\page\n"
              "#{\\footnote Note}\nA note.\\par\n}\n",
          "CONTENTS=Second\nCITATION=Cite me\nCOPYRIGHT=(c) us",
          "[MAP]\n#define Second 7\nNote=0x10\n");
  const hc::CompileResult r = Compile();
  ASSERT_TRUE(r.written) << messages_;
  EXPECT_EQ(r.warnings, 0) << messages_;
  const hlp::File f = Output();
  EXPECT_EQ(f.title, "Test Help");
  EXPECT_EQ(f.citation, "Cite me");
  EXPECT_EQ(f.copyright, "(c) us");
  ASSERT_EQ(f.topics.size(), 3u);
  EXPECT_EQ(f.topics[0].title, "Start Here");
  EXPECT_EQ(f.topics[1].title, "Second Topic");
  EXPECT_EQ(f.topics[2].title, "");
  EXPECT_EQ(f.topics[0].Text(), "Hello\nSee the second topic or a note.\n");
  // Every context string leads to its topic, through |CONTEXT's index, in any case.
  EXPECT_EQ(f.TopicOfContext("Contents"), &f.topics[0]);
  EXPECT_EQ(f.TopicOfContext("SECOND"), &f.topics[1]);
  EXPECT_EQ(f.TopicOfContext("alias.two"), &f.topics[1]);
  EXPECT_EQ(f.TopicOfContext("note"), &f.topics[2]);
  EXPECT_EQ(f.contextEntries, 4);
  // The contents topic is the one CONTENTS names; map numbers lead to theirs.
  ASSERT_TRUE(f.contents);
  EXPECT_EQ(f.TopicAt(*f.contents), &f.topics[1]);
  EXPECT_EQ(f.TopicAt(f.map.at(7)), &f.topics[1]);
  EXPECT_EQ(f.TopicAt(f.map.at(16)), &f.topics[2]);
  // Hot spots: a jump (double underline or strike-through) and a pop-up (underline), each
  // with its target's hash and the text it covers.
  const auto& hs = f.topics[0].paragraphs[1].hotspots;
  ASSERT_EQ(hs.size(), 2u);
  EXPECT_FALSE(hs[0].popup);
  EXPECT_EQ(hs[0].hash, hlp::Hash("Second"));
  EXPECT_EQ(hs[0].text, "the second topic");
  EXPECT_TRUE(hs[1].popup);
  EXPECT_EQ(hs[1].hash, hlp::Hash("Note"));
  EXPECT_EQ(f.topics[1].paragraphs[0].hotspots.at(0).hash, hlp::Hash("Contents"));
  // Keywords: one entry per keyword without regard to case, with each of its topics.
  ASSERT_EQ(f.keywords.size(), 3u);
  EXPECT_EQ(f.keywords.at("begin"), std::vector<uint32_t>{f.topics[0].offset});
  EXPECT_EQ(f.keywords.at("start"),
            (std::vector<uint32_t>{f.topics[0].offset, f.topics[1].offset}));
  EXPECT_EQ(f.keywords.at("second"), std::vector<uint32_t>{f.topics[1].offset});
  // Titles by topic.
  EXPECT_EQ(f.titles.at(f.topics[1].offset), "Second Topic");
}

TEST_F(HelpCompilerTest, FontsEscapesAndParagraphFormats) {
  Project(std::string(kHead) +
          "{\\colortbl;\\red255\\green0\\blue0;}\n"
          "#{\\footnote a}\\pard\\li720\\fi-1800\\qc {\\f1\\fs28\\b\\i Big}{\\cf1 red} \\{x\\} "
          "a\\\\b caf\\'e9\\tab t\\line l\\par\n"
          "\\plain plain\\par}\n");
  ASSERT_TRUE(Compile().written) << messages_;
  const hlp::File f = Output();
  ASSERT_EQ(f.topics.size(), 1u);
  const hlp::Paragraph& p = f.topics[0].paragraphs.at(0);
  EXPECT_EQ(p.text, "Bigred {x} a\\b caf\xe9\tt\nl");
  EXPECT_EQ(p.leftIndent, 72);     // 720 twips in half points
  EXPECT_EQ(p.firstIndent, -180);  // two bytes, negative
  EXPECT_TRUE(p.bits & 0x0800);    // centred
  ASSERT_GE(p.fonts.size(), 2u);
  const hlp::Font& big = f.fonts.at(p.fonts[0]);
  EXPECT_EQ(big.face, "Times New Roman");
  EXPECT_EQ(big.family, 2);
  EXPECT_EQ(big.halfPoints, 28);
  EXPECT_EQ(big.attributes, 1 | 2);
  const hlp::Font& red = f.fonts.at(p.fonts[1]);
  EXPECT_EQ(red.face, "MS Sans Serif");
  EXPECT_EQ(red.halfPoints, 24);
  EXPECT_EQ(red.rgb[0], 255);
  const hlp::Font& plain = f.fonts.at(f.topics[0].paragraphs.at(1).fonts.at(0));
  EXPECT_EQ(plain.attributes, 0);
  EXPECT_EQ(plain.face, "MS Sans Serif");
}

// The internal files every help file holds, whatever its project asks for: a project with
// no [MAP] still gets its map numbers' file, empty.
TEST_F(HelpCompilerTest, EveryFileHoldsTheInternalFilesAViewerOpens) {
  Project(std::string(kHead) + "#{\\footnote a}Text.\\par}\n");
  ASSERT_TRUE(Compile().written) << messages_;
  const hlp::File f = Output();
  for (const char* name : {"|SYSTEM", "|TOPIC", "|FONT", "|CONTEXT", "|TTLBTREE", "|CTXOMAP"})
    EXPECT_TRUE(f.files.count(name)) << name;
  EXPECT_EQ(f.files.at("|CTXOMAP"), (std::vector<uint8_t>{0, 0}));
}

// The viewer knows five font families, 1 to 5; a face of no family (\fnil, \ftech, none
// given) is written as the swiss one, 3, as the format's nil and tech families are.
TEST_F(HelpCompilerTest, FontFamiliesAreTheFiveTheViewerKnows) {
  const struct {
    const char* rtfFamily;
    int family;
  } cases[] = {
      {"\\fmodern", 1}, {"\\froman", 2}, {"\\fswiss", 3}, {"\\fscript", 4},
      {"\\fdecor", 5},  {"\\fnil", 3},   {"\\ftech", 3},  {"", 3},
  };
  for (const auto& c : cases) {
    Project(std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0") + c.rtfFamily +
            " Some Face;}}\n#{\\footnote a}Text.\\par}\n");
    ASSERT_TRUE(Compile().written) << messages_;
    const hlp::File f = Output();
    ASSERT_FALSE(f.fonts.empty());
    for (const hlp::Font& font : f.fonts) EXPECT_EQ(font.family, c.family) << c.rtfFamily;
  }
}

std::string Bmp(int width, int height, int bits) {
  const int stride = ((width * bits + 31) / 32) * 4, colors = bits <= 8 ? 1 << bits : 0;
  std::string d;
  auto u16 = [&](unsigned v) { base::AppendLe16(d, v); };
  auto u32 = [&](uint32_t v) { base::AppendLe32(d, v); };
  const uint32_t bitsAt = 14 + 40 + 4 * colors;
  d += "BM";
  u32(bitsAt + stride * height), u32(0), u32(bitsAt);
  u32(40), u32(width), u32(height), u16(1), u16(bits), u32(0), u32(stride * height), u32(0), u32(0),
      u32(0), u32(0);
  for (int i = 0; i < colors; ++i) u32(i * 0x010101);
  d += std::string(size_t(stride * height), '\x11');
  return d;
}

TEST_F(HelpCompilerTest, BitmapsAreEmbeddedOnceEachAndFoundThroughBmrootAndDrives) {
  Write("art/PIC.bmp", Bmp(5, 3, 24));
  Write("art/four.bmp", Bmp(9, 2, 4));
  // The generated help names its bitmap by a full Windows path with doubled backslashes.
  const std::string winDir = "Z:" + [&] {
    std::string s = (dir_ / "art").string();
    for (char& c : s)
      if (c == '/') c = '\\';
    return s;
  }();
  std::string escaped;
  for (char c : winDir) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
  Project(std::string(kHead) + "#{\\footnote a}{\\plain \\{bmcwd " + escaped +
              "\\\\pic.BMP\\} }x\\par\n"
              "\\{bml four.bmp\\}\\{bmr PIC.BMP\\}\\{bmc pic.bmp\\}\\par}\n",
          "BMROOT=art");
  ASSERT_TRUE(Compile({{'Z', "/"}}).written) << messages_;
  const hlp::File f = Output();
  ASSERT_EQ(f.pictures.size(), 2u);
  EXPECT_EQ(f.pictures[0].type, 6);
  EXPECT_EQ(f.pictures[0].width, 5);
  EXPECT_EQ(f.pictures[0].height, 3);
  EXPECT_EQ(f.pictures[0].bitCount, 24);
  EXPECT_EQ(f.pictures[1].bitCount, 4);
  const auto& p0 = f.topics[0].paragraphs[0];
  EXPECT_EQ(p0.bitmaps, (std::vector<std::pair<int, int>>{{0, 0}}));
  EXPECT_EQ(p0.text, " x");
  EXPECT_EQ(f.topics[0].paragraphs[1].bitmaps,
            (std::vector<std::pair<int, int>>{{1, 1}, {0, 2}, {0, 0}}));
}

TEST_F(HelpCompilerTest, LargeFilesSpanBlocksAndIndexPages) {
  // 400 topics with long text: |TOPIC takes many blocks, |CONTEXT and |TTLBTREE more than one
  // page, and every context string must still reach its own topic.
  std::string rtf = kHead;
  for (int i = 0; i < 400; ++i) {
    rtf += "#{\\footnote topic_number_" + std::to_string(i) + "}${\\footnote Title " +
           std::to_string(i) + "}K{\\footnote keyword number " + std::to_string(i) +
           "}+{\\footnote seq:" + std::to_string(1000 + i) + "}\n";
    rtf += "Topic " + std::to_string(i) + " " + std::string(300, 'x') +
           " {\\uldb next}{\\v topic_number_" + std::to_string((i + 1) % 400) + "}\\par\\page\n";
  }
  rtf += "}";
  Project(rtf);
  ASSERT_TRUE(Compile().written) << messages_;
  const hlp::File f = Output();
  ASSERT_EQ(f.topics.size(), 400u);
  EXPECT_GT(f.files.at("|TOPIC").size(), 20u * 4096);
  EXPECT_GE(f.contextLevels, 2);
  for (int i = 0; i < 400; ++i) {
    const hlp::Topic* t = f.TopicOfContext("topic_number_" + std::to_string(i));
    ASSERT_NE(t, nullptr) << i;
    EXPECT_EQ(t->title, "Title " + std::to_string(i));
    EXPECT_EQ(f.titles.at(t->offset), t->title);
    EXPECT_EQ(f.keywords.at("keyword number " + std::to_string(i)),
              std::vector<uint32_t>{t->offset});
  }
  // The browse sequence chains the topics in order.
  EXPECT_EQ(f.topics[0].browsePrev, 0xFFFFFFFFu);
  EXPECT_EQ(f.topics[0].browseNext, f.topics[1].offset);
  EXPECT_EQ(f.topics[399].browsePrev, f.topics[398].offset);
  EXPECT_EQ(f.topics[399].browseNext, 0xFFFFFFFFu);
}

// An index names a topic by the position of its first character, which lies in the block its
// first paragraph begins in: where a topic's header is the last record a block begins, its
// position is at the start of the next block, and a viewer that looks for it there finds the
// header through that block's last-header link. Topics of many lengths put headers at the
// ends of blocks.
TEST_F(HelpCompilerTest, TopicsAreNamedByTheirFirstCharacter) {
  std::string rtf = kHead;
  for (int i = 0; i < 300; ++i)
    rtf += "#{\\footnote t" + std::to_string(i) + "}${\\footnote T}K{\\footnote k" +
           std::to_string(i) + "}\n" + std::string(size_t(1 + i * 37 % 211), 'x') + "\\par\\page\n";
  Project(rtf + "}");
  ASSERT_TRUE(Compile().written) << messages_;
  const hlp::File f = Output();
  ASSERT_EQ(f.topics.size(), 300u);
  int headersAtBlockEnds = 0;
  for (int i = 0; i < 300; ++i) {
    SCOPED_TRACE(i);
    const hlp::Topic& t = f.topics[size_t(i)];
    headersAtBlockEnds += t.headerInEarlierBlock;
    EXPECT_EQ(f.FindContext(hlp::Hash("t" + std::to_string(i))), t.offset);
    EXPECT_EQ(f.keywords.at("k" + std::to_string(i)), std::vector<uint32_t>{t.offset});
    EXPECT_EQ(f.titles.count(t.offset), 1u);
  }
  EXPECT_GT(headersAtBlockEnds, 0);
}

TEST_F(HelpCompilerTest, ProjectOptionsWindowsIconAndIncludedMap) {
  std::string ico;
  {  // an icon file of two images: only the first goes into the help file
    auto u16 = [&](unsigned v) { base::AppendLe16(ico, v); };
    auto u32 = [&](uint32_t v) { base::AppendLe32(ico, v); };
    u16(0), u16(1), u16(2);
    for (int i = 0; i < 2; ++i)
      ico += std::string(4, '\x10'), u16(1), u16(4), u32(8), u32(6 + 32 + 8 * i);
    ico += std::string(16, '\x7f');
  }
  Write("HELP.ICO", ico);
  Write("ids.h", "// ids\n#define IDH_ONE 101\n#define IDH_TWO   0x66 /* two */\n");
  Project(
      std::string(kHead) +
          "#{\\footnote IDH_ONE}!{\\footnote SetContents(`p.hlp', 0)}one "
          "{\\uldb run}{\\v !About()} {\\uldb plain}{\\v %IDH_TWO}\\par\\page#{\\footnote "
          "IDH_TWO}two\\par}",
      "ICON=help.ico\nCOMPRESS=YES\nERRORLOG=P.ERR",
      "[WINDOWS]\nmain=\"Main caption\",(10,20,300,200),0,(255,255,224),(192,192,192)\n"
      "side=,,1,,\n[MAP]\n#include <ids.h>\n[ALIAS]\nsecond=IDH_TWO\n[CONFIG]\nBrowseButtons()\n");
  ASSERT_TRUE(Compile().written) << messages_;
  const hlp::File f = Output();
  EXPECT_TRUE(f.hasIcon);
  EXPECT_EQ(f.windowNames, (std::vector<std::string>{"main", "side"}));
  EXPECT_EQ(f.TopicAt(f.map.at(101)), &f.topics[0]);
  EXPECT_EQ(f.TopicAt(f.map.at(102)), &f.topics[1]);
  EXPECT_TRUE(fs::exists(dir_ / "P.ERR"));
  EXPECT_EQ(f.TopicOfContext("second"), &f.topics[1]);  // [ALIAS]
  EXPECT_EQ(f.configMacros, std::vector<std::string>{"BrowseButtons()"});
  EXPECT_EQ(f.topics[0].macros, std::vector<std::string>{"SetContents(`p.hlp', 0)"});
  const auto& hs = f.topics[0].paragraphs.at(0).hotspots;
  ASSERT_EQ(hs.size(), 2u);
  EXPECT_TRUE(hs[0].macro);
  EXPECT_EQ(hs[0].macroText, "About()");
  EXPECT_EQ(hs[0].text, "run");
  EXPECT_TRUE(hs[1].plain);
  EXPECT_EQ(hs[1].hash, hlp::Hash("IDH_TWO"));
}

// Faulty sources: each gives its message with file and line, and whether anything is written.
TEST_F(HelpCompilerTest, FaultySourcesGiveTheirMessages) {
  const struct {
    const char* name;
    std::string hpj, rtf;
    bool written;
    const char* message;
  } cases[] = {
      {"unclosed group", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}{\\b text\\par\n\n", false,
       "P.RTF:4: error: 2 groups not closed at the end of the file (the outermost opened at line "
       "1)"},
      {"extra closing brace", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}text}\\par}\n}", false,
       "P.RTF:2: error: a closing brace '}' without its opening brace"},
      {"missing topic file", "[OPTIONS]\nTITLE=x\n\n[FILES]\nP.RTF\nGONE.RTF\n",
       std::string(kHead) + "#{\\footnote a}x\\par}", false,
       "P.HPJ:6: error: topic file 'GONE.RTF' not found"},
      {"no files section", "[OPTIONS]\nTITLE=x\n", std::string(kHead) + "x}", false,
       "P.HPJ: error: the project names no topic file ([FILES])"},
      {"jump to a missing context", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}\n\n{\\uldb go}{\\v nowhere}\\par}", true,
       "P.RTF:4: warning: jump to undefined context string 'nowhere'"},
      {"duplicate context", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote Twice}x\\par\\page\n#{\\footnote TWICE}y\\par}", false,
       "P.RTF:3: error: context string 'TWICE' is defined twice (first at P.RTF:2)"},
      {"bad context", "[FILES]\nP.RTF\n", std::string(kHead) + "#{\\footnote no way}x\\par}", false,
       "P.RTF:2: error: context string 'no way' may hold only letters, digits, '_' and '.'"},
      {"missing bitmap", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}\\{bmc gone.bmp\\}\\par}", false,
       "P.RTF:2: error: bitmap file 'gone.bmp' not found"},
      {"unmapped drive", "[FILES]\nQ:\\X\\P.RTF\n", "", false,
       "P.HPJ:2: error: topic file 'Q:\\X\\P.RTF' not found: drive Q: is not mapped to a directory "
       "(give --drive Q=DIR)"},
      {"table", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}\\trowd\\cellx100 a\\cell\\row}", false,
       "P.RTF:2: error: tables are not supported"},
      {"unknown option", "[OPTIONS]\nFORCEFONT=Arial\n[FILES]\nP.RTF\n", std::string(kHead) + "x}",
       true, "P.HPJ:2: warning: option FORCEFONT is not supported and is ignored"},
      {"reference open at the end of the file", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}x \\{bmc pic.bmp}", false,
       "P.RTF:2: error: the reference \\{bmc pic.bmp is not closed (\\}) at the end of the file"},
      {"reference open in deep groups", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}" + std::string(100000, '{') + "\\{bmc x", false,
       "P.RTF:2: error: groups nested more than 200 deep"},
      {"escaped NUL in a keyword", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}K{\\footnote key\\'00word}x\\par}", false,
       "P.RTF:2: error: a NUL character (\\'00 or a zero byte) cannot stand in help text"},
      {"zero byte in a title", "[FILES]\nP.RTF\n",
       std::string(kHead) + "\n\n${\\footnote ti" + std::string(1, '\0') + "tle}x\\par}", false,
       "P.RTF:4: error: a NUL character (\\'00 or a zero byte) cannot stand in help text"},
      {"control character in text", "[FILES]\nP.RTF\n",
       std::string(kHead) + "#{\\footnote a}x\\'05y\\par}", false,
       "P.RTF:2: error: a control character (\\'05) cannot stand in help text"},
      {"colour group of two numbers", "[FILES]\nP.RTF\n[WINDOWS]\nmain=\"c\",,0,(1,2)\n",
       std::string(kHead) + "#{\\footnote a}x\\par}", false,
       "P.HPJ:4: error: window 'main' must read \"caption\", (x, y, width, height), maximize, (r, "
       "g, b), (r, g, b)"},
      {"position group of one number", "[FILES]\nP.RTF\n[WINDOWS]\nmain=\"c\",(5)\n",
       std::string(kHead) + "#{\\footnote a}x\\par}", false, "P.HPJ:4: error: window 'main'"},
      {"colour out of range", "[FILES]\nP.RTF\n[WINDOWS]\nmain=\"c\",,0,(1,2,300)\n",
       std::string(kHead) + "#{\\footnote a}x\\par}", false, "P.HPJ:4: error: window 'main'"},
      {"device as topic file", "[FILES]\nP.RTF\n/dev/zero\n", std::string(kHead) + "x}", false,
       "P.HPJ:3: error: cannot read topic file '/dev/zero': it is not a regular file"},
      {"device as map header", "[FILES]\nP.RTF\n[MAP]\n#include </dev/zero>\n",
       std::string(kHead) + "x}", false,
       "P.HPJ:4: error: cannot read the included file '/dev/zero': it is not a regular file"},
      {"contents undefined", "[OPTIONS]\nCONTENTS=Home\n[FILES]\nP.RTF\n",
       std::string(kHead) + "x}", true,
       "P.HPJ:2: warning: CONTENTS names context string 'Home', which no topic defines; the first "
       "topic is the contents"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(dir_ / "P.HLP");
    Write("P.HPJ", c.hpj);
    Write("P.RTF", c.rtf);
    const hc::CompileResult r = Compile();
    EXPECT_EQ(r.written, c.written) << messages_;
    EXPECT_EQ(fs::exists(dir_ / "P.HLP"), c.written);
    // Messages name files as the compiler found them; compare from the file's own name.
    std::string m = messages_;
    for (const std::string& prefix : {(dir_ / "").string()}) {
      for (size_t at; (at = m.find(prefix)) != std::string::npos;) m.erase(at, prefix.size());
    }
    EXPECT_NE(m.find(c.message), std::string::npos) << m;
  }
}

TEST_F(HelpCompilerTest, CommandLineExitStatuses) {
  Project(std::string(kHead) + "#{\\footnote a}x\\par}");
  auto run = [&](const std::string& args) {
    const std::string cmd = ShellQuote(QUILLON_HC_EXE) + " " + args + " >" +
                            ShellQuote((dir_ / "out.txt").string()) + " 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(run((dir_ / "P.HPJ").string() + " -o " + (dir_ / "X.HLP").string()), 0);
  EXPECT_NO_THROW(hlp::ReadPath((dir_ / "X.HLP").string()));
  Write("P.RTF", std::string(kHead) + "#{\\footnote a}x\\par");
  EXPECT_EQ(run((dir_ / "P.HPJ").string()), 1);
  EXPECT_EQ(run((dir_ / "NONE.HPJ").string()), 2);
  EXPECT_EQ(run(""), 2);
  EXPECT_EQ(run("--drive ZZ " + (dir_ / "P.HPJ").string()), 2);
  // A folder or a device is no project; -o naming one of the project's own files is refused
  // and leaves it as it was.
  EXPECT_EQ(run(dir_.string()), 2);
  EXPECT_EQ(run("/dev/zero"), 2);
  Write("P.RTF", std::string(kHead) + "#{\\footnote a}x\\par}");
  for (const char* source : {"P.RTF", "P.HPJ", "./P.RTF"}) {
    SCOPED_TRACE(source);
    const uintmax_t before = fs::file_size(dir_ / "P.RTF");
    EXPECT_EQ(run((dir_ / "P.HPJ").string() + " -o " + (dir_ / source).string()), 2);
    EXPECT_EQ(fs::file_size(dir_ / "P.RTF"), before);
  }
  EXPECT_NE(fs::file_size(dir_ / "P.HPJ"), 0u);
}

// [MAP] headers may include headers; a header that includes itself, or a chain of includes
// deeper than any real one, is an error with the file and line of the #include.
TEST_F(HelpCompilerTest, MapHeadersIncludeHeadersWithoutLoops) {
  Write("inc/ids.h", "#define IDH_ONE 101\n#include \"more.h\"\n");
  Write("inc/more.h", "#define IDH_TWO 102\n");
  Project(std::string(kHead) + "#{\\footnote IDH_ONE}one\\par\\page#{\\footnote IDH_TWO}two\\par}",
          "", "[MAP]\n#include \"inc/ids.h\"\n");
  ASSERT_TRUE(Compile().written) << messages_;
  const hlp::File f = Output();
  EXPECT_EQ(f.TopicAt(f.map.at(102)), &f.topics[1]);

  Write("inc/more.h", "#define IDH_TWO 102\n#include \"ids.h\"\n");
  EXPECT_FALSE(Compile().written);
  EXPECT_NE(messages_.find("more.h:2: error: 'ids.h' includes itself (through more.h)"),
            std::string::npos)
      << messages_;

  for (int i = 0; i < 20; ++i)
    Write("deep/h" + std::to_string(i) + ".h", "#include \"h" + std::to_string(i + 1) + ".h\"\n");
  Write("deep/h20.h", "#define IDH_TWO 102\n");
  Write("P.HPJ", "[FILES]\nP.RTF\n[MAP]\n#include \"deep/h0.h\"\n");
  EXPECT_FALSE(Compile().written);
  EXPECT_NE(messages_.find("h15.h:1: error: #include nested more than 16 deep"), std::string::npos)
      << messages_;
}

// Sources are read only when they are regular files, and only up to 64 MB: a FIFO neither
// hangs the compiler nor is read, and a larger file is refused before it is read.
TEST_F(HelpCompilerTest, OnlyRegularFilesOfBoundedSizeAreRead) {
  Project(std::string(kHead) + "#{\\footnote a}x\\par}", "", "FIFO.RTF\nBIG.RTF\n");
  ASSERT_EQ(::mkfifo((dir_ / "FIFO.RTF").c_str(), 0600), 0);
  { std::ofstream(dir_ / "BIG.RTF") << "{\\rtf1 "; }
  fs::resize_file(dir_ / "BIG.RTF", (64u << 20) + 1);
  EXPECT_FALSE(Compile().written);
  EXPECT_NE(
      messages_.find("P.HPJ:6: error: cannot read topic file 'FIFO.RTF': it is not a regular file"),
      std::string::npos)
      << messages_;
  EXPECT_NE(
      messages_.find("P.HPJ:7: error: cannot read topic file 'BIG.RTF': it is larger than 64 MB"),
      std::string::npos)
      << messages_;
  fs::remove(dir_ / "BIG.RTF");
}

// ERRORLOG is written only inside the project's folder and never over one of its files; a
// log named elsewhere (up the tree, by a full path, through a link) is refused with a
// message, and the file there is left as it was.
TEST_F(HelpCompilerTest, ErrorLogStaysInsideTheProjectsFolder) {
  const fs::path project = dir_ / "proj", other = dir_ / "other";
  fs::create_directories(project);
  fs::create_directories(other);
  std::ofstream(other / "file") << "keep";
  fs::create_symlink(other / "file", project / "LINK.ERR");
  std::ofstream(project / "P.RTF") << kHead << "#{\\footnote a}x\\par}";
  const std::string outside[] = {"..\\other\\file", (other / "file").string(), "LINK.ERR", "P.RTF"};
  for (const std::string& log : outside) {
    SCOPED_TRACE(log);
    std::ofstream(project / "P.HPJ") << "[OPTIONS]\nERRORLOG=" << log << "\n[FILES]\nP.RTF\n";
    hc::CompileOptions o;
    o.project = (project / "P.HPJ").string();
    std::ostringstream m;
    EXPECT_FALSE(hc::Compile(o, m).written);
    EXPECT_NE(m.str().find("P.HPJ:2: error: ERRORLOG=" + log), std::string::npos) << m.str();
    EXPECT_FALSE(fs::exists(project / "P.HLP"));
    std::ifstream in(other / "file");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
  }
  EXPECT_NE(std::ifstream(project / "P.RTF").peek(), EOF);
  std::ofstream(project / "P.HPJ") << "[OPTIONS]\nERRORLOG=logs\\P.ERR\n[FILES]\nP.RTF\n";
  fs::create_directories(project / "logs");
  hc::CompileOptions o;
  o.project = (project / "P.HPJ").string();
  std::ostringstream m;
  EXPECT_TRUE(hc::Compile(o, m).written) << m.str();
  EXPECT_TRUE(fs::exists(project / "logs" / "P.ERR"));
}

// A source broken in every line gives the first 100 messages and a count of the others.
TEST_F(HelpCompilerTest, AtMostAHundredMessagesThenACount) {
  Project(std::string(kHead) + "#{\\footnote a}x\\par}" + std::string(5000, '}'));
  const hc::CompileResult r = Compile();
  EXPECT_FALSE(r.written);
  EXPECT_EQ(r.errors, 5000);
  size_t lines = 0;
  for (size_t at = 0; (at = messages_.find(": error: ", at)) != std::string::npos; ++at) ++lines;
  EXPECT_EQ(lines, 100u);
  EXPECT_NE(messages_.find("... 4900 more messages not shown"), std::string::npos) << messages_;
}

// \keepn paragraphs at the start of a topic are its non-scrolling region; later ones are
// ordinary paragraphs, with a warning.
TEST_F(HelpCompilerTest, KeepnParagraphsOpenATopicAsItsNonScrollingRegion) {
  Project(std::string(kHead) +
          "#{\\footnote a}\\keepn{\\b Title}\\par\\keepn Subtitle\\par\\pard Body\\par\\page\n"
          "#{\\footnote b}Plain\\par\\page\n"
          "#{\\footnote c}\\keepn Only\\par\\page\n"
          "#{\\footnote d}\\pard Text\\par\n\\keepn Late\\par}");
  ASSERT_TRUE(Compile().written) << messages_;
  EXPECT_NE(messages_.find("P.RTF:6: warning: \\keepn after the start of a topic is ignored"),
            std::string::npos)
      << messages_;
  const hlp::File f = Output();
  ASSERT_EQ(f.topics.size(), 4u);
  EXPECT_EQ(f.topics[0].nonScrolling, 2);
  EXPECT_EQ(f.topics[0].Text(), "Title\nSubtitle\nBody\n");
  EXPECT_EQ(f.topics[1].nonScrolling, 0);
  EXPECT_EQ(f.topics[2].nonScrolling, 1);  // all of it: no scrolling region
  EXPECT_EQ(f.topics[3].nonScrolling, 0);
}

// Compressed topics read back as the same topics: LZ77 blocks, and with HIGH phrases too;
// records longer than a block (text that compresses well and text that does not) run on
// through blocks filled to their last byte. The file's flags say which it is, and it shrinks.
TEST_F(HelpCompilerTest, CompressedTopicsReadBackAsTheSame) {
  std::string rtf = kHead;
  for (int i = 0; i < 300; ++i)
    rtf += "#{\\footnote t" + std::to_string(i) + "}${\\footnote The topic number " +
           std::to_string(i) + "}K{\\footnote shared keyword;k" + std::to_string(i) +
           "}\n\\keepn The topic number " + std::to_string(i) +
           "\\par\\pard The compiler writes the topic text of every topic in blocks, and the "
           "viewer reads the topic text back from the blocks. " +
           std::string(size_t(i % 50), 'x') + " {\\uldb next}{\\v t" +
           std::to_string((i + 1) % 300) + "}\\par\\page\n";
  uint32_t noise = 12345;
  std::string random;
  for (int i = 0; i < 20000; ++i)
    noise = noise * 1103515245 + 12345, random += char('a' + (noise >> 16) % 26);
  rtf += "#{\\footnote long}" + std::string(30000, 'z') + "\\par " + random + "\\par}";
  std::map<std::string, hlp::File> files;
  std::map<std::string, uintmax_t> sizes;
  for (const char* c : {"NO", "YES", "MEDIUM", "HIGH"}) {
    SCOPED_TRACE(c);
    Project(rtf, std::string("COMPRESS=") + c);
    ASSERT_TRUE(Compile().written) << messages_;
    files[c] = Output();
    sizes[c] = fs::file_size(dir_ / "P.HLP");
  }
  const hlp::File& plain = files.at("NO");
  EXPECT_FALSE(plain.compressed);
  for (const char* c : {"YES", "MEDIUM", "HIGH"}) {
    SCOPED_TRACE(c);
    const hlp::File& f = files.at(c);
    EXPECT_TRUE(f.compressed);
    ASSERT_EQ(f.topics.size(), plain.topics.size());
    for (size_t t = 0; t < f.topics.size(); ++t) {
      EXPECT_EQ(f.topics[t].title, plain.topics[t].title);
      EXPECT_EQ(f.topics[t].Text(), plain.topics[t].Text());
      EXPECT_EQ(f.topics[t].nonScrolling, plain.topics[t].nonScrolling);
      EXPECT_EQ(f.TopicOfContext("t" + std::to_string(t % 300)) - &f.topics[0],
                plain.TopicOfContext("t" + std::to_string(t % 300)) - &plain.topics[0]);
    }
    EXPECT_EQ(f.keywords.at("shared keyword").size(), 300u);
    EXPECT_LT(sizes.at(c) * 2, sizes.at("NO"));
  }
  EXPECT_TRUE(files.at("YES").phrases.empty());
  EXPECT_GT(files.at("HIGH").phrases.size(), 5u);
  EXPECT_GT(files.at("HIGH").phraseRecords, 300);
}

TEST(Lz77Test, FillsARoomExactlyAndExpandsToWhatItHolds) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "abcab"[i % 5] + std::to_string(i % 97);
  const auto* in = reinterpret_cast<const uint8_t*>(text.data());
  for (size_t room : {size_t(1), size_t(2), size_t(9), size_t(100), size_t(1000), SIZE_MAX}) {
    for (size_t longest : {size_t(0), size_t(3), size_t(18)}) {
      SCOPED_TRACE(std::to_string(room) + " " + std::to_string(longest));
      const hc::Lz77Output o = hc::Lz77Compress(in, text.size(), room, longest);
      const std::vector<uint8_t> back =
          hlp::Lz77Expand(o.bytes.data(), o.bytes.data() + o.bytes.size());
      EXPECT_EQ(std::string(back.begin(), back.end()), text.substr(0, o.consumed));
      if (o.consumed < text.size()) {
        EXPECT_EQ(o.bytes.size(), room);
      }
    }
  }
}

}  // namespace
