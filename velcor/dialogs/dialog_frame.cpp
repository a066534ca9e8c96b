#include "velcor/dialogs/dialog_frame.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace velcor::dialogs {

void WithoutCloseBox(QDialog& dialog) {
  dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QPushButton* AddButton(QWidget& parent, QBoxLayout& layout, const char* name, const QString& caption,
                       const QString& hint) {
  auto* button = new QPushButton(caption, &parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  if (!hint.isEmpty()) button->setToolTip(hint);
  layout.addWidget(button);
  return button;
}

}  // namespace velcor::dialogs
