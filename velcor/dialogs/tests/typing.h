#pragma once
// Keys as the user types them into an edit of a dialog under test.

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace velcor::dialogs::testing {

inline void Type(QLineEdit* edit, const QString& keys) {
  for (const QChar key : keys) {
    QKeyEvent press(QEvent::KeyPress, key.unicode(), Qt::NoModifier, QString(key));
    QCoreApplication::sendEvent(edit, &press);
  }
}

// The edit emptied, then `keys` typed.
inline void Retype(QLineEdit* edit, const QString& keys) {
  edit->selectAll();
  edit->del();
  Type(edit, keys);
}

}  // namespace velcor::dialogs::testing
