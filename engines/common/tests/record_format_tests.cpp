#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engines/common/record_format.h"
#include "engines/common/short_copy.h"

using namespace engines::common;

namespace {

struct IntegerCase {
  long long value;
  int width, minDigits;
  const char* expected;
};

struct RealCase {
  double value;
  char edit;  // 'F' or 'E'
  int width, decimals;
  const char* expected;
};

// Fields as wide as the usual ones edited straight into their room, and wider.
constexpr int kWideFields[] = {32, 40};

}  // namespace

TEST(RecordFormat, IntegersRightAlignedZeroFilledOrAsterisks) {
  const IntegerCase cases[] = {
      {0, 5, 1, "    0"},         {26000, 5, 1, "26000"},    {-42, 5, 1, "  -42"},
      {42, 5, 5, "00042"},        {123456, 5, 5, "*****"},   {-1234, 4, 1, "****"},
      {7, 1, 1, "7"},             {2147483647, 12, 1, "  2147483647"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatInteger(c.value, c.width, c.minDigits), c.expected) << c.value << " I" << c.width;
}

TEST(RecordFormat, FixedAndExponentEditing) {
  const RealCase cases[] = {
      {1.234, 'F', 8, 3, "   1.234"},
      {2.0 / 3.0, 'F', 6, 2, "  0.67"},
      {-0.001, 'F', 6, 2, "  0.00"},       // no negative zero
      {85.0, 'F', 6, 0, "   85."},         // the point stays without decimals
      {0.5, 'F', 3, 2, ".50"},             // leading zero dropped when the field is tight
      {-0.5, 'F', 4, 2, "-.50"},
      {12345.6, 'F', 5, 1, "*****"},
      {0.05, 'F', 10, 3, "     0.050"},
      {50.0, 'F', 5, 1, " 50.0"},
      {1.234, 'E', 10, 4, "0.1234E+01"},
      {-1.234, 'E', 10, 4, "-.1234E+01"},
      {-1.234, 'E', 11, 4, "-0.1234E+01"},
      {0.0, 'E', 10, 4, "0.0000E+00"},
      {-0.0, 'E', 40, 30, "    0.000000000000000000000000000000E+00"},  // more zeros than a quick field holds
      {-0.0, 'F', 8, 5, " 0.00000"},
      {9.99995, 'E', 10, 4, "0.1000E+02"},  // rounding carries into the exponent
      {0.00012346, 'E', 12, 4, "  0.1235E-03"},
      {1.0e150, 'E', 10, 4, "0.1000+151"},  // three-digit exponent drops the letter
      {-1.0e-150, 'E', 11, 4, "-0.1000-149"},
      {1.234, 'E', 8, 4, "********"},
      {std::numeric_limits<double>::quiet_NaN(), 'F', 6, 2, "   NaN"},
      {-std::numeric_limits<double>::infinity(), 'F', 5, 1, " -Inf"},
  };
  for (const auto& c : cases) {
    std::string text = c.edit == 'F' ? FormatFixed(c.value, c.width, c.decimals)
                                     : FormatExponent(c.value, c.width, c.decimals);
    EXPECT_EQ(text, c.expected) << c.value << " " << c.edit << c.width << "." << c.decimals;
  }
}

// An edit put into a field is the edit appended to a record, blanks included
// whatever the field held, the general ones (tight fields, asterisks,
// three-digit exponents, NaN) too; so are the edits of a width and decimals
// known when compiled.
TEST(RecordFormat, EditsPutIntoAFieldAreTheEditsAppended) {
  const RealCase reals[] = {
      {1.234, 'F', 8, 3, ""},   {-0.001, 'F', 6, 2, ""}, {0.5, 'F', 3, 2, ""},     {12345.6, 'F', 5, 1, ""},
      {85.0, 'F', 6, 0, ""},    {1e20, 'F', 13, 5, ""},  {-1.234, 'E', 10, 4, ""}, {0.0, 'E', 13, 5, ""},
      {-0.0, 'E', 13, 5, ""},   {1.0e150, 'E', 13, 5, ""}, {1.234, 'E', 8, 4, ""}, {9.99995, 'E', 13, 5, ""},
      {std::numeric_limits<double>::quiet_NaN(), 'E', 13, 5, ""},
      {-0.073274, 'F', 13, 5, ""}, {-1234567.0, 'F', 13, 5, ""}, {-12345678.0, 'F', 13, 5, ""},
      {0.0, 'F', 13, 5, ""},     {-7.3274e-5, 'E', 13, 5, ""}, {1.0e-100, 'E', 13, 5, ""},
  };
  for (const auto& c : reals) {
    const std::string appended = c.edit == 'F' ? FormatFixed(c.value, c.width, c.decimals)
                                               : FormatExponent(c.value, c.width, c.decimals);
    std::string field = "<" + std::string(static_cast<size_t>(c.width), '#') + ">";
    if (c.edit == 'F') PutFixed(field.data() + 1 + c.width, c.value, c.width, c.decimals);
    else PutExponent(field.data() + 1 + c.width, c.value, c.width, c.decimals);
    EXPECT_EQ(field, "<" + appended + ">") << c.value << " " << c.edit << c.width << "." << c.decimals;
    if (c.width != 13 || c.decimals != 5) continue;
    field = "<" + std::string(13, '#') + ">";
    if (c.edit == 'F') PutFixedField<13, 5>(field.data() + 14, c.value);
    else PutExponentField<13, 5>(field.data() + 14, c.value);
    EXPECT_EQ(field, "<" + appended + ">") << c.value << " " << c.edit << "13.5, known when compiled";
  }
  const IntegerCase integers[] = {{-42, 5, 1, ""},  {42, 5, 5, ""},   {123456, 5, 5, ""},
                                  {7, 1, 1, ""},    {-7, 1, 1, ""},   {-9999, 5, 1, ""},
                                  {-10000, 5, 1, ""}, {5, 3, 4, ""},  {std::numeric_limits<long long>::min(), 21, 1, ""}};
  for (const auto& c : integers) {
    std::string field = "<" + std::string(static_cast<size_t>(c.width), '#') + ">";
    PutInteger(field.data() + 1 + c.width, c.value, c.width, c.minDigits);
    EXPECT_EQ(field, "<" + FormatInteger(c.value, c.width, c.minDigits) + ">") << c.value;
  }
}

// Fixed editing rounds the exact binary value as std::to_chars does, ties to
// even included, whatever the magnitude and decimals: values near a half of
// the last place, exact halves, negative zero and a spread of magnitudes.
TEST(RecordFormat, FixedEditingRoundsAsTheStandardLibrary) {
  auto reference = [](double value, int decimals) {
    char buffer[400];
    char* end = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::fixed, decimals).ptr;
    if (decimals == 0) *end++ = '.';
    std::string text(buffer, end);
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos) text.erase(0, 1);
    return text;
  };
  std::vector<double> values = {0.0, -0.0, 0.125, 0.375, 2.5, 3.5, -2.5, 1.005, 0.045, 1.0 / 3.0, 999999.5,
                                123456789012.345, 4.35, 0.0049999999999999999, 1e14 + 0.5, 1e15, 7e15, 1e-300};
  std::mt19937_64 random(28);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-8, 16);
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (int i = 0; i < 2000; ++i) values.push_back((static_cast<double>(random() % 200000) + 0.5) / 1000.0);  // near halves
  for (double value : values)
    for (int decimals = 0; decimals <= 16; ++decimals)
      for (int width : kWideFields) {
        const std::string text = reference(value, decimals);
        if (static_cast<int>(text.size()) > width) continue;
        ASSERT_EQ(FormatFixed(value, width, decimals), std::string(width - text.size(), ' ') + text)
            << std::hexfloat << value << " F" << width << "." << decimals;
      }
}

