#pragma once
// Connecting an execution of the study tree to the historical-load system:
// its PEXAL_COMPATIBLE and its run folder, which the execution window writes
// when opened for the connection.

#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::historical {

// What the navigator does for a connection.
class ExecutionConnectionSteps {
 public:
  virtual ~ExecutionConnectionSteps() = default;
  // The previewed execution's check: 0, or the message 1432 or 1433.
  virtual int CheckConnectable() = 0;
  // Opens the execution with the connect item's Tag 99 (its window writes
  // the run folder instead of running an engine), then the Tag back to 0;
  // false when no window could open it (one is open already).
  virtual bool OpenForConnection() = 0;
};

enum class ConnectionChange { Connected, Disconnected, Refused };

// A connected execution is disconnected ("N", nothing checked); another is
// checked, opened for the connection and connected ("Y"). A refused one
// shows its message and keeps its row.
ConnectionChange ToggleExecutionConnection(bool connected, const QString& idStudy, int execuNo,
                                           ExecutionConnectionSteps& steps, tables::TDBBaseEngine& study);
// "Regenerate all" for one connected execution: connected again, or, when
// refused now, its row "N" so that it matches the ordinary image it shows.
ConnectionChange ReconnectExecution(const QString& idStudy, int execuNo, ExecutionConnectionSteps& steps,
                                    tables::TDBBaseEngine& study);

}  // namespace velcor::historical
