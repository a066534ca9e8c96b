#pragma once
// A plain dialog that stays up beside its owner until destroy (or the
// owner's destruction). Its keys reach it through the host's loop, as the
// MDI frame passes them to the dialogs registered with it.

#include "libs/vessomir/dialog.h"

namespace vessomir {

class DlgModeless : public Dialog {
 public:
  explicit DlgModeless(const char* templateName) : Dialog(templateName) {}
  explicit DlgModeless(int templateId) : Dialog(templateId) {}

  virtual void destroy();
  // 1 when the window was made; it is bound at its first message.
  virtual int run(WindowHandle owner);

 protected:
  int wmNCCreate(unsigned msg, unsigned wParam, long lParam) override;
  int wmNCDestroy(unsigned msg, unsigned wParam, long lParam) override;
};

}  // namespace vessomir
