#pragma once
// The memo text the memo writers of the process tests post with a record: made
// from its name and value, so that a check can tell each record's memo from
// another's or from a block a killed writer left half-written.

#include <string>

namespace platform::xbase::testing {

inline std::string MemoWriterText(const std::string& name, const std::string& value) {
  unsigned sum = 0;
  for (char c : name) sum += static_cast<unsigned char>(c);
  std::string text;
  for (unsigned i = 0; i < 20 * (1 + sum % 9); ++i) text += name + "=" + value + ";";  // 1 to 9 memo blocks or so
  return text;
}

}  // namespace platform::xbase::testing
