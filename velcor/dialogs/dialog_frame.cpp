/*
 * Creates named buttons and labels and sets a dialog's frame; AddButton goes through NamedButton,
 * so auto-default is switched off in one place.
 */
#include "velcor/dialogs/dialog_frame.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace velcor::dialogs {

void WithoutCloseBox(QDialog& dialog) {
  // CustomizeWindowHint drops the default title bar hints, so a close box would have to be listed
  // here to appear.
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QPushButton* NamedButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  // Push buttons inside a QDialog are auto-default unless told otherwise.
  button->setAutoDefault(false);
  return button;
}

QLabel* NamedLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* AddButton(QWidget& parent, QBoxLayout& layout, const char* name, const QString& caption,
                       const QString& hint) {
  QPushButton* button = NamedButton(&parent, name, caption);
  if (!hint.isEmpty()) button->setToolTip(hint);
  layout.addWidget(button);
  return button;
}

}  // namespace velcor::dialogs
