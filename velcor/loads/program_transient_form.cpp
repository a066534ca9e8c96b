/*
 * Lets one transient results form serve many execution windows. Each command that reads results or
 * shows the report first binds the form to the calling window through an
 * ExecutionWindowReportHost, which answers the form from that window, the library tables and the
 * main window. WiredTransientForm owns the host and replaces it when another window calls. The
 * form must let go of a host before that host is deleted, and Unbind keeps this order, also when
 * the execution window is destroyed first.
 */
#include "velcor/loads/program_transient_form.h"

#include <QTimer>

#include "velcor/execwindow/historical_period_texts.h"
#include "velcor/execwindow/report_window_placement.h"

#include <stdexcept>

#include "velcor/core/data/velcor_data.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/program_solve_neighbours.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/execwindow/work_folder.h"
#include "velcor/loads/transient_curves.h"

namespace velcor::loads {

using execwindow::TExecutionForm;

namespace {

// The folder the engines ran in: the user's own in a common installation.
QString RunFolderOfUser() {
  return execwindow::PrepareWorkFolder(execwindow::ExecutionWindowNeighboursService()->CurrentUserId());
}

// A curve's portions with their shapes' steps, from the library tables.
std::vector<CurvePortion> LibraryCurvePortions(bool load, const QString& key) {
  // No data object, main window or engine gives an empty list, the same answer as for a key that
  // is not found.
  if (!core::VelcorData || !core::VelcorForm || !core::VelcorData->CurrentEngine) return {};
  execwindow::ProgramLoadLibrary library(*core::VelcorData, *core::VelcorForm);
  const std::optional<execwindow::LibraryCurve> curve = load ? library.FindLoad(key) : library.FindHeatSource(key);
  std::vector<CurvePortion> portions;
  if (!curve) return portions;
  for (const execwindow::LibraryDayPortion& day : curve->dayPortions) {
    CurvePortion portion;
    portion.scalingFactor = day.scalingFactor;
    // A portion whose shape is missing is still added, with its scaling factor and the default T
    // and I, so the number and order of portions match the curve. The at() calls throw if an array
    // has fewer than kSteps entries.
    if (const std::optional<execwindow::LibraryShape> shape = library.FindShape(day.shapeKey)) {
      for (int k = 0; k < kSteps; ++k) {
        portion.T.at(k) = shape->hours.at(k);
        portion.I.at(k) = shape->values.at(k);
      }
    }
    portions.push_back(portion);
  }
  return portions;
}

}  // namespace

// Holds a reference to the execution window and no copy of its data, so the form sees the current
// reports and can change the record, curves and report modes in place. It must not be used after
// the window is gone.
class ExecutionWindowReportHost : public TransientReportHost {
 public:
  explicit ExecutionWindowReportHost(TExecutionForm& window) : window_(window) {}
  TExecutionForm& Window() { return window_; }

  execution::TExecutionRecord& Record() override { return window_; }
  const QStringList& SteadyStateReport() override { return window_.MemoSState; }
  QString SteadyStateReportDate() override { return window_.MemoSStateHint; }
  const QStringList& TransientReport() override { return window_.MemoTrans; }
  QString TransientReportDate() override { return window_.MemoTransHint; }
  QVariantList& TransientCurves() override { return window_.TransientResults; }
  const QStringList& TransientReferenceCables() override { return window_.TransRefCableList; }
  execwindow::TransientReportModes& ReportModes() override { return window_.ReportModes; }
  bool ShowsFeederIds() override {
    // The pointer is null when there is no such form for this window, and the answer is then
    // false.
    const dialogs::TInstallationDataForm* data = dialogs::TInstallationDataForm::Existing(window_);
    return data && data->FeederIdColumn;
  }
  bool ShowsInstallationData() override {
    const dialogs::TInstallationDataForm* data = dialogs::TInstallationDataForm::Existing(window_);
    return data && data->isVisible();
  }
  bool IsHistoricalLoadSimulation() override {
    return execwindow::ExecutionWindowNeighboursService()->IsPexalSystemSelected();
  }
  QString HistoricalPeriodText() override { return execwindow::GetHistoricalPeriodText(window_); }
  bool ReportsNormalTemperatures() override {
    return execwindow::UsesNormalTemperatureLimit(execwindow::HistoricalSelectionOf(window_));
  }
  QString RunFolder() override { return RunFolderOfUser(); }
  void ShowCoordinates(const QString& text) override {
    if (core::VelcorForm) core::VelcorForm->CoordPanel->setText(text);
  }
  int EventHour() override { return window_.GetEventHour(); }
  QString EventTimeText() override { return window_.GetEventTimeText(); }
  std::vector<CurvePortion> CurvePortions(bool load, const QString& key) override {
    return LibraryCurvePortions(load, key);
  }
  QString StudyCaption() override { return core::VelcorForm ? core::VelcorForm->StudyLabel->text() : QString(); }
  QString SectionCaption() override { return window_.windowTitle(); }
  // From the server's network lists, loaded at the logon.
  QString NetworkName(const QString& networkId) override {
    // Missing data modules throw here, unlike a missing library in LoadTitle, which gives no
    // value.
    if (!oracle::OracleDataModule) throw std::logic_error("The server data modules do not exist");
    return oracle::OracleDataModule->NetworkLists.GetNetworkName(networkId);
  }
  std::optional<QString> LoadTitle(const QString& loadId) override {
    if (!core::VelcorData || !core::VelcorForm || !core::VelcorData->CurrentEngine) return std::nullopt;
    execwindow::ProgramLoadLibrary library(*core::VelcorData, *core::VelcorForm);
    const std::optional<execwindow::LibraryCurve> curve = library.FindLoad(loadId);
    if (!curve) return std::nullopt;
    return curve->title;
  }
  // No value means that the heat source could not be looked up, which callers must keep apart from
  // false. LocateHeatSource has to succeed first, because GetHeorte reads from the row it moved
  // to.
  std::optional<bool> HeatSourceInWattsPerMetre(const QString& id) override {
    if (!core::VelcorData || !core::VelcorForm || !core::VelcorData->CurrentEngine) return std::nullopt;
    if (!core::VelcorForm->LocateHeatSource(id)) return std::nullopt;
    return core::VelcorData->CurrentEngine->HeatSource->GetHeorte() == 1;
  }
  void ReportWindowClosed() override {
    // isHidden tests the notebook's own state, so a notebook that is invisible only because its
    // parent is hidden does not count.
    if (window_.Notebook1->isHidden()) window_.Notebook1->show();
    execwindow::RestoreAfterReportWindow(window_);
    execwindow::ExecutionWindowCompanionsService()->RefreshInstallationData(
        window_, execwindow::InstallationDataRefresh::LoadingMode);
  }

