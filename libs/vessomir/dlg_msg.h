#pragma once
// The library's modal message dialog on the host's template "D_MESSAGE": the
// text in control 131 and five answer buttons, 132 to 136.

#include <string>

#include "libs/vessomir/dlg_modal.h"

namespace vessomir {

class DlgMsg : public DlgModal {
 public:
  // The answer a button gives: 132 -> 4, 133 -> 0, 134 -> 3, 135 -> 2, 136 -> 1.
  enum Answer { Answer0 = 0, Answer1 = 1, Answer2 = 2, Answer3 = 3, Answer4 = 4 };
  enum Control : unsigned { kText = 131, kFirstButton = 132, kLastButton = 136 };

  explicit DlgMsg(std::string text);

  // 1 when a button that accepts (134, 135) ended the dialog, else 0.
  int run(WindowHandle owner) override;
  Answer getUserAnswer() const { return userAnswer; }

 protected:
  int dlgProc(unsigned msg, unsigned wParam, long lParam) override;

 private:
  std::string rwText;
  Answer userAnswer = Answer0;
};

}  // namespace vessomir
