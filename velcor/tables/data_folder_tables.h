#pragma once
// The DBF tables of an xBase data folder and their catalogues: the study and
// execution tables, the cable library and the recycle bin, which the
// structure update creates when a folder lacks them, and the duct-bank,
// heat-source, load, day-portion and shape tables, which the folder's
// preparation copies or creates.

#include <vector>

#include "velcor/tables/column_catalogue.h"

namespace velcor::tables {

struct DataFolderTable {
  const char* file;
  const TableCatalogue* catalogue;
  bool createdByUpdate;
};

std::vector<DataFolderTable> DataFolderTables();

}  // namespace velcor::tables