// Exponent editing gives the digits std::to_chars rounds to, across magnitudes,
// near halves, at powers of ten (where rounding carries into the exponent) and
// for every number of digits.
TEST(RecordFormat, ExponentEditingRoundsAsTheStandardLibrary) {
  auto reference = [](double value, int decimals) {
    char scientific[400];
    char* end = std::to_chars(scientific, scientific + sizeof scientific - 1, std::fabs(value),
                              std::chars_format::scientific, decimals - 1).ptr;
    *end = '\0';
    std::string text = value < 0 ? "-0." : "0.";
    const char* e = scientific;
    for (; *e != 'e'; ++e)
      if (*e != '.') text += *e;
    const int exponent = std::atoi(e + 1) + 1;
    char tail[8];
    std::snprintf(tail, sizeof tail, std::abs(exponent) <= 99 ? "E%c%02d" : "%c%03d", exponent < 0 ? '-' : '+',
                  std::abs(exponent));
    text += tail;
    return text;
  };
  std::vector<double> values = {1.0, 9.99995, 0.125, 2.5e-7, 99999.5, 1e22, 1e23, 1e-22, 5e-324, 1.7e308, 0.3, 1.0 / 3.0};
  std::mt19937_64 random(29);
  std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 20000; ++i) values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
  for (int i = 0; i < 2000; ++i) values.push_back((static_cast<double>(random() % 200000) + 0.5) * std::pow(10.0, exponent(random)));
  for (int k = -25; k <= 25; ++k) {
    const double power = std::pow(10.0, k);
    for (double near : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300), power * 0.99999999999})
      values.push_back(near);
  }
  for (double value : values) {
    if (value == 0.0) continue;
    for (int decimals = 1; decimals <= 17; ++decimals)
      for (int width : kWideFields) {
        const std::string text = reference(value, decimals);
        if (static_cast<int>(text.size()) > width) continue;
        ASSERT_EQ(FormatExponent(value, width, decimals), std::string(width - text.size(), ' ') + text)
            << std::hexfloat << value << " E" << width << "." << decimals;
      }
  }
}

