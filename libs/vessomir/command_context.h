#pragma once
// A radio group of commands: at most one of them is selected, and the
// selected one is the checked one. Checking another command of the group
// unchecks the selection first, so every tool of both commands is told.

#include "libs/vessomir/set_pointer_void.h"

namespace vessomir {

class Command;

class Context {
 public:
  explicit Context(int id) : id(id), commands(0, 10) {}
  // A copy holds the same commands and selection; the commands are not told.
  Context(const Context& other) = default;
  Context& operator=(const Context& other) = default;
  virtual ~Context() = default;

  int getID() const { return id; }
  int isEnabled() const { return enabled; }
  int getNumCommand() const { return commands.nItem(); }
  Command* getSel() const { return sel; }

  // A checked command becomes the selection.
  int add(Command* c);
  int remove(Command* c);
  int setEnableStatus(int enable);
  // 0, changing nothing, for a disabled group or a disabled command.
  int setSel(Command* c);

  int getSelID() const;
  Command* getEnabledSel() const;
  int getEnabledSelID() const;

 private:
  int id;
  int enabled = 1;
  SetPointer<Command> commands;
  Command* sel = nullptr;
};

}  // namespace vessomir
