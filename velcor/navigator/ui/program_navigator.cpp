/*
 * Connects the program to its one navigator window. The main window's hooks are wired at
 * construction, the neighbours follow in MainWindowCreated, and CreateWindow makes the window and
 * hands it to the hooks. Until then most hooks do nothing or answer false, the folder label is
 * remembered, and requests that can't do without the window throw. Destruction unwires each shared
 * service before the object behind it is released.
 */
#include "velcor/navigator/ui/program_navigator.h"

#include <stdexcept>

#include "velcor/core/data/record_locks.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "platform/ui/window_rules.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/drawing/graphic_cable_legend_details.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::navigator {

ProgramNavigatorNeighbours::ProgramNavigatorNeighbours(core::TVelcorData& data, core::TVelcorForm& mainWindow)
    : data_(data), mainWindow_(mainWindow) {}

tables::TDBBaseEngine* ProgramNavigatorNeighbours::Engine() { return data_.CurrentEngine; }
// The main window is itself the record location, so callers work on its live state.
tables::TRecordLocation& ProgramNavigatorNeighbours::Location() { return mainWindow_; }
QString ProgramNavigatorNeighbours::DataFolder() { return data_.DataFolder; }
void ProgramNavigatorNeighbours::SetDataFolder(const QString& folder) { data_.DataFolder = folder; }
bool ProgramNavigatorNeighbours::StartFailed() { return data_.StartFailed; }
bool ProgramNavigatorNeighbours::SharedDatabaseMode() { return core::SharedDatabaseMode; }
int ProgramNavigatorNeighbours::AccessRightOfDatabase(const QString& tableName) {
  return data_.Services().Logon->AccessRightOfDatabase(tableName);
}
bool ProgramNavigatorNeighbours::FindRecordLockOwner(const QString& tableName, const QString& key, int recordNumber,
                                                     QString& holderId) {
  return core::FindRecordLockOwner(tableName, key, recordNumber, holderId);
}
bool ProgramNavigatorNeighbours::CheckTableChangedByOthers(tables::TDBBaseTable& table, bool refresh) {
  return data_.CheckTableChangedByOthers(table, refresh);
}
bool ProgramNavigatorNeighbours::IsMasterDatabase() { return mainWindow_.Services().ServerSession->IsMasterDatabase(); }
bool ProgramNavigatorNeighbours::IsPexalSystemSelected() { return mainWindow_.IsPexalSystemSelected(); }
// The cast gives null for open windows of another type, which are skipped. Study and execution
// number must both match; the first match wins, and nullptr means the execution is not open.
execwindow::TExecutionForm* ProgramNavigatorNeighbours::FindExecutionWindow(const QString& idStudy, int execuNo) {
  for (const core::TOpenExecutionWindow& open : core::OpenExecutionWindows) {
    auto* window = qobject_cast<execwindow::TExecutionForm*>(open.Window);
    if (window && window->StudyId == idStudy && window->ExecutionNumber == execuNo) return window;
  }
  return nullptr;
}
int ProgramNavigatorNeighbours::MainFormWidth() { return mainWindow_.width(); }
int ProgramNavigatorNeighbours::MainFormHeight() { return mainWindow_.height(); }
void ProgramNavigatorNeighbours::ReopenDatabases() { mainWindow_.OpenDatabases(); }

// Reading clears the flag, so one request leads to one conversion: after it is set, the first call
// returns true and the next false.
bool ProgramNavigatorNeighbours::TakeOldLoadsPending() {
  const bool pending = data_.ConvertOldLoadsPending;
  data_.ConvertOldLoadsPending = false;
  return pending;
}
// The text source is kept between calls and rebuilt when the current engine offers a different
// DETAILS table, for example after an engine switch. A returned reference is therefore good only
// until such a rebuild.
const drawing::CableDetailSource& ProgramNavigatorNeighbours::CableDetailTexts() {
  tables::TDBBaseTableCableDetails* table = data_.CurrentEngine ? data_.CurrentEngine->CableDetails : nullptr;
  if (!table) throw std::logic_error("No DETAILS table is open for the cable legend");
  // Compares addresses only; the old table is not touched through this pointer.
  if (table != detailsTable_) {
    details_ = std::make_unique<drawing::TableCableDetailTexts>(*table);
    detailsTable_ = table;
  }
  return *details_;
}

