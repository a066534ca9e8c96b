/*
 * Runs the client's side of a job through its command row: post it, poll its status, ask for a
 * cancel, remove it.
 */
#include "velcor/network/command_protocol.h"

namespace velcor::network {

qint64 PostCommand(TDBBaseTableParvoCommand& table, const CommandRequest& request) {
  table.Append();
  const qint64 id = table.GetNewCommandId();
  if (id <= 0) return 0;
  table.SetTimeStamp(0);
  table.SetStatus(kCommandWait);
  table.SetCancel(0);
  table.SetNbErrors(0);
  // Runs after the defaults, so it may change them, and before Post, so detail rows written under
  // this id exist before the command row does.
  if (request) request(table, id);
  return table.Post() ? id : 0;
}

CommandState ReadCommandState(TDBBaseTableParvoCommand& table, qint64 commandId) {
  if (!table.FindCommand(commandId)) return CommandState::Missing;
  const QString status = table.GetStatus();
  if (status == kCommandWait) return CommandState::Waiting;
  if (status == kCommandDone) return CommandState::Done;
  // Any status other than waiting or done counts as running.
  return CommandState::Running;
}

bool CancelCommand(TDBBaseTableParvoCommand& table, qint64 commandId) {
  table.Edit();
  table.SetCommandKey(commandId);
  table.SetCancel(1);
  return table.Post();
}

bool RemoveCommand(TDBBaseTableParvoCommand& table, qint64 commandId) {
  table.Delete();
  table.SetCommandKey(commandId);
  return table.Post();
}

CommandState WaitForCommand(TDBBaseTableParvoCommand& table, qint64 commandId, const std::function<bool()>& keepWaiting) {
  for (;;) {
    const CommandState state = ReadCommandState(table, commandId);
    if (state == CommandState::Done || state == CommandState::Missing) return state;
    // Nothing here pauses between reads, so the callback sets the pace. When it ends the wait, the
    // result is Waiting or Running.
    if (!keepWaiting()) return state;
  }
}

}  // namespace velcor::network
