/*
 * Asks for the name of a new ductbank and accepts it once no stored ductbank has it. Typing passes
 * through a handler that turns the text into capitals and enables OK when something other than
 * blanks is left. A click on OK then runs the uniqueness check, which closes the dialog or reports
 * the clash and returns to the field. The lookup itself is a free function that needs no dialog.
 */
#include "velcor/libraries/new_ductbank_form.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/fixed_width.h"
#include "velcor/core/ui/disabled_ok_reason.h"
#include "velcor/libraries/ductbank_form_neighbours.h"

namespace velcor::libraries {

// Compares in capitals at the fixed name width, so "bank1" clashes with a stored "BANK1".
bool IsDuctbankNameTaken(const QString& name) {
  DuctbankFormNeighbours& neighbours = DuctbankNeighbours();
  // A deleted row keeps its name until the table is packed.
  neighbours.SetHideDeleted(false);
  bool taken = false;
  try {
    taken = neighbours.LocateDuctbankByTitle(core::LeftJustify(name.toUpper(), kDuctbankNameWidth));
  } catch (...) {
    // The hiding of deleted rows is a setting of the shared neighbours object, so it is switched
    // back on before the exception travels on; other users would otherwise see deleted rows.
    neighbours.SetHideDeleted(true);
    throw;
  }
  neighbours.SetHideDeleted(true);
  return taken;
}

TNewDuctbankForm::TNewDuctbankForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("NewDuctbankForm"));
  setWindowTitle(QStringLiteral("New ductbank..."));
  auto* column = new QVBoxLayout(this);
  DuctbankIdentificationLabel = new QLabel(QStringLiteral("Ductbank Identification"), this);
  DuctbankIdentificationLabel->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
  column->addWidget(DuctbankIdentificationLabel);
  column->addWidget(new QLabel(QStringLiteral("Ductbank name:"), this));
  IDDuctbankEdit = new QLineEdit(this);
  IDDuctbankEdit->setObjectName(QStringLiteral("IDDuctbankEdit"));
  IDDuctbankEdit->setMaxLength(kDuctbankNameWidth);
  // The field takes capitals and stops at the width: it says so before a
  // longer name is cut.
  IDDuctbankEdit->setPlaceholderText(QStringLiteral("At most %1 characters, kept in capitals").arg(kDuctbankNameWidth));
  IDDuctbankEdit->setToolTip(QStringLiteral("Unique ID to identify the ductbank"));
  column->addWidget(IDDuctbankEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  OkButton = new QPushButton(QStringLiteral("&OK"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  OkButton->setDefault(true);
  OkButton->setEnabled(false);
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  column->addLayout(buttons);

  // textChanged also fires for setText, so names set from code are put in capitals too.
  connect(IDDuctbankEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
    // Names are upper case.
    if (text != text.toUpper()) {
      const int cursor = IDDuctbankEdit->cursorPosition();
      IDDuctbankEdit->setText(text.toUpper());
      IDDuctbankEdit->setCursorPosition(cursor);
      // The setText above has already run this handler again with the capitals. Typing "a" sets
      // "A", and that inner call updates OK, so the outer one has nothing left to do.
      return;
    }
    IDDuctbankEditChange();
  });
  connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
  // OK waits for the one entry of the dialog.
  new core::DisabledOkReason(OkButton, [] { return QStringLiteral("Enter an ID for the duct bank."); });
  // As wide as the hint beside the buttons needs: at 320 pixels it was cut
  // ("Enter an ID for the du").
  setFixedSize(qMax(320, sizeHint().width()), 150);
}

void TNewDuctbankForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TNewDuctbankForm::FormShow() {
  IDDuctbankEdit->setFocus();
  // A name filled in before showing does not enable OK; the next change of the text does.
  OkButton->setEnabled(false);
}

void TNewDuctbankForm::IDDuctbankEditChange() { OkButton->setEnabled(!IDDuctbankEdit->text().trimmed().isEmpty()); }

void TNewDuctbankForm::OkButtonClick() {
  // Blanks serve only to detect an empty name here; the text is checked and reported untrimmed.
  if (IDDuctbankEdit->text().trimmed().isEmpty()) return;
  if (CheckUniqueName()) accept();
}

// Returns true without any message for a free name. For a taken one the user sees the error first,
// then the cursor is back in the field and false keeps the dialog open.
bool TNewDuctbankForm::CheckUniqueName() {
  if (!IsDuctbankNameTaken(IDDuctbankEdit->text())) return true;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok, 1367,
                                    IDDuctbankEdit->text());
  IDDuctbankEdit->setFocus();
  return false;
}

}  // namespace velcor::libraries
