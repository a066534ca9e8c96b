#pragma once
// The historical-load system in the running program: the server engines
// with the historical-load engine, the server data modules with the
// historical-load one, the main window's closing and frequency change on
// the historical-load tables, and the logon dialog of the module.

#include <QtCore/QString>
#include <functional>
#include <memory>

#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/oracle/server_engines.h"

namespace platform::sql {
class OracleSession;
}

namespace velcor::historical {

// The historical-load engine on the program's data modules, which must exist.
class HistoricalServerEngines : public oracle::ProgramServerEngines {
 public:
  std::unique_ptr<tables::TDBBaseEngine> CreatePexalEngine() override;
};

// The execution windows as the main window's MDI children; closing the main
// window in historical-load mode closes the historical-load tables, and a
// frequency change there deletes every result and puts every load back in
// the initiation run.
class HistoricalLoadExecutionWindows : public core::MdiChildWindows {
 public:
  void CloseHistoricalLoadTables() override;
  void DeleteHistoricalLoadResults() override;
};

// The server data modules in start-up's order, the historical-load one last;
// freed the other way round. `setCurrentUserId` makes the logon's user the
// current one.
void CreateServerDataModules(std::function<void(const QString&)> setCurrentUserId);
void FreeServerDataModules();

// The logon dialog on the module's session (2 retries, the client's services listed).
bool AskHistoricalLoadLogon(platform::sql::OracleSession& session);

// In historical-load mode with the module connected: the load is recorded
// as disconnected ("D").
bool IsRecordedLoadOffLine(const QString& loadId);

}  // namespace velcor::historical
