#pragma once
// The ranking report window's neighbours in the running program: the
// historical-load engine of its data module, the current study engine, the
// data folder, and the navigator's study tree and Edit command.

#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/navigator/ui/ranked_day_requests.h"

namespace velcor::navigator {

class ProgramRankingReportNeighbours : public historical::RankingReportNeighbours {
 public:
  historical::TPexalOracleEngine& HistoricalEngine() override;
  tables::TDBBaseEngine& StudyEngine() override;
  QString DataFolder() override;
  std::optional<QString> SelectExecutionNode(const QString& idStudy, int execuNo) override;
  void EditSelectedExecution() override;
};

// The ranking report window and the historical-load page's day controls.
class ProgramRankedDayRequests : public RankedDayRequests {
 public:
  int RankingReportTag() override;
  QString ChosenPeriodDay(bool lastWeekFromItsStart) override;
  bool RequestInitialRunData(const QString& day, const QString& idStudy, int execuNo) override;
};

}  // namespace velcor::navigator
