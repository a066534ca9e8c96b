// Records compared item by item, as the navigator's merge compares library
// records of two databases.
#include <gtest/gtest.h>

#include "velcor/core/variant_values.h"

namespace velcor::core {
namespace {

TEST(VariantArrays, AreEqualItemByItemAndOnlyWithTheSameLength) {
  const struct {
    QVariantList a, b;
    bool equal, exceptLastTwo;
  } cases[] = {
      {{}, {}, true, true},
      {{1, 2.5, "A"}, {1.0, 2.5, "A"}, true, true},  // numbers by value
      {{1, QVariant(), "A"}, {1, 0, "A"}, true, true},  // unassigned as 0
      {{1, 2, "A"}, {1, 2, "a"}, false, true},
      {{"D1", 0.5, 3, "user", "01/02/26"}, {"D1", 0.5, 3, "other", "03/04/26"}, false, true},
      {{"D1", 0.5, 3, "user", "x"}, {"D1", 0.6, 3, "user", "x"}, false, false},
      // A shorter second array is not equal.
      {{1, 2, 3, 4}, {1, 2, 3}, false, false},
      {{1, 2, 3}, {1, 2, 3, 4}, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(QVariant(c.a).toString().toStdString()) + " ~ " +
                 std::to_string(c.b.size()) + " items");
    EXPECT_EQ(VariantArraysEqual(c.a, c.b), c.equal);
    EXPECT_EQ(VariantArraysEqualExceptLastTwo(c.a, c.b), c.exceptLastTwo);
  }
}

}  // namespace
}  // namespace velcor::core
