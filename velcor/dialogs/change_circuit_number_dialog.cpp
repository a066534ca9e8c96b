/*
 * Changes the circuit number, feeder Id or phase Id of cables held in the execution window's
 * general data. Each value has a check box that enables its field, and only ticked values are
 * applied. FormShow reads the cable table and fills the fields with whatever the selected cables
 * have in common; OkButtonClick checks the ticked values, applies them to a local table and writes
 * that back to the window and its painter. The window is held by reference, so it must outlive the
 * dialog.
 */
#include "velcor/dialogs/change_circuit_number_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/dialogs/installation_data_rows.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {
// The error text in OkButtonClick spells out this limit as 10, so the two must be changed
// together.
constexpr int kFeederIdLength = 10;
}

TChangeCircuitNbrForm::TChangeCircuitNbrForm(execwindow::TExecutionForm& window, QWidget* owner)
    : QDialog(owner), Window(window) {
  setObjectName(QStringLiteral("ChangeCircuitNbrForm"));
  setWindowTitle(QStringLiteral("Change circuit number"));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  NewCircuitNumberCH = new QCheckBox(QStringLiteral("New circuit number:"), this);
  NewCircuitNumberCH->setObjectName(QStringLiteral("NewCircuitNumberCH"));
  CircuitNbrEdit = new QLineEdit(this);
  CircuitNbrEdit->setObjectName(QStringLiteral("CircuitNbrEdit"));
  CircuitNbrEdit->setProperty("Tag", 1);
  NewFeederIdCH = new QCheckBox(QStringLiteral("New feeder Id:"), this);
  NewFeederIdCH->setObjectName(QStringLiteral("NewFeederIdCH"));
  NewFeederCB = new QComboBox(this);
  NewFeederCB->setObjectName(QStringLiteral("NewFeederCB"));
  NewFeederCB->setEditable(true);
  // Text typed by the user is not added to the list; FormShow rebuilds it from the feeders in the
  // cable table.
  NewFeederCB->setInsertPolicy(QComboBox::NoInsert);
  NewPhaseIdCH = new QCheckBox(QStringLiteral("New phase Id:"), this);
  NewPhaseIdCH->setObjectName(QStringLiteral("NewPhaseIdCH"));
  PhaseCb = new QComboBox(this);
  PhaseCb->setObjectName(QStringLiteral("PhaseCb"));
  PhaseCb->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("ABC")});
  grid->addWidget(NewCircuitNumberCH, 0, 0);
  grid->addWidget(CircuitNbrEdit, 0, 1);
  grid->addWidget(NewFeederIdCH, 1, 0);
  grid->addWidget(NewFeederCB, 1, 1);
  grid->addWidget(NewPhaseIdCH, 2, 0);
  grid->addWidget(PhaseCb, 2, 1);
  column->addLayout(grid);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  OkButton = AddButton(*this, *bottom, "OkButton", QStringLiteral("&Ok"));
  CancelButton = AddButton(*this, *bottom, "CancelButton", QStringLiteral("&Cancel"));
  column->addLayout(bottom);
  resize(263, 138);

  auto* keys = new core::NumericKeyFilter(this, OkButton, [this] { OkButtonClick(); }, [this] { reject(); });
  keys->Install(CircuitNbrEdit);
  // The lambda copies the control pointer, so the connection stays good after the constructor
  // returns. Ticking a box also moves the focus to its field, ready for typing.
  const auto pair = [this](QCheckBox* box, QWidget* control) {
    connect(box, &QCheckBox::toggled, this, [control](bool on) {
      control->setEnabled(on);
      if (on) control->setFocus();
    });
  };
  pair(NewCircuitNumberCH, CircuitNbrEdit);
  pair(NewFeederIdCH, NewFeederCB);
  pair(NewPhaseIdCH, PhaseCb);
  // FormShow disables OK, and a change in one of the three fields enables it again.
  const auto enableOk = [this] { OkButton->setEnabled(true); };
  connect(CircuitNbrEdit, &QLineEdit::textChanged, this, enableOk);
  connect(PhaseCb, &QComboBox::currentIndexChanged, this, enableOk);
  connect(NewFeederCB, &QComboBox::currentTextChanged, this, enableOk);
  connect(OkButton, &QPushButton::clicked, this, &TChangeCircuitNbrForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TChangeCircuitNbrForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TChangeCircuitNbrForm::FormShow() {
  const QVariantList table = execution::CableTableOf(Window.GeneralData);
  const QList<int> offsets = execution::CableOffsets(table);
  // The table is one flat list in which each cable starts at an offset; a field is found by adding
  // its index to that offset.
  const auto text = [&table](int offset, int field) { return core::ItemAsText(table.at(offset + field)); };
  NewFeederCB->clear();
  QStringList feeders;
  for (const int offset : offsets)
    if (!feeders.contains(text(offset, cable::FeederId))) feeders.append(text(offset, cable::FeederId));
  NewFeederCB->addItems(feeders);

  bool circuitCommon = true, phaseCommon = true, feederCommon = true;
  int circuit = 0;
  QString phase, feeder;
  bool first = true;
  for (const int offset : offsets) {
    // Only selected cables take part in the comparison, whereas the feeder list above is taken
    // from all of them.
    if (core::ItemAsInteger(table.at(offset + cable::Selected)) != 1) continue;
    const int c = core::ItemAsInteger(table.at(offset + cable::Circuit));
    const QString p = text(offset, cable::PhaseId);
    const QString f = text(offset, cable::FeederId);
    // The first selected cable has nothing to be compared with; without this test its circuit
    // would be checked against the initial 0. After that each cable is compared with the one
    // before it, so circuits 3, 3, 4 clear circuitCommon at the third.
    if (!first) {
      if (c != circuit) circuitCommon = false;
      if (!phase.isEmpty() && p != phase) phaseCommon = false;
      if (!feeder.isEmpty() && f != feeder) feederCommon = false;
    }
    first = false;
    circuit = c;
    phase = p;
    feeder = f;
  }
  {
    const QSignalBlocker edit(CircuitNbrEdit), phases(PhaseCb), feeds(NewFeederCB);
    CircuitNbrEdit->setText(circuitCommon ? QString::number(circuit) : QString());
    // findText gives -1 for a phase that is not in the list, which leaves the box without a
    // selection, just as differing phases do.
    PhaseCb->setCurrentIndex(phaseCommon ? PhaseCb->findText(phase) : -1);
    // Clears the list selection first; the edit text is then set separately.
    NewFeederCB->setCurrentIndex(-1);
    NewFeederCB->setEditText(feederCommon ? feeder : QString());
  }
  // Must follow the filling of the fields: clear and addItems on the feeder box run before the
  // signal blockers exist and can enable OK through currentTextChanged.
  OkButton->setEnabled(false);
  // The boxes keep their ticks from an earlier showing, and toggled fires only on a change, so the
  // fields are matched to them here.
  CircuitNbrEdit->setEnabled(NewCircuitNumberCH->isChecked());
  NewFeederCB->setEnabled(NewFeederIdCH->isChecked());
  PhaseCb->setEnabled(NewPhaseIdCH->isChecked());
}

// All ticked values are checked before the table is touched. A failed check puts the focus on the
// field at fault and returns, leaving the dialog open and the data unchanged.
void TChangeCircuitNbrForm::OkButtonClick() {
  CircuitChange change;
  if (NewCircuitNumberCH->isChecked()) {
    bool ok = false;
    const int circuit = CircuitNbrEdit->text().trimmed().toInt(&ok);
    // An empty field fails the conversion too, so ticking the box without giving a number is
    // refused, as are 0 and negative numbers.
    if (!ok || circuit < 1) {
      platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1030);
      CircuitNbrEdit->setFocus();
      return;
    }
    change.circuit = circuit;
  }
  if (NewFeederIdCH->isChecked()) {
    const QString feeder = NewFeederCB->currentText();
    // Ten characters are accepted, eleven are not; an empty feeder Id passes this check.
    if (feeder.size() > kFeederIdLength) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                    QStringLiteral("Error! 'Feeder Id' is too long. Maximum length is 10."));
      NewFeederCB->setFocus();
      return;
    }
    change.feederId = feeder;
  }
  if (NewPhaseIdCH->isChecked()) {
    // Reached when the selected cables had different phases and none has been chosen since.
    if (PhaseCb->currentIndex() < 0) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                    QStringLiteral("Error! No phase Id has been selected. Choose one please."));
      PhaseCb->setFocus();
      return;
    }
    change.phase = PhaseCb->currentText();
  }
  // The change is made on a local list, so it takes effect only once that list is stored back in
  // GeneralData.
  QVariantList table = execution::CableTableOf(Window.GeneralData);
  ApplyCircuitChange(table, Window.CableCount(), change);
  Window.GeneralData[general::CableTable] = table;
  // The painter has a GeneralData member of its own, which must be assigned again to match the
  // window's; the window may have no painter.
  if (Window.Painter) Window.Painter->GeneralData = Window.GeneralData;
  accept();
}

}  // namespace velcor::dialogs
