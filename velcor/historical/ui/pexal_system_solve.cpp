#include "velcor/historical/ui/pexal_system_solve.h"

#include <QtCore/QFile>
#include <QtWidgets/QCheckBox>
#include <QtGui/QGuiApplication>
#include <stdexcept>
#include <vector>

#include "platform/ui/message_service.h"
#include "velcor/historical/ui/pexal_system_solve_form.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::historical {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

void Warn(const QString& text) { platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok, text); }

// In batch mode nobody reads the summary: the log is kept under a name of
// its own, a refused start's under the time the command began.
void KeepBatchReport(const HistoricalRunResult& result, const QString& programFolder, const QDateTime& started) {
  const QString report = programFolder + PexalCalcReportName(result.daysStarted ? QDateTime::currentDateTime() : started);
  if (QFile::exists(report)) {
    if (!result.daysStarted) return;
    QFile::remove(report);
  }
  QFile::copy(result.logFile, report);
}

// Connected executions changed since their run folders were written (TAG2
// "T": a load applied, a cable changed) get their run folders written again
// from what is saved, so that no day is calculated on their old decks. Those
// that cannot be are named, and the run is refused.
bool RegenerateModifiedExecutions(PexalSolveServices& services) {
  tables::TDBBaseTableStudy& study = *services.study;
  struct Modified {
    QString idStudy;
    int execuNo;
    QString text;
  };
  std::vector<Modified> modified;
  if (study.SelectTaggedPexalCompatible())
    for (; !study.Eof(); study.MoveBy(1))
      modified.push_back({study.GetIdStudy().trimmed(), study.GetExecuNo(),
                          QStringLiteral("Execution \"") + study.GetExecuTitle().trimmed() +
                              QStringLiteral("\" from study \"") + study.GetStudyTitle().trimmed() + QLatin1Char('"')});
  if (modified.empty()) return true;
  if (!services.regenerateExecution) throw std::logic_error("the historical-load simulation needs the study tree");
  QStringList failed;
  for (const Modified& execution : modified)
    if (!services.regenerateExecution(execution.idStudy, execution.execuNo)) failed << execution.text;
  if (failed.isEmpty()) return true;
  Warn(QStringLiteral("WARNING! Cannot solve: these modified executions could not be generated again for the Pexal "
                      "system, and would be calculated on their old data:\n\n") +
       failed.join(QLatin1Char('\n')) +
       QStringLiteral("\n\nClose their windows, or connect them again from the STUDY page tab, then solve."));
  return false;
}

}  // namespace

QString PexalCalcReportName(const QDateTime& at) {
  const QDate day = at.date();
  return QStringLiteral("PexalCalcReport_%1-%2-%3 %4.log")
      .arg(day.month())
      .arg(day.day())
      .arg(day.year())
      .arg(at.time().toString(QStringLiteral("hh-mm-ss")));
}

PexalSolveOutcome PexalSystemSolve(const PexalLaunchChoices& choices, PexalSolveServices& services) {
  PexalSolveOutcome outcome;
  const QDateTime started = QDateTime::currentDateTime();
  if (choices.modifiedLabelVisible && choices.solveOnlyNotSolved) {
    Warn(QStringLiteral("WARNING! One or more executions should be solved from the starting date of the Historical "
                        "Load Data because they have been modified. Please use \"Solve for all...\" option and "
                        "select modified executions needed to computed again from the list..."));
    return outcome;
  }
  TPexalSystemSolveForm form(*services.study, *services.data, services.programFolder, services.deckFolder,
                             services.parent);
  form.MinimizeApplicationCB->setChecked(false);
  if (choices.batchMode) {
    form.SetSolveItemIndex(0);
    form.MinimizeApplicationCB->setChecked(choices.startedMinimized);
  } else if (choices.solveOnlyNotSolved) {
    form.SetSolveItemIndex(0);
  } else if (form.exec() != QDialog::Accepted) {
    outcome.end = PexalSolveEnd::Cancelled;
    outcome.modifiedCount = services.study->CountTaggedPexalCompatible();
    return outcome;
  }
  if (!choices.batchMode &&
      platform::ui::ShowMessageText(MessageKind::Confirmation, MessageButtons::YesNoCancel,
                                    QStringLiteral("Do you want to launch the simulation?")) != platform::ui::IdYes) {
    outcome.end = PexalSolveEnd::Declined;
    return outcome;
  }
  if (!RegenerateModifiedExecutions(services)) return outcome;

  // The ending date of the log is the page's, once it follows the data.
  const QString lastDataDay = services.checkHistoricalPeriod();
  const bool allExecutions = form.SolveItemIndex() == 0;
  QStringList runList;
  QStringList messages;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const int refused = allExecutions ? form.ListAllConnectedExecutions(runList, messages)
                                    : form.ListSelectedModifiedExecutions(runList, messages);
  if (allExecutions && runList.isEmpty()) {
    QGuiApplication::restoreOverrideCursor();
    Warn(QStringLiteral("WARNING! Cannot solved because there's no execution from STUDY page tab connected to the "
                        "PEXAL system. Please make the connection with PEXAL for all executions needed to be "
                        "computed..."));
    return outcome;
  }

  HistoricalRunOptions options;
  options.allLoads = !choices.solveOnlyNotSolved;
  options.allExecutions = allExecutions;
  // The start date belongs to "Solve only for loads not solved".
  if (choices.solveOnlyNotSolved && choices.startDateChecked) options.startDay = choices.startDate;
  options.minimizeOnStart = form.MinimizeApplicationCB->isChecked();
  options.lastDataDay = lastDataDay;
  THistoricalDayRun run(form.Solver(), *services.engines, *services.store, services.deckFolder);
  run.LoadsPutInService = services.refreshLoadList;
  try {
    outcome.result = run.Run(options, runList, messages, refused);
  } catch (...) {
    QGuiApplication::restoreOverrideCursor();
    throw;
  }
  QGuiApplication::restoreOverrideCursor();
  if (outcome.result.daysStarted && services.restoreMainWindow) services.restoreMainWindow();
  outcome.end = PexalSolveEnd::Ran;
  if (outcome.result.stopped) Warn(QStringLiteral("Calculation aborted by the user!"));
  if (choices.batchMode) KeepBatchReport(outcome.result, services.programFolder, started);
  // Unattended, a run that reached its days leaves only the report file: no
  // window may wait for a person before the program ends.
  const bool unattendedEnd = choices.batchMode && outcome.result.daysStarted;
  if (!unattendedEnd && services.showSolveLogSummary)
    services.showSolveLogSummary(outcome.result.errorCount, outcome.result.logFile);
  // A refused start leaves the modified marks, the label and the page as they were.
  if (outcome.result.daysStarted) {
    outcome.modifiedCount = services.study->CountTaggedPexalCompatible();
    if (!choices.batchMode) services.refreshPage();
  }
  return outcome;
}

}  // namespace velcor::historical
