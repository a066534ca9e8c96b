#pragma once
// A frame window's command as an object: its id (the WM_COMMAND id), an
// attribute word whose bits are the host's, and a check and an enable state
// that every tool showing the command is told of. A command in a radio group
// (Context) is checked and unchecked through the group's selection.

#include "libs/vessomir/set_pointer_void.h"

namespace vessomir {

class Context;
class Tool;

class Command {
 public:
  Command(int id, unsigned short attribute, int check, int enable);
  // Leaves its tools, so that none reads it once it is gone; its group is left
  // to the manager, which detaches it before deleting it.
  virtual ~Command();

  // Run-time class: "Command", "VoidCommand"; IsKindOf also answers for the bases.
  virtual const char* GetRuntimeClass() const { return "Command"; }
  bool IsKindOf(const char* className) const;

  // 1 for a real command; the null command gives 0.
  virtual operator int() const { return 1; }
  virtual int setCheckStatus(int check);
  virtual int setEnableStatus(int enable);
  virtual int isChecked() const { return checked; }
  virtual int isEnabled() const { return enabled; }
  virtual int getID() const { return id; }
  virtual int getAttribute(unsigned short mask) const { return attribute & mask; }

 protected:
  virtual int addTool(Tool* tool) { return tools.add(tool); }
  virtual int removeTool(Tool* tool) { return tools.remove(tool); }
  Context* getContext() const { return context; }
  void setContext(Context* group) { context = group; }

  int id;
  int checked;
  int enabled;
  unsigned short attribute;
  SetPointer<Tool> tools;
  Context* context = nullptr;

 private:
  friend class Context;
  friend class Tool;
};

// What the manager answers for an id it does not know. Its truth value is 0;
// any state operation is a programming error that ends the process.
class VoidCommand : public Command {
 public:
  VoidCommand() : Command(0, 0, 0, 1) {}

  const char* GetRuntimeClass() const override { return "VoidCommand"; }
  // The id its error message names.
  VoidCommand& setID(int commandId) {
    id = commandId;
    return *this;
  }

  operator int() const override { return 0; }
  int setCheckStatus(int check) override;
  int setEnableStatus(int enable) override;
  int isChecked() const override;
  int isEnabled() const override;
  int getID() const override;
  int getAttribute(unsigned short mask) const override;

 private:
  [[noreturn]] void undefined() const;
};

}  // namespace vessomir
