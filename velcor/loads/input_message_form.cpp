/*
 * Shows the outcome of a load import: the load's title, the normalizing current and the import
 * report lines. The form keeps no copy of these. Each time it is shown, showEvent calls
 * FormActivate, which reads them afresh from the load manager, so they must be set before the form
 * is shown.
 */
#include "velcor/loads/input_message_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "velcor/loads/load_manager.h"

namespace velcor::loads {

TInputMessageForm::TInputMessageForm(TLoadManager& manager) : QDialog(&manager), manager_(manager) {
  setObjectName(QStringLiteral("InputMessageForm"));
  // CustomizeWindowHint with only the title hint leaves out the title bar's close button.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("Input From File: Report"));
  setFixedSize(520, 300);
  LabelNameOfInput = new QLabel(this);
  LabelNameOfInput->setGeometry(8, 8, 504, 16);
  ListBoxMessage = new QListWidget(this);
  ListBoxMessage->setFont(QFont(QStringLiteral("Courier New"), 9));
  ListBoxMessage->setGeometry(8, 30, 504, 226);
  CloseButton = new QPushButton(QStringLiteral("&Close"), this);
  CloseButton->setGeometry(222, 266, 75, 25);
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
}

void TInputMessageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TInputMessageForm::FormActivate() {
  // The form can be shown more than once, and without this the old lines would stay above the new
  // ones.
  ListBoxMessage->clear();
  LabelNameOfInput->setText(manager_.Edit_TitleOfLoad->text());
  // The shortest form that reads back as the same number, so 0.1 appears as 0.1.
  ListBoxMessage->addItem(QStringLiteral("Normalizing current:") + QString::number(manager_.NormalisingCurrent, 'g', QLocale::FloatingPointShortest));
  ListBoxMessage->addItem(QString());
  ListBoxMessage->addItem(QStringLiteral("New shape(s) created and Scaling factor"));
  for (const QString& line : manager_.ImportReport) ListBoxMessage->addItem(QStringLiteral("        ") + line);
}

}  // namespace velcor::loads
