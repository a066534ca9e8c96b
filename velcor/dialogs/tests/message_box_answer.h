#pragma once
// Answers the next message box the program shows through its button, as a
// person would: the box is the real QMessageBox of the running program, not
// a recorded request. A box that never shows fails the test.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ui/message_service.h"
#include "velcor/dialogs/tests/modal_answer.h"

namespace velcor::dialogs::testing {

// The button of `box` that answers `result` (IdOk, IdYes, ...), or nullptr.
inline QAbstractButton* MessageButton(const QMessageBox& box, int result) {
  for (QAbstractButton* button : box.buttons())
    if (button->property("messageResult").toInt() == result) return button;
  return nullptr;
}

// What a shown box said: its caption, text and icon, and the window it belongs to.
struct SeenMessageBox {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QWidget* owner = nullptr;
};

// Once a box shows: `seen` (when given) gets what it said, `expectedText` (when
// not empty) must be its text, `before` runs on it (a screenshot), the button
// of `result` is clicked, then `next` runs (it may wait for the next box).
inline void WhenMessageBoxShows(const QString& expectedText, int result, SeenMessageBox* seen = nullptr,
                                std::function<void()> next = {}, int patienceMs = 5000,
                                std::function<void()> before = {}) {
  WhenModalShows<QMessageBox>(
      [expectedText, result, seen, next, before](QMessageBox& box) {
        if (seen) *seen = {box.windowTitle(), box.text(), box.icon(), box.parentWidget()};
        if (before) before();
        if (!expectedText.isEmpty()) {
          EXPECT_EQ(box.text().toStdString(), expectedText.toStdString());
        }
        QAbstractButton* button = MessageButton(box, result);
        if (!button) {
          ADD_FAILURE() << "No button answers " << result << " in \"" << box.text().toStdString() << "\"";
          box.reject();
          return;
        }
        QTest::mouseClick(button, Qt::LeftButton);
        if (next) next();
      },
      patienceMs);
}

// While it lives, every message box that shows is answered through its button:
// a box whose text begins with one of `answers` gets that result, any other the
// answer that changes nothing (Cancel, No, Abort, else OK). The texts are kept.
class MessageBoxesAnswered {
 public:
  explicit MessageBoxesAnswered(std::vector<std::pair<QString, int>> answers = {})
      : answers_(std::move(answers)), texts_(std::make_shared<QStringList>()) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box->property("answered").toBool()) return;
      box->setProperty("answered", true);
      *texts_ << box->text();
      QAbstractButton* button = nullptr;
      for (const auto& [beginning, result] : answers_)
        if (box->text().startsWith(beginning)) button = MessageButton(*box, result);
      for (int result : {platform::ui::IdCancel, platform::ui::IdNo, platform::ui::IdAbort, platform::ui::IdOk})
        if (!button) button = MessageButton(*box, result);
      if (button) QTest::mouseClick(button, Qt::LeftButton);
      else box->reject();
    });
    timer_.start(10);
  }
  const QStringList& Texts() const { return *texts_; }

 private:
  std::vector<std::pair<QString, int>> answers_;
  std::shared_ptr<QStringList> texts_;
  QTimer timer_;
};

}  // namespace velcor::dialogs::testing
