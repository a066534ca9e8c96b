#pragma once
// The client's side of a command's life, for any command table: post the
// row "WAIT" (its detail rows first), watch its status, ask the solver to
// stop, remove the row once its log is read.

#include <QtCore/QString>
#include <functional>

#include "velcor/network/command_tables.h"

namespace velcor::network {

// Sets the request's own columns (USERID, MESSAGE, the flags) and writes
// the detail rows under the new id, between the Append and the Post.
using CommandRequest = std::function<void(TDBBaseTableParvoCommand& table, qint64 commandId)>;

// Appends a command row with TIMESTAMP 0, STATUS "WAIT", CANCEL 0 and
// NBERRORS 0, lets the request fill it, and posts it: the new id, or 0 when
// no id was drawn or the row was not written.
qint64 PostCommand(TDBBaseTableParvoCommand& table, const CommandRequest& request);

// How a watched job ended: stopped by the user (or its row lost), or
// finished with the solver's error count and last message, read before
// the caller's next step.
struct JobEnd {
  bool finished = false;
  int errors = 0;
  QString message;
};

enum class CommandState { Missing, Waiting, Running, Done };

// The command's state as the meters read it; any word but "WAIT" and
// "DONE" counts as running. A row that cannot be read is Missing.
CommandState ReadCommandState(TDBBaseTableParvoCommand& table, qint64 commandId);

// The stop request: CANCEL 1 on the command's row, nothing else changed.
bool CancelCommand(TDBBaseTableParvoCommand& table, qint64 commandId);

// Removes the command's row (its detail and log rows stay).
bool RemoveCommand(TDBBaseTableParvoCommand& table, qint64 commandId);

// Reads the command's state until it is Done or Missing, or until
// `keepWaiting` (called between reads, where a caller pauses or pumps
// events) answers false; the last state read.
CommandState WaitForCommand(TDBBaseTableParvoCommand& table, qint64 commandId, const std::function<bool()>& keepWaiting);

}  // namespace velcor::network
