// The three-way merge of a second save and the digest that knows binary files.
#include <gtest/gtest.h>

#include <string>

#include "output/merge.h"
#include "output/sha256.h"

namespace {

TEST(Sha256Test, GivesTheStandardDigests) {
  struct Case {
    std::string input;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmn"
       "opqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // 55, 56 and 64 bytes: the padding's one block, two blocks, and a whole block before it.
      {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
      {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
      {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sha256Hex(c.input), c.digest) << c.input.size();
}

struct MergeCase {
  const char* label;
  const char* base;
  const char* yours;
  const char* theirs;
  const char* merged;
  int conflicts;
};

TEST(MergeTest, KeepsChangesThatDoNotOverlapAndMarksThoseThatDo) {
  const MergeCase cases[] = {
      {"nobody changed anything", "a\nb\nc\n", "a\nb\nc\n", "a\nb\nc\n", "a\nb\nc\n", 0},
      {"only the author changed", "a\nb\nc\n", "a\nB\nc\n", "a\nb\nc\n", "a\nB\nc\n", 0},
      {"only Quillon changed", "a\nb\nc\n", "a\nb\nc\n", "a\nb\nC\n", "a\nb\nC\n", 0},
      {"both, apart", "a\nb\nc\nd\ne\n", "A\nb\nc\nd\ne\n", "a\nb\nc\nd\nE\n", "A\nb\nc\nd\nE\n",
       0},
      {"the author's line added, Quillon's line added elsewhere", "a\nb\nc\n", "a\nmine\nb\nc\n",
       "a\nb\nc\nnew\n", "a\nmine\nb\nc\nnew\n", 0},
      {"both made the same change", "a\nb\nc\n", "a\nX\nc\n", "a\nX\nc\n", "a\nX\nc\n", 0},
      {"both changed one line", "a\nb\nc\n", "a\nmine\nc\n", "a\nnew\nc\n",
       "a\n<<<<<<< yours\nmine\n=======\nnew\n>>>>>>> Quillon\nc\n", 1},
      {"the author deleted what Quillon changed", "a\nb\nc\n", "a\nc\n", "a\nB\nc\n",
       "a\n<<<<<<< yours\n=======\nB\n>>>>>>> Quillon\nc\n", 1},
      {"everything new from nothing", "", "mine\n", "new\n",
       "<<<<<<< yours\nmine\n=======\nnew\n>>>>>>> Quillon\n", 1},
      {"two conflicts", "a\nb\nc\nd\ne\n", "a\n1\nc\nd\n2\n", "a\nx\nc\nd\ny\n",
       "a\n<<<<<<< yours\n1\n=======\nx\n>>>>>>> Quillon\nc\nd\n<<<<<<< "
       "yours\n2\n=======\ny\n>>>>>>> Quillon\n",
       2},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.label);
    MergeResult r = MergeThreeWays(c.base, c.yours, c.theirs);
    ASSERT_TRUE(r.merged);
    EXPECT_EQ(r.text, c.merged);
    EXPECT_EQ(r.conflicts, c.conflicts);
  }
}

// Generated files end their lines with CRLF; an editor may have made them LF. No line counts
// as changed for that, and what comes from Quillon ends as the author's lines do.
TEST(MergeTest, LineEndsOfAnotherKindAreNoChange) {
  MergeResult r = MergeThreeWays("a\r\nb\r\nc\r\n", "a\nB\nc\n", "a\r\nb\r\nc\r\nd\r\n");
  ASSERT_TRUE(r.merged);
  EXPECT_EQ(r.text, "a\nB\nc\nd\n");
  EXPECT_EQ(r.conflicts, 0);

  r = MergeThreeWays("a\r\nb\r\n", "a\r\nmine\r\n", "a\r\nnew\r\n");
  EXPECT_EQ(r.text, "a\r\n<<<<<<< yours\r\nmine\r\n=======\r\nnew\r\n>>>>>>> Quillon\r\n");
}

TEST(MergeTest, AFileWithoutALastLineEndKeepsItsLinesWhole) {
  // The author's last line has no end; Quillon adds a line after it.
  MergeResult r = MergeThreeWays("a\nb\n", "a\nb\nmine", "a\nb\nnew\n");
  ASSERT_TRUE(r.merged);
  EXPECT_EQ(r.text, "a\nb\n<<<<<<< yours\nmine\n=======\nnew\n>>>>>>> Quillon\n");
  r = MergeThreeWays("a\nb", "A\nb", "a\nb\nc");
  EXPECT_EQ(r.text, "A\nb\nc");
}

TEST(MergeTest, TextsTooLargeAreNotMerged) {
  std::string huge(kMaxMergedTextSize + 1, 'x');
  MergeResult r = MergeThreeWays("a\n", huge, "b\n");
  EXPECT_FALSE(r.merged);
  EXPECT_TRUE(r.text.empty());
}

// A generated file of thousands of lines with the author's edits spread through it and
// Quillon's new lines in between: all kept, in their places.
TEST(MergeTest, ManyEditsInALongFileAreAllKept) {
  std::string base, yours, theirs, expected;
  for (int i = 0; i < 5000; ++i) {
    std::string line = "line " + std::to_string(i) + "\r\n";
    base += line;
    // Apart: a line added right after or before an edited one would overlap it.
    bool mine = i % 97 == 0, quillons = i % 101 == 50 && i % 97 != 0 && (i + 1) % 97 != 0;
    yours += mine ? "edited " + line : line;
    theirs += line + (quillons ? "added " + std::to_string(i) + "\r\n" : "");
    expected +=
        (mine ? "edited " + line : line) + (quillons ? "added " + std::to_string(i) + "\r\n" : "");
  }
  MergeResult r = MergeThreeWays(base, yours, theirs);
  ASSERT_TRUE(r.merged);
  EXPECT_EQ(r.conflicts, 0);
  EXPECT_EQ(r.text, expected);
}

}  // namespace
