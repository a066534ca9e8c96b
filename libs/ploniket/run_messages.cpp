/*
 * Fills a platform message box request from a composed text and returns its button, and fetches
 * texts by number from GMSG. The owner is asked for at each call, so a box belongs to the window
 * current at that moment.
 */
#include "libs/ploniket/run_messages.h"

#include <QString>
#include <QWidget>

#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/val.h"
#include "libs/vessomir/window_handle.h"
#include "platform/ui/message_service.h"

namespace ploniket {

int ShowComposedMessage(unsigned short textId, const std::string& text, const std::string& caption, unsigned style) {
  vessomir::WindowHandle owner = vessomir::Val::getValHandle();
  vessomir::ForgetDeadWindow(owner);
  // Both flags are added to whatever style the caller passes, so callers give icon and buttons
  // alone.
  platform::ui::MessageBoxRequest request =
      platform::ui::RequestFromWindowsStyle(style | vessomir::MB_TASKMODAL | vessomir::MB_SETFOREGROUND);
  request.number = textId;
  request.text = QString::fromStdString(text);
  request.caption = QString::fromStdString(caption);
  request.owner = owner;
  return platform::ui::ShowMessageBox(request);
}

std::string LoadText(unsigned short id) {
  std::string text;
  vessomir::GMSG::getString(id, text);
  return text;
}

}  // namespace ploniket
