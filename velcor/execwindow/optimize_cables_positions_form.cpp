/*
 * Lets the user set, cable by cable, which positions the optimizer may use. Changes go straight
 * into the cable table of the execution window, and closing puts back the copy taken at
 * construction unless Apply accepted them. List rows follow the order of the cables in that table,
 * so a row number also selects a cable. The radio buttons write a bare word as the constraint;
 * Apply refuses "Fixed" and "Allowed" until actual positions have replaced them. From construction
 * until it closes, the dialog is reachable through OptimizerPositionWindowService.
 */
#include "velcor/execwindow/optimize_cables_positions_form.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::execwindow {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

namespace {

// The columns line up only in a fixed-width font. Padding does not cut, so a longer id pushes the
// rest of its line to the right.
constexpr int kListIdWidth = 10;
constexpr int kPhaseWidth = 3;

}  // namespace

// Stored positions end with a comma, which is dropped before counting: "4," becomes "4" and shows
// as Fixed, "4,7," becomes "4,7" and shows as Allowed. A constraint without a comma, such as
// "All", is shown as it is.
QString TOptimizeCablesPositionsForm::CableLine(const QVariantList& table, int offset, bool unequallyLoaded) {
  const int circuit = Read(table, cable::At(offset, cable::Circuit));
  QString status = Read(table, cable::At(offset, cable::Positions));
  if (status.contains(QLatin1Char(','))) {
    status.chop(1);
    status = status.contains(QLatin1Char(',')) ? QStringLiteral("Allowed") : QStringLiteral("Fixed");
  }
  // The reference mark "r" belongs to unequally loaded sections only and needs a fraction of
  // exactly 1.0.
  const bool reference = unequallyLoaded && Read(table, cable::At(offset, cable::RefFrac)) == 1.0;
  // A circuit number below 10 gets one more space, which keeps the phase column straight up to
  // circuit 99.
  return Read(table, cable::At(offset, cable::IdCab)).leftJustified(kListIdWidth) + QLatin1Char(' ') +
         QString::number(circuit) + (reference ? QStringLiteral("r ") : QStringLiteral("  ")) +
         (circuit < 10 ? QStringLiteral(" ") : QString()) +
         Read(table, cable::At(offset, cable::PhaseId)).leftJustified(kPhaseWidth) + QLatin1Char(' ') + status;
}

TOptimizeCablesPositionsForm::TOptimizeCablesPositionsForm(TExecutionForm& window, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint), window_(window) {
  setObjectName(QStringLiteral("OptimizeCablesPositionsForm"));
  setWindowTitle(QStringLiteral("Configure optimizer"));
  // The dialog deletes itself once closed, so it has to be created with new, and no pointer to it
  // may be used afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Cable              Circ.   Ph.     Position\n"
                                            "    id.                 no.    id.       Status "),
                             this);
  heading->setFont(fixed);
  layout->addWidget(heading);
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  ListBox->setFont(fixed);
  ListBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox->setProperty("Tag", 0);
  layout->addWidget(ListBox);
  FixedPositionRB = new QRadioButton(QStringLiteral("Fixed position"), this);
  PreferredPositionsRB = new QRadioButton(QStringLiteral("Allowed positions"), this);
  AllPositionsRB = new QRadioButton(QStringLiteral("All free positions"), this);
  for (QRadioButton* rb : {FixedPositionRB, PreferredPositionsRB, AllPositionsRB}) layout->addWidget(rb);
  auto* buttons = new QHBoxLayout;
  ApplyButton = new QPushButton(QStringLiteral("&Apply"), this);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  buttons->addStretch();
  buttons->addWidget(ApplyButton);
  buttons->addWidget(CloseButton);
  layout->addLayout(buttons);
  // The signal follows the selection and not the mouse, so choosing rows with the keyboard updates
  // the buttons too.
  connect(ListBox, &QListWidget::itemSelectionChanged, this, &TOptimizeCablesPositionsForm::ListBoxClick);
  connect(FixedPositionRB, &QRadioButton::clicked, this, &TOptimizeCablesPositionsForm::FixedPositionRBClick);
  connect(PreferredPositionsRB, &QRadioButton::clicked, this, &TOptimizeCablesPositionsForm::PreferredPositionsRBClick);
  connect(AllPositionsRB, &QRadioButton::clicked, this, &TOptimizeCablesPositionsForm::AllPositionsRBClick);
  connect(ApplyButton, &QPushButton::clicked, this, &TOptimizeCablesPositionsForm::ApplyButtonClick);
  connect(CloseButton, &QPushButton::clicked, this, &TOptimizeCablesPositionsForm::CloseButtonClick);
  // The copy has to be taken before the first edit, as closeEvent restores the cable table from
  // it.
  original_ = execution::CableTableOf(window_.GeneralData);
  OptimizerPositionWindowService().Wire(this);
}

