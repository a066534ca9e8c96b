/*
 * Fills in the job-specific parts of TJobMeterForm for import and delete, analysis, duct-bank
 * optimising and database copy. Each form picks its command table from the server engine, turns
 * the running row into a window title and decides which windows come back at the end. Without an
 * engine the table is null, which the base poll handles as an unreadable row. The analysis meter
 * alone can also leave server mode: it then starts the engine as a local process at activation,
 * checks it at each tick and ends through EndLocalRun.
 */
#include "velcor/network/ui/job_meters.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/os/process.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/editions.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execution/engine_start.h"
#include "velcor/network/command_detail_tables.h"
#include "velcor/network/command_tables.h"
#include "velcor/network/dynamic_rating_command_tables.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::network {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// With no main form the answer is false, so callers leave the windows alone.
bool MainWindowMinimized() { return core::VelcorForm && core::VelcorForm->isMinimized(); }

void ShowNavigatorMaximized() {
  if (!core::VelcorForm) return;
  core::VelcorForm->ShowNavigator();
  core::VelcorForm->showMaximized();
}

// The borough and network labels of the import and optimiser meters.
QWidget* NameLabels(QWidget* parent, QLabel*& borough, QLabel*& network) {
  // The panel belongs to parent and the labels to the panel; the two reference arguments only
  // receive pointers that the caller must not delete.
  auto* panel = new QWidget(parent);
  auto* layout = new QHBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(QStringLiteral("Borough:"), panel));
  borough = new QLabel(panel);
  borough->setObjectName(QStringLiteral("BoroughLabel"));
  layout->addWidget(borough, 1);
  layout->addWidget(new QLabel(QStringLiteral("Network:"), panel));
  network = new QLabel(panel);
  network->setObjectName(QStringLiteral("NetworkLabel"));
  layout->addWidget(network, 1);
  return panel;
}

// "Delete in progress..." with the message "3 of 7" gives "Delete in progress... (3 of 7)"; an
// empty message drops the brackets too.
QString InProgress(const QString& what, const QString& message) {
  return message.isEmpty() ? what : what + QStringLiteral(" (") + message + QLatin1Char(')');
}

}  // namespace

// Import and delete.

TImportNetworkMeterForm::TImportNetworkMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent)
    : TJobMeterForm(std::move(engine), parent) {
  setObjectName(QStringLiteral("ImportNetworkMeterForm"));
  // The cast relies on the base constructor having installed a QVBoxLayout. Index 1 puts the names
  // between the time row and the no-solver notice.
  static_cast<QVBoxLayout*>(layout())->insertWidget(1, NameLabels(this, BoroughLabel, NetworkLabel));
  CancelButton->setToolTip(QStringLiteral("Stop at next network to be imported"));
}

void TImportNetworkMeterForm::OnActivate() {
  setWindowTitle(WaitingCaption());
  BoroughLabel->clear();
  NetworkLabel->clear();
}

TDBBaseTableParvoCommand* TImportNetworkMeterForm::CommandTable() {
  tables::TDBBaseEngine* engine = Engine();
  return engine ? engine->ParvoCommandImport : nullptr;
}

// More than a getter: the poll calls it at each waiting tick, and clearing the labels here removes
// the names of a network that is no longer in progress.
QString TImportNetworkMeterForm::WaitingCaption() const {
  BoroughLabel->clear();
  NetworkLabel->clear();
  return deleteMode_ ? QStringLiteral("Delete waiting...") : QStringLiteral("Import waiting...");
}

// The command row is ignored because the detail comes from the rows of the single networks.
// Between two networks none is in progress, and the title and names of the last one stay.
void TImportNetworkMeterForm::ShowProgress(TDBBaseTableParvoCommand&) {
  tables::TDBBaseEngine* engine = Engine();
  if (!engine || !engine->ParvoImportNetwork) return;
  TDBBaseTableParvoImportNetwork& networks = *engine->ParvoImportNetwork;
  if (!networks.FindNetworkInProgress(CommandId())) return;
  const QString networkId = networks.GetNetworkId();
  // Without the data module the names are left as they were, but the title below still follows the
  // progress.
  if (oracle::OracleDataModule) {
    BoroughLabel->setText(oracle::OracleDataModule->NetworkLists.GetBoroughNameOfNetwork(networkId));
    NetworkLabel->setText(oracle::OracleDataModule->NetworkLists.GetNetworkName(networkId));
  }
  setWindowTitle(InProgress(deleteMode_ ? QStringLiteral("Delete in progress...") : QStringLiteral("Import in progress..."),
                            networks.GetMessage()));
}

