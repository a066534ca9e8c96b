#pragma once
// The server data modules: the sessions of the network edition and, per
// server table, the components its table object runs on (a data set, whose
// session commits, and a query, which holds the statement). Start-up creates
// them in every edition, disconnected; only a logon connects a session.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <map>
#include <memory>

#include "platform/sql/oracle_query.h"
#include "platform/sql/oracle_session.h"
#include "velcor/network/network_lists.h"
#include "velcor/network/section_records.h"

namespace velcor::tables {
class TDBBaseEngine;
}

namespace velcor::oracle {

// One table's components, both on the session of their module.
struct TOracleTableComponents {
  explicit TOracleTableComponents(platform::sql::OracleSession& session) : DataSet(session), Query(session) {}
  platform::sql::OracleQuery DataSet;
  platform::sql::OracleQuery Query;
};

// The components of a module's tables, by the table's prefix ("StudyHed",
// "LoadWin", ...). Asking for a prefix the module lacks is a programming error.
class TOracleComponentSet {
 public:
  TOracleComponentSet(platform::sql::OracleSession& session, const QStringList& prefixes);

  TOracleTableComponents& operator[](const QString& prefix) const;
  bool Contains(const QString& prefix) const { return components_.count(prefix) != 0; }
  const QStringList& Prefixes() const { return prefixes_; }

 private:
  QStringList prefixes_;
  std::map<QString, std::unique_ptr<TOracleTableComponents>> components_;
};

// The main session, through which every table of the network edition is
// read and written.
class TOracleDataModule {
 public:
  TOracleDataModule();
  ~TOracleDataModule();
  TOracleDataModule(const TOracleDataModule&) = delete;
  TOracleDataModule& operator=(const TOracleDataModule&) = delete;

  platform::sql::OracleSession MainSession{QStringLiteral("MainSession")};
  TOracleTableComponents& Components(const QString& prefix) const { return tables_[prefix]; }
  const TOracleComponentSet& Tables() const { return tables_; }

  // The settings row's values and the administrator test, on the current
  // engine's objects: "", 0 or False when it is no server engine or the
  // select fails or finds nothing. The user id is compared trimmed and
  // upper-cased, bound.
  QString GetSettingsUnits() const;
  int GetSettingsF() const;
  int GetSettingsCableResis() const;
  int GetSettingsDuctFill() const;
  bool IsAdministrator(const QString& userId) const;

  // The boroughs, networks and network cases, loaded after the logon
  // (LoadNetworkLists) through the server engine's tables.
  network::TNetworkLists NetworkLists;
  // Reads the lists through the engine's network tables; an engine without
  // them is refused.
  void LoadNetworkLists(const tables::TDBBaseEngine& engine);

 private:
  TOracleComponentSet tables_;
};

// The second session, to the master database the synchronisation copies to.
class TSynchronizeOracleDataModule {
 public:
  TSynchronizeOracleDataModule();
  ~TSynchronizeOracleDataModule();
  TSynchronizeOracleDataModule(const TSynchronizeOracleDataModule&) = delete;
  TSynchronizeOracleDataModule& operator=(const TSynchronizeOracleDataModule&) = delete;

  platform::sql::OracleSession MainSessionToSynchronizeWith{QStringLiteral("MainSessionToSynchronizeWith")};
  TOracleTableComponents& Components(const QString& prefix) const { return tables_[prefix]; }
  const TOracleComponentSet& Tables() const { return tables_; }

  // Deletes one section's design and temperature results and both statuses
  // in the master database through the engine's synchronise copies, then
  // commits the synchronise session, so that the master solves the section
  // again. A failed statement does not stop the next; nothing is reported.
  // Without an engine argument, the current engine's.
  void DeleteSectionSteadyStateResults(const network::TParvoSectionInfo& section) const;
  void DeleteSectionSteadyStateResults(tables::TDBBaseEngine& engine, const network::TParvoSectionInfo& section) const;

 private:
  TOracleComponentSet tables_;
};

// The dynamic-rating tables' components, on the main module's session: a
// post-mortem logon of that session moves them with it.
class TTavoroOracleDataModule {
 public:
  explicit TTavoroOracleDataModule(TOracleDataModule& main);

  TOracleTableComponents& Components(const QString& prefix) const { return tables_[prefix]; }
  const TOracleComponentSet& Tables() const { return tables_; }

 private:
  TOracleComponentSet tables_;
};

// The program's instances; nullptr outside CreateOracleDataModules ...
// FreeOracleDataModules.
extern TOracleDataModule* OracleDataModule;
extern TTavoroOracleDataModule* TavoroOracleDataModule;
extern TSynchronizeOracleDataModule* SynchronizeOracleDataModule;

// Creates the three modules in start-up's order (main, dynamic rating,
// synchronise) and registers their sessions with the table layer; freeing
// undoes both. Creating twice without freeing is refused.
void CreateOracleDataModules();
void FreeOracleDataModules();

}  // namespace velcor::oracle
