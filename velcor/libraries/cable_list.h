#pragma once
// The rows of the cable library as the cable design window lists them:
// "(" + id + ") " + title with the kind's picture, filtered by kind and by
// the navigator's stored condition, in id or title order. No widgets.

#include <QtCore/QList>
#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseTableCables;
}

namespace velcor::libraries {

struct CableListEntry {
  QString text;          // "(" + trimmed id + ") " + title
  QString id;            // trimmed
  QString recordNumber;  // xBase record number, "0" on the SQL backends, "-1" for a cable not saved yet
  int kind = 0;          // image index of the kind; -1 for none (a new cable without a core count)
};

// The kind's image index: 9 single core, 14 and 13 pipe type triangular and
// cradled, 10 sector-shaped three core, 8 three core.
int CableKindImageIndex(int numbCon, int install, int pipConfi, int condCon);

// Whether a row of `kind` is listed under `view` (0 all, or 14, 9, 8; pipe
// type takes both pipe kinds, three core both three-core kinds).
bool KindPassesView(int view, int kind);

struct CableListQuery {
  int view = 0;
  bool sortByTitle = false;
  int keyOrder = 0;    // xBase index orders
  int titleOrder = 0;
  QString filterCondition;  // the navigator's stored xBase condition
};

struct CableListResult {
  QList<CableListEntry> entries;
  QString error;  // why the filter condition could not be used; nothing is listed then
};

// Walks the library's rows (xBase in the index order under the condition as
// a filter, the SQL backends through one SELECT whose condition values are
// bound parameters).
CableListResult ReadCableList(tables::TDBBaseTableCables& table, const CableListQuery& query);

}  // namespace velcor::libraries
