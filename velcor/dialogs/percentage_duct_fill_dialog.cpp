/*
 * Lets the user step the permitted duct fill and stores the result through a DuctFillSetting.
 * ChangeDuctFillPercentage drives it all: it reads the setting, passes the user's rights and the
 * value to the dialog, and writes back only after an accepted OK. The dialog itself never touches
 * the setting.
 */
#include "velcor/dialogs/percentage_duct_fill_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/dialogs/dialog_buttons.h"
#include "velcor/dialogs/dialog_frame.h"

namespace velcor::dialogs {

TPercentageDuctFillForm::TPercentageDuctFillForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("PercentageDuctFillForm"));
  setWindowTitle(QStringLiteral("Change percentage of duct fill..."));
  WithoutCloseBox(*this);
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Percentage of duct fill:"), this));
  UpDown1 = new QSpinBox(this);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  // The spin box limits any value it is given to this range. A stored 120 is shown as 100, and OK
  // then stores 100 and reports a change.
  UpDown1->setRange(0, 100);
  UpDown1->setSingleStep(1);
  UpDown1->setWrapping(false);
  UpDown1->setValue(90);
  // The arrows step the value; the text itself is never typed into.
  PctDuctFillEdit = UpDown1->findChild<QLineEdit*>();
  PctDuctFillEdit->setObjectName(QStringLiteral("PctDuctFillEdit"));
  PctDuctFillEdit->setReadOnly(true);
  row->addWidget(UpDown1);
  column->addLayout(row);
  auto* buttons = AddOkCancelButtons(this, OkButton, CancelButton, QStringLiteral("&Ok"));
  column->addLayout(buttons);
  connect(OkButton, &QPushButton::clicked, this, &TPercentageDuctFillForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Comes last because the size hint depends on the widgets already in the layout.
  setFixedSize(sizeHint());
}

void TPercentageDuctFillForm::SetPercentage(int percentage) { UpDown1->setValue(percentage); }

int TPercentageDuctFillForm::GetPercentage() const { return UpDown1->value(); }

// Both flags start as false, so without this call OK is accepted for every user.
void TPercentageDuctFillForm::SetServerBackend(bool server, bool administrator) {
  server_ = server;
  administrator_ = administrator;
}

void TPercentageDuctFillForm::OkButtonClick() {
  if (server_ && !administrator_) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Only the Administrator has the right to change the percentage duct "
                                                 "fill value!"));
    // A refused OK closes the dialog like Cancel, so the caller stores nothing and the old
    // percentage stays.
    reject();
    return;
  }
  accept();
}

bool ChangeDuctFillPercentage(QWidget* owner, DuctFillSetting& setting) {
  const int before = setting.StoredPercentage();
  TPercentageDuctFillForm dialog(owner);
  dialog.SetServerBackend(setting.IsServerBackend(), setting.IsAdministrator());
  dialog.SetPercentage(before);
  if (dialog.exec() != QDialog::Accepted) return false;
  const int after = dialog.GetPercentage();
  // The value is stored on every accepted OK, even an unchanged one; the result tells only whether
  // it differs. Cancel and a refused OK also give false.
  setting.StorePercentage(after);
  return after != before;
}

}  // namespace velcor::dialogs
