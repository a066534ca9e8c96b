// The ranking range box: which number of rows a ranking starts with.
#include <gtest/gtest.h>

#include "velcor/network/section_rankings.h"

namespace velcor::network {
namespace {

TEST(RankingRange, KeepsTheRememberedCountElseTenElseAll) {
  struct Case {
    const char* remembered;
    int size;
    const char* selected;
  };
  for (const Case& c : {Case{"", 12, "10"}, Case{"5", 12, "5"}, Case{"12", 12, "12"}, Case{"", 3, "3"},
                        Case{"7", 5, "5"}, Case{"", 10, "10"}}) {
    const RankingRange range = RankingRangeItems(QString::fromLatin1(c.remembered), c.size);
    ASSERT_EQ(range.Items.size(), c.size);
    EXPECT_EQ(range.Items.value(range.Selected), c.selected) << c.remembered << " of " << c.size;
  }
  EXPECT_EQ(RankingRangeItems("5", 0).Selected, -1);
}

}  // namespace
}  // namespace velcor::network
