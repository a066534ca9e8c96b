#pragma once
// What the transient results window reads and changes of the execution
// window whose reports it shows: the reports and their file dates, the curve
// set, the report modes and the record. The window asks for it at every use
// and keeps none of it.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <optional>
#include <vector>

#include "velcor/loads/load_bitmap.h"

#include "velcor/execwindow/result_views.h"

namespace velcor::execution {
class TExecutionRecord;
}

namespace velcor::loads {

class TransientReportHost {
 public:
  virtual ~TransientReportHost() = default;
  virtual execution::TExecutionRecord& Record() = 0;
  virtual const QStringList& SteadyStateReport() = 0;
  virtual QString SteadyStateReportDate() = 0;
  // Its first two lines are the report date and an empty line.
  virtual const QStringList& TransientReport() = 0;
  virtual QString TransientReportDate() = 0;
  virtual QVariantList& TransientCurves() = 0;
  // The cable-table base index of each curve's cable.
  virtual const QStringList& TransientReferenceCables() = 0;
  virtual execwindow::TransientReportModes& ReportModes() = 0;
  // The installation data window lists feeder ids instead of cable ids.
  virtual bool ShowsFeederIds() = 0;
  // The execution window's installation data window exists and is visible.
  virtual bool ShowsInstallationData() = 0;
  virtual bool IsHistoricalLoadSimulation() = 0;
  // "Date: ..." or "Week of: ..."; empty outside the historical-load simulation.
  virtual QString HistoricalPeriodText() = 0;
  // The exceedance report measures against the normal, not the emergency, temperature.
  virtual bool ReportsNormalTemperatures() = 0;
  // The run folder the engines wrote into.
  virtual QString RunFolder() = 0;
  // The execution window back to its own size and tool bar once the report window closes.
  virtual void ReportWindowClosed() = 0;
  // The main window's coordinate panel, which shows the values under the pointer.
  virtual void ShowCoordinates(const QString& text) = 0;
  // The dynamic-rating event: its hour of day and time text (empty without an event).
  virtual int EventHour() = 0;
  virtual QString EventTimeText() = 0;
  // The portions of the load (or heat source) `key` as the navigator's tree holds them.
  virtual std::vector<CurvePortion> CurvePortions(bool load, const QString& key) = 0;
  // The network edition's heading over the graph: the study's caption, the
  // execution window's, the name of a network and the title of a load
  // (nullopt when the load is not in its table).
  virtual QString StudyCaption() = 0;
  virtual QString SectionCaption() = 0;
  virtual QString NetworkName(const QString& networkId) = 0;
  virtual std::optional<QString> LoadTitle(const QString& loadId) = 0;
  // Whether the heat source `id` is given in W/m; nullopt when it is not in its table.
  virtual std::optional<bool> HeatSourceInWattsPerMetre(const QString& id) = 0;
};

}  // namespace velcor::loads
