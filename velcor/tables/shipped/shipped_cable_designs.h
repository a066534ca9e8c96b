#pragma once
// The cable designs of the cable library that the program folder ships, and
// the writer of the shipped cable tables: CABLES.DBF with those designs and
// the empty study-cable template STUDCAB.TMPCAP.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {

class TDBBaseTableCables;

// Writes the shipped designs into appended rows of a cable table, in order.
void AppendShippedCableDesigns(TDBBaseTableCables& table);
// Their ids, in the order written.
QStringList ShippedCableIds();
// Creates "CABLES.DBF" and "STUDCAB.TMPCAP" in the folder (one trailing "/").
void WriteShippedCableTables(const QString& folder);

}  // namespace velcor::tables
