#include "libs/vessomir/tool.h"

#include "libs/vessomir/command.h"
#include "libs/vessomir/gcomm_base.h"

namespace vessomir {

GCOMMBase* Tool::pgcomm = nullptr;

Tool::~Tool() {
  for (int i = 0; i < commands.nItem(); ++i) commands[i]->removeTool(this);
  commands.init();
  if (pgcomm && pgcomm->getTool(static_cast<int>(id))) pgcomm->forgetTool(this);
}

int Tool::add(Command* c) {
  if (!c || !commands.add(c)) return 0;
  if (!c->addTool(this)) {
    commands.remove(c);
    return 0;
  }
  return 1;
}

int Tool::remove(Command* c) {
  if (!c || !commands.remove(c)) return 0;
  c->removeTool(this);
  return 1;
}

}  // namespace vessomir
