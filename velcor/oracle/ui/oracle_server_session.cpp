/*
 * Serves the main window's requests about the server by passing them to the main session, the
 * global data module, the current engine and the multi-user logon. It keeps no connection state of
 * its own: session, module and engine are looked up at each call. Several queries therefore answer
 * empty or false while the module or engine does not exist, whereas logging on and loading the
 * network lists need theirs to be there.
 */
#include "velcor/oracle/ui/oracle_server_session.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/sql/oracle_session.h"
#include "platform/sql/pg_service_file.h"
#include "velcor/core/data/multi_user_logon.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/installation_settings.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/ui/oracle_logon.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/network_configuration_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/study_defaults_tables.h"

namespace velcor::oracle {
namespace {

// Null before the application's data object exists, and also while it has no engine.
tables::TDBBaseEngine* CurrentEngine() { return core::VelcorData ? core::VelcorData->CurrentEngine : nullptr; }

// The objects of the tables only the server has.
std::vector<tables::TDBBaseTable*> ServerOnlyTables() {
  // The list is made anew for the engine current at the call. Tables opened for one engine must be
  // closed before another becomes current, or the close would reach the new engine's objects
  // instead.
  tables::TDBBaseEngine* engine = CurrentEngine();
  if (!engine) return {};
  std::vector<tables::TDBBaseTable*> objects;
  // An engine may lack some of these objects; null ones are left out so that callers can use each
  // entry unchecked.
  for (tables::TDBBaseTable* table : std::initializer_list<tables::TDBBaseTable*>{
           engine->Settings, engine->StudyTitle, engine->LumeraConfig, engine->ParvoAdmin, engine->StudyHedDefault,
           engine->SpecDataDefault})
    if (table) objects.push_back(table);
  return objects;
}

}  // namespace

TOracleServerSession::TOracleServerSession(std::function<platform::sql::OracleSession&()> mainSession,
                                           core::TMultiUserLogon& logon)
    : mainSession_(std::move(mainSession)), logon_(logon) {}

bool TOracleServerSession::OracleLogOn(core::TOracleLogonSettings& logon) {
  platform::sql::OracleSession& session = mainSession_();
  const core::ServerAddress server = core::ReadServerSetting();
  // The server address has to be on the session before the dialog runs, because the logon happens
  // inside Execute.
  session.SetServer(server.Host, server.Port);
  // No password is offered, so the user has to type it even when name and database are known.
  session.SetLogon(logon.UserName, QString(), logon.Database);
  TOracleLogon dialog(session);
  dialog.Databases = platform::sql::PgServiceNames();
  const bool connected = dialog.Execute();
  // Read back after a refusal or Cancel too, so the caller gets the last user and database tried,
  // not only accepted ones.
  logon.UserName = session.LogonUserName();
  logon.Password.clear();
  logon.Database = session.LogonDatabase();
  return connected;
}

bool TOracleServerSession::CheckOracleConnection(bool reconnect) {
  // Only Lost counts as no connection; every other result of the check answers true.
  return mainSession_().CheckConnection(reconnect) != platform::sql::ConnectionCheck::Lost;
}

void TOracleServerSession::SetCurrentUserId(const QString& userId) { logon_.SetCurrentUserId(userId); }

// Unlike the queries below, this does not test for null: the data module and the current engine
// must both exist.
void TOracleServerSession::LoadNetworkLists() { OracleDataModule->LoadNetworkLists(*core::VelcorData->CurrentEngine); }

void TOracleServerSession::SetUserLoggedOn() { logon_.SetUserLoggedOn(); }

QString TOracleServerSession::ServerSettingsUnits() {
  return OracleDataModule ? OracleDataModule->GetSettingsUnits() : QString();
}

void TOracleServerSession::OpenServerOnlyTables() {
  for (tables::TDBBaseTable* table : ServerOnlyTables()) table->Open();
}

void TOracleServerSession::CloseServerOnlyTables() {
  for (tables::TDBBaseTable* table : ServerOnlyTables()) table->Close();
}

bool TOracleServerSession::IsMasterDatabase() {
  tables::TDBBaseEngine* engine = CurrentEngine();
  return engine && engine->LumeraConfig && engine->LumeraConfig->IsMasterDatabase();
}

bool TOracleServerSession::IsAdministrator() {
  // The user asked about is the one the multi-user logon holds, so the answer is meaningful only
  // after SetCurrentUserId.
  return OracleDataModule && OracleDataModule->IsAdministrator(logon_.GetCurrentUserId());
}

platform::sql::OracleSession& MainDataModuleSession() {
  // Asking too early ends in an exception that names the missing module, not in a null
  // dereference.
  if (!OracleDataModule) throw core::ServiceNotWired("OracleDataModule");
  return OracleDataModule->MainSession;
}

}  // namespace velcor::oracle
