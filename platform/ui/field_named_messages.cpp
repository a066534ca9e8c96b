#include "platform/ui/field_named_messages.h"

namespace platform::ui {

FieldNamedMessages::FieldNamedMessages(const QString& fieldName)
    : prefix_(fieldName + QStringLiteral(": ")), previous_(InstallMessageService(this)) {}

FieldNamedMessages::~FieldNamedMessages() { InstallMessageService(previous_); }

int FieldNamedMessages::Show(const MessageBoxRequest& request) {
  MessageBoxRequest named = request;
  named.text = prefix_ + request.text.trimmed();
  // The box goes through the service this one stands in front of.
  InstallMessageService(previous_);
  const int answer = ShowMessageBox(named);
  InstallMessageService(this);
  return answer;
}

}  // namespace platform::ui
