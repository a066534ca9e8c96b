/*
 * Turns a Win32 style word and two UTF-8 texts into a platform message-box request; the owner is
 * checked before it is copied, so a handle cleared there reaches the box as null.
 */
#include "libs/vessomir/message_box_style.h"

#include <QWidget>

#include "platform/ui/message_service.h"

namespace vessomir {

int ShowOwnedMessageBox(WindowHandle& owner, const std::string& text, const std::string& caption, unsigned style) {
  ForgetDeadWindow(owner);
  platform::ui::MessageBoxRequest request = platform::ui::RequestFromWindowsStyle(style);
  request.text = QString::fromStdString(text);
  request.caption = QString::fromStdString(caption);
  request.owner = owner;
  return platform::ui::ShowMessageBox(request);
}

}  // namespace vessomir
