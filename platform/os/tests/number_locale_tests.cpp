// The numbers of a program under a comma-decimal user locale.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/os/number_locale.h"
#include "testing/comma_locale.h"

namespace {

// A Qt application object takes every category from the user's locale; the
// program then keeps only the numbers in the C format.
TEST(NumberLocale, KeepCNumbersLeavesEveryCategoryButTheNumbersToTheUser) {
  const velcor::testing::CommaDecimalLocale user;
  if (!user.available()) GTEST_SKIP() << "no locale with a decimal comma";
  ASSERT_EQ(std::to_string(0.5), "0,500000") << "the fault a program would have";
  platform::os::KeepCNumbers();
  EXPECT_STREQ(std::localeconv()->decimal_point, ".");
  EXPECT_EQ(std::to_string(0.5), "0.500000");
  EXPECT_EQ(std::string(std::setlocale(LC_CTYPE, nullptr)), user.name());
  EXPECT_EQ(std::string(std::setlocale(LC_TIME, nullptr)), user.name());
}

}  // namespace
