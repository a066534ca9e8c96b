#pragma once
// One step of the section list's search: which line, scanned from where and
// in which direction, holds the text first.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::network {

struct TSectionSearch {
  QString Text;
  bool CaseSensitive = false;
  bool FromCursor = true;  // else the entire list, first to last
  bool Backward = false;   // with FromCursor only
};

// The first matching line in scan order, -1 when none; `current` is the
// list's current line (-1 for none).
int FindSectionLine(const QStringList& lines, int current, const TSectionSearch& search);

}  // namespace velcor::network
