/*
 * Connects the historical-load system to the running program by building its engine, creating and
 * freeing the server data modules, and answering the main window's requests. State is shared
 * through global module pointers, so CreateServerDataModules has to run before an engine is
 * created or the execution windows are used. Those two paths throw std::logic_error when a module
 * is absent, while the off-line query just answers false.
 */
#include "velcor/historical/historical_program_services.h"

#include <stdexcept>

#include "platform/sql/oracle_session.h"
#include "platform/sql/pg_service_file.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/historical/historical_columns.h"
#include "velcor/historical/historical_load_tables.h"
#include "velcor/historical/pexal_oracle_engine.h"
#include "velcor/historical/tovo_pexal_data_module.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/ui/oracle_logon.h"

namespace velcor::historical {
namespace {

TTovoPexalDataModule& Module() {
  if (!TovoPexalDataModule) throw std::logic_error("the historical-load data module does not exist");
  return *TovoPexalDataModule;
}

}  // namespace

std::unique_ptr<tables::TDBBaseEngine> HistoricalServerEngines::CreatePexalEngine() {
  using namespace velcor::oracle;
  // The engine takes the four modules by reference, so each pointer is checked before it is
  // dereferenced below.
  if (!OracleDataModule || !SynchronizeOracleDataModule || !TavoroOracleDataModule || !TovoPexalDataModule)
    throw std::logic_error("the historical-load engine needs the server data modules: create them first");
  return std::make_unique<TPexalOracleEngine>(*OracleDataModule, *SynchronizeOracleDataModule, *TavoroOracleDataModule,
                                              *TovoPexalDataModule);
}

void HistoricalLoadExecutionWindows::CloseHistoricalLoadTables() { Module().CloseTables(); }

// Every result of the simulation: the rankings read the year and final rows too.
void HistoricalLoadExecutionWindows::DeleteHistoricalLoadResults() {
  Module().ClearSimulationResults({}, {}, 0);
  Module().ClearYearAndFinalResults();
}

void CreateServerDataModules(std::function<void(const QString&)> setCurrentUserId) {
  oracle::CreateOracleDataModules();
  CreateTovoPexalDataModule();
  // The callbacks are members of the module, so they can be set only once it has been created.
  TovoPexalDataModule->AskLogon = AskHistoricalLoadLogon;
  TovoPexalDataModule->SetCurrentUserId = std::move(setCurrentUserId);
}

void FreeServerDataModules() {
  FreeTovoPexalDataModule();
  oracle::FreeOracleDataModules();
}

bool AskHistoricalLoadLogon(platform::sql::OracleSession& session) {
  oracle::TOracleLogon dialog(session);
  dialog.Databases = platform::sql::PgServiceNames();
  dialog.Retries = 2;
  dialog.Schema = &HistoricalSchema();
  return dialog.Execute();
}

bool IsRecordedLoadOffLine(const QString& loadId) {
  if (!core::VelcorForm || !core::VelcorForm->IsPexalSystemSelected()) return false;
  // The connection is checked before the engine is fetched, so no load is looked up over a closed
  // session.
  if (!TovoPexalDataModule || !TovoPexalDataModule->MainSession.Connected()) return false;
  tables::TDBBaseEngine* engine = TovoPexalDataModule->HistoricalEngine();
  if (!engine || !engine->PexalHistoricalLoadInfo) return false;
  TDBBaseTablePexalHistoricalLoadInfo& info = *engine->PexalHistoricalLoadInfo;
  // GetStatus reads the row that FindLoad has found, so the order of the two matters. The status
  // is trimmed before the case-sensitive comparison, so "D " counts as "D"; an unknown load gives
  // false.
  return info.FindLoad(loadId) && info.GetStatus().trimmed() == QLatin1String("D");
}

}  // namespace velcor::historical
