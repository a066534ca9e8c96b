/*
 * Connects an execution to the historical-load system or takes it out again, by ending each change
 * with a write of the compatible flag in its study row. Connecting passes two gates in order, the
 * check and then the opening of the execution. The flag turns "Y" once both have succeeded.
 */
#include "velcor/historical/execution_connection.h"

#include "platform/ui/message_service.h"
#include "velcor/historical/historical_run_services.h"
#include "velcor/tables/db_base_table_study.h"

namespace velcor::historical {

namespace {

void WriteConnection(tables::TDBBaseEngine& study, const QString& idStudy, int execuNo, bool connected) {
  UpdateStudyRow(study, idStudy, execuNo, 4, [connected](tables::TDBBaseTableStudy& t) {
    t.SetPexalCompatible(connected ? QStringLiteral("Y") : QStringLiteral("N"));
  });
}

// Checks, then opens the execution so that its window writes the run folder.
bool Connect(ExecutionConnectionSteps& steps) {
  // A non-zero result is itself the number of the message to show. When the opening fails instead,
  // nothing is shown from here.
  const int refusal = steps.CheckConnectable();
  if (refusal != 0) {
    platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Warning, platform::ui::MessageButtons::Ok, refusal);
    return false;
  }
  return steps.OpenForConnection();
}

}  // namespace

ConnectionChange ToggleExecutionConnection(bool connected, const QString& idStudy, int execuNo,
                                           ExecutionConnectionSteps& steps, tables::TDBBaseEngine& study) {
  if (connected) {
    WriteConnection(study, idStudy, execuNo, false);
    return ConnectionChange::Disconnected;
  }
  if (!Connect(steps)) return ConnectionChange::Refused;
  WriteConnection(study, idStudy, execuNo, true);
  return ConnectionChange::Connected;
}

ConnectionChange ReconnectExecution(const QString& idStudy, int execuNo, ExecutionConnectionSteps& steps,
                                    tables::TDBBaseEngine& study) {
  const bool connected = Connect(steps);
  // Written on refusal too, unlike the toggle, which returns before touching the row.
  WriteConnection(study, idStudy, execuNo, connected);
  return connected ? ConnectionChange::Connected : ConnectionChange::Refused;
}

}  // namespace velcor::historical
