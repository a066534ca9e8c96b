#include <gtest/gtest.h>

#include "engines/common/run_messages.h"

using namespace engines::common;

TEST(RunMessages, DateAndTimeAreZeroFilledButTheYear) {
  RunDateTime at;
  at.year = 2006;
  at.month = 3;
  at.day = 23;
  at.hour = 5;
  at.minute = 5;
  at.second = 2;
  at.millisecond = 7;
  EXPECT_EQ(DateTimeText(at), "2006-03-23  05:05:02:007");
  EXPECT_EQ(BeginLine(at), "Begin calculation at: 2006-03-23  05:05:02:007");
  EXPECT_EQ(EndLine(at), "Ending calculation at: 2006-03-23  05:05:02:007");
}

TEST(RunMessages, ElapsedTimeOverMidnightStaysPositive) {
  EXPECT_DOUBLE_EQ(ElapsedSeconds(100.25, 160.5), 60.25);
  EXPECT_DOUBLE_EQ(ElapsedSeconds(86399.5, 0.5), 1.0);
}
