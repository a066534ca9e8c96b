#pragma once
// Plain modal dialogs on a host's template: a Dialog names its template, the
// module set with setInstance builds it (null: none), and the window's events
// reach dlgProc as messages (window_messages.h). DlgModal runs it modally and
// remembers whether it ended with OK.

#include <string>

#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

class Dialog {
 public:
  explicit Dialog(const char* templateName);
  explicit Dialog(int templateId);
  Dialog(const Dialog& other);
  Dialog& operator=(const Dialog& other);
  virtual ~Dialog() = default;

  static void setInstance(ResourceModule* module) { hinst = module; }
  static ResourceModule* getInstance() { return hinst; }

  void setDlgName(const char* name);
  void setDlgName(int id);
  // The template's name; "#id" for a template taken by id.
  std::string templateName() const;
  WindowHandle getHwnd() const { return hwnd; }

 protected:
  virtual int dlgProc(unsigned msg, unsigned wParam, long lParam) = 0;
  virtual int wmActivate(unsigned msg, unsigned wParam, long lParam);
  // WM_ACTIVATE goes to wmActivate, every other message to dlgProc.
  int dispatch(unsigned msg, unsigned wParam, long lParam);

  static ResourceModule* hinst;
  int dlgId = 0;
  std::string dlgName;
  WindowHandle hwnd = nullptr;
  WindowHandle hwndParent = nullptr;
};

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
  // With hideParent, the owner is hidden while the dialog is active.
  int wmActivate(unsigned msg, unsigned wParam, long lParam) override;

 private:
  int ok = 0;
  int hideParent = 0;
};

}  // namespace vessomir
