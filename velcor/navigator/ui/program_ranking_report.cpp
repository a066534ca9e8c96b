/*
 * Answers the ranking report's and the ranked-day requests' questions from the program's live
 * objects: the data module, the core data, the navigator and the historical-load page. These are
 * looked up at the time of the call and nothing is cached here. A missing navigator or engine
 * throws std::logic_error, while missing core data gives an empty data folder.
 */
#include "velcor/navigator/ui/program_ranking_report.h"

#include <QtCore/QDate>
#include <QtWidgets/QTreeWidget>
#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/historical/pexal_oracle_engine.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/navigator/ui/historical_load_page_controls.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::navigator {

namespace {

TNavigatorForm& Navigator() {
  if (!NavigatorForm) throw std::logic_error("the navigator does not exist");
  return *NavigatorForm;
}

}  // namespace

historical::TPexalOracleEngine& ProgramRankingReportNeighbours::HistoricalEngine() {
  // The cast gives null for a null engine and for one of another type, so the check below covers
  // these as well as a missing module.
  auto* engine = historical::TovoPexalDataModule
                     ? dynamic_cast<historical::TPexalOracleEngine*>(historical::TovoPexalDataModule->HistoricalEngine())
                     : nullptr;
  if (!engine) throw std::logic_error("the ranking report needs the historical-load engine");
  return *engine;
}

tables::TDBBaseEngine& ProgramRankingReportNeighbours::StudyEngine() {
  if (!core::VelcorData || !core::VelcorData->CurrentEngine) throw std::logic_error("the ranking report needs the study engine");
  return *core::VelcorData->CurrentEngine;
}

QString ProgramRankingReportNeighbours::DataFolder() {
  return core::VelcorData ? core::VelcorData->DataFolder : QString();
}

// Makes the found row current and returns its first-column text; without such a row it selects
// nothing and gives nullopt.
std::optional<QString> ProgramRankingReportNeighbours::SelectExecutionNode(const QString& idStudy, int execuNo) {
  QTreeWidgetItem* node = Navigator().FindExecutionNode(idStudy, execuNo);
  if (!node) return std::nullopt;
  Navigator().StudyTreeView->setCurrentItem(node);
  return node->text(0);
}

void ProgramRankingReportNeighbours::EditSelectedExecution() { Navigator().EditStudyButtonClick(); }

int ProgramRankedDayRequests::RankingReportTag() { return historical::ProgramRankingReportForm().Tag; }

// A chosen day wins over a chosen week, and the last week is the fallback. If that ends on the
// 10th, the result is the 10th, or the 4th from its start: seven days counting both ends. Text
// that doesn't fit the format gives an invalid date, which addDays keeps invalid and toString
// turns into an empty string.
QString ProgramRankedDayRequests::ChosenPeriodDay(bool lastWeekFromItsStart) {
  execwindow::HistoricalLoadPageControls& page = *HistoricalLoadPageControlsService();
  if (page.IsDayChosen()) return page.DayText();
  if (page.IsWeekChosen()) return page.WeekText();
  const QString monthFirst = QStringLiteral("MM/dd/yyyy");
  QDate end = QDate::fromString(page.LoadDataEndDate().trimmed(), monthFirst);
  if (lastWeekFromItsStart) end = end.addDays(-6);
  // The initial-run rows are looked up by a four-digit year.
  return end.toString(monthFirst);
}

bool ProgramRankedDayRequests::RequestInitialRunData(const QString& day, const QString& idStudy, int execuNo) {
  return historical::ProgramRankingReportForm().LoadInitialRunData(
      day, idStudy, 2, QStringLiteral("<paramater not used here>"), RankedDayPlaceholderLine(idStudy, execuNo, day),
      execuNo);
}

}  // namespace velcor::navigator
