#include "testing/comma_locale.h"

#include <cstring>

namespace velcor::testing {

CommaDecimalLocale::CommaDecimalLocale(int category) {
  const char* current = std::setlocale(LC_ALL, nullptr);
  saved_ = current ? current : "C";
  for (const char* candidate : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
    if (!std::setlocale(category, candidate)) continue;
    if (std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
      name_ = candidate;
      return;
    }
  }
  std::setlocale(LC_ALL, saved_.c_str());
}

CommaDecimalLocale::~CommaDecimalLocale() { std::setlocale(LC_ALL, saved_.c_str()); }

}  // namespace velcor::testing
