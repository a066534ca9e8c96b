#pragma once
// Where the network's sections sit: boroughs, networks with their names and
// last imports, and feeders. The server's network import writes these rows;
// the program reads them to build its network lists and tree.

#include <QtCore/QString>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

const tables::TableCatalogue& BoroughNameCatalogue();
const tables::TableCatalogue& NetworkBoroughCatalogue();
const tables::TableCatalogue& NetworkNameCatalogue();
const tables::TableCatalogue& NetworkCaseCatalogue();
const tables::TableCatalogue& FeederLocationCatalogue();

// BOROUGH_NAME: a service area's display name.
class TDBBaseTableParvoBoroughName : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoBoroughName(int kind) : TDBBaseTable(kind, &BoroughNameCatalogue()) {}
  QString GetBorough() const { return GetColumnString(QStringLiteral("BOROUGH")); }
  void SetBorough(const QString& v) { SetColumnString(QStringLiteral("BOROUGH"), v); }
  QString GetName() const { return GetColumnString(QStringLiteral("NAME")); }
  void SetName(const QString& v) { SetColumnString(QStringLiteral("NAME"), v); }
};

// NETWORK_BOROUGH: the borough of each network.
class TDBBaseTableParvoNetworkBorough : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoNetworkBorough(int kind) : TDBBaseTable(kind, &NetworkBoroughCatalogue()) {}
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetBorough() const { return GetColumnString(QStringLiteral("BOROUGH")); }
  void SetBorough(const QString& v) { SetColumnString(QStringLiteral("BOROUGH"), v); }
};

// NETWORK_NAME: a network's display name.
class TDBBaseTableParvoNetworkName : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoNetworkName(int kind) : TDBBaseTable(kind, &NetworkNameCatalogue()) {}
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetName() const { return GetColumnString(QStringLiteral("NAME")); }
  void SetName(const QString& v) { SetColumnString(QStringLiteral("NAME"), v); }
};

// NETWORKCASE: one row per imported network, its import times (server
// seconds, 0 for never) and lock.
class TDBBaseTableParvoNetworkCase : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableParvoNetworkCase(int kind) : TDBBaseTable(kind, &NetworkCaseCatalogue()) {}
  // True while the network is being imported, or when its state cannot be
  // read; a network without a row is not locked.
  virtual bool IsImportLocked(const QString& /*networkId*/) { return false; }

  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  QString GetDirectory() const { return GetColumnString(QStringLiteral("DIRECTORY")); }
  void SetDirectory(const QString& v) { SetColumnString(QStringLiteral("DIRECTORY"), v); }
  int GetLastImportNetwork() const { return GetColumnInteger(QStringLiteral("LASTIMPORT_NETWORK")); }
  void SetLastImportNetwork(int v) { SetColumnInteger(QStringLiteral("LASTIMPORT_NETWORK"), v); }
  int GetLastImportResults() const { return GetColumnInteger(QStringLiteral("LASTIMPORT_RESULTS")); }
  void SetLastImportResults(int v) { SetColumnInteger(QStringLiteral("LASTIMPORT_RESULTS"), v); }
  int GetNbSections() const { return GetColumnInteger(QStringLiteral("NBSECTIONS")); }
  void SetNbSections(int v) { SetColumnInteger(QStringLiteral("NBSECTIONS"), v); }
  int GetImportLock() const { return GetColumnInteger(QStringLiteral("IMPORT_LOCK")); }
  void SetImportLock(int v) { SetColumnInteger(QStringLiteral("IMPORT_LOCK"), v); }
};

// FEEDER_LOCATION: the borough and network of each feeder.
class TDBBaseTableFeederLocation : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableFeederLocation(int kind) : TDBBaseTable(kind, &FeederLocationCatalogue()) {}
  QString GetFeederId() const { return GetColumnString(QStringLiteral("FEEDERID")); }
  void SetFeederId(const QString& v) { SetColumnString(QStringLiteral("FEEDERID"), v); }
  QString GetBorough() const { return GetColumnString(QStringLiteral("BOROUGH")); }
  void SetBorough(const QString& v) { SetColumnString(QStringLiteral("BOROUGH"), v); }
  QString GetNetworkId() const { return GetColumnString(QStringLiteral("NETWORKID")); }
  void SetNetworkId(const QString& v) { SetColumnString(QStringLiteral("NETWORKID"), v); }
  int GetNbSections() const { return GetColumnInteger(QStringLiteral("NBSECTIONS")); }
  void SetNbSections(int v) { SetColumnInteger(QStringLiteral("NBSECTIONS"), v); }
};

using TDBOracleTableParvoBoroughName = TDBOracleNetworkTableOf<TDBBaseTableParvoBoroughName>;
using TDBOracleTableParvoNetworkBorough = TDBOracleNetworkTableOf<TDBBaseTableParvoNetworkBorough>;
using TDBOracleTableParvoNetworkName = TDBOracleNetworkTableOf<TDBBaseTableParvoNetworkName>;
using TDBOracleTableFeederLocation = TDBOracleNetworkTableOf<TDBBaseTableFeederLocation>;

class TDBOracleTableParvoNetworkCase : public TDBOracleNetworkTableOf<TDBBaseTableParvoNetworkCase> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool IsImportLocked(const QString& networkId) override;
};

}  // namespace velcor::network