QString TImportNetworkMeterForm::StopMessage() const {
  return deleteMode_ ? QStringLiteral("Delete abort by the user!") : QStringLiteral("Import abort by the user!");
}

// Analysis.

TSolveSectionMeterForm::TSolveSectionMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent)
    : TJobMeterForm(std::move(engine), parent) {
  setObjectName(QStringLiteral("SolveSectionMeterForm"));
  CancelButton->setToolTip(QStringLiteral("Stop at next execution to be calculated"));
}

// Defined here, where platform::os::Process is a complete type, as destroying localRun_ requires.
TSolveSectionMeterForm::~TSolveSectionMeterForm() = default;

// A historicalLoadMode_ callback, when set, decides alone; otherwise the system selected in the
// main window does. The answer is worked out anew at activation and at each tick, so it must not
// change during a show, or a local run would suddenly be polled as a server job.
bool TSolveSectionMeterForm::ServerMode() const {
  if (historicalLoadMode_) return !historicalLoadMode_();
  return !(core::VelcorForm && core::VelcorForm->IsPexalSystemSelected());
}

// 3725 seconds give 3725 / 3600 = 1 hour, 62 % 60 = 2 minutes and 3725 % 60 = 5 seconds, shown as
// 01, 02 and 05. Hours run on past 24.
QString TSolveSectionMeterForm::OverallTimeText() const {
  const long long hours = overallSeconds_ / 3600;
  const long long minutes = overallSeconds_ / 60 % 60;
  const long long seconds = overallSeconds_ % 60;
  const auto part = [](long long value) {
    return value < 10 ? QStringLiteral("0%1").arg(value) : QString::number(value);
  };
  return QStringLiteral("Overall time to solve: ") + part(hours) + QStringLiteral(" hour(s)  ") + part(minutes) +
         QStringLiteral(" minute(s)  ") + part(seconds) + QStringLiteral(" second(s)");
}

void TSolveSectionMeterForm::OnActivate() {
  if (ServerMode()) {
    if (MainWindowMinimized()) showMinimized();
    return;
  }
  // May already have called Finish when it returns, if the engine could not be started.
  StartLocalRun();
}

// The choice made here fixes the row type that ShowProgress casts to, so a new table needs a
// branch in both methods. loadEvent_ counts only in the two Tavoro editions.
TDBBaseTableParvoCommand* TSolveSectionMeterForm::CommandTable() {
  tables::TDBBaseEngine* engine = Engine();
  if (!engine) return nullptr;
  if (!core::IsTavoroEdition() && !core::IsTavoroPrototypeEdition()) return engine->ParvoCommandAnalysis;
  if (loadEvent_) return engine->ParvoTavoroCommandLoadEvent;
  return engine->ParvoTavoroCommandAnalysis;
}

// The engine's progress when it gives one, else the solver's message; a
// load event has only the latter.
static QString AnalysisProgress(const QString& engineMessage, const QString& message) {
  return engineMessage.isEmpty() ? message : QStringLiteral("Solve: ") + engineMessage;
}

