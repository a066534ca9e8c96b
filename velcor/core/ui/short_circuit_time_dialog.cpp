#include "velcor/core/ui/short_circuit_time_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/message_service.h"
#include "velcor/core/units.h"

namespace velcor::core {
namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

bool WhollySelected(const QLineEdit& edit) { return !edit.text().isEmpty() && edit.selectedText() == edit.text(); }

}  // namespace

TGlobalShortCircuitTimeForm::TGlobalShortCircuitTimeForm(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("GlobalShortCircuitTimeForm"));
  setWindowTitle(QStringLiteral("Change global short circuit time..."));
  auto* column = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Global Short Circuit time:"), this));
  SCTEdit = new QLineEdit(this);
  SCTEdit->setObjectName(QStringLiteral("SCTEdit"));
  SCTEdit->installEventFilter(this);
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

QChar TGlobalShortCircuitTimeForm::GeneralEditKeyPress(QChar key) {
  if (key == u',') key = u'.';
  const QString text = SCTEdit->text();
  const bool whole = WhollySelected(*SCTEdit);
  if (key == u'.') {
    if (SCTEdit->property("Tag").toInt() == 1) return {};
    return text.contains(u'.') && !whole ? QChar() : key;
  }
  if (key == u'\r' || key == u'\n') {
    if (OkButton->isEnabled()) OkButtonClick();
    return {};
  }
  if (key == QChar(0x1B)) {
    CancelButtonClick();
    return {};
  }
  if (key.isDigit()) return key;
  if (key == u'-') return (text.contains(u'-') || !text.isEmpty()) && !whole ? QChar() : key;
  if (key.category() == QChar::Other_Control) return key;
  return {};
}

bool TGlobalShortCircuitTimeForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SCTEdit && event->type() == QEvent::KeyPress) {
    auto* press = static_cast<QKeyEvent*>(event);
    QChar key;
    if (press->key() == Qt::Key_Return || press->key() == Qt::Key_Enter) key = u'\r';
    else if (press->key() == Qt::Key_Escape) key = QChar(0x1B);
    else if (!press->text().isEmpty()) key = press->text().front();
    if (key.isNull() || (key.category() == QChar::Other_Control && key != u'\r' && key != QChar(0x1B)))
      return QDialog::eventFilter(watched, event);  // editing and moving keys
    const QChar passed = GeneralEditKeyPress(key);
    if (!passed.isNull() && passed.category() != QChar::Other_Control) SCTEdit->insert(QString(passed));
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

void TGlobalShortCircuitTimeForm::GeneralEditChange() {
  OkButton->setEnabled(false);
  const QString text = SCTEdit->text().trimmed();
  if (!IsValueGiven(text)) return;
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
