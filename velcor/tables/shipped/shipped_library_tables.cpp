#include "velcor/tables/shipped/shipped_library_tables.h"

#include <utility>
#include <vector>

#include "platform/xbase/table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/dao_engine.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/ductbank_table.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/program_folder_tables.h"
#include "velcor/tables/settings_table.h"
#include "velcor/tables/shape_table.h"
#include "velcor/tables/shipped/shipped_cable_defaults.h"
#include "velcor/tables/shipped/shipped_starter_library.h"

namespace velcor::tables {
namespace {

std::vector<std::pair<QString, const TableCatalogue*>> Files() {
  return {
      {QStringLiteral("DUCTLIB.DBF"), &DuctbankCatalogue()},
      {QStringLiteral("HEATLIB.DBF"), &HeatSourceCatalogue()},
      {QStringLiteral("LOADWIN.DBF"), &LoadWinCatalogue()},
      {QStringLiteral("daywin.dbf"), &DayWinCatalogue()},
      {QStringLiteral("SHAPEWIN.DBF"), &ShapeWinCatalogue()},
      {QStringLiteral("SETTINGS.DBF"), &SettingsCatalogue()},
      {QStringLiteral("cabfltr.dbf"), &CableFilterCatalogue()},
      {QStringLiteral("Inpload.dbf"), &ImportLoadCatalogue()},
      {QStringLiteral("INPRAP.DBF"), &ImportReportCatalogue()},
      {QStringLiteral("DEFTAB.DBF"), &DefaultCableDimCatalogue()},
      {QStringLiteral("CNXLDEF.DBF"), &ExtrudedDefCatalogue()},
      {QStringLiteral("PIPEDEF.DBF"), &PipeDefCatalogue()},
      {QStringLiteral("LPOFDEF.DBF"), &LpofDefCatalogue()},
  };
}

// The settings of a new installation: metric, 50 Hz, standard conductor
// resistances, 100 % duct fill.
void WriteDefaultSettings(const QString& folder) {
  ApolloTable file;
  file.DatabaseName = folder;
  file.TableName = QStringLiteral("SETTINGS.DBF");
  TDBXBaseTableSettings settings;
  settings.SetXBaseApolloTableConnect(&file);
  settings.SetExclusive(true);
  settings.Open();
  settings.Append();
  settings.SetUnits(QStringLiteral("M"));
  settings.SetF(50);
  settings.SetCableResis(1);
  settings.SetDuctFill(100);
  settings.Post();
  settings.Close();
}

}  // namespace

QStringList ShippedLibraryTableFiles() {
  QStringList names;
  for (const auto& [name, catalogue] : Files()) names << name;
  return names;
}

void WriteShippedLibraryTables(const QString& folder) {
  for (const auto& [name, catalogue] : Files())
    platform::xbase::Table::Create((folder + name).toStdString(), DbfFields(*catalogue));
  WriteDefaultSettings(folder);
  WriteShippedCableDefaults(folder);
  WriteShippedStarterLibrary(folder);
  CreateSystemDatabase(folder + QStringLiteral("SystemData.mdb"));
  CreateDataDatabase(folder + QStringLiteral("VelcorData.mdb"));
}

}  // namespace velcor::tables
