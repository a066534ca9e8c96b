#include <gtest/gtest.h>

#include <cmath>

#include "engines/common/record_format.h"
#include "engines/common/unwritable_figures.h"

using namespace engines::common;

// What a watch sees: a result too wide, NaN in a trace, and trace asterisks
// only once a search is left with nothing but its trials.
TEST(UnwritableFigures, AWatchSeesFiguresWrittenAsNoNumberSinceItBegan) {
  FormatFixed(1.0e9, 8, 2);  // before the watch: not its concern
  const UnwritableFigureWatch watch;
  EXPECT_FALSE(watch.Seen());
  EXPECT_EQ(FormatFixed(12.5, 8, 2), "   12.50");
  EXPECT_FALSE(watch.Seen());
  EXPECT_EQ(FormatFixedTrace(1.0e6, 8, 2), "********");
  EXPECT_FALSE(watch.Seen()) << "a trial value too wide passes";
  FormatFixedTrace(std::nan(""), 8, 2);
  EXPECT_TRUE(watch.Seen()) << "NaN in a trace counts";

  const UnwritableFigureWatch later;
  EXPECT_FALSE(later.Seen());
  EXPECT_EQ(FormatFixed(-1.0e8, 8, 2), "********");
  EXPECT_TRUE(later.Seen());
}

TEST(UnwritableFigures, TrialsCountOnlyWhenTheSearchIsLeftWithThem) {
  FormatFixedTrace(1.0e6, 8, 2);  // an earlier search's trial
  const UnwritableFigureWatch watch;
  const TrialFigureWatch answered;
  FormatFixedTrace(2.0e6, 8, 2);
  EXPECT_FALSE(watch.Seen());
  const TrialFigureWatch unanswered;
  unanswered.CountAsUnwritable();
  EXPECT_FALSE(watch.Seen()) << "no trial of its own";
  FormatFixedTrace(3.0e6, 8, 2);
  unanswered.CountAsUnwritable();
  EXPECT_TRUE(watch.Seen());
}
