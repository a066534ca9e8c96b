#include "libs/vessomir/string_tokenizer.h"

namespace vessomir {

std::string StringTokenizer::next(std::string_view delimiters) {
  const std::size_t start = text_.find_first_not_of(delimiters, position_);
  if (start == std::string::npos) {
    position_ = text_.size();
    return std::string();
  }
  std::size_t end = text_.find_first_of(delimiters, start);
  if (end == std::string::npos) end = text_.size();
  // Past the delimiter that ended the piece, as the next walk starts after it.
  position_ = end < text_.size() ? end + 1 : end;
  return text_.substr(start, end - start);
}

std::string StripBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  const std::size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

}  // namespace vessomir
