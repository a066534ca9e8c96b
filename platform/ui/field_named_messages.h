#pragma once
// While alive, every message box shown begins with the name of the field a
// check is about: a shared check's text ("value must be between ...") then
// says which of a dialog's fields it refuses.

#include <QString>

#include "platform/ui/message_service.h"

namespace platform::ui {

class FieldNamedMessages : public MessageService {
 public:
  explicit FieldNamedMessages(const QString& fieldName);
  ~FieldNamedMessages() override;
  FieldNamedMessages(const FieldNamedMessages&) = delete;
  FieldNamedMessages& operator=(const FieldNamedMessages&) = delete;

  int Show(const MessageBoxRequest& request) override;

 private:
  QString prefix_;
  MessageService* previous_;
};

}  // namespace platform::ui
