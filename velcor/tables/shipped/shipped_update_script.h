#pragma once
// The update script "update.dat" of the program folder, written from the
// column catalogues: a "+" line per column of each table of a data folder
// (type, width, decimals, place), version 4.2, so the structure update
// brings an older folder to the columns the program reads. The tables that
// the update creates when missing start with "+N".

#include <QtCore/QString>

namespace velcor::tables {

QString ShippedUpdateScript();
// "update.dat" in the folder (one trailing "/").
void WriteShippedUpdateScript(const QString& folder);
// The empty tables of a data folder that the program folder, the first data
// folder, would otherwise lack, so that a first start has nothing to update.
void WriteShippedDataFolderTables(const QString& folder);

}  // namespace velcor::tables
