#pragma once
// The library tables that users share keep who locks a row and when, and who
// changed it last; their record copies stamp these columns.

#include "velcor/tables/db_base_table.h"

namespace velcor::tables {

class TDBWriterStampedTable : public TDBBaseTable {
 public:
  using TDBBaseTable::TDBBaseTable;

  QString GetLockedBy() const { return GetColumnString(QStringLiteral("LOCKEDBY")); }
  void SetLockedBy(const QString& v) { SetColumnString(QStringLiteral("LOCKEDBY"), v); }
  QString GetLockTStamp() const { return GetColumnString(QStringLiteral("LOCKTSTAMP")); }
  void SetLockTStamp(const QString& v) { SetColumnString(QStringLiteral("LOCKTSTAMP"), v); }
  // A table whose catalogue does not store a column reads it empty and ignores its setter.
  QString GetUserId() const { return GetColumnString(QStringLiteral("USERID")); }
  void SetUserId(const QString& v) { SetColumnString(QStringLiteral("USERID"), v); }
  QString GetAlteredOn() const { return GetColumnString(QStringLiteral("ALTERED_ON")); }
  void SetAlteredOn(const QString& v) { SetColumnString(QStringLiteral("ALTERED_ON"), v); }
};

}  // namespace velcor::tables
