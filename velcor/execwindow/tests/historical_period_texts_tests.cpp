// Temperature limits, period texts and the extraction notice of historical-load mode.
#include <gtest/gtest.h>

#include "velcor/core/record_layout.h"
#include "velcor/execwindow/historical_period_texts.h"

namespace velcor::execwindow {
namespace {

QStringList RankingValues(const QString& kind) {
  QStringList values(22);
  values[9] = kind;
  values[14] = "03/04/2004";
  values[21] = "Exceedance on 03/04/2004 at 14:00";
  return values;
}

TEST(HistoricalPeriodTexts, LimitKindAndPeriodFollowTheRankingSelection) {
  QVariantList design(120);
  design[design::SsTemp] = 90;
  design[design::TrTemp] = 105;
  const struct {
    HistoricalSelection selection;
    QString caption;
    int limit;
    const char* kind;
    const char* period;
  } cases[] = {
      {{false, 1, RankingValues("normal")}, "", 105, "Emergency", ""},
      {{true, 0, RankingValues("normal")}, "", 105, "Emergency", ""},
      {{true, 1, RankingValues("normal")}, "", 90, "Normal", "Date: 03/04/2004"},
      {{true, 1, RankingValues("Normal")}, "", 105, "Emergency", "Date: 03/04/2004"},
      {{true, 2, RankingValues("normal")}, "Daily load on 01/01/1996", 105, "Emergency", "Date: 03/04/2004"},
      {{true, 2, RankingValues("normal")}, "Weekly load of 01/01/1996", 105, "Emergency", "Week of: 03/04/2004"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DesignTemperatureLimit(design, c.selection), c.limit) << c.kind << c.period;
    EXPECT_EQ(TemperatureLimitKindText(c.selection), c.kind);
    EXPECT_EQ(HistoricalPeriodText(c.selection, c.caption), c.period);
  }
}

class RecordingControls : public HistoricalLoadControls {
 public:
  int RankingReportTag() override { return 0; }
  QString RankingReportHint() override { return {}; }
  void ShowNavigatorPage(bool) override {}
  void RankedWindowClosed() override {}
  QString LoadDateCaption() override { return {}; }
  QString LoadDataEndDate() override { return "12/31/2004"; }
  bool IsDayChosen() override { return dayChosen; }
  bool IsWeekChosen() override { return weekChosen; }
  void ChooseDay(const QString& day) override {
    dayChosen = true;
    dayText = day;
  }
  QString DayText() override { return dayText; }
  QString WeekText() override { return "06/07/2004"; }
  void ExtractChosenPeriod() override {}
  bool dayChosen = false;
  bool weekChosen = false;
  QString dayText;
};

TEST(HistoricalPeriodTexts, ExtractionNoticeNamesThePeriod) {
  const QString hint = "Extracting Historical Load Data of";
  RecordingControls neither;
  EXPECT_EQ(ExtractionNotice(hint, {true, 2, {}}, QString(), neither),
            "Extracting Historical Load Data of week 12/25/2004 before continue!");
  RecordingControls week;
  week.weekChosen = true;
  EXPECT_EQ(ExtractionNotice(hint, {true, 2, {}}, QString(), week), hint + " week 06/07/2004 before continue!");
  RecordingControls day;
  EXPECT_EQ(ExtractionNotice(hint, {true, 2, {}}, "05/05/2004", day), hint + " day 05/05/2004 before continue!");
  RecordingControls ranked;
  EXPECT_EQ(ExtractionNotice(hint, {true, 1, RankingValues("normal")}, QString(), ranked),
            hint + " 03/04/2004 before continue!");
  EXPECT_TRUE(ranked.dayChosen);
  EXPECT_EQ(ranked.dayText, "03/04/2004");
}

}  // namespace
}  // namespace velcor::execwindow
