/*
 * Reads load curves, shapes, feeder names, parameter sets and heat source values from the tables
 * of a database engine. Most library lookups first have the record location find a row and then
 * read fields from the matching table of the engine, so a read depends on the locate just before
 * it. A record that is not found comes back as an empty list, std::nullopt or false, while a
 * missing engine or table that the code has to read throws std::logic_error.
 */
#include "velcor/execwindow/engine_deck_sources.h"

#include <stdexcept>
#include <utility>

#include "velcor/core/fixed_width.h"
#include "velcor/network/engine_parameters_table.h"
#include "velcor/network/section_tables.h"
#include "velcor/tables/day_portion_table.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/heat_source_table.h"
#include "velcor/tables/load_table.h"
#include "velcor/tables/record_location.h"
#include "velcor/tables/shape_table.h"

namespace velcor::execwindow {

namespace {

constexpr int kLibraryKeyWidth = 10;

// Trims before padding, so that "AB1" and " AB1 " give the same key of ten characters, "AB1" and
// seven spaces.
QString Padded(const QString& key) { return core::LeftJustify(key.trimmed(), kLibraryKeyWidth); }

tables::TDBBaseEngine& EngineOf(tables::TDBBaseEngine* engine) {
  if (!engine) throw std::logic_error("No database engine is open for the load library");
  return *engine;
}

}  // namespace

// Asks the function at each use instead of keeping a pointer, so a change of the current engine is
// followed.
tables::TDBBaseEngine& EngineLoadLibrary::Engine() const { return EngineOf(engine_()); }

// Walks forward from the located row until the key changes, so it relies on the rows of one key
// standing together. No row for the key gives an empty list.
QList<LibraryDayPortion> EngineLoadLibrary::DayPortionsOf(const QString& key) {
  QList<LibraryDayPortion> portions;
  if (!location_.LocateDayPortionsOfLoad(Padded(key))) return portions;
  tables::TDBBaseTableDayWin& days = *Engine().DayWin;
  // In any letter case, as the locate found them (a load id comes upper-cased).
  for (; !days.Eof() && days.GetKeyLoad().trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0; days.MoveBy(1))
    portions.append({days.GetKeyShape().trimmed(), days.GetSf()});
  return portions;
}

std::optional<LibraryCurve> EngineLoadLibrary::FindLoad(const QString& loadId) {
  if (!location_.LocateLoad(Padded(loadId))) return std::nullopt;
  // The title is read while the located load is current; a load without day portions still yields
  // a curve, with an empty list.
  LibraryCurve curve{Engine().LoadWin->GetTitle(), {}};
  curve.dayPortions = DayPortionsOf(loadId);
  return curve;
}

std::optional<LibraryCurve> EngineLoadLibrary::FindHeatSource(const QString& heatSourceId) {
  if (!location_.LocateHeatSource(Padded(heatSourceId))) return std::nullopt;
  LibraryCurve curve{Engine().HeatSource->GetTitle(), {}};
  // Heat sources find their day portions by the same key column as loads.
  curve.dayPortions = DayPortionsOf(heatSourceId);
  return curve;
}

std::optional<LibraryShape> EngineLoadLibrary::FindShape(const QString& shapeKey) {
  if (!location_.LocateShape(Padded(shapeKey))) return std::nullopt;
  const tables::TDBBaseTableShapeWin& row = *Engine().ShapeWin;
  LibraryShape shape;
  for (int n = 0; n < tables::kShapeSteps; ++n) {
    shape.hours[n] = static_cast<float>(row.GetT(n));
    shape.values[n] = static_cast<float>(row.GetI(n));
  }
  return shape;
}

QString EngineFeederNetworks(tables::TDBBaseEngine* engine, const QString& idStudy, int execuNo) {
  network::TDBBaseTableSectionLocation* locations = engine ? engine->SectionLocation : nullptr;
  if (!locations) throw std::logic_error("The current engine has no section locations");
  QString names;
  locations->GetExecutionFeeders(idStudy, execuNo, names);
  return names;
}

bool EngineParameterSet(tables::TDBBaseEngine* engine, int index, double& tolerance, int& iterations,
                        int& temperatureSteps) {
  network::TDBBaseTableParvoEngineParameters* sets = engine ? engine->ParvoEngineParameters : nullptr;
  if (!sets) throw std::logic_error("The current engine has no engine parameter sets");
  // When the index is unknown the three output arguments keep the caller's values.
  if (!sets->FindParameterSet(index)) return false;
  tolerance = sets->GetTolerance();
  iterations = sets->GetNbIter();
  temperatureSteps = sets->GetTempSteps();
  return true;
}

std::optional<int> EngineHeatSourceHeorte(tables::TDBBaseEngine* engine, tables::TRecordLocation& location,
                                          const QString& key) {
  // The locate comes first, so an unknown key returns nullopt before the engine is looked at.
  if (!location.LocateHeatSource(Padded(key))) return std::nullopt;
  return EngineOf(engine).HeatSource->GetHeorte();
}

}  // namespace velcor::execwindow
