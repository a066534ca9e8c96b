// Execution mode of the cable design window: the results of the installed
// cables, stepped through with Previous and Next, and the switch between the
// results view and the design view.
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/libraries/cable_form.h"

namespace velcor::libraries {
namespace {

// Index of the last field of the last cable in the flat table, where a cable takes
// kCableFieldCount items in a row. An offset above it lies past the table, hence the <= tests
// before Next is enabled.
constexpr int kLastCableItem = kMaxCables * kCableFieldCount - 1;

// An item past the end of the record reads as 0, so a phase list that is absent or short yields
// zeros, not an out of range access.
float ItemOf(const QVariantList& record, int item) {
  return item < record.size() ? static_cast<float>(core::ItemAsFloat(record.at(item))) : 0.0f;
}

}  // namespace

// The results record carries the first phase's values directly and nests the lists of phases B and
// C inside itself. With the phase box hidden its index is ignored and the direct values are used.
float TCableForm::GetResultItem(int item) const {
  if (ExecutionOffset == -1 || !ExecutionWindow) return 0.0f;
  const QVariantList table = execution::CableTableOf(ExecutionWindow->GeneralData);
  const QVariantList results = table.value(ExecutionOffset + cable::Results).toList();
  if (PhaseComboBox->isHidden()) return ItemOf(results, item);
  switch (PhaseComboBox->currentIndex()) {
    case 0:
      return ItemOf(results, item);
    case 1:
      return ItemOf(results.value(results::PhaseB).toList(), item);
    case 2:
      return ItemOf(results.value(results::PhaseC).toList(), item);
    default:
      return 0.0f;
  }
}

void TCableForm::NextButtonClick() {
  // The offset moves by whole cables and is not checked here. The enabled state of the button, set
  // at the previous step, is what keeps it inside the table.
  ExecutionOffset += kCableFieldCount;
  const QVariantList table = execution::CableTableOf(ExecutionWindow->GeneralData);
  const int following = ExecutionOffset + kCableFieldCount;
  // A Circuit of 0 marks a slot without a cable, so stepping ends at the last one in use even when
  // the table has room for more.
  NextButton->setEnabled(following <= kLastCableItem &&
                         core::ItemAsInteger(table.value(following + cable::Circuit)) != 0);
  PreviousButton->setEnabled(true);
  ShowCurrentCable();
}

void TCableForm::PreviousButtonClick() {
  ExecutionOffset -= kCableFieldCount;
  PreviousButton->setEnabled(ExecutionOffset != 0);
  NextButton->setEnabled(true);
  ShowCurrentCable();
}

void TCableForm::ShowCurrentCable() {
  ExecutionWindow->DeselectAllCables(false);
  // The offset counts items and SelectCable takes a cable number: an offset of 2 *
  // kCableFieldCount selects cable 2, the third.
  ExecutionWindow->SelectCable(ExecutionOffset / kCableFieldCount);
  ExecutionWindow->RedrawCablesThroughPainter();
  const QVariantList table = execution::CableTableOf(ExecutionWindow->GeneralData);
  const QString id = core::ItemAsText(table.value(ExecutionOffset + cable::IdCab)).trimmed();
  // Designs are told apart by id: two designs may share a title.
  if (Read(CableRecord, design::IdCab).trimmed() == id && CablesCB->currentIndex() >= 0) {
    PictureArea->Invalidate();
    return;
  }
  // In this mode CabIndexCB holds design numbers as text. No match leaves the selection as it was
  // and only repaints.
  const int entry = CabIndexCB->findText(QString::number(ExecutionWindow->FindSpecificData(id)), Qt::MatchExactly);
  if (entry < 0) {
    PictureArea->Invalidate();
    return;
  }
  SelectEntry(entry);
  // -1 is no list index, so the tag cannot equal the entry just selected when the change handler
  // runs.
  CablesCBTag = -1;
  CablesCBChange();
  PictureArea->Invalidate();
}

void TCableForm::ShowResultsView() {
  Painter.SetResultsMode();
  ResultsViewShown = true;
  // -1 means no cable chosen yet. The lines below index the table with this offset, so it must
  // become 0 first.
  if (ExecutionOffset == -1) ExecutionOffset = 0;
  SaveCableSpeedButton->hide();
  LayerPanel->hide();
  PreviousButton->show();
  NextButton->show();
  PreviousButton->setEnabled(ExecutionOffset != 0);
  const QVariantList table = execution::CableTableOf(ExecutionWindow->GeneralData);
  const int following = ExecutionOffset + kCableFieldCount;
  NextButton->setEnabled(following <= kLastCableItem &&
                         core::ItemAsInteger(table.value(following + cable::Circuit)) != 0);
  SwitchSpeedButton->setToolTip(QStringLiteral("Switch to cable design data"));
  SwitchSpeedButton->show();
  PictureArea->Invalidate();
}

void TCableForm::SwitchSpeedButtonClick() {
  if (ResultsViewShown) {
    ShowDesignView();
    if (CablesCB->isEnabled()) CablesCB->setFocus();
  } else {
    ShowResultsView();
  }
}

}  // namespace velcor::libraries
