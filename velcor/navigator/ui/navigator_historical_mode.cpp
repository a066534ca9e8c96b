// The navigator in historical-load mode: the "Pexal System" page, the pages
// each mode shows, and the load and shape pages over the period's recorded
// loads (extracted into the HISTORICAL_ twins of the library tables).
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <stdexcept>

#include "platform/ui/message_service.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/calendar_dialog.h"
#include "velcor/historical/historical_study_tables.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/historical/ui/pexal_system_page.h"
#include "velcor/navigator/ui/navigator_form.h"

#include "velcor/historical/ui/cables_exceed_ranking_report_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/navigator_nodes.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::navigator {

namespace {

// Switches the navigator between its library tabs and the historical-load page, and points the
// load and shape pages at either the library tables or the recorded loads of a chosen period.
// CreatePexalSystemPage has to run before the other methods, which use the page, labels and
// progress panel it creates. UseVelcorPages and UsePexalSystemPages set the visible tabs and run
// the page-change handler, while EnterHistoricalLoadPeriod selects or extracts the tables and
// LeaveHistoricalLoadPageChange adjusts the buttons. They share a hidden label holding the last
// period sent for extraction, and the TreeBuilt flags, cleared whenever a tree no longer matches
// its tables.
constexpr int kVelcorModeHeight = 585;
// Both mode switches walk this list. The showLibraryTabs callback has its own list, which leaves
// out kHeatSourcePage.
const NavigatorPage kLibraryTabs[] = {kStudyPage, kDuctbankPage, kHeatSourcePage, kLoadPage,
                                      kCablePage, kShapePage,    kUtilitiesPage};

bool IsOracleEdition() { return core::CurrentEngineKind() == core::EngineKind::Oracle; }

const QString kXBaseHistoricalLoadWarning = QStringLiteral(
    "WARNING! You're still using XBASE database files as database format. The historical loads work only with "
    "Microsoft Database Access databases. Please close the application, restart it and make the database conversion "
    "before going further...");

// The network edition has no study page, whatever the mode.
void ShowTab(QTabWidget& pages, int page, bool visible) {
  // With Oracle, a request to show kStudyPage becomes setTabVisible(kStudyPage, false); other
  // pages follow the visible argument unchanged.
  pages.setTabVisible(page, visible && !(page == kStudyPage && IsOracleEdition()));
}

// The page control gives way to the progress panel while the period is extracted.
class ExtractionProgress {
 public:
  // Works by scope: the constructor swaps the widgets and the destructor swaps them back, so the
  // pages and cursor return even when the extraction throws.
  ExtractionProgress(QWidget& pages, QWidget& panel) : pages_(pages), panel_(panel) {
    pages_.hide();
    panel_.show();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~ExtractionProgress() {
    QGuiApplication::restoreOverrideCursor();
    panel_.hide();
    pages_.show();
  }
  // Qt keeps override cursors on a stack, so a copy's destructor would pop one entry too many.
  ExtractionProgress(const ExtractionProgress&) = delete;
  ExtractionProgress& operator=(const ExtractionProgress&) = delete;

 private:
  QWidget& pages_;
  QWidget& panel_;
};

}  // namespace

// Expects the tab sheets, the form's layout and StatusBar to exist already. The widgets get Qt
// parents, which delete them; the callbacks capture this, so they must not be called once the form
// is gone.
void TNavigatorForm::CreatePexalSystemPage() {
  auto* sheetLayout = new QVBoxLayout(TabSheets[kPexalSystemPage]);
  sheetLayout->setContentsMargins(0, 0, 0, 0);
  PexalSystemPage = new historical::TPexalSystemPage(TabSheets[kPexalSystemPage]);
  sheetLayout->addWidget(PexalSystemPage);
  // The day is both input and output: a valid one preselects the calendar, and a cancelled dialog
  // leaves it untouched and returns false.
  PexalSystemPage->chooseDate = [this](QDate& day) {
    dialogs::TCalendarForm calendar(this);
    if (day.isValid()) calendar.SetDate(day);
    if (calendar.exec() != QDialog::Accepted) return false;
    day = calendar.Date();
    return true;
  };
  PexalSystemPage->activatePage = [this] { PageControl1->setCurrentIndex(kPexalSystemPage); };
  PexalSystemPage->showRankingReport = [](bool normal) { historical::ProgramRankingReportForm().ShowInMode(normal); };
  PexalSystemPage->listConnectedExecutions = [this] {
    QStringList connected;
    ListPexalConnectedExecutions(connected);
    return connected;
  };
  PexalSystemPage->regenerateExecution = [this](const QString& idStudy, int execuNo) {
    return RegenerateConnectedExecution(idStudy, execuNo);
  };
  // Goes through ShowTab rather than setTabVisible, so asking for the libraries with Oracle still
  // leaves the study page hidden.
  PexalSystemPage->showLibraryTabs = [this](bool overall) {
    for (const NavigatorPage page : {kStudyPage, kDuctbankPage, kLoadPage, kCablePage, kShapePage, kUtilitiesPage})
      ShowTab(*PageControl1, page, overall);
  };
  // setCurrentIndex emits no change signal for the page that is already current, so in that case
  // the handler is called directly; otherwise the load page would keep its old content.
  PexalSystemPage->showLoadPage = [this] {
    if (PageControl1->currentIndex() == kLoadPage)
      PageControl1Change();
    else
      PageControl1->setCurrentIndex(kLoadPage);
  };

  QWidget* loadSheet = TabSheets[kLoadPage];
  PexalHistoricalLoadDateLabel = new QLabel(loadSheet);
  PexalHistoricalLoadDateLabel->setObjectName(QStringLiteral("PexalHistoricalLoadDateLabel"));
  PexalHistoricalLoadDateLabel->setStyleSheet(QStringLiteral("color: red"));
  PexalHistoricalLoadDateLabel->setGeometry(240, 412, 330, 16);
  PexalHistoricalLoadDateLabel->hide();
  // Used as storage rather than display: it stays hidden, and its text is what
  // HistoricalPeriodChanged passes on for comparison. The initial text stands until the first
  // extraction replaces it.
  PexalCurrentDateAccessForHistoricLoadDataLabel = new QLabel(QStringLiteral("Current date for Pexal"), loadSheet);
  PexalCurrentDateAccessForHistoricLoadDataLabel->setObjectName(
      QStringLiteral("PexalCurrentDateAccessForHistoricLoadDataLabel"));
  PexalCurrentDateAccessForHistoricLoadDataLabel->hide();

  ProgressBarPanel = new QWidget(this);
  ProgressBarPanel->setObjectName(QStringLiteral("ProgressBarPanel"));
  auto* panel = new QVBoxLayout(ProgressBarPanel);
  ProgressLabel = new QLabel(ProgressBarPanel);
  ProgressLabel->setObjectName(QStringLiteral("ProgressLabel"));
  ProgressBar = new QProgressBar(ProgressBarPanel);
  ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
  ProgressBar->setMaximum(7);
  auto* memo = ProgressMemo = new QPlainTextEdit(ProgressBarPanel);
  memo->setObjectName(QStringLiteral("ProgressMemo"));
  memo->setReadOnly(true);
  memo->setPlainText(QStringLiteral("WARNING! Any changes done to load and shape after extraction from historical \n"
                                    "load data will be kept temporarly until to the next extraction.\n\n"
                                    "Original historical load data won't be affected by these changes."));
  panel->addWidget(ProgressLabel);
  panel->addWidget(new QLabel(QStringLiteral("One moment please..."), ProgressBarPanel));
  panel->addWidget(ProgressBar);
  ProgressLabel3 = new QLabel(QStringLiteral("Note:"), ProgressBarPanel);
  ProgressLabel3->setObjectName(QStringLiteral("ProgressLabel3"));
  panel->addWidget(ProgressLabel3);
  panel->addWidget(memo);
  panel->addStretch();
  ProgressBarPanel->hide();
  // The cast is unchecked, so the form's top layout must be a QVBoxLayout. The panel goes just
  // before the status bar with stretch 1, to fill the room the page control gives up.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  outer->insertWidget(outer->indexOf(StatusBar), ProgressBarPanel, 1);
}

// Borrows the extraction panel for another long task. The note and memo speak of extracted loads,
// so they are hidden meanwhile and made visible again for the next extraction.
void TNavigatorForm::ShowResultsBuildProgress(bool shown) {
  ProgressLabel3->setVisible(!shown);
  ProgressMemo->setVisible(!shown);
  PageControl1->setVisible(!shown);
  ProgressBarPanel->setVisible(shown);
  // Paints at once, since a long task that follows may keep the event loop from doing it.
  if (shown) ProgressBarPanel->repaint();
}

bool TNavigatorForm::HistoricalPeriodChanged() {
  return PexalSystemPage->HistoricalPeriodChanged(PexalCurrentDateAccessForHistoricLoadDataLabel->text());
}

void TNavigatorForm::RebuildStudyTreeForMode() {
  SetTag(StudyTreeView, 1);
  BuildStudyTree();
  SetTag(StudyTreeView, 0);
  // The library trees follow the tables of the mode.
  TreeBuilt[kLoadTree] = TreeBuilt[kShapeTree] = TreeBuilt[kHeatSourceTree] = false;
}

// Renaming the load tab, rebuilding the study tree and running the page handler happen only when
// the input group is in use.
void TNavigatorForm::UseVelcorPages() {
  // The libraries first: hiding the active historical-load page then enters one of them.
  for (const NavigatorPage page : kLibraryTabs) ShowTab(*PageControl1, page, true);
  PageControl1->setTabVisible(kPexalSystemPage, false);
  setFixedHeight(kVelcorModeHeight);
  // isHidden tests the group's own hidden flag. isVisible would be false here anyway, because the
  // tab containing the group has just been hidden.
  if (PexalSystemPage->PexalInputDataGroupBox->isHidden()) return;
  PageControl1->setTabText(kLoadPage, QStringLiteral("Load"));
  RebuildStudyTreeForMode();
  PageControl1Change();
}

// With the input group in use and combo index 0, the libraries other than heat source keep their
// visibility; at index 2, or with the group hidden, all seven library tabs go.
void TNavigatorForm::UsePexalSystemPages() {
  {
    // Hiding and selecting tabs can change the current page several times. Blocking the signals
    // keeps the handler from running on half-changed tabs; it runs once, after this scope ends.
    const QSignalBlocker quiet(PageControl1);
    PageControl1->setTabVisible(kPexalSystemPage, true);
    if (!PexalSystemPage->PexalInputDataGroupBox->isHidden()) {
      PageControl1->setTabText(kLoadPage, QStringLiteral("Historical Load"));
      RebuildStudyTreeForMode();
      PageControl1->setTabVisible(kHeatSourcePage, false);
    }
    // A load of its own hides the libraries as choosing it does.
    if (PexalSystemPage->PexalInputDataGroupBox->isHidden() || PexalSystemPage->PexalHistoricalLoadCB->currentIndex() > 0)
      for (const NavigatorPage page : kLibraryTabs) PageControl1->setTabVisible(page, false);
    // Comes last because hiding the current tab makes the tab widget pick another one.
    PageControl1->setCurrentIndex(kPexalSystemPage);
  }
  PageControl1Change();
}

// Acts only for the load and shape pages, and only when the engine has its LoadWin. Depending on
// the selected mode, it either returns the engine to the library tables or makes the period's
// loads available.
void TNavigatorForm::EnterHistoricalLoadPeriod(int page) {
  if (page != kLoadPage && page != kShapePage) return;
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  tables::TDBBaseEngine* engine = neighbours.Engine();
  if (!engine || !engine->LoadWin) return;
  if (!neighbours.IsPexalSystemSelected()) {
    PexalHistoricalLoadDateLabel->hide();
    // Switching only when the historical tables are in use spares both trees a needless rebuild on
    // ordinary page changes.
    if (historical::ServesHistoricalLoads(*engine)) {
      historical::ServeHistoricalLoadTables(*engine, false);
      TreeBuilt[kLoadTree] = TreeBuilt[kShapeTree] = false;
    }
    for (const NavigatorPage curves : {kLoadPage, kShapePage}) {
      LibraryPage& library = Libraries[curves];
      for (QPushButton* button : {library.newButton, library.editButton, library.deleteButton})
        button->setEnabled(true);
      // Deleting tagged entries depends on tag mode, so this button is not simply enabled like the
      // other three.
      library.deleteTaggedButton->setEnabled(tagMode_);
    }
    return;
  }
  // The period's loads are extracted into tables that only the Access
  // database holds.
  if (core::CurrentEngineKind() == core::EngineKind::XBase) {
    // Returns before the date label is shown or an extraction starts.
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  kXBaseHistoricalLoadWarning);
    return;
  }
  PexalHistoricalLoadDateLabel->show();
  // Three cases: a new period is extracted; the same period, after a spell on the library tables,
  // only needs the tables switched; the same period already being served needs nothing, and the
  // trees stay.
  if (HistoricalPeriodChanged()) {
    const QString chosen = PexalSystemPage->ChosenPeriod();
    PexalHistoricalLoadDateLabel->setText(PexalSystemPage->PeriodCaption());
    // Checked before the chosen period is stored, so after this exception the period still counts
    // as changed on the next entry.
    if (!historical::TovoPexalDataModule) throw std::logic_error("the period's loads need the historical-load data module");
    {
      // The inner scope ends before the message box below, so the pages and normal cursor are back
      // when it opens.
      const ExtractionProgress progress(*PageControl1, *ProgressBarPanel);
      PexalCurrentDateAccessForHistoricLoadDataLabel->setText(chosen);
      historical::TovoPexalDataModule->ExtractHistoricalLoads(PexalSystemPage->ChosenFirstDay(),
                                                              PexalSystemPage->IsWeekPeriod(), ProgressBar,
                                                              ProgressLabel);
    }
    // An unattended run shows no box.
    const QStringList leftOut = historical::TovoPexalDataModule->LoadsLeftOutOfExtraction;
    // A null VelcorForm counts as attended, so the box is shown.
    const bool unattended = core::VelcorForm && core::VelcorForm->StartedInPexalMode;
    if (!leftOut.isEmpty() && !unattended)
      platform::ui::ShowMessageText(
          platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
          QStringLiteral("These recorded loads are not listed because no load of the library has their id as its key "
                         "with a day portion: %1.\n\nTo assign them to cables, record each under the key of its library load "
                         "(shown before its title on the Load page).")
              .arg(leftOut.join(QStringLiteral(", "))));
    // The load and shape trees still list the previous content, so both are marked for rebuilding.
    TreeBuilt[kLoadTree] = TreeBuilt[kShapeTree] = false;
  } else if (!historical::ServesHistoricalLoads(*engine)) {
    // The tables still hold the last extraction, so switching to them is enough.
    historical::ServeHistoricalLoadTables(*engine, true);
    TreeBuilt[kLoadTree] = TreeBuilt[kShapeTree] = false;
  }
}

// Does nothing unless the historical mode is selected. EnterHistoricalLoadPeriod enables the
// buttons again once that mode is left.
void TNavigatorForm::LeaveHistoricalLoadPageChange(int page) {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  if (!neighbours.IsPexalSystemSelected()) return;
  if (page == kLoadPage || page == kShapePage) {
    // The period's loads are rewritten at each extraction: nothing is created or deleted here.
    for (const NavigatorPage curves : {kLoadPage, kShapePage}) {
      LibraryPage& library = Libraries[curves];
      // The edit button is left out on purpose of this list, so extracted loads can still be
      // changed until the next extraction.
      for (QPushButton* button : {library.newButton, library.deleteButton, library.deleteTaggedButton})
        button->setEnabled(false);
    }
  } else if (page == kPexalSystemPage) {
    tables::TDBBaseEngine* engine = neighbours.Engine();
    // Without an engine or a study table there is nothing to count, and the page keeps the figure
    // it has.
    if (engine && engine->Study) PexalSystemPage->ShowModifiedExecutionCount(engine->Study->CountTaggedPexalCompatible());
  }
}

}  // namespace velcor::navigator
