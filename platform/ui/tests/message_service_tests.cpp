#include <gtest/gtest.h>

#include "platform/ui/tests/qstring_printer.h"
#include "platform/ui/message_answerer.h"
#include "platform/ui/tests/test_texts.h"

namespace platform::ui {
namespace {

TEST(MessageAnswerer, RecordsEachBoxAndReturnsTheScriptedAnswers) {
  testing::RegisterTestTexts();
  MessageAnswerer answerer;
  answerer.Answer(IdNo).Answer(IdRetry);

  EXPECT_EQ(ShowNumberedMessage(MessageKind::Warning, MessageButtons::YesNo, 2004, 11.0, 0.0, 10.0, "m"), IdNo);
  EXPECT_EQ(ShowMessageText(MessageKind::Error, MessageButtons::AbortRetryIgnore, "Disk full", "Copy"), IdRetry);
  // Nothing scripted: the default button answers.
  EXPECT_EQ(ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 2000, 12, 0, 10), IdOk);

  ASSERT_EQ(answerer.Count(), 3u);
  const RecordedMessage& first = answerer.Messages()[0];
  EXPECT_EQ(first.kind, MessageKind::Warning);
  EXPECT_EQ(first.buttons, MessageButtons::YesNo);
  EXPECT_EQ(first.number, 2004);
  EXPECT_EQ(first.text, "11.0000 is out of range but accepted. Range is 0.0000 to 10.0000 m");
  EXPECT_EQ(first.answer, IdNo);
  EXPECT_EQ(answerer.Messages()[1].number, 0);
  EXPECT_EQ(answerer.Messages()[1].caption, "Copy");
  EXPECT_EQ(answerer.Last().text, "12 is out of range. Range allowed is 0 to 10");
  EXPECT_EQ(answerer.Numbers(), (std::vector<int>{2004, 0, 2000}));
}

TEST(MessageAnswerer, NestsAndPutsBackTheServiceItReplaced) {
  MessageAnswerer outer;
  {
    MessageAnswerer inner;
    ShowMessageText(MessageKind::Plain, MessageButtons::Ok, "inner");
    EXPECT_EQ(inner.Count(), 1u);
  }
  EXPECT_EQ(CurrentMessageService(), &outer);
  EXPECT_EQ(outer.Count(), 0u);
}

TEST(MessageService, UnseenBoxesNeverConsent) {
  ASSERT_EQ(CurrentMessageService(), nullptr);
  const std::vector<std::pair<MessageButtons, int>> cases = {
      {MessageButtons::Ok, IdOk},          {MessageButtons::OkCancel, IdCancel},
      {MessageButtons::YesNo, IdNo},       {MessageButtons::YesNoCancel, IdCancel},
      {MessageButtons::RetryCancel, IdCancel}, {MessageButtons::AbortRetryIgnore, IdAbort},
  };
  for (const auto& [buttons, expected] : cases)
    EXPECT_EQ(ShowMessageText(MessageKind::Confirmation, buttons, "Delete the study?"), expected);
}

TEST(MessageService, WindowsStyleWordGivesKindButtonsAndDefault) {
  struct StyleCase {
    unsigned style;
    MessageKind kind;
    MessageButtons buttons;
    int defaultResult;
  };
  const std::vector<StyleCase> cases = {
      {0x00, MessageKind::Plain, MessageButtons::Ok, IdOk},
      {0x10, MessageKind::Error, MessageButtons::Ok, IdOk},
      {0x24, MessageKind::Confirmation, MessageButtons::YesNo, IdYes},
      {0x124, MessageKind::Confirmation, MessageButtons::YesNo, IdNo},
      {0x233, MessageKind::Warning, MessageButtons::YesNoCancel, IdCancel},
      {0x42, MessageKind::Information, MessageButtons::AbortRetryIgnore, IdAbort},
      {0x301, MessageKind::Plain, MessageButtons::OkCancel, IdOk},  // no fourth button: the first
  };
  for (const StyleCase& c : cases) {
    const MessageBoxRequest request = RequestFromWindowsStyle(c.style);
    EXPECT_EQ(request.kind, c.kind) << c.style;
    EXPECT_EQ(request.buttons, c.buttons) << c.style;
    EXPECT_EQ(DefaultButtonResult(request), c.defaultResult) << c.style;
  }
}

}  // namespace
}  // namespace platform::ui
