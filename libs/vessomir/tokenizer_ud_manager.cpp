#include "libs/vessomir/tokenizer_ud_manager.h"

#include "libs/vessomir/string_tokenizer.h"

namespace vessomir {

int TokenizerUDManager::isValidToken(const std::string& token) {
  const unsigned id = getId(token);
  return id != kNoId && isMatching(id) != 0 ? 1 : 0;
}

int TokenizerUDManager::replaceValue(std::string& text, const std::string& token, int trim) {
  const std::size_t start = text.find("$" + token);
  if (start == std::string::npos) return 0;
  const std::size_t end = text.find('$', start + 1);
  if (end == std::string::npos) return 0;
  text.replace(start, end - start + 1, getFormatedString(getId(token), trim));
  return 1;
}

std::string TokenizerUDManager::getParseString(const std::string& text, int trim) {
  std::string result = text;
  StringTokenizer pieces(text);
  for (std::string piece = pieces.next("$"); !piece.empty(); piece = pieces.next("$")) {
    if (isValidToken(piece) != 1) continue;
    if (replaceValue(result, piece, trim) == 0) break;
  }
  return result;
}

}  // namespace vessomir