 private:
  TExecutionForm& window_;
};

// The main window is the form's parent and may delete it first; form_ is a QPointer and then
// becomes null.
WiredTransientForm::WiredTransientForm(QWidget* mainWindow) : form_(new TTransientForm(mainWindow)) {
  execwindow::TransientResultsWindowService().Wire(this);
}

// The service is cleared first so that no new call arrives, then the form is parted from its host.
// The delete does nothing if the parent has already deleted the form.
WiredTransientForm::~WiredTransientForm() {
  execwindow::TransientResultsWindowService().Wire(nullptr);
  Unbind();
  delete form_.data();
}

void WiredTransientForm::Bind(TExecutionForm& window) {
  // A repeated call for the same window keeps the host and its connection.
  if (host_ && &host_->Window() == &window) return;
  Unbind();
  host_ = std::make_unique<ExecutionWindowReportHost>(window);
  if (form_) form_->SetHost(host_.get());
  // The destroyed signal comes from the QObject destructor, when the execution window's own
  // members are already gone. The handler therefore only hides the form and unbinds, and must not
  // read the window.
  windowGone_ = QObject::connect(&window, &QObject::destroyed, form_, [this] {
    if (form_) form_->hide();
    Unbind();
  });
}

// May be called with nothing bound, as disconnecting an empty connection has no effect. The form
// gets its null host before reset deletes the old one, otherwise it would keep a dangling pointer.
void WiredTransientForm::Unbind() {
  QObject::disconnect(windowGone_);
  if (form_) form_->SetHost(nullptr);
  host_.reset();
}

// The curves come from the user's run folder and not from the window, but the call still binds, so
// the form works on this window from now on.
QVariantList WiredTransientForm::LoadTransientResults(TExecutionForm& window, int option) {
  Bind(window);
  return ReadTransientCurves(RunFolderOfUser(), option);
}

void WiredTransientForm::PrepareOptionSixView(TExecutionForm& window) {
  Bind(window);
  form_->WriteExposureTimeFile();
}

void WiredTransientForm::ShowReportWindow(TExecutionForm& window) {
  Bind(window);
  const bool steadyState = window.ReportModes.SteadyStateReportMode;
  // This group follows the mode both ways. The transient group is only hidden for a steady-state
  // report; otherwise its visibility is left alone.
  form_->ParticularSectionOfReportRG->setVisible(steadyState);
  if (steadyState) form_->TransientParticularSectionOfReportRG->hide();
  window.PlaceReportWindow(*form_);
  form_->show();
  form_->raise();
  form_->FormShow();
  // Shown, the report is the window the person works in (F1 shows its help),
  // once the command that showed it has done with the other windows.
  QTimer::singleShot(0, form_, [form = form_] {
    if (form->isVisible()) form->activateWindow();
  });
}

// True only for the window the form is bound to. HideReportWindow and FollowData rely on this, so
// one execution window cannot close or refresh a report that shows another.
bool WiredTransientForm::IsReportWindowShown(TExecutionForm& window) {
  return form_ && form_->isVisible() && host_ && &host_->Window() == &window;
}

void WiredTransientForm::HideReportWindow(TExecutionForm& window) {
  if (IsReportWindowShown(window)) form_->FormClose();
}

void WiredTransientForm::FollowData(TExecutionForm& window) {
  if (IsReportWindowShown(window)) form_->FollowDataSoon();
}

}  // namespace velcor::loads
