#pragma once
// The ranking report's hand-over of one ranked day, as the execution window
// reads it: Tag 1 and the Hint of cable T1, phase A, circuit 1.

#include <QtCore/QList>
#include <QtCore/QString>

#include "velcor/execwindow/historical_period_texts.h"

namespace velcor::execwindow::testing {

class RankedDayControls : public HistoricalLoadControls {
 public:
  int RankingReportTag() override { return tag; }
  QString RankingReportHint() override { return hint; }
  void ShowNavigatorPage(bool historicalLoadPage) override { pages << historicalLoadPage; }
  void RankedWindowClosed() override { ++closedWindows; }
  int closedWindows = 0;
  QString LoadDateCaption() override { return {}; }
  QString LoadDataEndDate() override { return "12/31/2004"; }
  bool IsDayChosen() override { return false; }
  bool IsWeekChosen() override { return false; }
  void ChooseDay(const QString&) override {}
  QString DayText() override { return {}; }
  QString WeekText() override { return {}; }
  void ExtractChosenPeriod() override {}
  int tag = 1;
  QString hint = "L1|S1|2|1|1|T1|A|FD1|A|normal|01/01/1995|12/31/2004|90|110|01/05/2000|95.5|520.0|01/05/2000|"
                 "01/05/2000|500.0^510.0^520.0|1.10^1.20^1.30|Exceed 60 hrs on 01/05/2000 (Max. Temp. = 95.5, "
                 "Max. Amps. = 520.0 amps)";
  QList<bool> pages;
};

}  // namespace velcor::execwindow::testing
