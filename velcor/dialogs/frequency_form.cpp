/*
 * Asks for the system frequency and the source of the conductor resistances, and hands both back
 * when the user accepts. AskFrequency loads the current settings into the dialog, which keeps them
 * as references. Each edit or selection is compared with these references to decide whether OK is
 * enabled. OK then checks the number and, with a server backend, the user's rights before it
 * accepts. After that AskFrequency copies both controls into the caller's variables; on any other
 * outcome it leaves them untouched.
 */
#include "velcor/dialogs/frequency_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/dialog_frame.h"
#include "velcor/dialogs/server_rights.h"

namespace velcor::dialogs {

TFrequencyForm::TFrequencyForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("FrequencyForm"));
  setWindowTitle(QStringLiteral("Change frequency..."));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  FrequencyEdit = new QLineEdit(this);
  FrequencyEdit->setObjectName(QStringLiteral("FrequencyEdit"));
  FrequencyEdit->setProperty("Tag", 1);
  ResisCB = new QComboBox(this);
  ResisCB->setObjectName(QStringLiteral("ResisCB"));
  ResisCB->addItems({QStringLiteral("IEC-228"), QStringLiteral("Calculated")});
  grid->addWidget(new QLabel(QStringLiteral("Frequency (Hz):"), this), 0, 0);
  grid->addWidget(FrequencyEdit, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Resistances:"), this), 1, 0);
  grid->addWidget(ResisCB, 1, 1);
  column->addLayout(grid);
  column->addLayout(AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok")));
  OkButton->setEnabled(false);
  auto* keys = new core::NumericKeyFilter(this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); });
  keys->Install(FrequencyEdit);
  connect(FrequencyEdit, &QLineEdit::textChanged, this, &TFrequencyForm::ValuesChanged);
  connect(ResisCB, &QComboBox::currentIndexChanged, this, &TFrequencyForm::ValuesChanged);
  connect(OkButton, &QPushButton::clicked, this, &TFrequencyForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TFrequencyForm::CancelButtonClick);
}

void TFrequencyForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FrequencyEdit->setFocus();
}

// The reference is set before the text, because setText can run ValuesChanged at once and would
// compare with the old value.
void TFrequencyForm::SetFrequency(int frequency) {
  referenceFrequency_ = QString::number(frequency);
  FrequencyEdit->setText(referenceFrequency_);
  ValuesChanged();
}

int TFrequencyForm::GetFrequency() const { return FrequencyEdit->text().trimmed().toInt(); }

void TFrequencyForm::SetResistanceMethod(int method) {
  // A method other than 1, 0 included, selects the second entry. Method 2 gives index 1, which
  // GetResistanceMethod turns back into 2.
  referenceIndex_ = method == 1 ? 0 : 1;
  ResisCB->setCurrentIndex(referenceIndex_);
  ValuesChanged();
}

int TFrequencyForm::GetResistanceMethod() const { return ResisCB->currentIndex() + 1; }

void TFrequencyForm::ValuesChanged() {
  // A text that is no whole number (a lone "-", a pasted text) offers nothing.
  bool whole = false;
  const int frequency = FrequencyEdit->text().trimmed().toInt(&whole);
  // Numbers are compared, not texts: with 50 as reference, a typed "050" is no change.
  const bool frequencyChanged = whole && frequency != referenceFrequency_.toInt();
  const bool methodChanged = ResisCB->currentIndex() != referenceIndex_;
  // With the frequency emptied, a changed method still enables OK; OkButtonClick then refuses
  // through ReadEditInteger if it gets no number.
  OkButton->setEnabled((frequencyChanged || methodChanged) && (whole || FrequencyEdit->text().trimmed().isEmpty()));
}

void TFrequencyForm::OkButtonClick() {
  // A changed method with the frequency emptied must not store frequency 0.
  int frequency = 0;
  if (!core::ReadEditInteger(*FrequencyEdit, frequency)) return;
  // The rights are asked at the moment of OK, not at opening. A refusal ends the dialog as a
  // cancel, so AskFrequency returns false and stores nothing.
  if (isAdministrator_ && !isAdministrator_()) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Plain, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Only the Administrator has the right to change the system frequency!"));
    reject();
    return;
  }
  accept();
}

bool ProgramFrequencyDialog::AskFrequency(int& frequency, int& resistanceMethod) {
  TFrequencyForm dialog(core::VelcorForm);
  dialog.SetResistanceMethod(resistanceMethod);
  dialog.SetFrequency(frequency);
  if (IsServerBackend()) dialog.SetAdministratorCheck(&IsLoggedOnAdministrator);
  if (dialog.exec() != QDialog::Accepted) return false;
  resistanceMethod = dialog.GetResistanceMethod();
  frequency = dialog.GetFrequency();
  return true;
}

}  // namespace velcor::dialogs
