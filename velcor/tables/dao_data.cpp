/*
 * Gives the table objects their database table names as soon as the data object is constructed. A
 * local list pairs the objects with names, and one loop applies it.
 */
#include "velcor/tables/dao_data.h"

namespace velcor::tables {

TDAOData::TDAOData() {
  // The entries point at the member objects themselves, so the loop names those and not copies.
  // Both objects of a pair get the same name and so address one database table.
  const struct {
    platform::sql::AccessTable* first;
    platform::sql::AccessTable* second;
    const char* name;
  } tables[] = {
      {&ADOStudyTable, &ADOStudyTable2, "STUDYHED"},
      {&ADOStudCabTable, &ADOStudCabTable2, "STUDCAB"},
      {&ADOAlsssTable, &ADOAlsssTable2, "ALSSS"},
      {&ADOCalctypeTable, &ADOCalctypeTable2, "CALCTYPE"},
      {&ADOCablesInstTable, &ADOCablesInstTable2, "CABLES_INST"},
      {&ADOMultiLayerInstallationTable, &ADOMultiLayerInstallationTable2, "MULTIPLELAYER"},
      {&ADOTransientTable, &ADOTransientTable2, "TRANSIEN"},
      {&ADOCableTable, &ADOCableTable2, "CABLES"},
      {&ADOLoadWinTable, &ADOLoadWinTable2, "LOADWIN"},
      {&ADODayWinTable, &ADODayWinTable2, "DAYWIN"},
      {&ADOShapeWinTable, &ADOShapeWinTable2, "SHAPEWIN"},
      {&ADODuctbankTable, &ADODuctbankTable2, "DUCTLIB"},
      {&ADOHeatSourceTable, &ADOHeatSourceTable2, "HEATSRCLIB"},
      {&ADOSettingsTable, nullptr, "SETTINGS"},
      {&ADOCableFilterTable, nullptr, "CABFLTR"},
  };
  for (const auto& table : tables) {
    table.first->SetTableName(QString::fromLatin1(table.name));
    // The last two entries have no second object.
    if (table.second) table.second->SetTableName(QString::fromLatin1(table.name));
  }
}

}  // namespace velcor::tables