void TSolveSectionMeterForm::ShowProgress(TDBBaseTableParvoCommand& table) {
  // With no running row the title keeps its last text.
  if (!table.FindRunningCommand(CommandId())) return;
  QString progress;
  // The table's address tells which class it is, since the base reference does not. The last
  // branch takes what remains, the plain analysis table.
  if (&table == Engine()->ParvoTavoroCommandLoadEvent) {
    progress = static_cast<TDBBaseTableParvoTavoroCommandLoadEvent&>(table).GetMessage();
  } else if (&table == Engine()->ParvoTavoroCommandAnalysis) {
    auto& analysis = static_cast<TDBBaseTableParvoTavoroCommandAnalysis&>(table);
    progress = AnalysisProgress(analysis.GetEngineMessage(), analysis.GetMessage());
  } else {
    auto& analysis = static_cast<TDBBaseTableParvoCommandAnalysis&>(table);
    progress = AnalysisProgress(analysis.GetEngineMessage(), analysis.GetMessage());
  }
  // The row's own progress comes first, then the caption given by the caller: "A12" reads
  // "Analysis in progress... (Solve: A12)". With neither, the bare text is shown.
  if (!progress.isEmpty())
    setWindowTitle(InProgress(QStringLiteral("Analysis in progress..."), progress));
  else if (!sectionCaption_.isEmpty())
    setWindowTitle(InProgress(QStringLiteral("Analysis in progress..."), QStringLiteral("Solve: ") + sectionCaption_));
  else
    setWindowTitle(QStringLiteral("Analysis in progress..."));
}

// Reached from the server poll only; a local run ends without it and leaves the windows as they
// are. After a success they are restored only if the main window was minimized, whereas a stop
// brings them back in either state. keepMinimized_ blocks both.
void TSolveSectionMeterForm::RestoreOnSuccess() {
  if (keepMinimized_ || !MainWindowMinimized()) return;
  showNormal();
  ShowNavigatorMaximized();
}

void TSolveSectionMeterForm::RestoreOnStop() {
  if (keepMinimized_) return;
  ShowNavigatorMaximized();
  showNormal();
}

// File names are appended directly, so the folder has to end with a separator.
// SolveMeterEngineRunner looks for the console files in this same folder after the run.
QString TSolveSectionMeterForm::LocalRunFolder() const {
  return execution::DeckFolder(core::VelcorData ? core::VelcorData->CurrentUserId() : QString());
}

void TSolveSectionMeterForm::StartLocalRun() {
  // Cleared first so that a caller who asks after the show learns about this run and not the one
  // before.
  localSeconds_ = 0;
  localStarted_ = false;
  localExitCode_.reset();
  const QString folder = LocalRunFolder();
  // Error files left by an earlier run would look like errors of this one. A file that is not
  // there makes remove return false, which does not matter here.
  QFile::remove(folder + QStringLiteral("KestWrt.err"));
  QFile::remove(folder + QStringLiteral("LornWrt.err"));
  execution::EngineRunChoice choice;
  choice.transient = transientEngine_;
  choice.debugMode = core::VelcorForm && core::VelcorForm->IsDebugMode();
  const execution::EngineCommand command = execution::BuildEngineCommand(choice);
  // Both boxes must be closed before the engine starts. The meter's timer is not running yet, so
  // this wait does not count towards the timeout.
  if (choice.debugMode) {
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("Current directory: ") + folder);
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok, command.CommandLine());
  }
  const platform::os::ProcessStart start = command.ProcessStart(folder);
  // With a prefix the program to start is the prefix and the batch file becomes the first
  // argument. The reference points into start, which has to outlive it.
  const std::string& batch = command.prefix.isEmpty() ? start.program : start.arguments.front();
  localRun_ = std::make_unique<platform::os::Process>();
  // A batch file that cannot be started would otherwise leave the meter
  // waiting for a run that never began.
  localStarted_ = std::filesystem::exists(batch) && localRun_->Start(start);
  // Result 2 also stands for a Stop, so localStarted_ is what lets SolveMeterEngineRunner report a
  // failure instead. Ending before the error box hides the meter first and keeps ShowModal out of
  // its modal loop.
  if (!localStarted_) {
    localRun_.reset();
    EndLocalRun(2);
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok,
                                  QStringLiteral("Cannot start the engine's batch file '%1'.").arg(command.batchFile));
  }
}

