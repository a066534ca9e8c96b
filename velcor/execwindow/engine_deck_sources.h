#pragma once
// What a deck and a solve read of an engine's own tables beyond the
// section: its load library, the networks of a section's feeders, the
// server's engine parameter sets and the heat sources' HEORTE. Shared by the
// running program (the current engine) and the server-side solver.

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <optional>

#include "velcor/execwindow/execution_load_curves.h"

namespace velcor::tables {
class TDBBaseEngine;
class TRecordLocation;
}  // namespace velcor::tables

namespace velcor::execwindow {

// The load, day-portion, shape and heat-source tables of the engine, keys left-justified to 10.
class EngineLoadLibrary : public LoadLibrary {
 public:
  EngineLoadLibrary(std::function<tables::TDBBaseEngine*()> engine, tables::TRecordLocation& location)
      : engine_(std::move(engine)), location_(location) {}
  std::optional<LibraryCurve> FindLoad(const QString& loadId) override;
  std::optional<LibraryCurve> FindHeatSource(const QString& heatSourceId) override;
  std::optional<LibraryShape> FindShape(const QString& shapeKey) override;

 private:
  tables::TDBBaseEngine& Engine() const;
  QList<LibraryDayPortion> DayPortionsOf(const QString& key);
  std::function<tables::TDBBaseEngine*()> engine_;
  tables::TRecordLocation& location_;
};

// Each throws when `engine` is nullptr or lacks the table.
QString EngineFeederNetworks(tables::TDBBaseEngine* engine, const QString& idStudy, int execuNo);
bool EngineParameterSet(tables::TDBBaseEngine* engine, int index, double& tolerance, int& iterations,
                        int& temperatureSteps);
std::optional<int> EngineHeatSourceHeorte(tables::TDBBaseEngine* engine, tables::TRecordLocation& location,
                                          const QString& key);

}  // namespace velcor::execwindow
