// Writes the shipped cable and library tables and the update script into a folder: make_shipped_tables <folder>.
// The files in data/ are its output; the tests check that they still are.
#include <QtCore/QString>
#include <cstdio>
#include <exception>

#include "velcor/tables/shipped/shipped_cable_designs.h"
#include "velcor/tables/shipped/shipped_cable_details.h"
#include "velcor/tables/shipped/shipped_library_tables.h"
#include "velcor/tables/shipped/shipped_update_script.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_shipped_tables <folder>\n");
    return 2;
  }
  QString folder = QString::fromLocal8Bit(argv[1]);
  if (!folder.endsWith(u'/')) folder += u'/';
  try {
    velcor::tables::WriteShippedLibraryTables(folder);  // the rule files that the cable designs read
    velcor::tables::WriteShippedDataFolderTables(folder);  // before the cable tables, which fill two of them
    velcor::tables::WriteShippedUpdateScript(folder);
    velcor::tables::WriteShippedCableTables(folder);
    velcor::tables::WriteShippedCableDetails(folder);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_shipped_tables: %s\n", error.what());
    return 1;
  }
  return 0;
}
