#pragma once
// The modal editor of a text tag on the host's template: the text, the
// alignment, the border and three flags. A rounded border is always opaque,
// so choosing it checks and locks the opaque box.

#include "libs/vessomir/tool_dialog.h"

namespace vessomir {

class WinTagObject;

class TagEditorDlg : public CToolDialog {
 public:
  enum Control : unsigned {
    kCenterButton = 1001,
    kRightButton = 1002,
    kNoBorderButton = 1003,
    kRectButton = 1004,
    kRoundRectButton = 1005,
    kTextEdit = 1007,
    kLeftButton = 1008,
    kOpaqueBox = 1009,
    kFlag100Box = 1010,
    kFlag80Box = 1011,
  };

  TagEditorDlg(WinTagObject* tag, unsigned templateId, QWidget* parent);

  // -1 when none is chosen; 0 none, 1 rectangle, 2 rounded.
  int getBorder() const { return border; }
  // -1 when none is chosen; 0 left, 1 centre, 2 right.
  int getAlignment() const { return alignment; }

 protected:
  long WindowProc(unsigned message, unsigned wParam, long lParam) override;
  int OnInitDialog() override;
  void OnOK() override;
  virtual void setTagText();
  // Reads (save) or shows the choices.
  void UpdateData(bool save);

 private:
  void initButton();
  void setOpaqueCheckbox();
  bool isChecked(unsigned id) const;
  void setChecked(unsigned id, bool on);

  int border = -1;
  int alignment = -1;
  bool flag100 = false;
  bool flag80 = false;
  bool opaque = false;
  WinTagObject* tag;
};

}  // namespace vessomir
