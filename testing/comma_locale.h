#pragma once
// A user's locale whose decimal separator is a comma, for the time of a test.

#include <clocale>
#include <string>

namespace velcor::testing {

// Sets `category` of the process locale to the first comma-decimal locale the
// machine has (de_DE.UTF-8, which CI generates, then fr_FR.UTF-8) and restores
// the whole locale it found when it goes. Not available() when the machine has
// none: the test skips.
class CommaDecimalLocale {
 public:
  explicit CommaDecimalLocale(int category = LC_ALL);
  ~CommaDecimalLocale();
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  bool available() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  std::string saved_;
  std::string name_;
};

}  // namespace velcor::testing