// A label set before the window existed is shown now. Passing nullptr only detaches the window,
// and the label is kept for a later one.
void NavigatorWindowService::SetWindow(TNavigatorForm* window) {
  window_ = window;
  if (window_ && !folderLabel_.isEmpty()) window_->WorkingDirLabel->setText(folderLabel_ + u':');
}

// The text is stored without its colon, so showing it again in SetWindow adds just one: "DATA"
// appears as "DATA:" both times.
void NavigatorWindowService::SetNavigatorFolderLabel(const QString& text) {
  folderLabel_ = text;
  if (window_) window_->WorkingDirLabel->setText(text + u':');
}

void NavigatorWindowService::ShowNavigatorPage(bool networkPage) {
  if (window_) window_->PageControl1->setCurrentIndex(networkPage ? kNetworkPage : kStudyPage);
}

void NavigatorWindowService::ShowNavigator() {
  if (!window_) return;
  window_->show();
  // Shown again where it was left, it may stand over the main window's menu
  // and tool bar, which it stays above: it goes down into the work area.
  if (core::VelcorForm) {
    const QRect area = core::VelcorForm->WorkAreaOnScreen();
    // The frame geometry includes the title bar, which is the part that would cover the menu.
    const QRect frame = window_->frameGeometry();
    // With the work area starting at 120, a frame at top 40 that overlaps the main window moves to
    // 120 with its left edge and size unchanged. A navigator standing clear of the main window,
    // such as on another screen, stays where it is.
    if (frame.top() < area.top() && frame.intersects(core::VelcorForm->frameGeometry()))
      platform::ui::PlaceWindowFrame(*window_, QRect(QPoint(frame.left(), area.top()), frame.size()));
  }
  window_->raise();
}

// Throws where the other hooks return quietly, because the logon runs in the navigator window
// itself.
void NavigatorWindowService::StartHistoricalLoadLogon() {
  if (!window_) throw std::logic_error("the historical-load logon needs the navigator window");
  window_->LogonOracleDatabaseButtonClick();
}

void NavigatorWindowService::ShowHistoricalLoadPages(bool pexalSystem) {
  if (!window_) return;
  if (pexalSystem)
    window_->UsePexalSystemPages();
  else
    window_->UseVelcorPages();
}

bool NavigatorWindowService::HistoricalPeriodChanged() { return window_ && window_->HistoricalPeriodChanged(); }

// --- The main window's commands.
void NavigatorWindowService::RefreshDefaultUnitLabels() {
  // The Defaults page is checked separately, as the window can be there without it.
  if (window_ && window_->DefaultsPage) window_->DefaultsPage->ConvertDuctbankUnits();
}

void NavigatorWindowService::RedrawSelectedCable() {
  if (window_) window_->ShowCablePreview();
}

// The server's condition arrives as its WHERE clause; the others as the
// stored xBase condition, read here for the engine in use.
void NavigatorWindowService::ViewCableThroughFilter(const QString& view, const core::SqlCondition& condition,
                                                    const QString& unit) {
  if (!window_) return;
  // The match is case-sensitive and includes the blank, so "WHERE A = 1" is taken as a finished
  // clause, while "A = 1" goes to SetCableFilter to be read.
  if (condition.text.startsWith(QLatin1String("WHERE "))) {
    window_->CableFilterText = view;
    window_->CableFilterCondition = condition;
    window_->CableFilterUnits = unit;
    // Setting the check state does not count as a click, so the handler is called directly, after
    // the three filter fields have been filled.
    window_->ViewCableThroughFilter->setChecked(false);
    window_->ViewCableThroughFilterClick();
  } else {
    window_->SetCableFilter(view, condition.text, unit);
  }
}

