/*
 * Shows a text in a modal dialog and maps the pressed button, through a table indexed by its
 * control id, to a stored answer and the result that ends the dialog.
 */
#include "libs/vessomir/dlg_msg.h"

#include "libs/vessomir/dialog_controls.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {
namespace {

struct ButtonAnswer {
  DlgMsg::Answer answer;
  int result;
};

// By button, from 132.
constexpr ButtonAnswer kButtons[] = {
    {DlgMsg::Answer4, 0}, {DlgMsg::Answer0, 0}, {DlgMsg::Answer3, 1}, {DlgMsg::Answer2, 1}, {DlgMsg::Answer1, 0},
};

}  // namespace

DlgMsg::DlgMsg(std::string text) : DlgModal("D_MESSAGE", 0), rwText(std::move(text)) {}

int DlgMsg::run(WindowHandle owner) { return DlgModal::run(owner); }

int DlgMsg::dlgProc(unsigned msg, unsigned wParam, long) {
  if (msg == WM_INITDIALOG) {
    SetControlText(hwnd, kText, rwText);
    return 0;
  }
  const unsigned id = wParam & 0xFFFFu;
  if (msg != WM_COMMAND || id < kFirstButton || id > kLastButton) return 0;
  // The range check above keeps the index inside the table: id 134 gives row 2, which is Answer3
  // with result 1.
  const ButtonAnswer& button = kButtons[id - kFirstButton];
  userAnswer = button.answer;
  EndDialog(hwnd, button.result);
  return 1;
}

}  // namespace vessomir
