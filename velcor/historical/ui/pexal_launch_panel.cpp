/*
 * Lets the user choose how the historical-load simulation runs and starts it. TPexalLaunchPanel
 * holds the controls and turns their state into PexalLaunchChoices; WiredPexalLaunch places it on
 * the page's tab and connects the button to Solve. Solve checks its hooks and the database
 * connection, gathers the services, passes them with the choices to PexalSystemSolve and brings
 * the panel up to date from the outcome. The hooks have to be set before Solve is called, which
 * throws otherwise.
 */
#include "velcor/historical/ui/pexal_launch_panel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QVBoxLayout>
#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/historical/historical_run_services.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::historical {

namespace {
const QString kModifiedHint = QStringLiteral("modified execution(s) needed to be solved completly again)");
}

TPexalLaunchPanel::TPexalLaunchPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PexalLaunchPanel"));
  auto* group = new QGroupBox(QStringLiteral("Launch simulation"), this);
  // Both radio buttons need the same parent: Qt makes them exclude each other among siblings.
  PexalLaunchSolveOnlyLoadsNotSolvedRB = new QRadioButton(QStringLiteral("Solve only for loads not solved"), group);
  PexalLaunchSolveForAllLoadsRB = new QRadioButton(
      QStringLiteral("Solve for all loads; losing previous results and redo all calculations"), group);
  PexalLaunchSolveOnlyLoadsNotSolvedRB->setChecked(true);
  PexalLaunchStartCalculationAtDateCB = new QCheckBox(QStringLiteral("Start calculation at date"), group);
  PexalLauchStartCalculateAtDateCB = new QComboBox(group);
  PexalLaunchSolveForAllLoadsInfoLabel = new QLabel(group);
  PexalLaunchSolveForAllLoadsInfoLabel->setStyleSheet(QStringLiteral("color: red"));
  PexalLaunchSolveForAllLoadsInfoLabel->setToolTip(kModifiedHint);
  PexalLaunchSolveForAllLoadsInfoLabel->hide();
  PexalSystemSolveButton = new QPushButton(QStringLiteral("&Solve..."), group);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(PexalLaunchSolveOnlyLoadsNotSolvedRB);
  layout->addWidget(PexalLaunchStartCalculationAtDateCB);
  layout->addWidget(PexalLauchStartCalculateAtDateCB);
  layout->addWidget(PexalLaunchSolveForAllLoadsRB);
  layout->addWidget(PexalLaunchSolveForAllLoadsInfoLabel);
  layout->addWidget(PexalSystemSolveButton);
  layout->addStretch();
  auto* outer = new QVBoxLayout(this);
  outer->addWidget(group);
}

PexalLaunchChoices TPexalLaunchPanel::Choices() const {
  PexalLaunchChoices choices;
  // isHidden tells whether the label itself was hidden. isVisible would also be false while
  // another tab is in front, and the choice would then depend on the tab shown.
  choices.modifiedLabelVisible = !PexalLaunchSolveForAllLoadsInfoLabel->isHidden();
  choices.solveOnlyNotSolved = PexalLaunchSolveOnlyLoadsNotSolvedRB->isChecked();
  choices.startDateChecked = PexalLaunchStartCalculationAtDateCB->isChecked();
  choices.startDate = PexalLauchStartCalculateAtDateCB->currentText();
  choices.batchMode = batchMode;
  choices.startedMinimized = startedMinimized;
  return choices;
}

void TPexalLaunchPanel::ApplyModifiedCount(int count) {
  // A count of 3 shows "( 3 modified execution(s) ...", the hint closing the bracket opened here.
  if (count < 1) {
    PexalLaunchSolveForAllLoadsInfoLabel->hide();
    return;
  }
  PexalLaunchSolveForAllLoadsInfoLabel->setText(QStringLiteral("( ") + QString::number(count) + QLatin1Char(' ') +
                                                kModifiedHint);
  PexalLaunchSolveForAllLoadsInfoLabel->show();
}

void TPexalLaunchPanel::FillStartDates(const QStringList& connectedExecutions) {
  QStringList dates;
  for (const QString& entry : connectedExecutions) {
    const QString date = RunEntry::Parse(entry).timeline;
    if (!dates.contains(date)) dates << date;
  }
  // Sorted as text, not as dates, so the first item is the lowest string.
  dates.sort();
  PexalLauchStartCalculateAtDateCB->clear();
  PexalLauchStartCalculateAtDateCB->addItems(dates);
  // With no execution at all the box is left without a selection, and Choices then passes on an
  // empty start date.
  PexalLauchStartCalculateAtDateCB->setCurrentIndex(dates.isEmpty() ? -1 : 0);
}

