/*
 * Checks that numbers are rounded to the given decimals and then lose trailing zeros.
 */
#include <gtest/gtest.h>

#include "velcor/core/number_format.h"

namespace velcor::core {
namespace {

// 19.999 with 2 decimals rounds to 20.00 and is cut to 20.0, as one decimal stays. With 0 decimals
// there is no point at all: 7.96 gives 8.
TEST(FormatNumber, RoundsAndDropsTrailingZerosDownToOneDecimal) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {1.5, 3, "1.5"},          {2, 3, "2.0"},           {2, 0, "2"},
      {12.3456, 2, "12.35"},    {0.0001, 3, "0.0"},      {100, 2, "100.0"},
      {-2.5, 4, "-2.5"},        {1234567.891, 7, "1234567.891"},
      {0.0000025, 7, "0.0000025"}, {19.999, 2, "20.0"},  {7.96, 0, "8"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatNumber(c.value, c.decimals).toStdString(), c.expected) << c.value << " with " << c.decimals;
}

}  // namespace
}  // namespace velcor::core
