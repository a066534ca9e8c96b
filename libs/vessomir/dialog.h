#pragma once
// The base of the toolbox's plain dialogs: it names a template of the module
// set with setInstance (null: the main module, which holds none), binds the
// dialog window to the object through the window table from its first
// message to WM_NCDESTROY (StdDlgProc), and reads, writes and checks the
// values of the dialog's controls. Numbers are read with "." as the decimal
// separator; a refused value shows one box, owned by the dialog, with the
// module's texts 1030 to 1038.

#include <string>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_dict.h"
#include "libs/vessomir/window_handle.h"

class QDialog;

namespace vessomir {

class Dialog : public WindowDict {
 public:
  enum Message : unsigned {
    kRealRange = 1030,
    kRealCaption = 1031,
    kRefusedCharacter = 1032,
    kIntegerRange = 1033,
    kIntegerCaption = 1034,
    kStringEmpty = 1035,
    kStringCaption = 1036,
    kStringTooLong = 1037,
    kStringRefusedCharacter = 1038,
  };

  explicit Dialog(const char* templateName);
  explicit Dialog(int templateId);
  // A copy names the same template and starts without a window.
  Dialog(const Dialog& other);
  Dialog& operator=(const Dialog& other);
  virtual ~Dialog() = default;

  static void setInstance(ResourceModule* module) { hinst = module; }
  static ResourceModule* getInstance() { return hinst; }

  // The dialog is then taken by this name (null: none).
  void setDlgName(const char* name);
  void setDlgName(int id);
  // The template's name; "#id" for a template taken by id.
  std::string templateName() const;
  WindowHandle getHwnd() const { return hwnd; }

  // `out` is written in any case; 1 when the number ends the text or a blank follows it.
  static int cvtLong(const char* text, long& out);
  static int cvtFloat(const char* text, float& out);
  // The control's one blank-separated token read as a number; 0 for none,
  // a token that is no number, or a second token.
  int cvtLong(int ctrlId, long& out) const;
  int cvtFloat(int ctrlId, float& out) const;
  // `format` (null: "%f") of the value as the control's text.
  void setItemFloat(int ctrlId, float value, const char* format);
  void enableDlgItem(int ctrlId, int enable);

  // 1 when the control's text is acceptable; else a box naming the value by
  // the text of control `labelId`, the focus to `ctrlId` and 0. min equal to
  // max checks the characters only.
  int testFloatValue(int ctrlId, int labelId, float min, float max);
  int testDoubleValue(int ctrlId, int labelId, double min, double max);
  int testIntValue(int ctrlId, int labelId, int min, int max);
  int testLongValue(int ctrlId, int labelId, long min, long max);
  int testString(int ctrlId, int labelId, int maxLen, int allowBlanks, int allowEmpty);

 protected:
  virtual int wmNCCreate(unsigned msg, unsigned wParam, long lParam);
  virtual int dlgProc(unsigned msg, unsigned wParam, long lParam) = 0;
  virtual int wmNCDestroy(unsigned msg, unsigned wParam, long lParam);
  virtual int wmActivate(unsigned msg, unsigned wParam, long lParam);

  // The procedure of every plain dialog: binds the window at its first message,
  // WM_ACTIVATE to wmActivate and every other message to dlgProc.
  static long StdDlgProc(WindowHandle window, unsigned msg, unsigned wParam, long lParam);
  // The template's window owned by `owner`, announced as this object's and
  // bound by its first message; null for a missing template.
  QDialog* createWindow(WindowHandle owner, bool modal);

  static ResourceModule* hinst;
  int dlgId = 0;
  std::string dlgName;
  WindowHandle hwnd = nullptr;
  WindowHandle hwndParent = nullptr;

 private:
  int testNumber(int ctrlId, int labelId, bool real, double min, double max);
  // The box of text `textId` under caption `captionId`; the focus to `ctrlId`; 0.
  template <class... Args>
  int refuse(int ctrlId, unsigned textId, unsigned captionId, const Args&... args);

  static Dialog* pDialogCreation;
};

}  // namespace vessomir
