// The cable design window's "Short Circuit Solver" button.
#include "platform/ui/message_service.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_file.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/execwindow/execution_form_solve.h"
#include "velcor/libraries/cable_form.h"
#include "velcor/libraries/cable_form_neighbours.h"
#include "velcor/libraries/short_circuit_calculation_form.h"

namespace velcor::libraries {

namespace {
// First and last positions, both included, of the short-circuit items in the cable record: 12
// items that decide whether the dialog's result is taken over.
constexpr int kFirstShortCircuitItem = 115;
constexpr int kLastShortCircuitItem = 126;
}  // namespace

// Opens the dialog on the edited design, unsaved changes included, and takes its record back only
// after Ok. Undefined materials or a failing work folder end it with a message before the dialog
// is built.
void TCableForm::ResultSpeedButtonClick() {
  using platform::ui::MessageButtons;
  using platform::ui::MessageKind;
  if (Painter.GetUndefinedMaterialCount() > 0) {
    platform::ui::ShowMessageText(MessageKind::Warning, MessageButtons::Ok,
                                  QStringLiteral("Cannot compute the short circuit temperature until the cable has "
                                                 "been completed. Please enter the missing data for that cable..."));
    return;
  }
  QString workFolder;
  try {
    workFolder = execution::DeckFolder(CableNeighbours().CurrentUserId());
  } catch (const execution::DeckFileError& error) {
    platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, QString::fromStdString(error.what()));
    return;
  }
  TShortCircuitCalculationForm dialog(execwindow::SolveNeighboursService()->CalculationForm(), workFolder, this);
  dialog.SaveFolder = execution::DeckProgramStateService()->DataFolder();
  dialog.SetCableRecord(Painter.CableRecord);
  if (dialog.exec() != QDialog::Accepted) return;
  // Compared with the cable as loaded: an unchanged short-circuit part leaves the edits alone.
  for (int item = kFirstShortCircuitItem; item <= kLastShortCircuitItem; ++item) {
    // One differing item is enough: the whole record of the dialog replaces the painter's, so the
    // remaining items need no check and the loop ends. Saving is enabled only if the design now
    // counts as modified.
    if (dialog.CableRecord.value(item) == CableRecord.value(item)) continue;
    Painter.CableRecord = dialog.CableRecord;
    if (IsCableModified()) SaveCableSpeedButton->setEnabled(true);
    return;
  }
}

}  // namespace velcor::libraries
