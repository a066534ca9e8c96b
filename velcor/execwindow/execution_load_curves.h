#pragma once
// The load curves, heat-source curve and load shapes of an execution, rebuilt
// from the load library before a deck is written: LoadCurves, HeatSourceCurves
// and Shapes of the execution record, in the entry layouts of record_layout.h.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>
#include <array>
#include <optional>

namespace velcor::execution {
class TExecutionRecord;
}

namespace velcor::execwindow {

struct LibraryDayPortion {
  QString shapeKey;
  double scalingFactor = 0.0;
};

// A LOADWIN row (or a heat-source library row) with its DAYWIN rows in order.
struct LibraryCurve {
  QString title;
  QList<LibraryDayPortion> dayPortions;
};

// The 24 steps of a SHAPEWIN row, as single-precision reals.
struct LibraryShape {
  std::array<float, 24> hours{};
  std::array<float, 24> values{};
};

// What the rebuild reads of the load library; none for a key it does not hold.
class LoadLibrary {
 public:
  virtual ~LoadLibrary() = default;
  virtual std::optional<LibraryCurve> FindLoad(const QString& loadId) = 0;
  virtual std::optional<LibraryCurve> FindHeatSource(const QString& heatSourceId) = 0;
  virtual std::optional<LibraryShape> FindShape(const QString& shapeKey) = 0;
};

struct LoadCurveContext {
  int eventHour = 0;  // the dynamic-rating event's hour, else 0
  // Network load data outside the dynamic-rating editions: load shapes start at their peak hour.
  bool rotateLoadShapes = false;
};

class ExecutionLoadCurves {
 public:
  ExecutionLoadCurves(execution::TExecutionRecord& record, LoadLibrary& library, const LoadCurveContext& context)
      : record_(record), library_(library), context_(context) {}

  // Rebuilds the three arrays from the cables' loads and the transient heat source.
  void LoadExecutionLoadCurves();
  // Adds or replaces one load curve and its shapes; "1" (the built-in steady-state curve) is ignored.
  void AddLoadCurve(const QString& loadId);
  // Adds or replaces the curve of the heat source of GeneralData and its shapes.
  void AddHeatSourceCurve();
  void AddShapes(const QStringList& shapeKeys, bool isLoad);

 private:
  // Adds or replaces entry `found` of `curves` (a new one when -1) from the library's curve, then its shapes.
  void AddCurve(QVariantList& curves, int found, const QString& id, const std::optional<LibraryCurve>& curve,
                bool isLoad);

  execution::TExecutionRecord& record_;
  LoadLibrary& library_;
  LoadCurveContext context_;
};

// Whether the execution's loads are network load data: the data folder holds
// "LumeraToVelcor.ok", or the server backend outside the dynamic-rating editions.
bool IsNetworkLoadData(const QString& dataFolder, bool serverBackend);
// Network load shapes start at their peak hour: network load data outside the
// dynamic-rating editions (an exported folder's marker included).
bool RotatesNetworkLoadShapes(const QString& dataFolder, bool serverBackend);

}  // namespace velcor::execwindow
