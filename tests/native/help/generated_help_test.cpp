// The help projects Save writes compile: every end-to-end description, for each of the four
// compilers, written by quillon-gen with context help (F.hpj, F.rtf, F.bmp, help.ico as Save
// writes them), compiled by the help compiler without an error or a warning, and read back:
// the contents topic is the one named Contents, and every jump and pop-up (Properties,
// Methods, Events, each custom property and event) leads to its topic.
#include <gtest/gtest.h>

#include "tests/native/shell_quote.h"

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "help/compiler/compiler.h"
#include "hlp_reader.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The description for `compiler`, with context help on.
std::string Variant(std::string json, const std::string& compiler) {
  json = std::regex_replace(json, std::regex("\"compiler\": *\"[^\"]*\""),
                            "\"compiler\": \"" + compiler + "\"");
  json = std::regex_replace(json, std::regex("\"contextHelp\": *(true|false)"),
                            "\"contextHelp\": true");
  if (json.find("\"contextHelp\"") == std::string::npos)
    json = std::regex_replace(json, std::regex("\\{"), "{\n  \"contextHelp\": true,",
                              std::regex_constants::format_first_only);
  return json;
}

TEST(GeneratedHelpTest, EveryDescriptionsHelpCompilesWithItsJumpsResolved) {
  const fs::path work =
      fs::temp_directory_path() / ("generated-help-" + std::to_string(::getpid()));
  fs::remove_all(work);
  int cases = 0;
  for (const auto& entry : fs::directory_iterator(QUILLON_E2E_DESCRIPTIONS)) {
    if (entry.path().extension() != ".json") continue;
    // A description may list, one a line in NAME.refused, the compilers whose projects
    // quillon-gen must refuse to write; those have no help to compile.
    fs::path refusedList = entry.path();
    const std::string refused = Slurp(refusedList.replace_extension(".refused"));
    for (const char* compiler : {"Pascal 7.0", "Delphi", "Visual C++ 1.x", "Borland C++ 4.x"}) {
      if (refused.find(std::string(compiler) + "\n") != std::string::npos) continue;
      const std::string name = entry.path().stem().string() + "-" + std::to_string(cases++);
      SCOPED_TRACE(name + " " + compiler);
      const fs::path dir = work / name, project = dir / "project";
      fs::create_directories(dir);
      std::ofstream(dir / "d.json") << Variant(Slurp(entry.path()), compiler);
      const std::string gen =
          ShellQuote(QUILLON_GEN_EXE) + " " + ShellQuote((dir / "d.json").string()) + " --out " +
          ShellQuote(project.string()) + " --support " + ShellQuote(QUILLON_SUPPORT) + " >" +
          ShellQuote((dir / "gen.log").string()) + " 2>&1";
      ASSERT_EQ(std::system(gen.c_str()), 0) << Slurp(dir / "gen.log");
      fs::path hpj;
      for (const auto& f : fs::directory_iterator(project))
        if (f.path().extension() == ".hpj") hpj = f.path();
      ASSERT_FALSE(hpj.empty());
      // quillon-gen names the project folder as Wine does (Z: is /); the project's C:\ roots
      // are the project folder here.
      hc::CompileOptions o;
      o.project = hpj.string();
      o.drives = {{'Z', "/"}, {'C', project.string()}};
      std::ostringstream messages;
      const hc::CompileResult r = hc::Compile(o, messages);
      ASSERT_TRUE(r.written) << messages.str();
      EXPECT_EQ(r.warnings, 0) << messages.str();
      const hlp::File f = hlp::ReadPath(r.output);
      ASSERT_FALSE(f.topics.empty());
      EXPECT_FALSE(f.compressed);  // the project asks for COMPRESS=NO
      EXPECT_TRUE(f.phrases.empty());
      ASSERT_TRUE(f.contents);
      const hlp::Topic* contents = f.TopicAt(*f.contents);
      ASSERT_NE(contents, nullptr);
      EXPECT_EQ(contents->title, "Contents");
      EXPECT_EQ(f.TopicOfContext("Contents"), contents);
      ASSERT_NE(f.TopicOfContext("Properties"), nullptr);
      EXPECT_EQ(f.TopicOfContext("Properties")->title, "Properties");
      EXPECT_EQ(f.pictures.size(), 1u);  // the toolbox bitmap of the contents topic
      EXPECT_TRUE(f.hasIcon);
      int hotspots = 0;
      for (const hlp::Topic& t : f.topics)
        for (const hlp::Paragraph& p : t.paragraphs)
          for (const hlp::Hotspot& h : p.hotspots) {
            ++hotspots;
            const auto target = f.FindContext(h.hash);
            EXPECT_TRUE(target) << "hot spot '" << h.text << "' in topic '" << t.title << "'";
          }
      EXPECT_GE(hotspots, 1);
    }
  }
  EXPECT_GE(cases, 28);
  if (!::testing::Test::HasFailure()) fs::remove_all(work);
}

}  // namespace
