// The library pages' rows: the lock lookup and the listing order.

#include "velcor/navigator/ui/library_table_rows.h"

namespace velcor::navigator {

bool LibraryRowLocked(const QString& lockName, const QString& key, int recordNumber) {
  QString holder;
  return NavigatorNeighboursService()->FindRecordLockOwner(lockName, LibraryLockKey(key), recordNumber, holder);
}

bool OpenLibraryList(tables::TDBBaseTable& table, int xBaseOrder, const QString& select) {
  if (IsXBaseEngine()) {
    table.SetOrder(xBaseOrder);
    table.First();
  } else {
    table.SetSQL(select);
    table.ExecSQL();
  }
  return !table.Eof();
}

}  // namespace velcor::navigator
