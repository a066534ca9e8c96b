#pragma once
// Splits a settings line into upper-case words. Words that hold a lower-case
// letter are dropped: the deck writer writes upper case only, and a dropped
// word shifts the later words forward.

#include <string>
#include <string_view>
#include <vector>

namespace engines::common {

inline constexpr int kWordLength = 20;
inline constexpr int kSplitLineLength = 80;

bool IS_WORD_SEPARATOR(char c);
// True when no character is a lower-case letter (a byte above 127 is taken less 128).
bool HAS_NO_LOWER_CASE(std::string_view word);
// The word that starts at position (at most kWordLength characters), blank-padded;
// position moves past it.
std::string EXTRACT_WORD(std::string_view line, size_t& position);
// Fills words (each kWordLength characters, blank-padded) with at most max kept words;
// slots without a word stay blank. count is the number of kept words.
void SPLIT_INTO_WORDS(std::string_view line, std::vector<std::string>& words, int& count, int max);

}  // namespace engines::common
