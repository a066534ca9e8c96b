#pragma once
// STUDHED_TITLE (study titles by study id), LUMERA_CONFIG (the one row
// describing a network database: version, mode, maintenance, time zone) and
// LUMERA_ADMIN (the administrators' user ids, upper-cased). Only the server
// backend implements them; here every getter answers empty text or 0, every
// setter does nothing and the queries answer False or 0.

#include <QtCore/QString>

#include "velcor/tables/column_catalogue.h"
#include "velcor/tables/db_base_table.h"

namespace platform::sql {
class OracleQuery;
}

namespace velcor::tables {

const TableCatalogue& StudyTitleCatalogue();
const TableCatalogue& LumeraConfigCatalogue();
// A view on the server: the members of the administrators' role.
const TableCatalogue& LumeraAdminCatalogue();

class TDBBaseTableStudyTitle : public TDBBaseTable {
 public:
  explicit TDBBaseTableStudyTitle(int kind, const TableCatalogue* catalogue = nullptr)
      : TDBBaseTable(kind, catalogue) {}
  virtual QString GetIdStudy() const { return {}; }
  virtual void SetIdStudy(const QString&) {}
  virtual QString GetStudyTitle() const { return {}; }
  virtual void SetStudyTitle(const QString&) {}
};

class TDBBaseTableLumeraConfig : public TDBBaseTable {
 public:
  explicit TDBBaseTableLumeraConfig(int kind, const TableCatalogue* catalogue = nullptr)
      : TDBBaseTable(kind, catalogue) {}
  // MAINTENANCE_INPROGRESS is 1; DATABASE_MODE is "MASTER" or "POSTMORTEM".
  virtual bool IsMaintenanceInProgress() { return false; }
  virtual bool IsMasterDatabase() { return false; }
  virtual bool IsPostmortemDatabase() { return false; }
  // TIMEZONE of the row whose ID is 0; 0 without one.
  virtual int QueryTimeZone() { return 0; }
  virtual int GetId() const { return 0; }
  virtual void SetId(int) {}
  virtual int GetVersionMajor() const { return 0; }
  virtual void SetVersionMajor(int) {}
  virtual int GetVersionMinor() const { return 0; }
  virtual void SetVersionMinor(int) {}
  virtual int GetLastMaintenance() const { return 0; }
  virtual void SetLastMaintenance(int) {}
  virtual int GetTimeZone() const { return 0; }
  virtual void SetTimeZone(int) {}
  virtual QString GetDatabaseMode() const { return {}; }
  virtual void SetDatabaseMode(const QString&) {}
  virtual int GetMaintenanceInProgress() const { return 0; }
  virtual void SetMaintenanceInProgress(int) {}
};

class TDBBaseTableParvoAdmin : public TDBBaseTable {
 public:
  explicit TDBBaseTableParvoAdmin(int kind, const TableCatalogue* catalogue = nullptr)
      : TDBBaseTable(kind, catalogue) {}
  virtual QString GetUserId() const { return {}; }
  virtual void SetUserId(const QString&) {}
  // The user id, trimmed and upper-cased, is among the administrators.
  virtual bool ListsUser(const QString& /*userId*/) { return false; }
};

// The server classes read these tables only: Append, Edit, Delete and Post
// keep the root behaviour (nothing is prepared, Post answers True).
template <class Abstract>
class TDBOracleReadOnlyTableOf : public Abstract {
 public:
  TDBOracleReadOnlyTableOf(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query,
                           const TableCatalogue& catalogue)
      : Abstract(OracleKind, &catalogue) {
    this->SetOracleDataSetConnect(dataSet);
    this->SetOracleQueryConnect(query);
  }
};

class TDBOracleTableStudyTitle : public TDBOracleReadOnlyTableOf<TDBBaseTableStudyTitle> {
 public:
  TDBOracleTableStudyTitle(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBOracleReadOnlyTableOf(dataSet, query, StudyTitleCatalogue()) {}
  QString GetIdStudy() const override { return GetColumnString(QStringLiteral("IDSTUDY")); }
  void SetIdStudy(const QString& v) override { SetColumnString(QStringLiteral("IDSTUDY"), v); }
  QString GetStudyTitle() const override { return GetColumnString(QStringLiteral("STUDYTITLE")); }
  void SetStudyTitle(const QString& v) override { SetColumnString(QStringLiteral("STUDYTITLE"), v); }
};

class TDBOracleTableLumeraConfig : public TDBOracleReadOnlyTableOf<TDBBaseTableLumeraConfig> {
 public:
  TDBOracleTableLumeraConfig(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBOracleReadOnlyTableOf(dataSet, query, LumeraConfigCatalogue()) {}
  // Each reads the first row of its select; False or 0 when it fails or
  // finds no row.
  bool IsMaintenanceInProgress() override;
  bool IsMasterDatabase() override;
  bool IsPostmortemDatabase() override;
  int QueryTimeZone() override;
  int GetId() const override { return GetColumnInteger(QStringLiteral("ID")); }
  void SetId(int v) override { SetColumnInteger(QStringLiteral("ID"), v); }
  int GetVersionMajor() const override { return GetColumnInteger(QStringLiteral("VERSION_MAJOR")); }
  void SetVersionMajor(int v) override { SetColumnInteger(QStringLiteral("VERSION_MAJOR"), v); }
  int GetVersionMinor() const override { return GetColumnInteger(QStringLiteral("VERSION_MINOR")); }
  void SetVersionMinor(int v) override { SetColumnInteger(QStringLiteral("VERSION_MINOR"), v); }
  int GetLastMaintenance() const override { return GetColumnInteger(QStringLiteral("LAST_MAINTENANCE")); }
  void SetLastMaintenance(int v) override { SetColumnInteger(QStringLiteral("LAST_MAINTENANCE"), v); }
  int GetTimeZone() const override { return GetColumnInteger(QStringLiteral("TIMEZONE")); }
  void SetTimeZone(int v) override { SetColumnInteger(QStringLiteral("TIMEZONE"), v); }
  QString GetDatabaseMode() const override { return GetColumnString(QStringLiteral("DATABASE_MODE")); }
  void SetDatabaseMode(const QString& v) override { SetColumnString(QStringLiteral("DATABASE_MODE"), v); }
  int GetMaintenanceInProgress() const override { return GetColumnInteger(QStringLiteral("MAINTENANCE_INPROGRESS")); }
  void SetMaintenanceInProgress(int v) override { SetColumnInteger(QStringLiteral("MAINTENANCE_INPROGRESS"), v); }

 private:
  bool DatabaseModeIs(const char* mode);
};

class TDBOracleTableParvoAdmin : public TDBOracleReadOnlyTableOf<TDBBaseTableParvoAdmin> {
 public:
  TDBOracleTableParvoAdmin(platform::sql::OracleQuery* dataSet, platform::sql::OracleQuery* query)
      : TDBOracleReadOnlyTableOf(dataSet, query, LumeraAdminCatalogue()) {}
  QString GetUserId() const override { return GetColumnString(QStringLiteral("USERID")); }
  void SetUserId(const QString& v) override { SetColumnString(QStringLiteral("USERID"), v); }
  // The id bound, never part of the statement.
  bool ListsUser(const QString& userId) override;
};

}  // namespace velcor::tables
