// A watch for a modal dialog ends with the test that started it: a later
// test's dialog is left to that test.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTimer>

#include "testing/modal_dialog_watch.h"

namespace {

// The two tests run in this order: the first leaves a watch whose dialog
// never showed, the second shows one of its own.
TEST(ModalDialogWatch, AWatchLeftWaitingByItsTest) {
  velcor::testing::WhenModalShows<QDialog>(
      [](QDialog& dialog) {
        dialog.setProperty("answeredByAnEarlierTest", true);
        dialog.reject();
      },
      60000);
}

TEST(ModalDialogWatch, DoesNotAnswerTheNextTestsDialog) {
  QDialog dialog;
  QTimer::singleShot(300, &dialog, [&dialog] { dialog.accept(); });
  EXPECT_EQ(dialog.exec(), QDialog::Accepted);
  EXPECT_FALSE(dialog.property("answeredByAnEarlierTest").toBool());
}

}  // namespace
