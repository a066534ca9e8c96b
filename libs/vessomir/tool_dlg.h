#pragma once
// A tool shown as a modeless dialog whose controls carry the command ids: a
// command's check or enable change checks or enables the control of its id,
// and a click on a control reaches the command manager's frame as that
// command. The dialog window is its creator's; the object never destroys it.

#include "libs/vessomir/tool.h"
#include "libs/vessomir/window_classes.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

using DLGPROC = WindowProcedure;

constexpr unsigned WM_USER = 0x0400;
// Private messages of a tool dialog: wParam the control id, lParam the state.
constexpr unsigned WM_TOOLDLG_CHECK = WM_USER + 10;
constexpr unsigned WM_TOOLDLG_ENABLE = WM_USER + 11;

class ToolDlg : public Tool {
 public:
  // Its address tags a tool dialog.
  static int type;

  ToolDlg(unsigned long id, WindowHandle dialog) : Tool(id), hwndDlg(dialog) {}
  ToolDlg(const ToolDlg& other) = default;
  ToolDlg& operator=(const ToolDlg& other) = default;
  ~ToolDlg() override = default;

  int* getClassType() override { return &type; }
  // Every operation is 0 for a tool without a window.
  int setEnableStatus(int enable);
  int getEnableStatus() const;
  // Shows without activating unless `activate`; nothing changes when the
  // window already is as asked.
  int setVisibleStatus(int visible, int activate) override;
  int isVisible() override;
  int setCommandCheckStatus(int commandId, int check) override;
  int setCommandEnableStatus(int commandId, int enable) override;

  WindowHandle getHWND() const { return hwndDlg; }
  static DLGPROC getStdDlgProc() { return &ToolDlgDlgProc; }
  // Ends the dialog window, for the manager that made it.
  void destroyWindow();

 private:
  // Needs only the window, the message and the class-wide manager.
  static long ToolDlgDlgProc(WindowHandle hwnd, unsigned msg, unsigned wParam, long lParam);
  bool hasWindow() const { return IsWindow(hwndDlg); }

  WindowHandle hwndDlg;
};

}  // namespace vessomir
