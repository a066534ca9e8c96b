/*
 * Keeps the commands, contexts and tools of one frame in sets, with a parallel set for each kind
 * naming those to delete. Contexts and tools are registered first, because managing a command
 * attaches it to ones that are already known. Commands stay sorted by id, which the lookup behind
 * every send and post depends on. Taking down runs the other way: a context or tool can be
 * unmanaged only once it holds no commands.
 */
#include "libs/vessomir/gcomm_base.h"

#include <QDialog>
#include <new>
#include <string>

#include "libs/vessomir/window_classes.h"
#include "libs/vessomir/window_messages.h"

namespace vessomir {
namespace {

template <class T>
void AddAll(SetPointer<T>& target, const SetPointer<T>& items) {
  for (int i = 0; i < items.nItem(); ++i) target.add(items[i]);
}

}  // namespace

GCOMMBase::GCOMMBase(WindowHandle frame, const ResourceModule* instance) : hwndFrame(frame), hInstance(instance) {
  Tool::setGCOMMBase(this);
}

// Selections are cleared while the commands still exist. Commands go before tools and contexts,
// whose unmanage refuses while they hold any. Each loop takes item 0 because the set shrinks with
// every pass.
GCOMMBase::~GCOMMBase() {
  for (int i = 0; i < contexts.nItem(); ++i) contexts[i]->setSel(nullptr);
  while (commands.nItem() > 0) unmanage(commands[0]);
  while (tools.nItem() > 0) {
    Tool* tool = tools[0];
    // A tool that still holds a command not managed here cannot be unmanaged;
    // it is let go rather than looping.
    if (!unmanage(tool)) tools.remove(tool);
  }
  while (contexts.nItem() > 0) {
    Context* context = contexts[0];
    if (!unmanage(context)) contexts.remove(context);
  }
  // A tool destroyed later must not ask a manager that is gone.
  if (Tool::getGCOMMBase() == this) Tool::setGCOMMBase(nullptr);
}

// Binary search over the sorted set. For id 30 among 10, 20, 30, 40 the first middle is index 1
// (20), so low becomes 2 and the next middle finds it.
Command* GCOMMBase::operator[](int id) {
  int low = 0;
  int high = commands.nItem() - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    Command* found = commands[middle];
    if (found->getID() == id) return found;
    if (id < found->getID()) {
      high = middle - 1;
    } else {
      low = middle + 1;
    }
  }
  // The result is never null, but it is one shared object that every miss renumbers. Test it with
  // `*command`, as mayBeSent does, and do not keep the pointer.
  return &voidCommand.setID(id);
}

Context* GCOMMBase::getContext(int id) const {
  for (int i = 0; i < contexts.nItem(); ++i) {
    if (contexts[i]->getID() == id) return contexts[i];
  }
  return nullptr;
}

Tool* GCOMMBase::getTool(int id) const {
  for (int i = 0; i < tools.nItem(); ++i) {
    if (tools[i]->getID() == static_cast<unsigned long>(id)) return tools[i];
  }
  return nullptr;
}

bool GCOMMBase::mayBeSent(unsigned short id, int doIt) {
  if (!doIt) return false;
  Command* command = (*this)[id];
  return *command && command->isEnabled();
}

// Waits for the frame and returns its answer, so 0 can mean either that nothing was sent or that
// the frame answered 0. postCommand only queues the message.
long GCOMMBase::sendCommand(unsigned short id, long, int doIt) {
  return mayBeSent(id, doIt) ? SendMessage(hwndFrame, WM_COMMAND, id, 0) : 0;
}

void GCOMMBase::postCommand(unsigned short id, long, int doIt) {
  if (mayBeSent(id, doIt)) PostMessage(hwndFrame, WM_COMMAND, id, 0);
}

// The group, the id and the tools are checked before anything is attached, so a refusal by these
// checks changes nothing. Ownership is recorded last: when the result is 0, the command still
// belongs to the caller.
int GCOMMBase::manage(Command* cmd, const SetPointer<Tool>& toolSet, int contextId, int owned) {
  if (!cmd) return 0;
  Context* context = nullptr;
  if (contextId >= 0 && !(context = getContext(contextId))) return 0;
  // A second command with the same id is refused, since the lookup by id could find only one of
  // them.
  if (*(*this)[cmd->getID()]) return 0;
  for (int i = 0; i < toolSet.nItem(); ++i) {
    if (!tools.isInSet(toolSet[i])) return 0;
  }
  for (int i = 0; i < toolSet.nItem(); ++i) {
    if (!toolSet[i]->add(cmd)) return 0;
  }
  if (context && !context->add(cmd)) return 0;
  if (!commands.add(cmd)) return 0;
  // One insertion step keeps the set sorted by id for the binary search.
  for (int i = commands.nItem() - 1; i > 0 && cmd->getID() < commands[i - 1]->getID(); --i) {
    // Adding 20 to 10, 30, 40 swaps it with 40, then with 30, and stops at 10.
    commands.exchangeItem(i, i - 1);
  }
  if (owned) ownedCommands.add(cmd);
  return 1;
}

