#pragma once
// The twelve tables of an xBase database, in the order a backup copies them.

#include <vector>

namespace velcor::tables {
class TDBBaseEngine;
class TDBBaseTable;
}  // namespace velcor::tables

namespace velcor::navigator {

// Cables, study headers, calculations, duct banks, transients, study cables,
// spacings, heat sources, loads, day portions, shapes and the recycle bin.
std::vector<tables::TDBBaseTable*> BackupTables(const tables::TDBBaseEngine& engine);

}  // namespace velcor::navigator
