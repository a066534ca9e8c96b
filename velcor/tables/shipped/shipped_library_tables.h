#pragma once
// The empty library tables that data-folder preparation copies or takes the
// structure of, and the program-folder tables: SETTINGS.DBF with its one
// metric row, the cable filters, the import scratch tables and the default
// tables, all written from the column catalogues.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::tables {

// The file names, in the order written.
QStringList ShippedLibraryTableFiles();
// Creates them in the folder (one trailing "/") with the default conductor
// sizes and rule files (shipped_cable_defaults.h), and the system database
// "SystemData.mdb" that the Access engine opens from the program folder, and
// the empty "VelcorData.mdb" that a converted xBase data folder starts from.
void WriteShippedLibraryTables(const QString& folder);

}  // namespace velcor::tables
