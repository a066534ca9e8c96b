#include "platform/ui/message_answerer.h"

#include <stdexcept>

namespace platform::ui {

MessageAnswerer::MessageAnswerer() : previous_(InstallMessageService(this)) {}

MessageAnswerer::~MessageAnswerer() {
  InstallMessageService(previous_);
}

MessageAnswerer& MessageAnswerer::Answer(int result) {
  answers_.push_back(result);
  return *this;
}

MessageAnswerer& MessageAnswerer::AnswerText(const QString& text) {
  texts_.push_back(text);
  return *this;
}

int MessageAnswerer::Show(const MessageBoxRequest& request) {
  int answer = DefaultButtonResult(request);
  if (request.input) {
    answer = IdCancel;
    if (!texts_.empty()) {
      *request.input = texts_.front();
      texts_.pop_front();
      answer = IdOk;
    }
  } else if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  }
  messages_.push_back({request.kind, request.buttons, request.number, request.text, request.caption, answer, request.owner});
  return answer;
}

const RecordedMessage& MessageAnswerer::Last() const {
  if (messages_.empty()) throw std::logic_error("no message box was shown");
  return messages_.back();
}

std::vector<int> MessageAnswerer::Numbers() const {
  std::vector<int> numbers;
  for (const RecordedMessage& message : messages_) numbers.push_back(message.number);
  return numbers;
}

RecordedMessage MessageAnswerer::TakeLast() {
  RecordedMessage last = Last();
  messages_.pop_back();
  return last;
}

void MessageAnswerer::Clear() {
  messages_.clear();
  answers_.clear();
  texts_.clear();
}

}  // namespace platform::ui