TOptimizeCablesPositionsForm::~TOptimizeCablesPositionsForm() {
  // Only this dialog's own wiring is removed; if another one has been wired since, it stays.
  if (OptimizerPositionWindowService().IsWired() && &*OptimizerPositionWindowService() == this)
    OptimizerPositionWindowService().Wire(nullptr);
}

// The list is built anew each time the dialog is shown. SelectRow sends no signal, so ListBoxClick
// is called directly to bring the buttons and the drawing up to date.
void TOptimizeCablesPositionsForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FillCableList(true);
  ListBox->setFocus();
  if (ListBox->count() > 0) SelectRow(0);
  ListBoxClick();
}

// Without a rebuild the existing lines only get new text, which keeps the user's selection.
// Signals are blocked so that filling the list does not run ListBoxClick.
void TOptimizeCablesPositionsForm::FillCableList(bool rebuild) {
  const QVariantList table = execution::CableTableOf(window_.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  const bool unequal = window_.Unequallyloaded->isChecked();
  const QSignalBlocker quiet(ListBox);
  if (rebuild) ListBox->clear();
  for (int row = 0; row < offsets.size(); ++row) {
    const QString line = CableLine(table, offsets.at(row), unequal);
    if (rebuild || row >= ListBox->count())
      ListBox->addItem(line);
    else
      ListBox->item(row)->setText(line);
  }
}

void TOptimizeCablesPositionsForm::ListBoxClick() {
  // While this is set, SetSelectedConstraints returns at once, so showing a cable's state cannot
  // write one.
  showingSelection_ = true;
  for (QRadioButton* rb : {FixedPositionRB, PreferredPositionsRB, AllPositionsRB}) {
    // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
    // lifted for the moment of clearing.
    rb->setAutoExclusive(false);
    rb->setChecked(false);
    rb->setAutoExclusive(true);
  }
  // With several cables selected, or none, no button is checked, since there is no single state to
  // show.
  if (ListBox->selectedItems().size() == 1 && ListBox->currentItem()) {
    const QString line = ListBox->currentItem()->text();
    if (line.contains(QStringLiteral("Allow")))
      PreferredPositionsRB->setChecked(true);
    else if (line.contains(QStringLiteral("Fixed")))
      FixedPositionRB->setChecked(true);
    else
      AllPositionsRB->setChecked(true);
  }
  showingSelection_ = false;
  // A change of selection drops the cable being carried in the drawing.
  window_.CarriedCable = 0;
  window_.DrawingArea->Invalidate();
}

// Gives the same constraint to each selected cable. The table is edited as a copy and stored back,
// and the list is refreshed without a rebuild, so a following button click applies to the same
// cables.
void TOptimizeCablesPositionsForm::SetSelectedConstraints(const QString& constraint) {
  if (showingSelection_) return;
  QVariantList table = execution::CableTableOf(window_.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  for (int row = 0; row < offsets.size() && row < ListBox->count(); ++row)
    if (ListBox->item(row)->isSelected()) Write(table, cable::At(offsets.at(row), cable::Positions), constraint);
  window_.GeneralData[general::CableTable] = table;
  FillCableList(false);
  window_.DrawingArea->Invalidate();
}

void TOptimizeCablesPositionsForm::FixedPositionRBClick() { SetSelectedConstraints(QStringLiteral("Fixed")); }
void TOptimizeCablesPositionsForm::PreferredPositionsRBClick() { SetSelectedConstraints(QStringLiteral("Allowed")); }
void TOptimizeCablesPositionsForm::AllPositionsRBClick() { SetSelectedConstraints(QStringLiteral("All")); }

// Stops at the first cable that still holds a bare "Fixed" or "Allowed" and names it in the
// message. "All" passes, and so does a stored position list such as "4,7,", as it contains neither
// word.
bool TOptimizeCablesPositionsForm::CheckConstraints() {
  const QVariantList table = execution::CableTableOf(window_.GeneralData);
  for (const int o : execution::CableOffsets(table)) {
    const QString constraint = Read(table, cable::At(o, cable::Positions));
    if (constraint == QLatin1String("All")) continue;
    const QString id = Read(table, cable::At(o, cable::IdCab));
    if (constraint.contains(QStringLiteral("Fixed"))) {
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1383, id);
      return false;
    }
    if (constraint.contains(QStringLiteral("Allowed"))) {
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1384, id);
      return false;
    }
  }
  return true;
}

