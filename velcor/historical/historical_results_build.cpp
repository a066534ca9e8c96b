// The year results from the per-day results, and the final results from the
// year results with the study cables' temperature limits.
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/historical_progress.h"
#include "velcor/historical/historical_result_tables.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/tables/cables_installation_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_cables.h"

namespace velcor::historical {

// The final rows are derived from the year rows, so both tables are emptied together and no final
// row outlives the year rows behind it.
void TTovoPexalDataModule::ClearYearAndFinalResults() {
  tables::TDBBaseEngine& engine = Historical();
  for (tables::TDBBaseTable* table : {static_cast<tables::TDBBaseTable*>(engine.PexalResultsPerLoadsPerCablesPerYear),
                                      static_cast<tables::TDBBaseTable*>(engine.PexalFinalResultsPerLoadsPerCables)}) {
    table->Delete();
    table->Post();
  }
}

// Each row of the per-day totals query becomes one year row, with its load, study, execution,
// cable and phase carried over. Clearing comes before the query, so a false return comes after
// both result tables were cleared, and BuildYearAndFinalResults then skips the final step.
bool TTovoPexalDataModule::BuildYearResults(QLabel* label, QProgressBar* bar) {
  HistoricalProgress progress(bar, label);
  progress.Show(QStringLiteral("Generate and import PEXAL results per loads per cables on year basis..."));
  tables::TDBBaseEngine& engine = Historical();
  auto& perDay = *engine.PexalResultsPerLoadsPerCablesPerDay;
  auto& perYear = *engine.PexalResultsPerLoadsPerCablesPerYear;
  ClearYearAndFinalResults();
  if (!perDay.SelectYearTotalsPerCable()) return false;
  progress.SetMaximum(perDay.RecCount());
  for (; !perDay.Eof(); perDay.MoveBy(1)) {
    perYear.Append();
    perYear.SetLoadId(perDay.GetLoadId());
    perYear.SetIdStudy(perDay.GetIdStudy());
    perYear.SetExecuNo(perDay.GetExecuNo());
    perYear.SetCabIndex(perDay.GetCabIndex());
    perYear.SetPhaseId(perDay.GetPhaseId());
    // December 31 of the year, whatever the short date format.
    perYear.SetYear(DayStart(QDate(perDay.GetYear().toInt(), 12, 31)));
    perYear.SetPeakTemp(perDay.GetMaxPeakTemp());
    perYear.SetPeakAmps(perDay.GetMaxPeakAmps());
    perYear.SetTimeExceedNrTemp(perDay.GetTotalNr2());
    perYear.SetTimeExceedEmTemp(perDay.GetTotalEm2());
    perYear.Post();
    progress.Step();
  }
  return true;
}

// Nothing is cleared here: the final table is expected to be empty already, as BuildYearResults
// leaves it. Run twice without that step in between, it would append a second row for each cable.
// It must also follow the year build because the year rows are its input.
bool TTovoPexalDataModule::BuildFinalResults(QLabel* label, QProgressBar* bar) {
  HistoricalProgress progress(bar, label);
  progress.Show(QStringLiteral("Generate and import PEXAL Final results per loads per cables..."));
  tables::TDBBaseEngine& engine = Historical();
  tables::TDBBaseEngine& study = Study();
  auto& perYear = *engine.PexalResultsPerLoadsPerCablesPerYear;
  auto& final = *engine.PexalFinalResultsPerLoadsPerCables;
  if (!perYear.SelectTotalsPerCable()) return false;
  progress.SetMaximum(perYear.RecCount());
  for (; !perYear.Eof(); perYear.MoveBy(1)) {
    final.Append();
    final.SetLoadId(perYear.GetLoadId());
    final.SetIdStudy(perYear.GetIdStudy());
    final.SetExecuNo(perYear.GetExecuNo());
    final.SetCabIndex(perYear.GetCabIndex());
    final.SetPhaseId(perYear.GetPhaseId());
    final.SetPeakTemp(perYear.GetMaxPeakTemp());
    final.SetPeakAmps(perYear.GetMaxPeakAmps());
    // Result rows carry only the cable's index within the execution, while the study cable is
    // located by its id. The installation table of the study database turns the index into that
    // id.
    const QString idCab =
        study.CablesInstallation->GetIdCabAt(perYear.GetIdStudy(), perYear.GetExecuNo(), perYear.GetCabIndex());
    // Without the study cable both limits stay NULL.
    if (study.StudCab->LocateStudyCable(perYear.GetIdStudy(), perYear.GetExecuNo(), idCab)) {
      final.SetNormalTemp(study.StudCab->GetSsTemp());
      final.SetEmergencyTemp(study.StudCab->GetTrTemp());
    }
    final.SetTimeExceedNrTemp(perYear.GetTotalNr());
    final.SetTimeExceedEmTemp(perYear.GetTotalEm());
    final.Post();
    progress.Step();
  }
  return true;
}

}  // namespace velcor::historical
