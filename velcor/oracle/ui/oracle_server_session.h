#pragma once
// The main window's server session in the network edition: the logon through
// the logon dialog on the main session, the connection check, and the logon
// name as the current user of the multi-user logon.

#include <functional>

#include "velcor/core/ui/velcor_form_services.h"

namespace platform::sql {
class OracleSession;
}

namespace velcor::core {
class TMultiUserLogon;
}

namespace velcor::oracle {

class TOracleServerSession : public core::ServerSessionService {
 public:
  // `mainSession` answers the main data module's session, which start-up
  // creates after the services are wired.
  TOracleServerSession(std::function<platform::sql::OracleSession&()> mainSession, core::TMultiUserLogon& logon);

  // The registry's user and database are offered, the server of the settings
  // is used for a database that is no service; `logon` receives what was
  // typed, without the password.
  bool OracleLogOn(core::TOracleLogonSettings& logon) override;
  bool CheckOracleConnection(bool reconnect) override;
  void SetCurrentUserId(const QString& userId) override;
  void SetUserLoggedOn() override;

  // UNITS of the server's settings row; empty when there is none.
  QString ServerSettingsUnits() override;
  // The settings, configuration, study-title, administrator and defaults
  // objects of the current engine.
  void OpenServerOnlyTables() override;
  void CloseServerOnlyTables() override;
  // The main data module's network lists, through the current engine.
  void LoadNetworkLists() override;
  // DATABASE_MODE of the configuration row is "MASTER".
  bool IsMasterDatabase() override;
  // The current user is among the server's administrators.
  bool IsAdministrator() override;

 private:
  std::function<platform::sql::OracleSession&()> mainSession_;
  core::TMultiUserLogon& logon_;
};

// The main data module's session; the module must exist (start-up's step 5).
platform::sql::OracleSession& MainDataModuleSession();

}  // namespace velcor::oracle
