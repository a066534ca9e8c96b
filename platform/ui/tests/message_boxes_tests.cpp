#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/ui/message_boxes.h"
#include "platform/ui/tests/qstring_printer.h"
#include "platform/ui/tests/test_texts.h"

namespace platform::ui {
namespace {

QStringList ButtonTexts(const QMessageBox& box) {
  QStringList texts;
  for (QAbstractButton* button : box.buttons()) texts << button->text().remove('&');
  texts.sort();
  return texts;
}

TEST(MessageBoxes, BoxShowsKindTextCaptionButtonsAndDefault) {
  MessageBoxRequest request;
  request.kind = MessageKind::Confirmation;
  request.buttons = MessageButtons::YesNoCancel;
  request.text = "Save the changes?";
  request.defaultButton = 1;
  std::unique_ptr<QMessageBox> box(CreateMessageBox(request, nullptr));
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->text(), "Save the changes?");
  EXPECT_EQ(box->windowTitle(), "Confirm");
  EXPECT_EQ(ButtonTexts(*box), (QStringList{"Cancel", "No", "Yes"}));
  EXPECT_EQ(box->defaultButton()->property("messageResult").toInt(), IdNo);
  EXPECT_EQ(box->escapeButton()->property("messageResult").toInt(), IdCancel);

  request.kind = MessageKind::Error;
  request.buttons = MessageButtons::AbortRetryIgnore;
  request.caption = "Copy";
  request.defaultButton = 0;
  box.reset(CreateMessageBox(request, nullptr));
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_EQ(box->windowTitle(), "Copy");
  EXPECT_EQ(ButtonTexts(*box), (QStringList{"Abort", "Ignore", "Retry"}));
}

TEST(MessageBoxes, InstalledBoxesReturnTheButtonTheUserPressed) {
  testing::RegisterTestTexts();
  MessageService* previous = CurrentMessageService();
  InstallMessageBoxes();
  QTimer::singleShot(0, [] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons())
      if (button->property("messageResult").toInt() == IdNo) button->click();
  });
  const int answer = ShowNumberedMessage(MessageKind::Warning, MessageButtons::YesNo, 2000, 12, 0, 10);
  InstallMessageService(previous);
  EXPECT_EQ(answer, IdNo);
}

// Standard error gets a copy of a box only when no window of the program is
// visible (a hidden batch run), where nobody may be at the screen.
TEST(MessageBoxes, StandardErrorGetsACopyOnlyInAHiddenRun) {
  ProgramMessageBoxes boxes;
  const auto answerOk = [] {
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
  };
  for (bool windowShown : {false, true}) {
    QWidget window;
    window.setVisible(windowShown);
    EXPECT_EQ(ProgramRunsHidden(), !windowShown);
    answerOk();
    ::testing::internal::CaptureStderr();
    ShowMessageText(MessageKind::Error, MessageButtons::Ok, "Disk full", "Copy");
    // (The platform may add notes of its own.)
    const bool copied = ::testing::internal::GetCapturedStderr().find("Copy: Disk full\n") != std::string::npos;
    EXPECT_EQ(copied, !windowShown);
  }
}

}  // namespace
}  // namespace platform::ui