void NavigatorWindowService::ViewAllCables() {
  if (window_) window_->ViewAllCablesClick();
}

// Judged by the stored condition, not by the state of the filter button.
bool NavigatorWindowService::IsCableFilterInUse() {
  return window_ && !window_->CableFilterCondition.text.isEmpty();
}

void NavigatorWindowService::HideNavigator() {
  if (window_) window_->hide();
}

// The main window's New Study command: the navigator's own new study.
int ProgramNavigator::NewExecutionNumberOfStudy(const QString& idStudy) {
  // There is no harmless default for an execution number, so a call before CreateWindow throws.
  if (!window_) throw std::logic_error("The navigator numbers executions only once it exists");
  return window_->NewExecutionNumberOfStudy(idStudy);
}

bool NavigatorWindowService::NewStudy() { return window_ && window_->NewStudy(); }

void NavigatorWindowService::UpdateStudyButtons() {
  if (window_) window_->UpdateStudyButtons();
}

void NavigatorWindowService::ReleaseCompareResults() {
  if (window_) window_->ReleaseCompareResults();
}
// --- end of the main window's commands.

bool NavigatorWindowService::IsUserLoggedOn() {
  // Asks the application data object rather than the window, so the answer does not depend on the
  // navigator having been created.
  return core::VelcorData && core::VelcorData->Services().Logon->IsUserLoggedOn();
}

// The service is a member wired by address, so this object must stay in place while the hooks are
// in use.
ProgramNavigator::ProgramNavigator(core::TVelcorFormServices& services) { services.Navigator.Wire(&service_); }

void NavigatorCurveChooser::ChooseCurve(execwindow::TExecutionForm& window, bool heatSource) {
  navigator_.RunCurveChooser(window, heatSource);
}

// The curve chooser and the execution tree hold references to the window, so they go before it.
// The neighbours stay wired until the window is destroyed, so its teardown can still reach them;
// the neighbour objects themselves go afterwards, as members.
ProgramNavigator::~ProgramNavigator() {
  dialogs::CurveChooserService().Wire(nullptr);
  curveChooser_.reset();
  execwindow::ExecutionTreeUpdatesService().Wire(nullptr);
  executionTree_.reset();
  service_.SetWindow(nullptr);
  window_.reset();
  NavigatorNeighboursService().Wire(nullptr);
  DataFolderNeighboursService().Wire(nullptr);
  CopyTaggedNeighboursService().Wire(nullptr);
  StudyCommandNeighboursService().Wire(nullptr);
}

// Each neighbour is wired as soon as it is made. They keep references to the arguments, so both
// must outlive this object.
void ProgramNavigator::MainWindowCreated(core::TVelcorData& data, core::TVelcorForm& mainWindow) {
  neighbours_ = std::make_unique<ProgramNavigatorNeighbours>(data, mainWindow);
  NavigatorNeighboursService().Wire(neighbours_.get());
  dataFolder_ = std::make_unique<ProgramDataFolderNeighbours>(data, mainWindow);
  DataFolderNeighboursService().Wire(dataFolder_.get());
  copyTagged_ = std::make_unique<ProgramCopyTaggedNeighbours>(data);
  CopyTaggedNeighboursService().Wire(copyTagged_.get());
  studyCommands_ = std::make_unique<ProgramStudyCommands>(mainWindow);
  StudyCommandNeighboursService().Wire(studyCommands_.get());
}

// Handing the window to the service also shows any folder label received earlier. The chooser and
// the tree come last because they need the finished window.
void ProgramNavigator::CreateWindow() {
  window_ = std::make_unique<TNavigatorForm>();
  NavigatorForm = window_.get();
  service_.SetWindow(window_.get());
  curveChooser_ = std::make_unique<NavigatorCurveChooser>(*window_);
  dialogs::CurveChooserService().Wire(curveChooser_.get());
  executionTree_ = std::make_unique<NavigatorExecutionTree>(*window_);
  execwindow::ExecutionTreeUpdatesService().Wire(executionTree_.get());
}

}  // namespace velcor::navigator
