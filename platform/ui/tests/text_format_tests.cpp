#include <gtest/gtest.h>

#include "platform/ui/tests/qstring_printer.h"
#include "platform/ui/text_format.h"

namespace platform::ui {
namespace {

struct FormatCase {
  const char* pattern;
  std::vector<MessageArgument> arguments;
  const char* expected;
};

TEST(TextFormat, ConversionsFlagsWidthAndPrecision) {
  const std::vector<FormatCase> cases = {
      {"%d is out of range. Range allowed is %d to %d", {12, 0, 10}, "12 is out of range. Range allowed is 0 to 10"},
      {"%.4f to %.4f %s", {1.5, 2, "kV"}, "1.5000 to 2.0000 kV"},
      {"%f", {3.14159}, "3.141590"},
      {"[%5d|%-5d|%05d|%+d]", {42, 42, 42, 42}, "[   42|42   |00042|+42]"},
      {"[%8.3f|%-8.2f|%e]", {-2.5, 1.005, 1234.5}, "[  -2.500|1.00    |1.234500e+03]"},
      {"[%s|%6s|%-6s|%.2s]", {"abc", "abc", "abc", "abc"}, "[abc|   abc|abc   |ab]"},
      {"%c%c", {'O', "K"}, "OK"},
      {"%x %X %o %u", {255, 255, 8, -1}, "ff FF 10 4294967295"},
      {"%ld %lu %hd", {7L, 8UL, 9}, "7 8 9"},
      {"100%% of %d", {5}, "100% of 5"},
      {"%*d|%.*f", {4, 7, 1, 2.26}, "   7|2.3"},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(FormatText(QString::fromUtf8(c.pattern), c.arguments), QString::fromUtf8(c.expected)) << c.pattern;
  }
}

TEST(TextFormat, ArgumentsOfAnotherTypeOrMissingAreConvertedNotMisread) {
  EXPECT_EQ(FormatText("%d", {7.9}), "7");
  EXPECT_EQ(FormatText("%.1f", {3}), "3.0");
  EXPECT_EQ(FormatText("%d and %s and %f", {}), "0 and  and 0.000000");
  EXPECT_EQ(FormatText("%s", {2.5}), "2.5");
}

TEST(TextFormat, UnknownDirectiveStaysAsWritten) {
  EXPECT_EQ(FormatText("50%! or %y and %", {1}), "50%! or %y and %");
}

}  // namespace
}  // namespace platform::ui
