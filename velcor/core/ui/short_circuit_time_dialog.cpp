#include "velcor/core/ui/short_circuit_time_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/ui/numeric_key_filter.h"
#include "velcor/core/units.h"
#include "velcor/core/typed_numbers.h"

namespace velcor::core {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

}  // namespace

TGlobalShortCircuitTimeForm::TGlobalShortCircuitTimeForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("GlobalShortCircuitTimeForm"));
  setWindowTitle(QStringLiteral("Change global short circuit time..."));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Global Short Circuit time:"), this));
  SCTEdit = new QLineEdit(this);
  SCTEdit->setObjectName(QStringLiteral("SCTEdit"));
  row->addWidget(SCTEdit);
  row->addWidget(new QLabel(QStringLiteral("seconds"), this));
  column->addLayout(row);
  auto* buttons = new QHBoxLayout;
  OkButton = new QPushButton(QStringLiteral("&Ok"), this);
  OkButton->setObjectName(QStringLiteral("OkButton"));
  CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  OkButton->setAutoDefault(false);
  CancelButton->setAutoDefault(false);
  buttons->addStretch(1);
  buttons->addWidget(OkButton);
  buttons->addWidget(CancelButton);
  column->addLayout(buttons);
  auto* keys = new NumericKeyFilter(
      this, OkButton, [this] { OkButtonClick(); }, [this] { CancelButtonClick(); });
  keys->Install(SCTEdit);
  connect(SCTEdit, &QLineEdit::textChanged, this, &TGlobalShortCircuitTimeForm::GeneralEditChange);
  connect(OkButton, &QPushButton::clicked, this, &TGlobalShortCircuitTimeForm::OkButtonClick);
  connect(CancelButton, &QPushButton::clicked, this, &TGlobalShortCircuitTimeForm::CancelButtonClick);
}

void TGlobalShortCircuitTimeForm::SetShortCircuitTime(double seconds) {
  const QString text = QString::asprintf("%6.2f", seconds).trimmed();
  SCTEdit->setToolTip(text);
  SCTEdit->setText(text);
}

double TGlobalShortCircuitTimeForm::GetShortCircuitTime() const { return SCTEdit->text().trimmed().toDouble(); }

void TGlobalShortCircuitTimeForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TGlobalShortCircuitTimeForm::FormShow() { OkButton->setEnabled(false); }

void TGlobalShortCircuitTimeForm::GeneralEditChange() {
  OkButton->setEnabled(false);
  const QString text = SCTEdit->text().trimmed();
  if (!IsTypedValueGiven(text)) return;
  bool number = false;
  const double value = text.toDouble(&number);
  if (!number) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1030);
    return;
  }
  OkButton->setEnabled(value != SCTEdit->toolTip().trimmed().toDouble());
}

void TGlobalShortCircuitTimeForm::OkButtonClick() {
  if (GetShortCircuitTime() < 0) {
    platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 1174);
    SCTEdit->setFocus();
    return;
  }
  accept();
}

}  // namespace velcor::core
