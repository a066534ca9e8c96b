#pragma once
// The duct-bank library read in its title order, the one order in which the
// placement selector lists the duct banks and the library match counts
// positions: an NTX seek order on xBase, ORDER BY DUCTBANK on the others.
// Both backends order the titles by their bytes, so titles differing only
// in letter case keep the same places everywhere.

#include <QtCore/QList>
#include <QtCore/QString>

namespace velcor::tables {

class TDBBaseTableDuctbank;

struct DuctbankTitleRow {
  QString id;
  QString name;
  int rows = 0;
  int columns = 0;
  double width = 0;   // metres
  double height = 0;  // metres
  int recordNumber = 0;
};

// Every row of the library in title order (`titleOrder`: the NTX order of
// the titles, used by the xBase table only).
QList<DuctbankTitleRow> ReadDuctbanksInTitleOrder(TDBBaseTableDuctbank& table, int titleOrder);

}  // namespace velcor::tables
