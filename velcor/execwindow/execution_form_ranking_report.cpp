// The execution window opened from the exceedance ranking report (Tag 1) or
// by the navigator for a day of the historical-load simulation (Tag 2): the
// report's values, the record's ranking selection, the temperature mode and
// the day's per-cable values.

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/installation_data.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_companions.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/historical_period_texts.h"

namespace velcor::execwindow {

namespace {

// Items of the report's row (RankingValues).
enum RankingItem : int {
  kRankedCircuit = 4,
  kRankedCableId = 5,
  kRankedPhase = 8,
  kRankedKind = 9,
  kRankedFrom = 10,
  kRankedTo = 11,
  kRankedLimit = 12,
  kRankedHours = 13,
  kRankedTitle = 21
};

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

bool TExecutionForm::IsRankedCable(int circuit, const QString& cableId, const QString& phaseId) const {
  return RankingValues.value(kRankedCircuit).trimmed().toInt() == circuit &&
         RankingValues.value(kRankedCableId) == cableId && RankingValues.value(kRankedPhase) == phaseId;
}

QStringList TExecutionForm::RankedCableTipLines(int circuit, const QString& cableId, const QString& phaseId) const {
  if (RankingTagInHistoricalMode() != 1 || !IsRankedCable(circuit, cableId, phaseId)) return {};
  const auto item = [this](int i) { return RankingValues.value(i); };
  return {item(kRankedTitle), QStringLiteral("Exceed ") + item(kRankedKind) + QStringLiteral(" temperature ") +
                                  item(kRankedLimit) + QStringLiteral(" deg. during ") + item(kRankedHours) +
                                  QStringLiteral(" hrs from ") + item(kRankedFrom) + QStringLiteral(" to ") +
                                  item(kRankedTo)};
}

void TExecutionForm::ShowHistoricalSelectionAtFirstPaint() {
  if (!Painter || !ExecutionWindowNeighboursService()->IsPexalSystemSelected()) return;
  ExecutionWindowCompanions& companions = *ExecutionWindowCompanionsService();
  if (WhatIfMode) {
    InstallationSpeedButtonClick();
    companions.RunInstallationDataCommand(*this, InstallationDataCommand::AddCables);
  }
  if (RankingTagInHistoricalMode() != 1) return;
  InstallationSpeedButtonClick();
  DeselectAllCables(false);
  const QVariantList cables = execution::CableTableOf(GeneralData);
  int row = 0;
  for (int offset : execution::CableOffsets(cables)) {
    const int circuit = core::ItemAsInteger(execution::CableFieldAt(cables, offset, cable::Circuit));
    if (row >= kMaxCables || circuit == 0) break;
    if (IsRankedCable(circuit, core::ItemAsText(execution::CableFieldAt(cables, offset, cable::IdCab)),
                      core::ItemAsText(execution::CableFieldAt(cables, offset, cable::PhaseId))))
      SelectCable(offset / kCableFieldCount);
    ++row;
  }
  companions.RunInstallationDataCommand(*this, InstallationDataCommand::ToggleFeederAndCableIds);
}

bool TExecutionForm::IsRankedViewOnly() const {
  return ViewMode && ExecutionWindowNeighboursService()->IsPexalSystemSelected() &&
         HistoricalLoadControlsService()->RankingReportTag() > 0;
}

void TExecutionForm::EndRankingReportHandOver() {
  // Runs while the window is destroyed, where nothing may throw.
  if (!ExecutionWindowNeighboursService().IsWired() || !HistoricalLoadControlsService().IsWired()) return;
  if (RankingTagInHistoricalMode() <= 0) return;
  RankingValues.clear();
  HistoricalLoadControlsService()->RankedWindowClosed();
}

}  // namespace velcor::execwindow
