#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "libs/vessomir/qz_number.h"
#include "libs/vessomir/tests/validation_host.h"

namespace vessomir::testing {
namespace {

class NumberHelperTest : public ValidationTest {
 protected:
  // Reads `text` with the rules of `descriptor` into a bound T that holds 5:
  // the message, empty when read, and the value left in the variable.
  template <class T>
  std::pair<CString, T> Read(unsigned descriptor, const char* text) {
    T variable = 5;
    QzNumber<T> number(descriptor, &variable);
    CString message;
    const bool read = number.setFromString(text, &message, static_cast<T*>(nullptr), kQzBlankSet);
    EXPECT_EQ(read, message.empty()) << text;
    return {message, variable};
  }
};

TEST_F(NumberHelperTest, ReadsOneNumberAloneIntoItsType) {
  const unsigned narrow = Descriptor(4001, "QZNUMBER|only %1 to %2|1|10");
  const unsigned shortText = Descriptor(4002, "QZNUMBER|m|||||||10");
  const std::function<std::pair<CString, double>()> cases[] = {
      [&] { return Read<int>(0, ""); },
      [&] { return Read<int>(0, " \t "); },
      [&] { return Read<int>(0, "42x"); },
      [&] { return Read<int>(0, "4 2"); },
      [&] { return Read<int>(0, "0x10"); },
      [&] { return Read<int>(0, "2.5"); },
      [&] { return Read<unsigned char>(0, "2.5"); },
      [&] { return Read<int>(0, " 42 "); },
      [&] { return Read<int>(0, "1e2"); },
      [&] { return Read<int>(0, "3.0"); },
      [&] { return Read<int>(0, "+7"); },
      [&] { return Read<double>(0, "2.5"); },
      [&] { return Read<float>(0, "-.5"); },
      [&] { return Read<unsigned char>(narrow, "300"); },
      [&] { return Read<unsigned int>(narrow, "-1"); },
      [&] { return Read<long>(0, "3000000000"); },
      [&] { return Read<int>(narrow, "20"); },
      [&] { return Read<int>(shortText, "12345678901"); },
      [&] { return Read<int>(shortText, "    12    "); },
  };
  const std::pair<CString, double> expected[] = {
      {kNotANumber, 5},
      {kNotANumber, 5},
      {kNotANumber, 5},
      {kNotANumber, 5},
      {kNotANumber, 5},
      {kNotANumber, 5},
      {kNotANumber, 5},
      {"", 42},
      {"", 100},
      {"", 3},
      {"", 7},
      {"", 2.5},
      {"", -0.5},
      {"only 1 to 10", 5},
      {"only 1 to 10", 5},
      {"between -2147483648 and 2147483647", 5},
      {"", 20},
      {"at most 10 characters", 5},
      {"", 12},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto [message, value] = cases[i]();
    EXPECT_EQ(message, expected[i].first) << "case " << i;
    EXPECT_EQ(value, expected[i].second) << "case " << i;
  }
}

TEST_F(NumberHelperTest, ReadsIntoTheOutputGivenAndLeavesTheVariable) {
  int variable = 5;
  int out = 0;
  QzNumber<int> number(0, &variable);
  RWCString message = "old";
  EXPECT_TRUE(number.setFromString("8", &message, &out, kQzBlankSet));
  EXPECT_EQ(out, 8);
  EXPECT_EQ(variable, 5);
  EXPECT_EQ(message, "") << "the RWCString forms always set the message";
}

TEST_F(NumberHelperTest, ChecksTheRulesOfItsDescriptor) {
  int variable = 0;
  QzNumber<int> number(Descriptor(4010, "QZNUMBER||1|10||| 7 "), &variable);
  const struct {
    int value;
    int reasons;
  } cases[] = {{0, 2}, {1, 0}, {7, 8}, {10, 0}, {11, 4}};
  for (const auto& c : cases) {
    CString message = "untouched";
    char reasons = -1;
    EXPECT_EQ(number.isValid(&message, &c.value, &reasons), c.reasons == 0) << c.value;
    EXPECT_EQ(reasons, c.reasons) << c.value;
    EXPECT_EQ(message, c.reasons ? "rules 1, 10, 7" : "untouched") << c.value;
  }
  RWCollectableString tools = "old";
  variable = 11;
  EXPECT_FALSE(number.isValid(&tools, static_cast<const int*>(nullptr), nullptr));
  EXPECT_EQ(tools, "rules 1, 10, 7");
}

TEST_F(NumberHelperTest, FallsBackToTheWholeRangeOfItsType) {
  const unsigned descriptors[] = {0, 4099, Descriptor(4020, "QZNUMBER"), Descriptor(4021, "QZNUMBR|m|1|2"),
                                  Descriptor(4022, "QZNUMBER||x")};
  for (const unsigned id : descriptors) {
    QzNumber<short> number(id, nullptr);
    CString message;
    const short below = std::numeric_limits<short>::min();
    EXPECT_TRUE(number.isValid(&message, &below, nullptr)) << id;
    EXPECT_EQ(number.value(), 0) << id;
    EXPECT_FALSE(number.setFromString("40000", &message, static_cast<short*>(nullptr), kQzBlankSet)) << id;
    EXPECT_EQ(message, "between -32768 and 32767") << id;
  }
}

TEST_F(NumberHelperTest, ReadsADescriptorWithItsFallbacks) {
  QzNumber<int> owned(Descriptor(4030, "QZNUMBER||1|10"), nullptr);
  EXPECT_EQ(owned.value(), 1) << "the default is raised to the minimum";
  EXPECT_EQ(owned.getString(static_cast<const int*>(nullptr)), "1");
  const int high = 11;
  CString message;
  EXPECT_FALSE(owned.isValid(&message, &high, nullptr));
  EXPECT_EQ(message, "rules 1, 10, %3");

  QzNumber<int> negative(Descriptor(4031, "QZNUMBER|no more than %1||-4"), nullptr);
  EXPECT_EQ(negative.value(), -4) << "the default is lowered to the maximum";
  EXPECT_FALSE(negative.isValid(&message, &high, nullptr));
  EXPECT_EQ(message, "no more than -4");

  QzNumber<double> messageOnly(Descriptor(4032, "QZNUMBER|any"), nullptr);
  const double huge = std::numeric_limits<double>::max();
  EXPECT_TRUE(messageOnly.isValid(&message, &huge, nullptr));

  int minimum = 0, maximum = 0, excluded = 0, defaultValue = 0, textLength = 0;
  char decimals = 0;
  CString pattern, format;
  EXPECT_EQ(QzNumberParseResStr<int>(Descriptor(4033, "QZNUMBER|p| 2 |||  9 ||-2| 12 |ignored"), &pattern,
                                     &minimum, &maximum, &format, &defaultValue, &excluded, &decimals, &textLength),
            128 | 2 | 1 | 32 | 64);
  EXPECT_EQ(minimum, 2);
  EXPECT_EQ(maximum, std::numeric_limits<int>::max());
  EXPECT_EQ(format, "%d");
  EXPECT_EQ(defaultValue, 9);
  EXPECT_EQ(excluded, std::numeric_limits<int>::min());
  EXPECT_EQ(decimals, -2);
  EXPECT_EQ(textLength, 12);
}

TEST_F(NumberHelperTest, FormatsWithItsDisplayFormat) {
  double value = 2.5;
  QzNumber<double> number(Descriptor(4040, "QZNUMBER|m|||%.3f"), &value);
  EXPECT_EQ(number.getString(static_cast<const double*>(nullptr)), "2.500");
  unsigned long wide = 4000000000UL;
  QzNumber<unsigned long> unsignedLong(0, &wide);
  EXPECT_EQ(unsignedLong.getString(&wide), "4000000000");
}

TEST_F(NumberHelperTest, RoundsHalvesUpToItsDecimals) {
  QzNumber<double> hundredths(Descriptor(4050, "QZNUMBER|m||||||2"), nullptr);
  QzNumber<int> tens(Descriptor(4051, "QZNUMBER|m||||||-2"), nullptr);
  QzNumber<float> units(Descriptor(4052, "QZNUMBER|m||||||-1"), nullptr);
  QzNumber<unsigned char> byteHundreds(Descriptor(4053, "QZNUMBER|m||||||-3"), nullptr);
  const struct {
    double from;
    double to;
  } realCases[] = {{1.234, 1.23}, {1.235, 1.24}, {-1.234, -1.23}, {0.1 + 0.2, 0.3}};
  for (const auto& c : realCases) {
    double value = c.from;
    hundredths.round(&value);
    EXPECT_EQ(value, c.to) << c.from;
  }
  const struct {
    int from;
    int to;
  } wholeCases[] = {{1234, 1230}, {1235, 1240}, {-1235, -1230}};
  for (const auto& c : wholeCases) {
    int value = c.from;
    tens.round(&value);
    EXPECT_EQ(value, c.to) << c.from;
  }
  float single = -2.5f;
  units.round(&single);
  EXPECT_EQ(single, -2.0f);
  unsigned char byte = 255;
  byteHundreds.round(&byte);
  EXPECT_EQ(byte, 255) << "a multiple the type cannot hold leaves the value";
}

}  // namespace
}  // namespace vessomir::testing
