#pragma once
// The program's own message boxes on a road, answered through their buttons
// by the road's hand (velcor/tests/road_hand.h): a box that does not show in
// time fails the road.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <functional>

#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/tests/road_hand.h"

namespace velcor::road {

// The next box: its text must contain `expected` (when not empty); `before`
// runs on it (a screenshot), its button of `result` is clicked, then `next` runs.
inline void WhenBoxShows(const QString& expected, int result, std::function<void()> next = {}, int patienceMs = 10000,
                         std::function<void()> before = {}) {
  dialogs::testing::WhenModalShows<QMessageBox>(
      [=](QMessageBox& box) {
        if (!expected.isEmpty()) {
          EXPECT_TRUE(box.text().contains(expected)) << expected.toStdString() << ": " << box.text().toStdString();
        }
        if (before) before();
        QAbstractButton* button = dialogs::testing::MessageButton(box, result);
        if (!button) {
          ADD_FAILURE() << "No button " << result << " in \"" << box.text().toStdString() << "\"";
          box.reject();
          return;
        }
        Click(*button);
        if (next) next();
      },
      patienceMs);
}

}  // namespace velcor::road
