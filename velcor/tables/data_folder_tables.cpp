/*
 * Lists the DBF files of a data folder with the catalogue that describes each one and a mark
 * telling whether the structure update creates it.
 */
#include "velcor/tables/data_folder_tables.h"

#include "velcor/tables/alsss_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/calctype_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/transien_table.h"
#include "velcor/tables/undelete_table.h"

namespace velcor::tables {

// The seven tables marked true come first, then the five marked false. Names are not all in one
// case (daywin.dbf), so comparing them with other spellings must ignore case.
std::vector<DataFolderTable> DataFolderTables() {
  return {
      {"STUDYHED.DBF", &StudyCatalogue(), true},     {"CALCTYPE.DBF", &CalctypeCatalogue(), true},
      {"STUDCAB.DBF", &StudCabCatalogue(), true},    {"TRANSIEN.DBF", &TransienCatalogue(), true},
      {"ALSSS.DBF", &AlsssCatalogue(), true},        {"CABLES.DBF", &CablesCatalogue(), true},
      {"UNDELETE.DBF", &UndeleteCatalogue(), true},  {"DUCTLIB.DBF", &DuctbankCatalogue(), false},
      {"HEATLIB.DBF", &HeatSourceCatalogue(), false}, {"LOADWIN.DBF", &LoadWinCatalogue(), false},
      {"daywin.dbf", &DayWinCatalogue(), false},     {"SHAPEWIN.DBF", &ShapeWinCatalogue(), false},
  };
}

}  // namespace velcor::tables
