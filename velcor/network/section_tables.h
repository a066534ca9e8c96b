#pragma once
// A section is known three ways: as an execution (IDSTUDY, EXECUNO) of its
// network's study, by SECTIONID in the network model and the load-flow
// tables, and by its end nodes (FROMID, TOID), which name it in another
// database too. SECTION_LOCATION lists the feeders crossing each section.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

#include "velcor/network/network_table.h"
#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace velcor::network {

const tables::TableCatalogue& SectionLocationCatalogue();
const tables::TableCatalogue& SectionCatalogue();
const tables::TableCatalogue& SectionIntCatalogue();

// SECTION_LOCATION: one row per feeder crossing a section.
class TDBBaseTableSectionLocation : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableSectionLocation(int kind) : TDBBaseTable(kind, &SectionLocationCatalogue()) {}
  virtual bool SelectFeederSections(const QString& /*feederId*/) { return false; }
  // Adds "IDSTUDY,EXECUNO" of every section of another network that a
  // feeder of this network crosses.
  virtual bool SelectFeederExecutions(const QString& /*networkId*/, QStringList& /*executions*/) { return false; }
  // Adds the feeders crossing a section, in result order.
  virtual bool GetExecutionFeeder(const QString& /*idStudy*/, int /*execuNo*/, QStringList& /*feeders*/) {
    return false;
  }
  // The names of the networks whose feeders cross a section, joined by ", ".
  virtual void GetExecutionFeeders(const QString& /*idStudy*/, int /*execuNo*/, QString& names) { names.clear(); }

  QString GetIdStudy() const { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  int GetExecuNo() const { return GetColumnInteger(QStringLiteral("EXECUNO")); }
  void SetExecuNo(int v) { SetColumnInteger(QStringLiteral("EXECUNO"), v); }
  QString GetFeederId() const { return GetColumnString(QStringLiteral("FEEDERID")); }
  void SetFeederId(const QString& v) { SetColumnString(QStringLiteral("FEEDERID"), v); }
};

// SECTION: the end nodes of each section.
class TDBBaseTableSection : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableSection(int kind) : TDBBaseTable(kind, &SectionCatalogue()) {}
  virtual bool FindSection(int /*sectionId*/) { return false; }
  virtual bool GetSectionIdByEnds(const QString& /*fromId*/, const QString& /*toId*/) { return false; }

  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  QString GetFromId() const { return GetColumnString(QStringLiteral("FROMID")); }
  void SetFromId(const QString& v) { SetColumnString(QStringLiteral("FROMID"), v); }
  QString GetToId() const { return GetColumnString(QStringLiteral("TOID")); }
  void SetToId(const QString& v) { SetColumnString(QStringLiteral("TOID"), v); }
};

// SECTION_INT: the execution of each section and its maintenance flag.
class TDBBaseTableSectionInt : public tables::TDBBaseTable {
 public:
  explicit TDBBaseTableSectionInt(int kind) : TDBBaseTable(kind, &SectionIntCatalogue()) {}
  // 0 when the execution has no section.
  virtual int GetExecutionSectionId(const QString& /*idStudy*/, int /*execuNo*/) { return 0; }
  virtual bool FindSection(int /*sectionId*/) { return false; }
  // Every section's flag, left for the main session's next commit.
  virtual bool SetMaintenanceFlag() { return false; }
  virtual bool ClearMaintenanceFlag() { return false; }

  int GetSectionId() const { return GetColumnInteger(QStringLiteral("SECTIONID")); }
  void SetSectionId(int v) { SetColumnInteger(QStringLiteral("SECTIONID"), v); }
  QString GetIdStudy() const { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  int GetExecuNo() const { return GetColumnInteger(QStringLiteral("EXECUNO")); }
  void SetExecuNo(int v) { SetColumnInteger(QStringLiteral("EXECUNO"), v); }
  int GetMaintenance() const { return GetColumnInteger(QStringLiteral("MAINTENANCE")); }
  void SetMaintenance(int v) { SetColumnInteger(QStringLiteral("MAINTENANCE"), v); }
};

// A network's display name from its id (the data module's network lists).
using NetworkNameLookup = std::function<QString(const QString& networkId)>;

class TDBOracleTableSectionLocation : public TDBOracleNetworkTableOf<TDBBaseTableSectionLocation> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  void SetNetworkNames(NetworkNameLookup lookup) { networkName_ = std::move(lookup); }

  bool SelectFeederSections(const QString& feederId) override;
  bool SelectFeederExecutions(const QString& networkId, QStringList& executions) override;
  bool GetExecutionFeeder(const QString& idStudy, int execuNo, QStringList& feeders) override;
  void GetExecutionFeeders(const QString& idStudy, int execuNo, QString& names) override;

 private:
  bool SelectExecutionFeeders(const QString& idStudy, int execuNo);
  NetworkNameLookup networkName_;
};

class TDBOracleTableSection : public TDBOracleNetworkTableOf<TDBBaseTableSection> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  bool FindSection(int sectionId) override;
  bool GetSectionIdByEnds(const QString& fromId, const QString& toId) override;
};

class TDBOracleTableSectionInt : public TDBOracleNetworkTableOf<TDBBaseTableSectionInt> {
 public:
  using TDBOracleNetworkTableOf::TDBOracleNetworkTableOf;
  int GetExecutionSectionId(const QString& idStudy, int execuNo) override;
  bool FindSection(int sectionId) override;
  bool SetMaintenanceFlag() override;
  bool ClearMaintenanceFlag() override;
};

}  // namespace velcor::network
