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

constexpr unsigned WM_CREATE = 0x0001;
constexpr unsigned WM_DESTROY = 0x0002;
constexpr unsigned WM_MOVE = 0x0003;
constexpr unsigned WM_SIZE = 0x0005;
constexpr unsigned WM_ACTIVATE = 0x0006;
constexpr unsigned WM_PAINT = 0x000F;
constexpr unsigned WM_CLOSE = 0x0010;
constexpr unsigned WM_QUERYENDSESSION = 0x0011;
constexpr unsigned WM_ENDSESSION = 0x0016;
constexpr unsigned WM_ACTIVATEAPP = 0x001C;
constexpr unsigned WM_NCCREATE = 0x0081;
constexpr unsigned WM_NCDESTROY = 0x0082;
constexpr unsigned WM_KEYDOWN = 0x0100;
constexpr unsigned WM_KEYUP = 0x0101;
constexpr unsigned WM_CHAR = 0x0102;
constexpr unsigned WM_INITDIALOG = 0x0110;
constexpr unsigned WM_COMMAND = 0x0111;
constexpr unsigned WM_SYSCOMMAND = 0x0112;
constexpr unsigned WM_TIMER = 0x0113;
constexpr unsigned WM_MOUSEMOVE = 0x0200;
constexpr unsigned WM_LBUTTONDOWN = 0x0201;
constexpr unsigned WM_LBUTTONUP = 0x0202;
constexpr unsigned WM_LBUTTONDBLCLK = 0x0203;
constexpr unsigned WM_RBUTTONDOWN = 0x0204;
constexpr unsigned WM_RBUTTONUP = 0x0205;
constexpr unsigned WM_RBUTTONDBLCLK = 0x0206;
constexpr unsigned WM_MBUTTONDOWN = 0x0207;
constexpr unsigned WM_MBUTTONUP = 0x0208;
constexpr unsigned WM_MBUTTONDBLCLK = 0x0209;

constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;

constexpr unsigned SIZE_RESTORED = 0;
constexpr unsigned SIZE_MINIMIZED = 1;
constexpr unsigned SIZE_MAXIMIZED = 2;

// Two 16-bit halves in one message parameter, as window messages pack
// positions and sizes.
constexpr long MakeLong(int low, int high) {
  return static_cast<long>((static_cast<unsigned>(low) & 0xFFFFu) | ((static_cast<unsigned>(high) & 0xFFFFu) << 16));
}
constexpr int LowWord(long value) { return static_cast<short>(value & 0xFFFF); }
constexpr int HighWord(long value) { return static_cast<short>((value >> 16) & 0xFFFF); }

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
// With `endsWithNcDestroy`, the route's end (EndDialogRoute, or the dialog's
// destruction) is WM_NCDESTROY, sent once.
void RouteDialogMessages(QDialog* dialog, DialogProcedure procedure, bool endsWithNcDestroy = false);
// Stops the dialog's route; nothing reaches its procedure afterwards.
void EndDialogRoute(QDialog* dialog);

// Ends the modal run of `dialog` with `result`, also before the run starts.
void EndDialog(QWidget* dialog, int result);
// Runs `dialog` modally unless it was ended already; the result it ended with.
int RunModal(QDialog* dialog);

}  // namespace vessomir
