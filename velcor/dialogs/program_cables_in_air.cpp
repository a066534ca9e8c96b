/*
 * Connects the form for choosing cable arrangements in air to the execution windows and the main
 * window. WiredCablesInAir registers its two members with the services, through which other code
 * then reaches the form and the status line. Choosing goes through CablesInAirFormOf, while
 * restoring and asking use a form only if one exists.
 */
#include "velcor/dialogs/program_cables_in_air.h"

#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/cables_in_air_pictures.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

// The window is set on every access, so the form is tied to it before it is shown or changed.
TCablesInAirForm& CablesInAirFormOf(execwindow::TExecutionForm& window) {
  TCablesInAirForm& form = TCablesInAirForm::Of(window);
  form.SetExecutionForm(&window);
  return form;
}

QPixmap SelectedArrangementPicture(execwindow::TExecutionForm& window, int code) {
  CablesInAirFormOf(window).SelectArrangement(code);
  return ArrangementPicture(code);
}

bool ChooseInAirArrangementIn(execwindow::TExecutionForm& window, QPixmap& picture) {
  TCablesInAirForm& form = CablesInAirFormOf(window);
  if (form.exec() != QDialog::Accepted) return false;
  // `picture` keeps its old content on Cancel, and also when no panel is selected, although the
  // answer is then still true.
  if (const ArrangementPanel* chosen = form.SelectedPanel()) picture = ArrangementPicture(chosen->Code());
  return true;
}

bool ProgramCablesInAirChoice::ChooseInAirArrangement(execwindow::TExecutionForm& window) {
  QPixmap picture;
  return ChooseInAirArrangementIn(window, picture);
}

void ProgramCablesInAirChoice::RestoreArrangement(execwindow::TExecutionForm& window) {
  if (TCablesInAirForm* form = TCablesInAirForm::Existing(window)) form->RestoreArrangement();
}

bool ProgramCablesInAirChoice::InAirOneCoreChosen(execwindow::TExecutionForm& window) {
  const TCablesInAirForm* form = TCablesInAirForm::Existing(window);
  // With no form yet, the answer is one-core.
  return !form || form->IsSingleCore();
}

QString MainWindowStatusLine::StatusText() { return mainWindow_.MsgPanel->text(); }
void MainWindowStatusLine::SetStatusText(const QString& text) { mainWindow_.MsgPanel->setText(text); }

WiredCablesInAir::WiredCablesInAir(core::TVelcorForm& mainWindow) : statusLine_(mainWindow) {
  CablesInAirChoiceService().Wire(&choice_);
  CablesInAirStatusLineService().Wire(&statusLine_);
}

// The services hold pointers to members of this object, so they must be cleared before those
// members are destroyed.
WiredCablesInAir::~WiredCablesInAir() {
  CablesInAirStatusLineService().Wire(nullptr);
  CablesInAirChoiceService().Wire(nullptr);
}

}  // namespace velcor::dialogs
