#include "libs/vessomir/command.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "libs/vessomir/command_context.h"
#include "libs/vessomir/message_box_style.h"
#include "libs/vessomir/tool.h"

namespace vessomir {

Command::Command(int id, unsigned short attribute, int check, int enable)
    : id(id), checked(check), enabled(enable), attribute(attribute), tools(0, 10) {}

Command::~Command() {
  while (tools.nItem() > 0) {
    Tool* tool = tools[0];
    if (!tool->remove(this)) tools.remove(tool);
  }
}

bool Command::IsKindOf(const char* className) const {
  if (!className) return false;
  if (std::strcmp(className, "VoidCommand") == 0) return dynamic_cast<const VoidCommand*>(this) != nullptr;
  return std::strcmp(className, "Command") == 0 || std::strcmp(className, "CObject") == 0;
}

int Command::setCheckStatus(int check) {
  if (check == checked) return 1;
  // In a group the selection decides; it calls back here once it is set.
  if (context && check != 0 && context->getSel() != this) return context->setSel(this);
  if (context && check == 0 && context->getSel() == this) return context->setSel(nullptr);
  for (int i = 0; i < tools.nItem(); ++i) tools[i]->setCommandCheckStatus(id, check);
  checked = check;
  return 1;
}

int Command::setEnableStatus(int enable) {
  if (enable == enabled) return 1;
  for (int i = 0; i < tools.nItem(); ++i) tools[i]->setCommandEnableStatus(id, enable);
  enabled = enable;
  return 1;
}

int VoidCommand::setCheckStatus(int) { undefined(); }
int VoidCommand::setEnableStatus(int) { undefined(); }
int VoidCommand::isChecked() const { undefined(); }
int VoidCommand::isEnabled() const { undefined(); }
int VoidCommand::getID() const { undefined(); }
int VoidCommand::getAttribute(unsigned short) const { undefined(); }

void VoidCommand::undefined() const {
  WindowHandle noOwner = nullptr;
  ShowOwnedMessageBox(noOwner, "Commande #" + std::to_string(id) + " n'est pas définie (command)",
                      "Erreur de programmation", MB_ICONHAND);
  // A caller that went on with a command that does not exist would act on nothing.
  std::fputs("Bye\n", stderr);
  std::fflush(stderr);
  std::_Exit(EXIT_FAILURE);
}

}  // namespace vessomir