// The tab owns the panel, as its parent. The connections end with the panel, not with this object,
// and their handlers use it, so it has to live as long as the panel can be clicked.
WiredPexalLaunch::WiredPexalLaunch(TPexalSystemPage& page)
    : page_(page), panel_(new TPexalLaunchPanel(page.PexalSystemLauchSimulationTabSheet)) {
  QWidget* sheet = page.PexalSystemLauchSimulationTabSheet;
  if (!sheet->layout()) new QVBoxLayout(sheet);
  sheet->layout()->addWidget(panel_);
  QObject::connect(panel_->PexalSystemSolveButton, &QPushButton::clicked, panel_, [this] { Solve(); });
  // Runs on checking and on unchecking, but not on setChecked. Without a study engine the list is
  // emptied.
  QObject::connect(panel_->PexalLaunchStartCalculationAtDateCB, &QCheckBox::clicked, panel_, [this] {
    QStringList connected;
    if (core::VelcorData && core::VelcorData->CurrentEngine)
      core::VelcorData->CurrentEngine->Study->FillPexalCompatibleList(connected);
    panel_->FillStartDates(connected);
  });
}

WiredPexalLaunch::~WiredPexalLaunch() = default;

PexalSolveOutcome WiredPexalLaunch::Solve() {
  if (!core::VelcorData || !core::VelcorData->CurrentEngine)
    throw std::logic_error("the historical-load simulation needs the study database");
  if (!TovoPexalDataModule) throw std::logic_error("the historical-load simulation needs its data module");
  if (!engines || !showSolveLogSummary || !resultsProgress.show)
    throw std::logic_error(
        "the historical-load simulation needs the solve meter, the navigator's summary and its progress panel");
  TTovoPexalDataModule& module = *TovoPexalDataModule;
  // A logon that does not succeed is no error: the solve ends quietly with a default outcome. The
  // engine is fetched only after this.
  if (!module.MainSession.Connected() && !module.Logon(false)) return {};
  tables::TDBBaseEngine& study = *core::VelcorData->CurrentEngine;
  tables::TDBBaseEngine* historical = module.HistoricalEngine();
  if (!historical) throw std::logic_error("the historical-load simulation needs the historical-load engine");
  // data and store live on this stack frame and services keeps their addresses, so they have to
  // outlast the call to PexalSystemSolve.
  ProgramBatchSolverData data(study, *historical, module);
  ProgramHistoricalRunStore store(study, *historical, module);
  store.progress = resultsProgress;
  PexalSolveServices services;
  services.study = study.Study;
  services.data = &data;
  services.store = &store;
  services.engines = engines;
  services.programFolder = core::ProgramFolder();
  services.deckFolder = execution::DeckFolder(core::VelcorData->CurrentUserId());
  services.showSolveLogSummary = showSolveLogSummary;
  // These three let the solve work on the page without knowing it: read the period again, refill
  // the load list and show the selected load afresh.
  services.checkHistoricalPeriod = [this] { return page_.CheckHistoricalPeriod(); };
  services.refreshLoadList = [this] { page_.RefreshHistoricalLoadList(); };
  services.refreshPage = [this] { page_.PexalHistoricalLoadCBChange(); };
  services.restoreMainWindow = [] {
    if (core::VelcorForm && core::VelcorForm->isMinimized()) {
      core::VelcorForm->showMaximized();
      core::VelcorForm->ShowNavigator();
    }
  };
  // Checked before the solve starts, so that a missing hook cannot stop a run halfway.
  if (!page_.regenerateExecution) throw std::logic_error("the historical-load simulation needs the study tree");
  services.regenerateExecution = page_.regenerateExecution;
  services.parent = panel_->window();
  // Started with "/pexal": this first solve runs unattended, later ones ask.
  core::TVelcorForm* mainWindow = core::VelcorForm;
  const bool unattended = panel_->batchMode || (mainWindow && mainWindow->StartedInPexalMode);
  panel_->batchMode = unattended;
  // Both start-up modes are read before ClearPexalMode. Clearing first would lose them, and
  // without clearing the next solve would count as unattended too.
  panel_->startedMinimized = unattended && mainWindow && mainWindow->IsMinimizedMode();
  if (mainWindow) mainWindow->ClearPexalMode();
  const PexalSolveOutcome outcome = PexalSystemSolve(panel_->Choices(), services);
  panel_->batchMode = false;
  // A run that reached its end ends the unattended program; a refused one
  // leaves it open with its message. The start-up may still be before the
  // main loop, so the end is queued.
  if (unattended && outcome.end == PexalSolveEnd::Ran && outcome.result.daysStarted)
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
  // A negative count leaves the red label as it was; 0 hides it.
  if (outcome.modifiedCount >= 0) panel_->ApplyModifiedCount(outcome.modifiedCount);
  // The timelines are read again after a run, which puts the selection back on the first date.
  if (panel_->PexalLaunchStartCalculationAtDateCB->isChecked() && outcome.end == PexalSolveEnd::Ran) {
    QStringList connected;
    study.Study->FillPexalCompatibleList(connected);
    panel_->FillStartDates(connected);
  }
  return outcome;
}

}  // namespace velcor::historical
