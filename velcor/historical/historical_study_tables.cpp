/*
 * Moves the study engine's load, day-portion and shape table objects between two sets of tables by
 * changing the table names they work on. ServesHistoricalLoads judges by the load table alone, so
 * its answer holds for all three only while they are switched together through
 * ServeHistoricalLoadTables.
 */
#include "velcor/historical/historical_study_tables.h"

#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/shape_table.h"

namespace velcor::historical {

namespace {
const QString kTwinPrefix = QStringLiteral("HISTORICAL_");
}

void ServeTable(tables::TDBBaseTable& table, const QString& name) {
  // Returning here keeps a table that is already right open and undisturbed.
  if (table.GetTableName().compare(name, Qt::CaseInsensitive) == 0) return;
  table.Close();
  table.SetTableName(name);
  table.Open();
}

bool ServesHistoricalLoads(const tables::TDBBaseEngine& study) {
  // An engine without a load table object counts as not historical, whereas switching needs all
  // three objects to exist.
  return study.LoadWin && study.LoadWin->GetTableName().startsWith(kTwinPrefix, Qt::CaseInsensitive);
}

void ServeHistoricalLoadTables(tables::TDBBaseEngine& study, bool historical) {
  const QString prefix = historical ? kTwinPrefix : QString();
  ServeTable(*study.LoadWin, prefix + QStringLiteral("LOADWIN"));
  ServeTable(*study.DayWin, prefix + QStringLiteral("DAYWIN"));
  ServeTable(*study.ShapeWin, prefix + QStringLiteral("SHAPEWIN"));
}

}  // namespace velcor::historical
