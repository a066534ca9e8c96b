#pragma once
// The message codes the toolbox's windows answer, and the adapter that turns
// a template dialog's Qt events into them: showing it is WM_INITDIALOG, a
// clicked button or a list notification is WM_COMMAND with the control id in
// the low word and the notification in the high word, Escape is the Cancel
// command and the close box WM_CLOSE. The dialog ends with EndDialog.

#include <functional>
#include <string>

#include "libs/vessomir/resource_module.h"

class QDialog;
class QWidget;

namespace vessomir {

constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_TIMER = 0x0113;

constexpr unsigned BN_CLICKED = 0;
constexpr unsigned LBN_SELCHANGE = 1;
constexpr unsigned LBN_DBLCLK = 2;

constexpr unsigned MakeCommand(unsigned controlId, unsigned notification) {
  return (controlId & 0xFFFFu) | (notification << 16);
}

using DialogProcedure = std::function<long(unsigned message, unsigned wParam, long lParam)>;

// Builds template `name` of `module` (null: none) owned by `owner`, recorded
// as a window of `module`; null when the module has no such template.
QDialog* BuildTemplateDialog(const ResourceModule* module, const std::string& name, QWidget* owner);

// Routes the dialog's events to `procedure` for as long as the dialog lives.
void RouteDialogMessages(QDialog* dialog, DialogProcedure procedure);

// Ends the modal run of `dialog` with `result`, also before the run starts.
void EndDialog(QWidget* dialog, int result);
// Runs `dialog` modally unless it was ended already; the result it ended with.
int RunModal(QDialog* dialog);

}  // namespace vessomir
