#include <gtest/gtest.h>

#include "libs/vessomir/qz_char_set.h"
#include "libs/vessomir/qz_out_val.h"
#include "libs/vessomir/tests/validation_host.h"

namespace vessomir::testing {
namespace {

using OutValueTest = ValidationTest;

TEST_F(OutValueTest, RendersEachTypeWithItsFormat) {
  double real = 2.5;
  int whole = 42;
  unsigned char byte = 200;
  short negative = -5;
  unsigned long wide = 4000000000UL;
  float single = 0.25f;
  CString text = "as is";
  RWCString tools = "tools";
  QzCharSet set = "ab";
  const struct {
    QzOutVal value;
    const char* rendered;
  } cases[] = {
      {QzOutVal(real, ""), "2.5"},
      {QzOutVal(whole, "%05d"), "00042"},
      {QzOutVal(byte, ""), "200"},
      {QzOutVal(negative, ""), "-5"},
      {QzOutVal(wide, ""), "4000000000"},
      {QzOutVal(single, ""), "0.25"},
      {QzOutVal(text, "%10s"), "as is"},
      {QzOutVal(tools, ""), "tools"},
      {QzOutVal(set, ""), "'a' and 'b'"},
      {QzOutVal(), ""},
      {QzOutVal(static_cast<const double*>(nullptr), ""), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.getStr(), c.rendered);
  EXPECT_FALSE(QzOutVal().isValid());
  EXPECT_STREQ(QzDefaultFormat(real), "%lg");
  EXPECT_STREQ(QzDefaultFormat(static_cast<const short*>(nullptr)), "%hd");
}

TEST_F(OutValueTest, RendersTheValueAsItIsWhenAsked) {
  int value = 1;
  const QzOutVal out(value, "");
  const QzOutVal copy = out;
  value = 7;
  EXPECT_EQ(out.getStr(), "7");
  EXPECT_EQ(copy.getStr(), "7");
}

TEST_F(OutValueTest, FillsTheFirstOccurrenceOfEachPlaceholderInTurn) {
  int one = 1;
  int nine = 9;
  CString x = "x";
  CString holder = "%3";
  const QzOutValArray numbers = {QzOutVal(one, ""), QzOutVal(nine, "")};
  const QzOutValArray three = {QzOutVal(x, ""), QzOutVal(x, ""), QzOutVal(x, "")};
  const QzOutValArray nested = {QzOutVal(holder, ""), QzOutVal(x, ""), QzOutVal(nine, "")};
  const struct {
    const char* pattern;
    const QzOutValArray& args;
    const char* filled;
  } cases[] = {
      {"from %1 to %2", numbers, "from 1 to 9"},
      {"%2 before %1", numbers, "9 before 1"},
      {"%1 and %1", three, "x and %1"},
      {"a %1 b %3", three, "a x b %3"},
      {"%1 %2 %3", numbers, "1 9 %3"},
      {"%1 %2", nested, "9 x"},
      {"", numbers, ""},
      {"no placeholder", numbers, "no placeholder"},
  };
  for (const auto& c : cases) {
    CString out = "old";
    QzFormatMessage(out, c.pattern, c.args);
    EXPECT_EQ(out, c.filled) << c.pattern;
  }
}

TEST_F(OutValueTest, ScansAStringAsItIs) {
  CString out;
  RWCString tools;
  EXPECT_TRUE(QzScanfSingle(" a b ", &out));
  EXPECT_TRUE(QzScanfSingle("", &tools));
  EXPECT_EQ(out, " a b ");
  EXPECT_EQ(tools, "");
}

TEST_F(OutValueTest, ReadsCharacterSets) {
  const struct {
    const char* description;
    bool valid;
    const char* detailed;
  } cases[] = {
      {"a[[09]]_", true, "a0123456789_"},
      {"[[z a", false, ""},
      {"x[[ba]]y", false, "x"},
      {"[a]", true, "[a]"},
      {"x[[ab]", false, "x"},
      {"", true, ""},
  };
  for (const auto& c : cases) {
    const QzCharSet set = c.description;
    EXPECT_EQ(set.isValid(), c.valid) << c.description;
    EXPECT_EQ(set.getDetailedCharsSet(), c.detailed) << c.description;
  }
  EXPECT_FALSE(QzCharSet("[[z a").charIsInSet('z'));
  const QzCharSet malformed = "x[[ba]]y";
  EXPECT_TRUE(malformed.charIsInSet('x'));
  EXPECT_FALSE(malformed.charIsInSet('y'));
  const QzCharSet digits = "[[09]]";
  EXPECT_TRUE(digits.allStringCharsAreInSet("0815"));
  EXPECT_FALSE(digits.allStringCharsAreInSet("08a"));
  EXPECT_TRUE(digits.allStringCharsAreInSet(""));
  EXPECT_TRUE(digits.atLeastOneStringCharIsInSet("a1"));
  EXPECT_FALSE(digits.atLeastOneStringCharIsInSet(""));
}

TEST_F(OutValueTest, ListsACharacterSetReadably) {
  const struct {
    const char* description;
    bool alternative;
    const char* listing;
  } cases[] = {
      {"ab", false, "'a' and 'b'"},
      {"ab,", true, "'a', 'b' or ','"},
      {"[[az]]", false, "'a' to 'z'"},
      {"\t", false, "'{horizontal tab}'"},
      {"\xff", false, "'{ascii 255}'"},
      {"x[[ba]]y", false, "'x'"},
  };
  for (const auto& c : cases) EXPECT_EQ(QzCharSet(c.description).getFriendlyCharsSet(c.alternative), c.listing);
}

}  // namespace
}  // namespace vessomir::testing
