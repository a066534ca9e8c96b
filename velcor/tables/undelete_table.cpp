/*
 * Builds the column lists of the two tables on first call and turns an old load's IORDSH text into
 * shape numbers. Each list is a function-local static, so the pointers that table objects take
 * stay valid.
 */
#include "velcor/tables/undelete_table.h"

namespace velcor::tables {

const TableCatalogue& UndeleteCatalogue() {
  static const TableCatalogue catalogue(QStringLiteral("UNDELETE"), {
      TextColumn("ID", 1),
      TextColumn("KEY", 10),
      TextColumn("DATE", 20),
      TextColumn("TITLE", 60),
      TextColumn("KEY2", 10),
  });
  return catalogue;
}

const TableCatalogue& OldLoadsCatalogue() {
  // Narrow step fields: 336 of them must fit one dBase record.
  static const TableCatalogue catalogue(QStringLiteral("LOADS"), {
      TextColumn("IDLOAD", 10),
      TextColumn("TITLE", 60),
      FlagColumn("TAG"),
      IntegerColumn("NSH").Dbf(2),
      IntegerColumn("NINT").Dbf(3).Family(kMaxLoadPortions),
      IntegerColumn("NPOR").Dbf(3),
      TextColumn("IORDSH", 20),
      TextColumn("FNAME", 80),
      IntegerColumn("TOTDAYS").Dbf(4),
      TextColumn("STARTDATE", 5),
      RealColumn("BASEAMPS").Dbf(10, 2),
      RealColumn("AMP").Dbf(10, 4).Family(kOldLoadSteps),
      RealColumn("TIME").Dbf(5, 2).Family(kOldLoadSteps),
  });
  return catalogue;
}

OldLoadPortions ReadOldLoadPortions(const QString& iordsh) {
  OldLoadPortions portions;
  // Characters outside 1 to 7 are skipped and use up no portion: "1203" gives 1, 2, 3. In
  // "11223344" the eighth valid digit finds the list full, so it sets dropped and ends the scan.
  for (const QChar c : iordsh.left(20)) {
    if (c < u'1' || c > u'7') continue;
    if (portions.shapes.size() == kMaxLoadPortions) {
      portions.dropped = true;
      break;
    }
    portions.shapes.append(c.digitValue());
  }
  return portions;
}

}  // namespace velcor::tables
