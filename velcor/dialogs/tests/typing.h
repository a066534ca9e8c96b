#pragma once
// Keys as the user types them into an edit of a dialog under test.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/message_answerer.h"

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

// `keys` typed one by one into the emptied edit, as a user types them: after
// each key the edit holds all that was typed so far and no message broke in
// ("-", "-1." and "." are on the way to a number).
inline void ExpectTypedWithoutMessage(QLineEdit* edit, const QString& keys,
                                      const platform::ui::MessageAnswerer& messages) {
  edit->setFocus();
  edit->selectAll();
  edit->del();
  const std::size_t before = messages.Count();
  QString typed;
  for (const QChar key : keys) {
    QTest::keyClicks(edit, QString(key));
    typed += key;
    EXPECT_EQ(edit->text(), typed) << "after the keys " << typed.toStdString();
    EXPECT_EQ(messages.Count(), before) << "a message after the keys " << typed.toStdString() << ": "
                                        << (messages.Count() > 0 ? messages.Last().text.toStdString() : "");
  }
}

}  // namespace velcor::dialogs::testing
