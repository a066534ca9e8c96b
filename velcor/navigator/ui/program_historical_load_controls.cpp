/*
 * Gives the execution windows access to the ranking report window, the navigator's pages and the
 * historical-load page. Calls about the day, week and load dates take two steps: the first class
 * forwards them to a wired service, and the second class, behind that service, reads the
 * navigator's widgets. The report window's Tag carries the state that decides what happens when a
 * ranked window closes.
 */
#include "velcor/navigator/ui/program_historical_load_controls.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QTabWidget>
#include <stdexcept>

#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/navigator/ui/historical_load_page_controls.h"
#include "velcor/navigator/ui/navigator_form.h"

namespace velcor::navigator {

namespace {

execwindow::HistoricalLoadPageControls& Page() { return *HistoricalLoadPageControlsService(); }

}  // namespace

// The static is built on the first call, so users don't depend on the initialization order of
// other globals, and every caller gets the same service.
core::WiredService<execwindow::HistoricalLoadPageControls>& HistoricalLoadPageControlsService() {
  static core::WiredService<execwindow::HistoricalLoadPageControls> service("historical-load page controls");
  return service;
}

int ProgramHistoricalLoadControls::RankingReportTag() { return historical::ProgramRankingReportForm().Tag; }
QString ProgramHistoricalLoadControls::RankingReportHint() { return historical::ProgramRankingReportForm().Hint; }

// Without a navigator this throws instead of ignoring the request.
void ProgramHistoricalLoadControls::ShowNavigatorPage(bool historicalLoadPage) {
  if (!NavigatorForm) throw std::logic_error("the navigator does not exist");
  NavigatorForm->PageControl1->setCurrentIndex(historicalLoadPage ? kPexalSystemPage : kStudyPage);
}

// Tag 1 brings the report back and becomes -1; a higher value, such as 3, drops to 0 with the
// report left as it is; 0 and negative values change nothing.
void ProgramHistoricalLoadControls::RankedWindowClosed() {
  historical::TCablesExceedRankingReportForm& report = historical::ProgramRankingReportForm();
  if (report.Tag == 1) {
    // Shown again as it was left, not started afresh.
    report.Tag = -1;
    // Tag is already -1 here, so whatever runs during show() sees the report as returning.
    report.show();
  } else if (report.Tag > 0) {
    report.Tag = 0;
  }
}

QString ProgramHistoricalLoadControls::LoadDateCaption() { return Page().LoadDateCaption(); }
QString ProgramHistoricalLoadControls::LoadDataEndDate() { return Page().LoadDataEndDate(); }
bool ProgramHistoricalLoadControls::IsDayChosen() { return Page().IsDayChosen(); }
bool ProgramHistoricalLoadControls::IsWeekChosen() { return Page().IsWeekChosen(); }
void ProgramHistoricalLoadControls::ChooseDay(const QString& day) { Page().ChooseDay(day); }
QString ProgramHistoricalLoadControls::DayText() { return Page().DayText(); }
QString ProgramHistoricalLoadControls::WeekText() { return Page().WeekText(); }
void ProgramHistoricalLoadControls::ExtractChosenPeriod() { Page().ExtractChosenPeriod(); }

// The label may be absent, which gives an empty text.
QString ProgramHistoricalLoadPageControls::LoadDateCaption() {
  return navigator_.PexalHistoricalLoadDateLabel ? navigator_.PexalHistoricalLoadDateLabel->text() : QString();
}
// From here on the methods go through PexalSystemPage, which must exist by the time they are
// called.
QString ProgramHistoricalLoadPageControls::LoadDataEndDate() {
  return navigator_.PexalSystemPage->PexalHistoricalLoadDataEndDateLabel->text();
}
bool ProgramHistoricalLoadPageControls::IsDayChosen() { return navigator_.PexalSystemPage->IsDayChosen(); }
bool ProgramHistoricalLoadPageControls::IsWeekChosen() { return navigator_.PexalSystemPage->IsWeekChosen(); }
void ProgramHistoricalLoadPageControls::ChooseDay(const QString& day) { navigator_.PexalSystemPage->ChooseDay(day); }
QString ProgramHistoricalLoadPageControls::DayText() { return navigator_.PexalSystemPage->DayText(); }
QString ProgramHistoricalLoadPageControls::WeekText() { return navigator_.PexalSystemPage->WeekText(); }
void ProgramHistoricalLoadPageControls::ExtractChosenPeriod() { navigator_.PexalSystemPage->ExtractChosenPeriod(); }

}  // namespace velcor::navigator