void TOptimizeCablesPositionsForm::ApplyButtonClick() {
  if (!CheckConstraints()) return;
  // This must be set before close(), because closeEvent reads it to decide whether the edits stay.
  applied_ = true;
  close();
}

void TOptimizeCablesPositionsForm::CloseButtonClick() {
  applied_ = false;
  close();
}

void TOptimizeCablesPositionsForm::closeEvent(QCloseEvent* event) {
  window_.CarriedCable = 0;
  window_.OptimizerConfiguring = false;
  window_.EndOptimizerConfiguration();
  // The table is restored before the drawing is invalidated, so that the repaint shows the
  // restored positions.
  if (!applied_) window_.GeneralData[general::CableTable] = original_;
  OptimizerPositionWindowService().Wire(nullptr);
  window_.DrawingArea->Invalidate();
  event->accept();
}

// Signals are blocked, so the radio buttons keep their state and ListBoxClick does not run.
void TOptimizeCablesPositionsForm::DeselectAll() {
  const QSignalBlocker quiet(ListBox);
  ListBox->clearSelection();
}

// Gives -1 when the list has no current row.
int TOptimizeCablesPositionsForm::CurrentRow() { return ListBox->currentRow(); }

QString TOptimizeCablesPositionsForm::RowText(int row) {
  // The list returns null for a row out of range, which gives an empty text here and false in
  // IsRowSelected.
  const QListWidgetItem* item = ListBox->item(row);
  return item ? item->text() : QString();
}

bool TOptimizeCablesPositionsForm::IsRowSelected(int row) {
  const QListWidgetItem* item = ListBox->item(row);
  return item && item->isSelected();
}

int TOptimizeCablesPositionsForm::RowCount() { return ListBox->count(); }

int TOptimizeCablesPositionsForm::ListTag() { return ListBox->property("Tag").toInt(); }

void TOptimizeCablesPositionsForm::SetListTag(int tag) { ListBox->setProperty("Tag", tag); }

void TOptimizeCablesPositionsForm::SelectRow(int row) {
  const QSignalBlocker quiet(ListBox);
  // The row is added to the selection and the others stay selected. No signal is sent, so a caller
  // that needs the buttons updated has to call ListBoxClick itself.
  ListBox->setCurrentRow(row, QItemSelectionModel::Select);
}

}  // namespace velcor::execwindow