void TSolveSectionMeterForm::OnLocalTick() {
  ++localSeconds_;
  if (!localRun_) return;
  // Looked at before the process state, so a Stop wins even if the engine ended within the same
  // second, unlike in server mode. A localTimeout_ of 30 stops the run on the 30th tick. Both
  // cases give 2 and leave localExitCode_ empty.
  if (StopPressed() || localSeconds_ >= localTimeout_.count()) {
    localRun_->Stop();
    localRun_.reset();
    EndLocalRun(2);
    return;
  }
  if (localRun_->IsRunning()) return;
  // Has to be read before the process object is released. The result is 1 whatever the code, so a
  // caller must check the code itself.
  localExitCode_ = localRun_->ExitCode();
  localRun_.reset();
  EndLocalRun(1);
}

void TSolveSectionMeterForm::EndLocalRun(int result) {
  ShowTimeLabel->setText(QStringLiteral("00:00:00"));
  Finish(result);
}

// Duct-bank optimiser.

TDuctbankOptimizerMeterForm::TDuctbankOptimizerMeterForm(std::function<tables::TDBBaseEngine*()> engine,
                                                         QWidget* parent)
    : TJobMeterForm(std::move(engine), parent) {
  setObjectName(QStringLiteral("DuctbankOptimizerMeterForm"));
  // The panel is hidden and not put in the layout; it exists so that OnActivate has valid labels
  // to clear.
  LabelsPanel = NameLabels(this, BoroughLabel, NetworkLabel);
  LabelsPanel->hide();
  CancelButton->setToolTip(QStringLiteral("Stop at next network to be imported"));
}

void TDuctbankOptimizerMeterForm::OnActivate() {
  setWindowTitle(WaitingCaption());
  BoroughLabel->clear();
  NetworkLabel->clear();
}

TDBBaseTableParvoCommand* TDuctbankOptimizerMeterForm::CommandTable() {
  tables::TDBBaseEngine* engine = Engine();
  return engine ? engine->ParvoCommandMaintenance : nullptr;
}

void TDuctbankOptimizerMeterForm::ShowProgress(TDBBaseTableParvoCommand& table) {
  // Uses the row the poll has just found instead of searching again; a status without this word
  // leaves the title unchanged.
  if (!table.GetStatus().contains(QStringLiteral("PROGRESS"))) return;
  setWindowTitle(InProgress(QStringLiteral("Ductbank optimizer in progress..."),
                            static_cast<TDBBaseTableParvoCommandMaintenance&>(table).GetMessage()));
}

// Database copy.

TCopyDBMeterForm::TCopyDBMeterForm(std::function<tables::TDBBaseEngine*()> engine, QWidget* parent)
    : TJobMeterForm(std::move(engine), parent) {
  setObjectName(QStringLiteral("CopyDBMeterForm"));
  CancelButton->setToolTip(QStringLiteral("Stop at next execution to be calculated"));
}

// Follows a minimized main window so that the meter does not pop up alone; the title is left to
// the first poll.
void TCopyDBMeterForm::OnActivate() {
  if (MainWindowMinimized()) showMinimized();
}

TDBBaseTableParvoCommand* TCopyDBMeterForm::CommandTable() {
  tables::TDBBaseEngine* engine = Engine();
  return engine ? engine->ParvoCommandCopyDB : nullptr;
}

void TCopyDBMeterForm::ShowProgress(TDBBaseTableParvoCommand& table) {
  // Looks for the running row by id before reading its message; if there is none, the title stays.
  // The cast holds because CommandTable gives only the copy table.
  if (!table.FindRunningCommand(CommandId())) return;
  setWindowTitle(InProgress(QStringLiteral("Export in progress..."),
                            static_cast<TDBBaseTableParvoCommandCopyDB&>(table).GetMessage()));
}

// A main window that is not minimized is left in its present size and state.
void TCopyDBMeterForm::RestoreOnSuccess() {
  if (!MainWindowMinimized()) return;
  showNormal();
  ShowNavigatorMaximized();
}

// Unlike a success, a stop maximizes the main window even if it was not minimized.
void TCopyDBMeterForm::RestoreOnStop() {
  ShowNavigatorMaximized();
  showNormal();
}

}  // namespace velcor::network
