#pragma once
// Pieces of a text between delimiter characters, as the string library's
// tokenizer gives them: empty pieces are skipped, and each call may name other
// delimiters, the walk going on from where the last piece ended.

#include <string>
#include <string_view>

namespace vessomir {

class StringTokenizer {
 public:
  explicit StringTokenizer(const std::string& text) : text_(text) {}

  // The next non-empty piece before one of `delimiters`; empty when none is left.
  std::string next(std::string_view delimiters);

 private:
  std::string text_;
  std::size_t position_ = 0;
};

// `text` without blanks at both ends.
std::string StripBlanks(const std::string& text);

}  // namespace vessomir
