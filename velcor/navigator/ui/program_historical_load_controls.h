#pragma once
// The historical-load controls the execution windows read in the running
// program: the ranking report window's Tag and Hint, the navigator's pages,
// and the page's day and week controls through their own service.

#include "velcor/execwindow/historical_period_texts.h"

namespace velcor::navigator {

class ProgramHistoricalLoadControls : public execwindow::HistoricalLoadControls {
 public:
  int RankingReportTag() override;
  QString RankingReportHint() override;
  void ShowNavigatorPage(bool historicalLoadPage) override;
  void RankedWindowClosed() override;
  QString LoadDateCaption() override;
  QString LoadDataEndDate() override;
  bool IsDayChosen() override;
  bool IsWeekChosen() override;
  void ChooseDay(const QString& day) override;
  QString DayText() override;
  QString WeekText() override;
  void ExtractChosenPeriod() override;
};

class TNavigatorForm;

// The historical-load page's day and week controls and the navigator's load
// date label.
class ProgramHistoricalLoadPageControls : public execwindow::HistoricalLoadPageControls {
 public:
  explicit ProgramHistoricalLoadPageControls(TNavigatorForm& navigator) : navigator_(navigator) {}
  QString LoadDateCaption() override;
  QString LoadDataEndDate() override;
  bool IsDayChosen() override;
  bool IsWeekChosen() override;
  void ChooseDay(const QString& day) override;
  QString DayText() override;
  QString WeekText() override;
  void ExtractChosenPeriod() override;

 private:
  TNavigatorForm& navigator_;
};

}  // namespace velcor::navigator
