#pragma once
// A keyword catalogue object that replaces the "$KEY$" tokens of active
// keywords in a text by their formatted current values. Only keywords in the
// matching set itself are active; a group there does not activate its members.
// The host derives from it and gives the profile file and the values, as for
// UDManager.

#include "libs/vessomir/ud_manager.h"

namespace vessomir {

class TokenizerUDManager : public UDManager {
 public:
  TokenizerUDManager() = default;
  TokenizerUDManager(const TokenizerUDManager& other) = default;
  TokenizerUDManager& operator=(const TokenizerUDManager& other) = default;
  ~TokenizerUDManager() override = default;

  int isTokenizeUDManager() override { return 1; }

  // 1 when `token` is the key of an active keyword.
  int isValidToken(const std::string& token);
  // Replaces the first "$" + token up to the next "$" in `text` by the
  // keyword's value; 0 when there is no such closing "$".
  int replaceValue(std::string& text, const std::string& token, int trim);
  // `text` with its tokens replaced. A valid token without a closing "$"
  // ends the replacement, leaving the rest of the text as it was.
  std::string getParseString(const std::string& text, int trim);
};

}  // namespace vessomir
