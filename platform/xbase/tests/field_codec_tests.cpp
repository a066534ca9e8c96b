#include <gtest/gtest.h>

#include <cmath>

#include "platform/xbase/field_codec.h"

namespace platform::xbase {
namespace {

struct FixedCase {
  double value;
  int width, decimals;
  const char* text;
};

// Halves round away from zero, but nothing else moves: a value stored in SI
// units with nine decimals must come back as it went in.
TEST(FieldCodec, NumbersRoundOnlyTheirHalvesAwayFromZero) {
  const FixedCase cases[] = {
      {12.25, 6, 1, "  12.3"},
      {-12.25, 6, 1, " -12.3"},
      {2.675, 6, 2, "  2.68"},
      {132000.0, 19, 9, "   132000.000000000"},
      {0.0000535, 19, 9, "        0.000053500"},
      {0.0383, 19, 9, "        0.038300000"},
      {12.34, 6, 1, "  12.3"},
  };
  for (const auto& c : cases) {
    auto text = FormatFixed(c.value, c.width, c.decimals);
    ASSERT_TRUE(text.has_value()) << c.value;
    EXPECT_EQ(*text, c.text) << c.value;
    EXPECT_NEAR(ParseNumber(*text), c.value, 0.51 * std::pow(10.0, -c.decimals));
  }
  EXPECT_FALSE(FormatFixed(1234.5, 5, 1).has_value());  // does not fit
}

}  // namespace
}  // namespace platform::xbase
