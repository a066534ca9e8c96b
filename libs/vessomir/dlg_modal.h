#pragma once
// A plain dialog run modally on its template; it remembers whether the run
// ended with OK, and can run again.

#include "libs/vessomir/dialog.h"

namespace vessomir {

class DlgModal : public Dialog {
 public:
  DlgModal(const char* templateName, int hideParent);
  DlgModal(int templateId, int hideParent);
  DlgModal(const DlgModal& other) = default;
  DlgModal& operator=(const DlgModal& other) = default;

  // 1 when the dialog ended with OK; 0 otherwise, also for a missing template.
  virtual int run(WindowHandle owner);
  int isOK() const { return ok; }

 protected:
  // With hideParent, the owner is hidden while the dialog is up.
  int wmActivate(unsigned msg, unsigned wParam, long lParam) override;

 private:
  int ok = 0;
  int hideParent = 0;
};

}  // namespace vessomir
