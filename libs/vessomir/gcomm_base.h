#pragma once
// The command manager of one frame window: it registers the frame's
// commands with their radio groups and the tools that show them, finds a
// command by id, sends or posts an enabled command to the frame as
// WM_COMMAND, and freezes and thaws all tool dialogs together. What it
// creates, or is given as owned, it deletes.

#include "libs/vessomir/command.h"
#include "libs/vessomir/command_context.h"
#include "libs/vessomir/resource_module.h"
#include "libs/vessomir/tool.h"
#include "libs/vessomir/tool_dlg.h"
#include "libs/vessomir/window_handle.h"

namespace vessomir {

class GCOMMBase {
 public:
  // A record of the batch form of manage.
  struct CommRec {
    int id;
    unsigned short attribute;
  };

  // Becomes the manager every tool reports to.
  GCOMMBase(WindowHandle frame, const ResourceModule* instance);
  GCOMMBase(const GCOMMBase&) = delete;
  GCOMMBase& operator=(const GCOMMBase&) = delete;
  virtual ~GCOMMBase();

  WindowHandle getFrame() const { return hwndFrame; }
  void* getInstance() const { return const_cast<ResourceModule*>(hInstance); }
  static DLGPROC getStdToolDlgProc() { return ToolDlg::getStdDlgProc(); }

  // The managed command with that id; else the null command, naming `id`.
  Command* operator[](int id);
  Context* getContext(int id) const;
  Tool* getTool(int id) const;

  // Only an enabled managed command reaches the frame; `lParam` is not passed on.
  long sendCommand(unsigned short id, long lParam, int doIt);
  void postCommand(unsigned short id, long lParam, int doIt);

  // A negative contextId puts the command in no group.
  int manage(Command* cmd, const SetPointer<Tool>& tools, int contextId, int owned);
  // Owned commands, not checked and enabled, one per record.
  int manage(int n, const CommRec* recs, const SetPointer<Tool>& tools, int contextId);
  int manage(Context* c, int owned);
  int manage(Tool* t, int owned);
  int manage(const SetPointer<Context>& set, int owned);
  int manage(const SetPointer<Tool>& set, int owned);

  Context* createAndManageContext(int id);
  // Template 0: a tool dialog with no window.
  Tool* createAndManageToolDlg(unsigned long id, int templateId);

  int unmanage(Command* c);
  // 0 for a context or tool that still holds commands.
  int unmanage(Context* c);
  int unmanage(Tool* t);

  void freezeAllToolDlg();
  void thawAllToolDlg();
  int isAllToolDlgFrozen() const { return frozen > 0 ? 1 : 0; }

  // Commands whose attribute word shares a bit with `mask`, highest id first.
  void setCommandEnableStatusByAttribute(int enable, unsigned short mask);

 private:
  friend class Tool;
  // A tool in its destructor leaves the sets; it is being deleted already.
  void forgetTool(Tool* t);
  bool mayBeSent(unsigned short id, int doIt);
  void setToolDlgEnableStatus(int enable);

  WindowHandle hwndFrame;
  const ResourceModule* hInstance;
  int frozen = 0;
  SetPointer<Command> commands;
  SetPointer<Context> contexts;
  SetPointer<Tool> tools;
  VoidCommand voidCommand;
  SetPointer<Command> ownedCommands;
  SetPointer<Context> ownedContexts;
  SetPointer<Tool> ownedTools;
};

}  // namespace vessomir
