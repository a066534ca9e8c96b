#pragma once
// A group of commands shown together (a tool dialog is the library's kind).
// A command and its tools know each other; a kind of tool turns a command's
// check or enable change into a change of what it shows.

#include "libs/vessomir/set_pointer_void.h"

namespace vessomir {

class Command;
class GCOMMBase;

class Tool {
 public:
  explicit Tool(unsigned long id) : id(id), commands(0, 10) {}
  // A copy holds the same commands; the commands are not told.
  Tool(const Tool& other) = default;
  Tool& operator=(const Tool& other) = default;
  // Leaves its commands, then the manager that knows it (which then no
  // longer owns it).
  virtual ~Tool();

  // The address that tags the kind of tool.
  virtual int* getClassType() = 0;
  virtual int setVisibleStatus(int visible, int activate) = 0;
  virtual int isVisible() = 0;
  virtual int setCommandCheckStatus(int commandId, int check) = 0;
  virtual int setCommandEnableStatus(int commandId, int enable) = 0;

  unsigned long getID() const { return id; }
  unsigned getNumCommand() const { return static_cast<unsigned>(commands.nItem()); }
  int add(Command* c);
  int remove(Command* c);

  static void setGCOMMBase(GCOMMBase* manager) { pgcomm = manager; }
  static GCOMMBase* getGCOMMBase() { return pgcomm; }

 protected:
  static GCOMMBase* pgcomm;

  unsigned long id;
  SetPointer<Command> commands;
};

}  // namespace vessomir
