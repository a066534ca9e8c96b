#include "velcor/oracle/ui/oracle_server_session.h"

#include <utility>

#include "platform/sql/oracle_session.h"
#include "platform/sql/pg_service_file.h"
#include "velcor/core/data/multi_user_logon.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/installation_settings.h"
#include "velcor/oracle/oracle_data_modules.h"
#include "velcor/oracle/ui/oracle_logon.h"

namespace velcor::oracle {

TOracleServerSession::TOracleServerSession(std::function<platform::sql::OracleSession&()> mainSession,
                                           core::TMultiUserLogon& logon)
    : mainSession_(std::move(mainSession)), logon_(logon) {}

bool TOracleServerSession::OracleLogOn(core::TOracleLogonSettings& logon) {
  platform::sql::OracleSession& session = mainSession_();
  const core::ServerAddress server = core::ReadServerSetting();
  session.SetServer(server.Host, server.Port);
  session.SetLogon(logon.UserName, QString(), logon.Database);
  TOracleLogon dialog(session);
  dialog.Databases = platform::sql::PgServiceNames();
  const bool connected = dialog.Execute();
  logon.UserName = session.LogonUserName();
  logon.Password.clear();
  logon.Database = session.LogonDatabase();
  return connected;
}

bool TOracleServerSession::CheckOracleConnection(bool reconnect) {
  return mainSession_().CheckConnection(reconnect) != platform::sql::ConnectionCheck::Lost;
}

void TOracleServerSession::SetCurrentUserId(const QString& userId) { logon_.SetCurrentUserId(userId); }

void TOracleServerSession::LoadNetworkLists() { OracleDataModule->LoadNetworkLists(*core::VelcorData->CurrentEngine); }

void TOracleServerSession::SetUserLoggedOn() { logon_.SetUserLoggedOn(); }

platform::sql::OracleSession& MainDataModuleSession() {
  if (!OracleDataModule) throw core::ServiceNotWired("OracleDataModule");
  return OracleDataModule->MainSession;
}

}  // namespace velcor::oracle
