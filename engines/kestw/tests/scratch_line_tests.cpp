#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engines/kestw/scratch_line.h"

using engines::kestw::AppendShortest;
using engines::kestw::ScratchLine;

namespace {

std::string ToChars(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace

// The copy's text of a real is the shortest one of the standard library: for
// a deck's short decimals, where fixed and exponent forms are equally long or
// the exponent form wins, and for values of every other kind.
TEST(ScratchLine, RealsTakeTheStandardLibrarysShortestText) {
  std::vector<double> values = {0.0,     -0.0,    1.0,   -1.0,    0.1,    0.00024, 0.00001, 0.0001,   1e-5,
                                132000.0, 1200000, 1e8,   1e9,     1e15,   1e22,    0.049,   -0.0245,  0.866,
                                0.0123456789012345, 1.0 / 3.0, 123456789.123, 999999999.5, 5e-324, NAN, INFINITY};
  std::mt19937_64 random(31);
  for (int i = 0; i < 20000; ++i) {
    const double n = static_cast<double>(random() % 100000000);
    const int decimals = static_cast<int>(random() % 12);
    values.push_back((i % 2 ? -1 : 1) * n / std::pow(10.0, decimals));
  }
  std::uniform_real_distribution<double> mantissa(0.0, 10.0);
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, static_cast<int>(random() % 30) - 15));
  for (double value : values) {
    std::string text;
    AppendShortest(text, value);
    ASSERT_EQ(text, ToChars(value)) << std::hexfloat << value;
  }
}

TEST(ScratchLine, ValuesAreSeparatedByCommas) {
  ScratchLine line;
  line << 1 << 0.00024 << -7 << 1e-5;
  EXPECT_EQ(line.Str(), "1,0.00024,-7,1e-05");
}
