#pragma once
// The study database's load, day-portion and shape table objects serve
// either the library (LOADWIN, DAYWIN, SHAPEWIN) or the last extraction of
// recorded loads (their HISTORICAL_ twins); the same objects switch between
// the two, closed and opened again.

#include <QtCore/QString>

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
}  // namespace velcor::tables

namespace velcor::historical {

// Serves the named table; nothing happens when it serves it already.
void ServeTable(tables::TDBBaseTable& table, const QString& name);
// The load table serves HISTORICAL_LOADWIN.
bool ServesHistoricalLoads(const tables::TDBBaseEngine& study);
// The three tables switched to the twins (true) or back to the library.
void ServeHistoricalLoadTables(tables::TDBBaseEngine& study, bool historical);

}  // namespace velcor::historical
