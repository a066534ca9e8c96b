#include "libs/vessomir/command_context.h"

#include "libs/vessomir/command.h"

namespace vessomir {

int Context::add(Command* c) {
  if (!c || !commands.add(c)) return 0;
  if (c->getContext() != this) c->setContext(this);
  if (c->isChecked()) setSel(c);
  return 1;
}

int Context::remove(Command* c) {
  if (!c || !commands.isInSet(c)) return 0;
  if (sel == c) setSel(nullptr);
  c->setContext(nullptr);
  return commands.remove(c);
}

int Context::setEnableStatus(int enable) {
  for (int i = 0; i < commands.nItem(); ++i) commands[i]->setEnableStatus(enable);
  enabled = enable;
  return 1;
}

int Context::setSel(Command* c) {
  if (!enabled) return 0;
  if (c && !c->isEnabled()) return 0;
  if (Command* previous = sel) {
    // Cleared first, so the command unchecks itself and tells its tools.
    sel = nullptr;
    previous->setCheckStatus(0);
  }
  sel = c;
  if (c) c->setCheckStatus(1);
  return 1;
}

int Context::getSelID() const { return sel ? sel->getID() : 0; }

Command* Context::getEnabledSel() const { return sel && sel->isEnabled() ? sel : nullptr; }

int Context::getEnabledSelID() const {
  const Command* selected = getEnabledSel();
  return selected ? selected->getID() : 0;
}

}  // namespace vessomir
