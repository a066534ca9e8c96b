#pragma once
// The cable designs of the cable library that the program folder ships, and
// the writer of the shipped cable tables: CABLES.DBF with those designs and
// the empty study-cable template STUDCAB.TMPCAP.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {

class TDBBaseTableCables;

// Writes the shipped designs into appended rows of a cable table, in order;
// `folder` holds the rule files and conductor tables of WriteShippedCableDefaults.
void AppendShippedCableDesigns(TDBBaseTableCables& table, const QString& folder);
// Their ids, in the order written.
QStringList ShippedCableIds();
// Creates "CABLES.DBF" and "STUDCAB.TMPCAP" in the folder (one trailing "/"),
// which must hold the shipped library tables already.
void WriteShippedCableTables(const QString& folder);

}  // namespace velcor::tables
