#include <gtest/gtest.h>

#include <cmath>

#include "engines/common/record_format.h"
#include "engines/common/unwritable_figures.h"

using namespace engines::common;

// What a watch sees: a result too wide and NaN in a trace, never the
// asterisks of a search's trial.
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
