#include <gtest/gtest.h>

#include "velcor/core/typed_numbers.h"

namespace velcor::core {
namespace {

TEST(TypedNumbers, APrefixOfANumberIsStillBeingTypedANumberOrAWrongTextIsNot) {
  struct Case {
    const char* text;
    bool beingTyped;
  };
  const Case cases[] = {
      {"", true},     {"-", true},     {".", true},     {"-.", true},   {" - ", true},  {"1e", true},
      {"1.e-", true}, {".5E+", true},  {"-1", false},   {"-1.", false}, {"-1.0", false}, {"0", false},
      {"1e5", false}, {"e", false},    {".e", false},   {"1-", false},  {"1..", false}, {"1,5", false},
      {"--", false},  {"abc", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNumberBeingTyped(QString::fromLatin1(c.text)), c.beingTyped) << '"' << c.text << '"';
    EXPECT_EQ(IsTypedValueGiven(QString::fromLatin1(c.text)), !c.beingTyped) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace velcor::core
