/*
 * Checks how a command line is cut into words of fixed width. Each table row runs through
 * SPLIT_INTO_WORDS, and both the filled and the unused slots of the result are compared; a second
 * test covers characters above 127.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engines/common/split_words.h"

using namespace engines::common;

namespace {

struct SplitCase {
  const char* line;
  int max;
  std::vector<std::string> words;  // kept words, without their padding
};

// Takes off only the trailing blanks that fill a word up to 20 characters, so the table can hold
// plain words.
std::string Trimmed(std::string word) {
  while (!word.empty() && word.back() == ' ') word.pop_back();
  return word;
}

}  // namespace

TEST(SplitIntoWords, KeepsUpperCaseWordsBetweenSeparators) {
  const SplitCase cases[] = {
      {"M,COLOR,VGA,50", 17, {"M", "COLOR", "VGA", "50"}},
      {"m,COLOR,VGA,50", 17, {"COLOR", "VGA", "50"}},  // a word with a lower-case letter is dropped
      {"  /:=\"M  COLOR==VGA:50/", 17, {"M", "COLOR", "VGA", "50"}},
      {"A,B,C,D,E", 3, {"A", "B", "C"}},
      {",,, ,/", 17, {}},
      {"", 17, {}},
      {"ABCDEFGHIJKLMNOPQRSTUVWXY,Z", 17, {"ABCDEFGHIJKLMNOPQRST", "UVWXY", "Z"}},  // long runs split at 20
      {"60.5,X1-2", 17, {"60.5", "X1-2"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> words;
    int count = -1;
    SPLIT_INTO_WORDS(c.line, words, count, c.max);
    ASSERT_EQ(count, static_cast<int>(c.words.size())) << c.line;
    // The vector gets max slots however few words were found; count alone tells which are filled.
    ASSERT_EQ(words.size(), static_cast<size_t>(c.max)) << c.line;
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(words[i].size(), 20u);
      EXPECT_EQ(Trimmed(words[i]), c.words[i]) << c.line;
    }
    for (size_t i = static_cast<size_t>(count); i < words.size(); ++i)
      EXPECT_EQ(words[i], std::string(20, ' ')) << "slot without a word stays blank";
  }
}

TEST(SplitIntoWords, HighBytesCountAsTheirLowerSevenBits) {
  // 'a' + 128 is 225, whose lower seven bits are 97, again 'a', so it counts as lower case; 193
  // likewise counts as 'A'.
  std::string lowerA(1, static_cast<char>('a' + 128));
  std::string upperA(1, static_cast<char>('A' + 128));
  EXPECT_FALSE(HAS_NO_LOWER_CASE("X" + lowerA));
  EXPECT_TRUE(HAS_NO_LOWER_CASE("X" + upperA));
}
