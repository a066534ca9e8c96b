// The execution window opened from the exceedance ranking report (Tag 1) or
// by the navigator for a day of the historical-load simulation (Tag 2): the
// report's values, the record's ranking selection, the temperature mode and
// the day's per-cable values.

#include "velcor/core/record_layout.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/historical_period_texts.h"

namespace velcor::execwindow {

namespace {

// The report's Tag in historical-load mode; 0 in any other mode.
int RankingTagInHistoricalMode() {
  if (!ExecutionWindowNeighboursService()->IsPexalSystemSelected()) return 0;
  return HistoricalLoadControlsService()->RankingReportTag();
}

}  // namespace

void TExecutionForm::TakeRankingReportValues() {
  if (RankingTagInHistoricalMode() > 0)
    RankingValues = HistoricalLoadControlsService()->RankingReportHint().split(QLatin1Char('|'));
}

void TExecutionForm::HandRankingSelectionToRecord(execution::TInstallationData& record) {
  if (RankingTagInHistoricalMode() == 1) record.SetHistoricalParameters(HistoricalLoadControlsService()->RankingReportHint());
}

void TExecutionForm::ApplyRankingReportDay(execution::TInstallationData& record) {
  const int tag = RankingTagInHistoricalMode();
  if (tag <= 0) return;
  HistoricalLoadControls& controls = *HistoricalLoadControlsService();
  if (tag == 1) {
    record.GeneralData[general::ModeCalc] = kTemperatureMode;
    Equallyloaded->setChecked(false);
    Unequallyloaded->setChecked(false);
    Temperature->setChecked(true);
  }
  if (IsCopy) {
    record.GeneralData[general::Transient] = kFlagNo;
    ShowHistoricalLoadExtraction(controls.LoadDataEndDate());
    controls.ShowNavigatorPage(false);
  }
  record.SetHistoricalParameters(controls.RankingReportHint());
  record.ApplyHistoricalParameters(ExecutionWindowNeighboursService()->StudyTables(), tag == 1, IsCopy);
}

}  // namespace velcor::execwindow
