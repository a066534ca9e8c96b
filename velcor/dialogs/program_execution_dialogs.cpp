/*
 * Serves the execution window's requests for data dialogs: it fills a dialog from the window or
 * from the caller's fields, runs it modally and copies the answers out. The larger dialogs are
 * built at first use and shared by later calls, whatever the window, which is why methods call
 * SetExecutionForm before using them; the title, heat source and solar radiation dialogs are built
 * for a single use. The specific data and custom data dialogs work as a pair: one runs the edit,
 * the other holds the values. The constructor puts the object behind three services and the
 * destructor takes it out again.
 */
#include "velcor/dialogs/program_execution_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/ui/string_table.h"
#include "velcor/dialogs/compute_solar_radiation_form.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/dialogs/heat_source_dialog.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/cables_in_air_pictures.h"
#include "velcor/dialogs/program_cables_in_air.h"
#include "velcor/dialogs/set_up_installation_dialog.h"
#include "velcor/dialogs/solution_option_dialog.h"
#include "velcor/dialogs/design_custom_data_form.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/execwindow/execution_window_neighbours.h"

namespace velcor::dialogs {

// The object answers two services itself, and its member generalData_ answers the third. The
// dialogs are not built here, so creating this object costs no windows.
ProgramExecutionDialogs::ProgramExecutionDialogs() {
  execwindow::ExecutionWindowDialogsService().Wire(this);
  execwindow::LabelEditorWindowService().Wire(this);
  GeneralDataNeighboursService().Wire(&generalData_);
}

ProgramExecutionDialogs::~ProgramExecutionDialogs() {
  // The general data service is cleared only if it still points at this object's generalData_. If
  // something else has been wired since, that wiring stays.
  if (GeneralDataNeighboursService().IsWired() && &*GeneralDataNeighboursService() == &generalData_)
    GeneralDataNeighboursService().Wire(nullptr);
  execwindow::LabelEditorWindowService().Wire(nullptr);
  execwindow::ExecutionWindowDialogsService().Wire(nullptr);
}

// The custom data dialog is shared with the duct dimension edits, so its mode, page and caption
// are set anew before it runs. On cancel, code and rhd keep the caller's values.
bool ProgramGeneralDataNeighbours::EditUserDuctConstruction(int& code, double& rhd) {
  TSpecificCustomDataForm& custom = dialogs_.SpecificCustomDataForm();
  custom.SetGeneralDataMode();
  custom.ShowDuctConstructionPage();
  custom.SetCaption(platform::ui::StringTable::Text(1049));
  if (custom.exec() != QDialog::Accepted) return false;
  code = custom.GetDuctConstructionCode();
  rhd = custom.GetRHD();
  return true;
}

// The edit runs through the specific data dialog, but the diameters are read from the custom data
// dialog. That works because SpecDataForm() is built on the very object SpecificCustomDataForm()
// returns.
bool ProgramGeneralDataNeighbours::EditDuctDimensions(double& inside, double& outside) {
  TSpecDataForm& specific = dialogs_.SpecDataForm();
  TSpecificCustomDataForm& custom = dialogs_.SpecificCustomDataForm();
  custom.SetGeneralDataMode();
  if (!specific.EditCustomData(platform::ui::StringTable::Text(1018))) return false;
  inside = custom.GetDuctInsideDiameter();
  outside = custom.GetDuctOutsideDiameter();
  return true;
}

bool ProgramGeneralDataNeighbours::ComputeSolarRadiation(QString& intensity) {
  // Made afresh for every use, so each starts from its defaults.
  TComputeSolarRadiationForm calculator(&dialogs_.GendataForm());
  if (calculator.exec() != QDialog::Accepted) return false;
  // Reached only on OK, so a cancelled calculation leaves the caller's intensity text as it was.
  intensity = calculator.GetResultText();
  return true;
}

void ProgramGeneralDataNeighbours::EnsureCablesInAirForm(execwindow::TExecutionForm& form) {
  CablesInAirFormOf(form);
}

QPixmap ProgramGeneralDataNeighbours::InAirArrangementPicture(execwindow::TExecutionForm& form, int code) {
  return SelectedArrangementPicture(form, code);
}

void ProgramGeneralDataNeighbours::SetRiserPoleMode(execwindow::TExecutionForm& form, bool riserPoles) {
  // Acts only when riserPoles is true; false neither changes the window's cables-in-air dialog nor
  // causes it to be made.
  if (riserPoles) CablesInAirFormOf(form).SetRiserParametersOnlyMode();
}

bool ProgramGeneralDataNeighbours::ChooseInAirArrangement(execwindow::TExecutionForm& form, QPixmap& picture) {
  return ChooseInAirArrangementIn(form, picture);
}

void ProgramExecutionDialogs::SelectInAirArrangement(execwindow::TExecutionForm& window, int code) {
  // The code is checked first, so one that IsArrangementCode rejects is ignored without making the
  // window's dialog.
  if (IsArrangementCode(code)) CablesInAirFormOf(window).SelectArrangement(code);
}

// Does the same edit as EditDuctDimensions, but starts from one cable's entry instead of the
// general data mode. The window is not needed, as the entry carries the data, and both diameters
// stay untouched on cancel.
bool ProgramExecutionDialogs::EditCableDuctDimensions(execwindow::TExecutionForm&, const QVariantList& entry,
                                                      double& inside, double& outside) {
  TSpecificCustomDataForm& custom = SpecificCustomDataForm();
  custom.UseCableData(entry, true);
  if (!SpecDataForm().EditCustomData(platform::ui::StringTable::Text(1018))) return false;
  inside = custom.GetDuctInsideDiameter();
  outside = custom.GetDuctOutsideDiameter();
  return true;
}

TGendataForm& ProgramExecutionDialogs::GendataForm() {
  if (!gendataForm_) gendataForm_ = std::make_unique<TGendataForm>();
  return *gendataForm_;
}

// The dialog is shared, so whatever PrepareForType does for one request must be undone before the
// next. The result is kept in a variable so that UndoPreparation runs after OK and cancel alike.
bool ProgramExecutionDialogs::ShowGeneralData(execwindow::TExecutionForm& form,
                                              const execwindow::GeneralDataRequest& request) {
  TGendataForm& dialog = GendataForm();
  dialog.QuickEditFlag = request.QuickEdit;
  dialog.SetFocusField(request.FocusField);
  dialog.PrepareForType(request.InstallationType, request.LayerEdit);
  dialog.SetExecutionForm(&form);
  const int result = dialog.exec();
  dialog.UndoPreparation();
  return result == QDialog::Accepted;
}

bool ProgramExecutionDialogs::WasDifferentDuctSizesCleared() {
  // Asks the member and not GendataForm(), so the question never builds the dialog; if general
  // data was never opened the answer is false.
  return gendataForm_ && gendataForm_->IsDifferentDuctSizesCleared();
}

TSolutionOptionForm& ProgramExecutionDialogs::SolutionOptionForm() {
  if (!solutionOptions_) solutionOptions_ = std::make_unique<TSolutionOptionForm>();
  return *solutionOptions_;
}

TSetUpInstallationForm& ProgramExecutionDialogs::SetUpInstallationForm() {
  if (!setUp_) setUp_ = std::make_unique<TSetUpInstallationForm>();
  return *setUp_;
}

// The result of exec is not used. The choices stay in the dialog's controls, where the three
// methods below read or clear them; asked before the first showing, they build the dialog and see
// its initial state.
void ProgramExecutionDialogs::ShowSolutionOptions() { SolutionOptionForm().exec(); }

int ProgramExecutionDialogs::SolutionSteadyStateChoice() { return SolutionOptionForm().SteadyStateItemIndex(); }

bool ProgramExecutionDialogs::SolutionTransientChoice() { return SolutionOptionForm().TransientCB->isChecked(); }

void ProgramExecutionDialogs::ClearSolutionTransientChoice() { SolutionOptionForm().TransientCB->setChecked(false); }

// Fills the dialog from fields and copies back the study title, execution title, date and comments
// on OK. The study id and execution number are shown but never read back. On cancel, fields is
// unchanged.
bool ProgramExecutionDialogs::AskExecutionTitles(QWidget* owner, execwindow::ExecutionTitleUse use,
                                                 execwindow::ExecutionTitleFields& fields) {
  TNewStudyExecForm dialog(owner, execwindow::ExecutionWindowNeighboursService()->StudyLocation());
  const bool newExecution = use == execwindow::ExecutionTitleUse::NewExecution;
  dialog.setWindowTitle(newExecution ? QStringLiteral("New execution...") : platform::ui::StringTable::Text(1111));
  dialog.IDStudyEdit->setText(fields.studyId);
  dialog.StudyTitleEdit->setText(fields.studyTitle);
  dialog.ExecNoLabel->setText(QString::number(fields.executionNumber));
  dialog.ExecTitleEdit->setText(fields.executionTitle);
  dialog.ExecDateEdit->setText(fields.executionDate);
  dialog.SetComments(fields.comments);
  dialog.LockStudyId();
  dialog.SetExecutionMode();
  // Only a new execution is held to a changed title; any other use may keep the one it has.
  if (newExecution) dialog.RequireTitleChange();
  if (dialog.exec() != QDialog::Accepted) return false;
  // Only the study title loses its surrounding blanks; the execution title and date are taken as
  // typed.
  fields.studyTitle = dialog.StudyTitleEdit->text().trimmed();
  fields.executionTitle = dialog.ExecTitleEdit->text();
  fields.executionDate = dialog.ExecDateEdit->text();
  fields.comments = dialog.GetComments();
  return true;
}

bool ProgramExecutionDialogs::ShowSetUpInstallation(execwindow::TExecutionForm& window, SetUpMode mode,
                                                    int listedCount, int installedCount, bool& cablesCreated) {
  // One dialog serves both modes and all windows, so the window and the mode are set on every call
  // before it runs.
  TSetUpInstallationForm& dialog = SetUpInstallationForm();
  dialog.SetExecutionForm(window);
  if (mode == SetUpMode::AddCables)
    dialog.SetAddMode(listedCount, installedCount);
  else
    dialog.SetNewSetupMode();
  const bool accepted = dialog.exec() == QDialog::Accepted;
  // Combined with accepted, so a cancelled dialog reports false here whatever CablesWereCreated
  // would say.
  cablesCreated = accepted && dialog.CablesWereCreated();
  return accepted;
}

// Reads the rows and columns from the set-up dialog without showing it. The window is bound first
// because the dialog may last have served another one.
void ProgramExecutionDialogs::GetInAirRowsAndColumns(execwindow::TExecutionForm& window, int& rows, int& columns) {
  TSetUpInstallationForm& dialog = SetUpInstallationForm();
  dialog.SetExecutionForm(window);
  dialog.GetInAirRowsAndColumns(rows, columns);
}

TSpecificCustomDataForm& ProgramExecutionDialogs::SpecificCustomDataForm() {
  if (!customData_) customData_ = std::make_unique<TSpecificCustomDataForm>();
  return *customData_;
}

// Builds the pair in order: the custom data dialog must exist before the specific data dialog can
// be constructed on it, and is then given a pointer back. The call to SpecificCustomDataForm()
// guarantees that customData_ is set on the next line.
TSpecDataForm& ProgramExecutionDialogs::SpecDataForm() {
  if (!specData_) {
    specData_ = std::make_unique<TSpecDataForm>(SpecificCustomDataForm());
    customData_->SetSpecDataForm(specData_.get());
  }
  return *specData_;
}

void ProgramExecutionDialogs::ShowSpecificData(execwindow::TExecutionForm& form) {
  TSpecDataForm& dialog = SpecDataForm();
  // Sets a blank start cable, so no start left in the shared dialog by earlier use carries over.
  dialog.SetStartCable(QString());
  dialog.SetExecutionForm(&form);
  dialog.exec();
}

// Unlike ShowSpecificData, this leaves the start cable alone, so the dialog opens with the one it
// already holds.
void ProgramExecutionDialogs::ShowIncompleteSpecificData(execwindow::TExecutionForm& form) {
  TSpecDataForm& dialog = SpecDataForm();
  dialog.SetExecutionForm(&form);
  dialog.exec();
}

// Works without showing the dialog. The data must be loaded from the window before the search, or
// it would look at what the dialog held from its last use.
int ProgramExecutionDialogs::FindIncompleteSpecificData(execwindow::TExecutionForm& form) {
  TSpecDataForm& dialog = SpecDataForm();
  dialog.SetExecutionForm(&form);
  dialog.LoadFromExecution();
  return dialog.FindIncompleteCable();
}

void ProgramExecutionDialogs::LoadCableSpecificData(execwindow::TExecutionForm& form, QVariantList& specificData,
                                                    int index, const QString& layoutLetter) {
  TSpecDataForm& dialog = SpecDataForm();
  dialog.SetExecutionForm(&form);
  dialog.LoadCableSpecificData(specificData, index, layoutLetter);
}

bool ProgramExecutionDialogs::ShowHeatSource(execwindow::TExecutionForm& form) {
  THeatSourceForm dialog(&form);
  dialog.SetExecutionForm(&form);
  // Anything but Rejected counts as success, so a closing code other than Accepted also gives
  // true.
  return dialog.ShowModalForWindow() != QDialog::Rejected;
}

}  // namespace velcor::dialogs
