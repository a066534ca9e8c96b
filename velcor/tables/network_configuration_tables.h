#pragma once
// STUDHED_TITLE (study titles by study id) and LUMERA_CONFIG (the one row
// describing a network database: version, mode, maintenance, time zone).
// Only the server backend implements them; here every getter answers empty
// text or 0, every setter does nothing and the queries answer False or 0.

#include <QtCore/QString>

#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

class TDBBaseTableStudyTitle : public TDBBaseTable {
 public:
  explicit TDBBaseTableStudyTitle(int kind) : TDBBaseTable(kind) {}
  virtual QString GetIdStudy() const { return {}; }
  virtual void SetIdStudy(const QString&) {}
  virtual QString GetStudyTitle() const { return {}; }
  virtual void SetStudyTitle(const QString&) {}
};

class TDBBaseTableLumeraConfig : public TDBBaseTable {
 public:
  explicit TDBBaseTableLumeraConfig(int kind) : TDBBaseTable(kind) {}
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

}  // namespace velcor::tables
