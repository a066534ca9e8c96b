#pragma once
// Answers a modal dialog that the code under test opens with exec(): once
// the dialog is the active modal widget, `answer` runs on it (it must close
// it). A dialog that never shows fails the test instead of hanging it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <memory>

namespace velcor::dialogs::testing {

// `patienceMs`: how long the dialog may take to show (an engine run takes longer).
template <class Dialog>
void WhenModalShows(std::function<void(Dialog&)> answer, int patienceMs = 1000) {
  auto* timer = new QTimer;
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, tries, answer, patienceMs] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      if (++*tries < patienceMs / 5) return;
      ADD_FAILURE() << "No modal dialog showed";
      timer->deleteLater();
      return;
    }
    timer->stop();
    timer->deleteLater();
    answer(*dialog);
  });
  timer->start(5);
}

}  // namespace velcor::dialogs::testing
