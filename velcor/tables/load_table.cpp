#include "velcor/tables/load_table.h"

namespace velcor::tables {

const TableCatalogue& LoadWinCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("LOADWIN"), {
      TextColumn("KEYLOAD", 10).Key(),
      TextColumn("TITLE", 60),
      TextColumn("OLDKEY", 10),
      TextColumn("FNAME", 80),
      TextColumn("STARTDATE", 5),
      RealColumn("BASEAMPS"),
      FlagColumn("TAG"),
      TextColumn("LOCKEDBY", 15),
      TextColumn("LOCKTSTAMP", 20),
      TextColumn("SYS_NAME", 60).Only(InOracle),
      TextColumn("NET_NAME", 60).Only(InOracle),
      TextColumn("FEED_NAME", 60).Only(InOracle),
      TextColumn("KEY1_NAME", 60).Only(InOracle), TextColumn("KEY1_DATA", 60).Only(InOracle),
      TextColumn("KEY2_NAME", 60).Only(InOracle), TextColumn("KEY2_DATA", 60).Only(InOracle),
      TextColumn("KEY3_NAME", 60).Only(InOracle), TextColumn("KEY3_DATA", 60).Only(InOracle),
      TextColumn("KEY4_NAME", 60).Only(InOracle), TextColumn("KEY4_DATA", 60).Only(InOracle),
      TextColumn("KEY5_NAME", 60).Only(InOracle), TextColumn("KEY5_DATA", 60).Only(InOracle),
      TextColumn("USERID", 15).Only(InOracle),
      TextColumn("ALTERED_ON", 20).Only(InOracle),
  });
  return catalogue;
}

bool TDBBaseTableLoadWin::Locate(const QString&) { return false; }

bool TDBDAOTableLoadWin::Locate(const QString& key) {
  SetSQL(QStringLiteral("Select * from LOADWIN WHERE KEYLOAD = :KEYLOAD"));
  BindSQLParameter(QStringLiteral("KEYLOAD"), key.trimmed());
  return ExecSQLFindsRows();
}

bool TDBDAOTableLoadWin::SelectAll() {
  SetSQL(QStringLiteral("Select * from LOADWIN ORDER BY TITLE"));
  return ExecSQLFindsRows();
}

// A new load starts untagged.
void TDBDAOTableLoadWin::Append() {
  TDBDAOTableOf::Append();
  SetTag(false);
}

}  // namespace velcor::tables
