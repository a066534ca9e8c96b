#include "velcor/navigator/ui/program_historical_load_controls.h"

#include <QtWidgets/QTabWidget>
#include <stdexcept>

#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/navigator/ui/historical_load_page_controls.h"
#include "velcor/navigator/ui/navigator_form.h"

namespace velcor::navigator {

namespace {

execwindow::HistoricalLoadPageControls& Page() { return *HistoricalLoadPageControlsService(); }

}  // namespace

core::WiredService<execwindow::HistoricalLoadPageControls>& HistoricalLoadPageControlsService() {
  static core::WiredService<execwindow::HistoricalLoadPageControls> service("historical-load page controls");
  return service;
}

int ProgramHistoricalLoadControls::RankingReportTag() { return historical::ProgramRankingReportForm().Tag; }
QString ProgramHistoricalLoadControls::RankingReportHint() { return historical::ProgramRankingReportForm().Hint; }

void ProgramHistoricalLoadControls::ShowNavigatorPage(bool historicalLoadPage) {
  if (!NavigatorForm) throw std::logic_error("the navigator does not exist");
  NavigatorForm->PageControl1->setCurrentIndex(historicalLoadPage ? kPexalSystemPage : kStudyPage);
}

QString ProgramHistoricalLoadControls::LoadDateCaption() { return Page().LoadDateCaption(); }
QString ProgramHistoricalLoadControls::LoadDataEndDate() { return Page().LoadDataEndDate(); }
bool ProgramHistoricalLoadControls::IsDayChosen() { return Page().IsDayChosen(); }
bool ProgramHistoricalLoadControls::IsWeekChosen() { return Page().IsWeekChosen(); }
void ProgramHistoricalLoadControls::ChooseDay(const QString& day) { Page().ChooseDay(day); }
QString ProgramHistoricalLoadControls::DayText() { return Page().DayText(); }
QString ProgramHistoricalLoadControls::WeekText() { return Page().WeekText(); }
void ProgramHistoricalLoadControls::ExtractChosenPeriod() { Page().ExtractChosenPeriod(); }

}  // namespace velcor::navigator
