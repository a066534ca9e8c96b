#pragma once
// The message boxes users see: the seam's service shown as QMessageBox.

#include "platform/ui/message_service.h"

class QMessageBox;

namespace platform::ui {

class WidgetMessageService : public MessageService {
 public:
  int Show(const MessageBoxRequest& request) override;
};

// The box a request shows, not yet run; each button carries its result
// (1 to 7) in the property "messageResult".
QMessageBox* CreateMessageBox(const MessageBoxRequest& request, QWidget* owner);

// Makes every message box of the program a real one; a windowed program
// calls it once at start.
void InstallMessageBoxes();

}  // namespace platform::ui
