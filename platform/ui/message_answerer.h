#pragma once
// The seam's answering side for tests: while it lives, every message box is
// recorded (kind, buttons, number, text, caption) and answered from a script,
// and no modal box opens.

#include <deque>
#include <vector>

#include "platform/ui/message_service.h"

namespace platform::ui {

struct RecordedMessage {
  MessageKind kind;
  MessageButtons buttons;
  int number;
  QString text;
  QString caption;
  int answer;
  QObject* owner;
};

class MessageAnswerer : public MessageService {
 public:
  MessageAnswerer();   // installs itself
  ~MessageAnswerer() override;  // puts back the service it replaced
  MessageAnswerer(const MessageAnswerer&) = delete;
  MessageAnswerer& operator=(const MessageAnswerer&) = delete;

  // Queues the answers of the next boxes, in order. A box with no answer
  // queued gets its default button, as if the user pressed Enter.
  MessageAnswerer& Answer(int result);
  // Queues the text the next input box is answered with (OK); an input box
  // with no text queued is cancelled.
  MessageAnswerer& AnswerText(const QString& text);

  int Show(const MessageBoxRequest& request) override;

  const std::vector<RecordedMessage>& Messages() const { return messages_; }
  std::size_t Count() const { return messages_.size(); }
  // The box shown last; fails loudly when none was shown.
  const RecordedMessage& Last() const;
  std::vector<int> Numbers() const;
  std::size_t PendingAnswers() const { return answers_.size(); }
  void Clear();
  // Takes the box shown last out of the record (a closing report that a
  // test has checked), and returns it.
  RecordedMessage TakeLast();

 private:
  MessageService* previous_;
  std::deque<int> answers_;
  std::deque<QString> texts_;
  std::vector<RecordedMessage> messages_;
};

}  // namespace platform::ui
