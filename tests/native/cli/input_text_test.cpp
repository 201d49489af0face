// What the batch generator's messages echo of its input, and how strictly it reads JSON.
#include <gtest/gtest.h>

#include "description/input_text.h"
#include "description/json_input.h"

namespace {

TEST(EchoText, QuotesShortAndShowsControlCharacters) {
  const std::pair<std::string, std::string> cases[] = {
      {"Meter", "\"Meter\""},
      {"a\r\nProject saved successful.", "\"a\\r\\nProject saved successful.\""},
      {"\x1b[2J\x07", "\"\\x1b[2J\\x07\""},
      {"tab\there", "\"tab\\there\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"caf\xc3\xa9 \xe2\x82\xac", "\"caf\xc3\xa9 \xe2\x82\xac\""},  // UTF-8 stays as read
      {"\xc2\x85 \xe2\x80\xae", "\"\\u0085 \\u202e\""},              // NEL, right-to-left override
      {"\xff\xc3", "\"\\xff\\xc3\""},                                // no UTF-8: the bytes
      {std::string(60, 'x'), "\"" + std::string(60, 'x') + "\""},
      {std::string(1 << 20, 'x'), "\"" + std::string(60, 'x') + "...\""},
  };
  for (const auto& [text, echo] : cases) EXPECT_EQ(EchoText(text), echo);
  // Sixty characters, not sixty bytes: a long name of accented letters is not cut inside one.
  std::string accents;
  for (int i = 0; i < 70; ++i) accents += "\xc3\xa9";
  EXPECT_EQ(EchoText(accents), "\"" + accents.substr(0, 120) + "...\"");
  EXPECT_EQ(EchoKey("defaultWidth"), "defaultWidth");
  EXPECT_EQ(EchoKey("a\nb"), "\"a\\nb\"");
  EXPECT_EQ(EchoKey(""), "\"\"");
  // A path is shown whole, escaped only where it must be.
  std::string deep = "/tmp/" + std::string(200, 'd') + "/caf\xc3\xa9.json";
  EXPECT_EQ(EchoPath(deep), deep);
  EXPECT_EQ(EchoPath("/tmp/a\nb"), "\"/tmp/a\\nb\"");
  EXPECT_EQ(EchoPath("/tmp/\xe2\x80\xae"), "\"/tmp/\\u202e\"");
}

TEST(CodePage, RoundTripsEveryCharacterOfWindows1252) {
  std::string all;
  for (int c = 1; c < 256; ++c)
    if (c < 0x80 || c >= 0xa0 || (c != 0x81 && c != 0x8d && c != 0x8f && c != 0x90 && c != 0x9d))
      all += char(c);
  std::string back;
  ASSERT_TRUE(Utf8ToWindows1252(Windows1252ToUtf8(all), back));
  EXPECT_EQ(back, all);
  for (const char* bad : {"\xe4\xb8\xad", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xc3"})
    EXPECT_FALSE(Utf8ToWindows1252(bad, back))
        << bad;  // no 1252 character; overlong; surrogate; past U+10FFFF; cut
}

struct Parse {
  nlohmann::json value;
  std::string error;
  bool ok;
  explicit Parse(std::string_view text) { ok = ParseDescriptionJson(text, value, error); }
};

TEST(StrictJson, RefusesWhatTheLibraryWouldTakeOrThrowOn) {
  const std::pair<std::string, std::string> cases[] = {
      {"1e999", "(top level): the number \"1e999\" is out of range"},
      {R"({"control": {"defaultWidth": 1e999}})",
       "control.defaultWidth: the number \"1e999\" is out of range"},
      {R"({"x": [1, 2, -1e999]})", "x[2]: the number \"-1e999\" is out of range"},
      {R"({"a": 1.7976931348623159e308})",
       "a: the number \"1.7976931348623159e308\" is out of range"},
      {R"({"fileName": "A", "fileName": "B"})", "fileName: is given twice"},
      {R"({"control": {"name": "A", "x": {}, "name": "B"}})", "control.name: is given twice"},
      {R"({"a\r\nb": 1, "a\r\nb": 2})", "\"a\\r\\nb\": is given twice"},
      {std::string("{\"fileName\": \"A\"}\0garbage", 25),
       "not valid JSON: a NUL byte at line 1, column 18"},
      {std::string("{\"a\":\n \"b\0\"}", 12), "not valid JSON: a NUL byte at line 2, column 4"},
      {std::string(17, '[') + std::string(17, ']'),
       "[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested more than 16 deep"},
  };
  for (const auto& [text, error] : cases) {
    Parse p(text);
    EXPECT_FALSE(p.ok) << text;
    EXPECT_EQ(p.error, error) << text;
  }
  EXPECT_TRUE(Parse(std::string(16, '[') + std::string(16, ']')).ok);
  // Long keys deep down: the path named is cut at its start, so the message stays short.
  std::string key(60, 'k'), nested;
  for (int i = 0; i < 10; ++i) nested += "{\"" + key + "\": ";
  Parse twice(nested + "{\"a\": 1, \"a\": 2" + std::string(11, '}'));
  EXPECT_EQ(twice.error.substr(twice.error.size() - 23), "kkkkk.a: is given twice") << twice.error;
  EXPECT_EQ(twice.error.rfind("...kkk", 0), 0u) << twice.error;
  EXPECT_LT(twice.error.size(), 140u) << twice.error;
  // A deep input is refused at once, whatever its size.
  Parse deep(std::string(10'000'000, '['));
  EXPECT_NE(deep.error.find("nested more than 16 deep"), std::string::npos);
}

TEST(StrictJson, SyntaxErrorsEchoTheLastTokenShort) {
  Parse junk("{\"a\": tru" + std::string(100000, 'x') + "}");
  EXPECT_FALSE(junk.ok);
  EXPECT_EQ(junk.error.rfind("not valid JSON: parse error at line 1, column 10: syntax error", 0),
            0u)
      << junk.error;
  EXPECT_LT(junk.error.size(), 200u) << junk.error;
  Parse line("{\"a\": \"x\ny\"}");
  EXPECT_EQ(line.error.find('\n'), std::string::npos) << line.error;
  EXPECT_FALSE(Parse("").ok);
  EXPECT_FALSE(Parse("{} {}").ok);
  Parse fine(
      R"({"a": [1, -2, 3.5, "t", true, null, {"b": {}}], "c": 123456789012345678901234567890})");
  ASSERT_TRUE(fine.ok) << fine.error;
  EXPECT_EQ(fine.value["a"][6]["b"], nlohmann::json::object());
  EXPECT_TRUE(fine.value["c"].is_number_float());
}

}  // namespace
