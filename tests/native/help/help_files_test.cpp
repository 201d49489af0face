// QUILLON.HLP and VBAPI.HLP as the build writes them: every Help button's keyword and topic
// number lead to one and the same topic, and the API reference has a topic for every
// function and a keyword for every constant of vbapi.h.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "help/compiler/compiler.h"
#include "hlp_reader.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

template <typename F>
void Each(const std::string& text, const std::string& pattern, F f) {
  const std::regex re(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
       ++it)
    f(*it);
}

TEST(HelpFilesTest, EveryHelpButtonsKeywordAndNumberOpenItsTopic) {
  const hlp::File f = hlp::ReadPath(QUILLON_HELP_DIR "/QUILLON.HLP");
  const std::string ui = QUILLON_SOURCE_DIR "/ui/";
  std::map<std::string, std::string> keys;  // HelpKey name: keyword
  const std::string helpH = Slurp(ui + "help.h");
  const size_t from = helpH.find("namespace HelpKey {"), to = helpH.find("}  // namespace HelpKey");
  ASSERT_NE(from, std::string::npos);
  Each(helpH.substr(from, to - from), R"re(constexpr const char\* (\w+) = "([^"]*)";)re",
       [&](const std::smatch& m) { keys[m[1]] = m[2]; });
  std::map<std::string, int> ids;
  Each(Slurp(ui + "help_ids.h"), R"re(#define (IDH_\w+)\s+(\d+))re",
       [&](const std::smatch& m) { ids[m[1]] = std::stoi(m[2]); });
  int buttons = 0;
  Each(Slurp(ui + "help.cpp"), R"re(\{HelpKey::(\w+), (IDH_\w+)\})re", [&](const std::smatch& m) {
    ++buttons;
    const std::string keyword = keys.at(m[1]);
    SCOPED_TRACE(keyword);
    ASSERT_EQ(f.keywords.count(keyword), 1u);
    const auto& topics = f.keywords.at(keyword);
    ASSERT_EQ(topics.size(), 1u);  // one topic: the viewer opens it at once
    const hlp::Topic* byKeyword = f.TopicAt(topics[0]);
    ASSERT_TRUE(f.map.count(ids.at(m[2])));
    EXPECT_EQ(f.TopicAt(f.map.at(ids.at(m[2]))), byKeyword);
    EXPECT_EQ(f.TopicOfContext(m[2]), byKeyword);
    ASSERT_FALSE(byKeyword->paragraphs.empty());
    // The topic begins with its own title.
    EXPECT_EQ(byKeyword->paragraphs[0].text, byKeyword->title);
  });
  EXPECT_EQ(buttons, int(keys.size()));
  EXPECT_EQ(f.title, "Quillon 2.11 Help");
  ASSERT_TRUE(f.contents);
  EXPECT_EQ(f.TopicAt(*f.contents), f.TopicOfContext("Contents"));
  for (const hlp::Topic& t : f.topics)
    for (const hlp::Paragraph& p : t.paragraphs)
      for (const hlp::Hotspot& h : p.hotspots)
        EXPECT_TRUE(f.FindContext(h.hash)) << t.title << ": " << h.text;
}

// A message the help quotes is the one the program shows, letter for letter: every quoted
// sentence of QUILLON.HLP (a text in double quotes ending in "." or "?", not an elided
// "Can not copy ... file.") is one of the numbered texts.
TEST(HelpFilesTest, TheMessagesTheHelpQuotesAreTheProgramsOwn) {
  std::set<std::string> texts;
  Each(Slurp(QUILLON_SOURCE_DIR "/resources/texts/5000-messages.txt"), R"re(\n\d+ "([^"\n]*)")re",
       [&](const std::smatch& m) { texts.insert(m[1]); });
  ASSERT_GT(texts.size(), 30u);
  const hlp::File f = hlp::ReadPath(QUILLON_HELP_DIR "/QUILLON.HLP");
  int quoted = 0;
  for (const hlp::Topic& t : f.topics)
    Each(t.Text(), R"re("([^"\n]*[.?])")re", [&](const std::smatch& m) {
      if (m[1].str().find("...") != std::string::npos) return;
      ++quoted;
      EXPECT_TRUE(texts.count(m[1])) << t.title << ": \"" << m[1] << "\"";
    });
  EXPECT_GT(quoted, 20);
}

// Each keyword leads to one topic, so that the viewer opens it at once (Wine's index opens
// no keyword of several topics).
TEST(HelpFilesTest, EveryKeywordLeadsToOneTopic) {
  for (const char* file : {QUILLON_HELP_DIR "/QUILLON.HLP", QUILLON_HELP_DIR "/VBAPI.HLP"}) {
    const hlp::File f = hlp::ReadPath(file);
    EXPECT_GT(f.keywords.size(), 40u) << file;
    for (const auto& [keyword, topics] : f.keywords)
      EXPECT_EQ(topics.size(), 1u) << file << ": " << keyword;
  }
}

TEST(HelpFilesTest, TheApiReferenceCoversVbapiH) {
  const hlp::File f = hlp::ReadPath(QUILLON_HELP_DIR "/VBAPI.HLP");
  const std::string header = Slurp(QUILLON_SOURCE_DIR "/support/api/vbapi.h");
  std::set<std::string> keywords;
  for (const auto& [k, topics] : f.keywords) keywords.insert(k);
  int functions = 0;
  Each(header, R"re(VBAPI \w+\s+FAR PASCAL (\w+)\()re", [&](const std::smatch& m) {
    ++functions;
    const hlp::Topic* t = f.TopicOfContext(m[1]);
    ASSERT_NE(t, nullptr) << m[1];
    EXPECT_EQ(t->title, m[1]);
    EXPECT_TRUE(keywords.count(m[1])) << m[1];
    // Both declarations are in the topic.
    EXPECT_NE(t->Text().find(" FAR PASCAL " + m[1].str() + "("), std::string::npos) << m[1];
    EXPECT_NE(t->Text().find("function " + m[1].str()), std::string::npos) << m[1];
  });
  EXPECT_EQ(functions, 9);
  int constants = 0;
  Each(header, R"re(\n#define\s+([A-Za-z_]\w*))re", [&](const std::smatch& m) {
    if (m[1] == "VBAPI_H" || m[1] == "VBAPI") return;
    ++constants;
    EXPECT_TRUE(keywords.count(m[1])) << m[1];
  });
  EXPECT_GT(constants, 150);
  // Constants with both values, and one of C alone.
  const hlp::Topic* types = f.TopicOfContext("Constants_Property_descriptors");
  ASSERT_NE(types, nullptr);
  EXPECT_NE(types->Text().find("DT_HSZ\t0x01; Pascal $01\n"), std::string::npos);
  EXPECT_NE(types->Text().find("PF_fSetData\t0x00000200L; Pascal $00000200\n"), std::string::npos);
  EXPECT_NE(f.TopicOfContext("Constants_Versions")
                ->Text()
                .find("VB_VERSION\tVB300_VERSION; Pascal VB300_VERSION"),
            std::string::npos);
  for (const char* s : {"MODEL", "PROPINFO", "EVENTINFO", "PIC"})
    EXPECT_NE(f.TopicOfContext(s), nullptr) << s;
  for (const hlp::Topic& t : f.topics)
    for (const hlp::Paragraph& p : t.paragraphs)
      for (const hlp::Hotspot& h : p.hotspots)
        EXPECT_TRUE(f.FindContext(h.hash)) << t.title << ": " << h.text;
}

// Both help files are stored compressed (VBAPI.HLP with phrases too) and read back as the
// same topics as the same sources uncompressed; QUILLON.HLP's titles stay above the
// scrolling text of their topics.
TEST(HelpFilesTest, BothFilesAreCompressedAndReadAsTheirSources) {
  const hlp::File quillon = hlp::ReadPath(QUILLON_HELP_DIR "/QUILLON.HLP");
  const hlp::File vbapi = hlp::ReadPath(QUILLON_HELP_DIR "/VBAPI.HLP");
  EXPECT_TRUE(quillon.compressed);
  EXPECT_TRUE(vbapi.compressed);
  EXPECT_GT(vbapi.phraseRecords, 10);
  for (const hlp::Topic& t : quillon.topics) {
    SCOPED_TRACE(t.title);
    EXPECT_EQ(t.nonScrolling, 1);
    ASSERT_GT(t.paragraphs.size(), 1u);
    // The heading: the topic's title, or the help's own on the contents topic.
    EXPECT_TRUE(t.paragraphs[0].text == t.title || t.paragraphs[0].text == quillon.title)
        << t.paragraphs[0].text;
  }
  // QUILLON.HPJ again, uncompressed, from a copy beside the test that names its files in place.
  const fs::path dir = fs::temp_directory_path() / ("hc-files-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string hpj = Slurp(QUILLON_SOURCE_DIR "/help/quillon/QUILLON.HPJ");
  const std::string source = QUILLON_SOURCE_DIR "/help/quillon";
  hpj.replace(hpj.find("COMPRESS=YES"), 12, "COMPRESS=NO\nROOT=" + source);
  hpj.replace(hpj.find("../../ui/help_ids.h"), 19, QUILLON_SOURCE_DIR "/ui/help_ids.h");
  std::ofstream(dir / "PLAIN.HPJ") << hpj;
  hc::CompileOptions o;
  o.project = (dir / "PLAIN.HPJ").string();
  std::ostringstream messages;
  ASSERT_TRUE(hc::Compile(o, messages).written) << messages.str();
  const hlp::File plain = hlp::ReadPath((dir / "PLAIN.HLP").string());
  EXPECT_LT(fs::file_size(QUILLON_HELP_DIR "/QUILLON.HLP") * 10,
            fs::file_size(dir / "PLAIN.HLP") * 7);
  ASSERT_EQ(plain.topics.size(), quillon.topics.size());
  for (size_t i = 0; i < plain.topics.size(); ++i) {
    EXPECT_EQ(quillon.topics[i].title, plain.topics[i].title);
    EXPECT_EQ(quillon.topics[i].Text(), plain.topics[i].Text());
  }
  EXPECT_EQ(quillon.keywords.size(), plain.keywords.size());
  fs::remove_all(dir);
}

}  // namespace
