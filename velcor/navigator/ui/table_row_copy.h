#pragma once
// The one column copy between two tables of the same kind, used by the append
// of another database and by the copy of tagged items.

#include <QtCore/QStringList>

namespace velcor::tables {
class TDBBaseTable;
}

namespace velcor::navigator {

// Every column both tables store, but those named in `except` (letter case
// ignored), from the source's current row into the target's row in edit.
void CopyColumnsExcept(const tables::TDBBaseTable& source, tables::TDBBaseTable& target, const QStringList& except = {});

}  // namespace velcor::navigator
