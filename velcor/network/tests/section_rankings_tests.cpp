// The ranking range box: which number of rows a ranking starts with.
#include <gtest/gtest.h>

#include "velcor/network/section_records.h"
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

// A %-mode ranking whose sections all stay below their limit (the base case
// of a healthy network) keeps its heading and says why it lists nothing.
TEST(RankingReportLines, APercentRankingWithNothingOverTheLimitSaysSo) {
  TParvoSectionInfo section(QStringLiteral("E01"), 1, 5101, QStringLiteral("MH1 to MH2"));
  TParvoContingencyRankingInfoList rows;
  rows.Add(new TParvoContingencyRankingInfo(&section, 12.5, -15, nullptr));
  TRankingText text;
  text.Kind = 2;
  text.Type = 2;
  const QStringList lines = RankingReportLines(text, rows, 1);
  ASSERT_FALSE(lines.isEmpty());
  EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("SECTION RANKING REPORT")));
  EXPECT_EQ(lines.last(), QStringLiteral("      No section is over its maximum design temperature."));
  text.ContingencyRanking = true;
  text.Kind = 5;
  EXPECT_EQ(RankingReportLines(text, rows, 1).last(),
            QStringLiteral("      No contingency takes the section over its emergency temperature."));
  // A row over its limit is listed as before.
  rows.FreeAll();
  rows.Add(new TParvoContingencyRankingInfo(&section, -3.0, 34, nullptr));
  text.FeedersOf = [](const TParvoSectionInfo&) { return QStringList{QStringLiteral("E01F1")}; };
  EXPECT_TRUE(RankingReportLines(text, rows, 1).join(u'\n').contains(QStringLiteral("34%")));
  rows.FreeAll();
}

}  // namespace
}  // namespace velcor::network
