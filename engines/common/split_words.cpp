/*
 * Cuts a settings line into fixed-width words and keeps those without lower-case letters.
 * SPLIT_INTO_WORDS skips separators before each EXTRACT_WORD call, which moves the shared position
 * on.
 */
#include "engines/common/split_words.h"

namespace engines::common {

bool IS_WORD_SEPARATOR(char c) {
  return c == '/' || c == ':' || c == '=' || c == '"' || c == ' ' || c == ',';
}

bool HAS_NO_LOWER_CASE(std::string_view word) {
  for (char c : word) {
    unsigned char byte = static_cast<unsigned char>(c);
    // Byte 225 becomes 97, an 'a', and so counts as lower case.
    if (byte > 127) byte = static_cast<unsigned char>(byte - 128);
    if (byte >= 'a' && byte <= 'z') return false;
  }
  return true;
}

// On a separator it returns a blank word and position stays put.
std::string EXTRACT_WORD(std::string_view line, size_t& position) {
  std::string word;
  while (position < line.size() && !IS_WORD_SEPARATOR(line[position]) &&
         word.size() < static_cast<size_t>(kWordLength))
    word += line[position++];
  // A run of 25 characters yields a word of 20, then one of 5, each tested for lower case by
  // itself.
  word.resize(kWordLength, ' ');
  return word;
}

void SPLIT_INTO_WORDS(std::string_view line, std::vector<std::string>& words, int& count, int max) {
  std::string padded(line.substr(0, kSplitLineLength));
  padded.resize(kSplitLineLength, ' ');
  words.assign(static_cast<size_t>(max > 0 ? max : 0), std::string(kWordLength, ' '));
  count = 0;
  size_t position = 0;
  auto skipSeparators = [&] {
    while (position < padded.size() && IS_WORD_SEPARATOR(padded[position])) ++position;
  };
  skipSeparators();
  while (count < max && position < padded.size()) {
    std::string word = EXTRACT_WORD(padded, position);
    if (HAS_NO_LOWER_CASE(word)) words[static_cast<size_t>(count++)] = word;
    skipSeparators();
  }
}

}  // namespace engines::common