// Every length a record's pieces take, across each size class of the copy and past it.
TEST(RecordFormat, ShortCopiesCopyExactlyTheirBytes) {
  std::string source(100, ' ');
  for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>('!' + i % 90);
  for (size_t n = 0; n <= 80; ++n) {
    std::string target(100, '.');
    CopyBytes(target.data() + 3, source.data(), n);
    EXPECT_EQ(target, std::string(3, '.') + source.substr(0, n) + std::string(97 - n, '.')) << n;
  }
}

TEST(RecordFormat, TextsAreCutOrPaddedOnTheRight) {
  EXPECT_EQ(FormatText("SOLVED", 10), "SOLVED    ");
  EXPECT_EQ(FormatText("CONTINGENCY-LONG", 5), "CONTI");
  EXPECT_EQ(FormatText("", 3), "   ");
}

TEST(RecordFormat, RecordsFollowTheirLayout) {
  std::string record =
      std::string(FormattedRecord().I(7, 3).Text(",").A("AB", 4).X(2).F(1.5, 5, 2).E(1.234, 11, 4).Str());
  EXPECT_EQ(record, "  7,AB     1.50 0.1234E+01");

  // A record longer than a printed line grows; a copy holds the same text,
  // a move to the left and what it left behind included.
  FormattedRecord longRecord;
  std::string expected;
  for (int i = 1; i <= 60; ++i) {
    longRecord.I(i, 4);
    expected += FormatInteger(i, 4);
  }
  longRecord.T(3).Text("x");
  expected[2] = 'x';
  EXPECT_EQ(longRecord.Str(), expected);
  FormattedRecord copy = longRecord;
  FormattedRecord assigned;
  assigned.Text("old");
  assigned = copy;
  EXPECT_EQ(copy.Str(), expected);
  EXPECT_EQ(assigned.Text("!").Str(), "  x!" + expected.substr(4)) << "the copy writes on where the record would";
}

TEST(RecordFormat, TabsMoveToAColumnAndMayOverwrite) {
  EXPECT_EQ(FormattedRecord().Text("AB").T(6).Text("C").Str(), "AB   C");
  // Back to column 2: "xy" overwrites, the rest of the record stays.
  EXPECT_EQ(FormattedRecord().Text("ABCDEF").T(2).Text("xy").Str(), "AxyDEF");
  EXPECT_EQ(FormattedRecord().Text("ABC").T(2).Text("wxyz").Str(), "Awxyz");
}

// A free-form real takes seven significant digits in fixed form from 0.1 to
// 1e7: its number of integer digits is the one log10 gives, right at the
// powers of ten too.
TEST(RecordFormat, FreeFormRealsTakeTheDigitsOfTheirLogarithm) {
  auto reference = [](double value) {
    const double magnitude = std::fabs(value);
    if (magnitude >= 0.1 && magnitude < 1.0e7) {
      const int digits = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
      return " " + FormatFixed(value, 14, digits >= 7 ? 0 : 7 - digits);
    }
    return " " + FormatExponent(value, 14, 7);
  };
  std::vector<double> values;
  for (double power = 0.1; power <= 1e7; power *= 10) {
    double near = power;
    for (int step = 0; step < 8; ++step) near = std::nextafter(near, 0.0);
    for (int step = 0; step < 16; ++step, near = std::nextafter(near, 1e300)) values.push_back(near);
  }
  std::mt19937_64 random(30);
  std::uniform_real_distribution<double> exponent(-1.5, 7.5);
  for (int i = 0; i < 20000; ++i) values.push_back(std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1));
  for (double value : values) ASSERT_EQ(FreeFormRecord().Add(value).Str(), reference(value)) << std::hexfloat << value;
}

TEST(RecordFormat, FreeFormRecordsStartWithABlankAndSeparateByBlanks) {
  std::string record = FreeFormRecord().Add(3).Add(0.5).Add(std::string_view("A")).Str();
  EXPECT_EQ(record[0], ' ');
  EXPECT_EQ(record, "           3      0.5000000 A");
  EXPECT_EQ(FreeFormRecord().Add(1.0e-9).Str(), "  0.1000000E-08");
}
