/*
 * Asks the server to clean the analysis results and keeps a modal meter open until the command
 * ends. CleanAllResults drives it: it posts the command, gives the id to the base meter and shows
 * the window, during which the overrides supply the table to read, the caption and the reaction to
 * a lost row. Success needs both a result of 1 from the window and an error count of zero.
 */
#include "velcor/network/ui/results_cleaning_meter.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/message_service.h"
#include "velcor/network/command_protocol.h"
#include "velcor/network/command_tables.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {

TResultsCleaningMeterForm::TResultsCleaningMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent)
    : TJobMeterForm(std::move(engine), parent) {
  setObjectName(QStringLiteral("ResultsCleaningMeterForm"));
  MinimizeAppButton->hide();
}

qint64 TResultsCleaningMeterForm::PostCleaningCommand() {
  tables::TDBBaseEngine* engine = Engine();
  // Without an engine or its maintenance table nothing is posted, and the 0 makes CleanAllResults
  // return false before any window opens.
  if (!engine || !engine->ParvoCommandMaintenance) return 0;
  return PostCommand(*engine->ParvoCommandMaintenance, [](TDBBaseTableParvoCommand& table, qint64) {
    auto& maintenance = static_cast<TDBBaseTableParvoCommandMaintenance&>(table);
    maintenance.SetUserId(QStringLiteral("CLEANRESULTS"));
    // The other two jobs of the maintenance table are switched off, so the command asks for the
    // cleaning alone.
    maintenance.SetOptimize(0);
    maintenance.SetMaintenance(0);
    maintenance.SetCleanResults(1);
    maintenance.SetMessage(QString());
  });
}

bool TResultsCleaningMeterForm::CleanAllResults() {
  const qint64 id = PostCleaningCommand();
  if (id <= 0) return false;
  // The id has to be set before the window runs, as it tells the meter which command to follow.
  SetCommandId(id);
  if (ShowModal() != 1) return false;
  if (ErrorCount() == 0) return true;
  // A cleaning the solver refused or failed cleaned nothing for sure: the caller stores nothing.
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                QStringLiteral("The analysis results were not cleaned (%1 error(s)): %2")
                                    .arg(ErrorCount())
                                    .arg(FinalMessage()));
  return false;
}

void TResultsCleaningMeterForm::OnActivate() { setWindowTitle(WaitingCaption()); }

TDBBaseTableParvoCommand* TResultsCleaningMeterForm::CommandTable() {
  tables::TDBBaseEngine* engine = Engine();
  return engine ? engine->ParvoCommandMaintenance : nullptr;
}

void TResultsCleaningMeterForm::ShowProgress(TDBBaseTableParvoCommand& table) {
  const QString message = static_cast<TDBBaseTableParvoCommandMaintenance&>(table).GetMessage();
  // The message is posted empty, so this fallback caption shows until there is a text to display.
  setWindowTitle(message.isEmpty() ? QStringLiteral("Cleaning results in progress...") : message);
}

// Unlike the job meters this one does not keep polling a lost row: the
// cleaning's caller waits on its answer.
void TResultsCleaningMeterForm::RowNotFound(const QString& error) {
  ShowTimeLabel->setText(QStringLiteral("00:00:00"));
  // Stopped before the message box, so that no further poll can report the same lost row while the
  // box is open.
  Timer1->stop();
  platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                error.isEmpty() ? QStringLiteral("The cleaning command is no longer on the server.")
                                                : error);
  // Any result but 1 makes CleanAllResults return false without a second message.
  Finish(2);
}

}  // namespace velcor::network
