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

  // The main data module's network lists, through the current engine.
  void LoadNetworkLists() override;

  // Not built yet: the settings table, the server-only tables and the
  // rights; each answers as if none existed.
  QString ServerSettingsUnits() override { return {}; }
  void OpenServerOnlyTables() override {}
  void CloseServerOnlyTables() override {}
  bool IsMasterDatabase() override { return false; }
  bool IsAdministrator() override { return false; }

 private:
  std::function<platform::sql::OracleSession&()> mainSession_;
  core::TMultiUserLogon& logon_;
};

// The main data module's session; the module must exist (start-up's step 5).
platform::sql::OracleSession& MainDataModuleSession();

}  // namespace velcor::oracle
