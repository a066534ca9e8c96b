/*
 * Writes one text as value and tooltip, the baseline for later change checks.
 */
#include "velcor/libraries/edit_with_hint.h"

#include <QLineEdit>
#include <QString>

namespace velcor::libraries {

void ShowWithHint(QLineEdit* edit, const QString& text) {
  edit->setText(text);
  edit->setToolTip(text);
}

}  // namespace velcor::libraries
