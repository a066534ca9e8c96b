#include <gtest/gtest.h>

#include <utility>

#include "engines/lornw/hours_hash.h"

using namespace engines::lornw;

// Times are numbered in the order they are first asked for, and keep their
// numbers while the table grows; -0 hours is the time 0.
TEST(HoursIndex, NumbersTimesByFirstAskingAndKeepsThemAsItGrows) {
  HoursIndex index;
  EXPECT_EQ(index.Of(0.0), std::make_pair(0, true));
  EXPECT_EQ(index.Of(-0.0), std::make_pair(0, false));
  EXPECT_EQ(index.Of(1.0), std::make_pair(1, true));
  EXPECT_EQ(index.Of(1.0 + 1e-12), std::make_pair(2, true)) << "times apart by a bit are apart";
  for (int k = 3; k < 1000; ++k) EXPECT_EQ(index.Of(0.001 * k * k), std::make_pair(k, true)) << k;
  for (int k = 3; k < 1000; ++k) EXPECT_EQ(index.Of(0.001 * k * k), std::make_pair(k, false)) << k;
  EXPECT_EQ(index.Of(1.0), std::make_pair(1, false));
  EXPECT_EQ(index.Of(0.0), std::make_pair(0, false));
}