// Stops at the first failure and keeps what came before: if the second of three ids is already
// taken, the first command stays managed and the third is not tried.
int GCOMMBase::manage(int n, const CommRec* recs, const SetPointer<Tool>& toolSet, int contextId) {
  for (int i = 0; i < n; ++i) {
    auto* command = new (std::nothrow) Command(recs[i].id, recs[i].attribute, 0, 1);
    if (!command) return 0;
    if (!manage(command, toolSet, contextId, 1)) {
      // Not managed, so nobody else would delete it.
      for (int t = 0; t < toolSet.nItem(); ++t) toolSet[t]->remove(command);
      if (Context* context = contextId >= 0 ? getContext(contextId) : nullptr) context->remove(command);
      delete command;
      return 0;
    }
  }
  return 1;
}

int GCOMMBase::manage(Context* c, int owned) {
  if (!c || !contexts.add(c)) return 0;
  if (owned) ownedContexts.add(c);
  return 1;
}

int GCOMMBase::manage(Tool* t, int owned) {
  if (!t || !tools.add(t)) return 0;
  if (owned) ownedTools.add(t);
  return 1;
}

int GCOMMBase::manage(const SetPointer<Context>& set, int owned) {
  AddAll(contexts, set);
  if (owned) AddAll(ownedContexts, set);
  return 1;
}

int GCOMMBase::manage(const SetPointer<Tool>& set, int owned) {
  AddAll(tools, set);
  if (owned) AddAll(ownedTools, set);
  return 1;
}

Context* GCOMMBase::createAndManageContext(int id) {
  auto* context = new (std::nothrow) Context(id);
  if (context && !manage(context, 1)) {
    delete context;
    return nullptr;
  }
  return context;
}

Tool* GCOMMBase::createAndManageToolDlg(unsigned long id, int templateId) {
  QDialog* dialog = nullptr;
  if (templateId != 0) {
    // Only the low 16 bits name the template: 101 and 65637 (65536 + 101) both give "#101".
    std::string name(1, '#');
    name += std::to_string(templateId & 0xFFFF);
    dialog = BuildTemplateDialog(hInstance, name, IsWindow(hwndFrame) ? hwndFrame : nullptr);
    if (dialog) {
      dialog->setModal(false);
      const DLGPROC procedure = getStdToolDlgProc();
      // The handler runs long after this function has returned, so it captures the dialog and the
      // procedure by value.
      RouteDialogMessages(dialog, [dialog, procedure](unsigned msg, unsigned wParam, long lParam) {
        return procedure(dialog, msg, wParam, lParam);
      });
      dialog->hide();
    }
  }
  auto* tool = new (std::nothrow) ToolDlg(id, dialog);
  if (!tool || !manage(tool, 1)) {
    delete tool;
    return nullptr;
  }
  return tool;
}

// Every context and tool drops the command before it may be deleted, so none is left with a
// dangling pointer.
int GCOMMBase::unmanage(Command* c) {
  if (!c) return 0;
  for (int i = 0; i < contexts.nItem(); ++i) contexts[i]->remove(c);
  for (int i = 0; i < tools.nItem(); ++i) tools[i]->remove(c);
  commands.remove(c);
  if (ownedCommands.remove(c)) delete c;
  return 1;
}

int GCOMMBase::unmanage(Context* c) {
  if (!c || c->getNumCommand() > 0) return 0;
  contexts.remove(c);
  if (ownedContexts.remove(c)) delete c;
  return 1;
}

int GCOMMBase::unmanage(Tool* t) {
  if (!t || t->getNumCommand() > 0) return 0;
  tools.remove(t);
  // Taken out of the sets before deletion, so its destructor finds it gone.
  if (ownedTools.remove(t)) {
    // The type check makes the cast valid. Only an owned tool has its window destroyed here; one
    // that is merely managed keeps it.
    if (t->getClassType() == &ToolDlg::type) static_cast<ToolDlg*>(t)->destroyWindow();
    delete t;
  }
  return 1;
}

void GCOMMBase::forgetTool(Tool* t) {
  tools.remove(t);
  ownedTools.remove(t);
}

void GCOMMBase::setToolDlgEnableStatus(int enable) {
  for (int i = 0; i < tools.nItem(); ++i) {
    if (tools[i]->getClassType() == &ToolDlg::type) static_cast<ToolDlg*>(tools[i])->setEnableStatus(enable);
  }
}

// Freezes nest, and only the first freeze and the last thaw touch the dialogs. After two freezes,
// one thaw leaves the count at 1 and the dialogs disabled.
void GCOMMBase::freezeAllToolDlg() {
  if (frozen++ == 0) setToolDlgEnableStatus(0);
}

void GCOMMBase::thawAllToolDlg() {
  // A surplus thaw is ignored, so the count cannot go negative and spoil the next freeze.
  if (frozen == 0) return;
  if (--frozen == 0) setToolDlgEnableStatus(1);
}

void GCOMMBase::setCommandEnableStatusByAttribute(int enable, unsigned short mask) {
  for (int i = commands.nItem() - 1; i >= 0; --i) {
    if (commands[i]->getAttribute(mask) != 0) commands[i]->setEnableStatus(enable);
  }
}

}  // namespace vessomir
