/*
 * Checks the run banners, the elapsed time and the process-id file of an engine run. The expected
 * strings fix the exact column layout, down to the two blanks between date and time, so a change
 * of field width shows up here.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "testing/temp_folder.h"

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
  // The clock reading fell from 86399.5 to 0.5, so a day of 86400 s is added: 0.5 - 86399.5 +
  // 86400 = 1.0.
  EXPECT_DOUBLE_EQ(ElapsedSeconds(86399.5, 0.5), 1.0);
}

// The last run's process-id record is written over in place, whatever it held.
TEST(RunMessages, TheProcessIdFileHoldsOnlyThisProcessRecord) {
  velcor::testing::TempFolder folder;
  // An empty file, a record of the same length and a longer one; remains of the 40 nines would
  // show if the file were not cut.
  for (const std::string& old : {std::string(), std::string("          12\r\n"), std::string(40, '9') + "\r\n"}) {
    folder.Write("kestx.pid", old);
    WriteProcessIdFile(90, (folder / "kestx.pid").string());
    EXPECT_EQ(folder.Read("kestx.pid"), FormatInteger(getpid(), 12) + "\r\n");
    EXPECT_FALSE(IsChannelOpen(90));
  }
}
