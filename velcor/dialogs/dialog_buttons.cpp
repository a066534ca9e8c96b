/*
 * Builds an OK and Cancel row and hands the buttons back through the reference parameters, with no
 * signal connected.
 */
#include "velcor/dialogs/dialog_buttons.h"

namespace velcor::dialogs {

QHBoxLayout* AddOkCancelButtons(QWidget* dialog, QPushButton*& ok, QPushButton*& cancel, const QString& okText) {
  auto* row = new QHBoxLayout;
  ok = new QPushButton(okText, dialog);
  ok->setObjectName(QStringLiteral("OkButton"));
  cancel = new QPushButton(QStringLiteral("&Cancel"), dialog);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  for (QPushButton* button : {ok, cancel}) {
    button->setAutoDefault(false);
    row->addWidget(button);
  }
  // The row has no parent yet; the caller adds it to a layout.
  return row;
}

}  // namespace velcor::dialogs
