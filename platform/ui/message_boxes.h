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

// While it lives every message box of the program is a real one; the service
// it replaced comes back after (a test process runs the program more than once).
class ProgramMessageBoxes {
 public:
  ProgramMessageBoxes();
  ~ProgramMessageBoxes();
  ProgramMessageBoxes(const ProgramMessageBoxes&) = delete;
  ProgramMessageBoxes& operator=(const ProgramMessageBoxes&) = delete;

 private:
  MessageService* previous_;
};

// True when no window of the program is visible: a hidden (batch) run, whose
// boxes also go to standard error for whoever reads its output.
bool ProgramRunsHidden();

}  // namespace platform::ui
