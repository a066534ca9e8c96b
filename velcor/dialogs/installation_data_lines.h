#pragma once
// The text of one line of the installation data window: a cable line in the
// installation view, in results mode or in the load-assignment view, and
// the heat-source line. Fixed-pitch columns; a longer id or number pushes
// the rest of its line to the right rather than being cut.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>

namespace velcor::dialogs {

// Where the pieces of a line stand (first character, width), for the headings over them.
struct LineColumn {
  int first;
  int width;
};
namespace line_columns {
inline constexpr LineColumn kId{0, 10};
inline constexpr LineColumn kCircuit{10, 5};  // the blank before, number and marks
inline constexpr LineColumn kPhase{15, 3};
inline constexpr LineColumn kFirstValue{19, 7};   // X, or the temperature
inline constexpr LineColumn kSecondValue{27, 7};  // Y, or the ampacity
inline constexpr LineColumn kThirdValue{35, 7};
inline constexpr LineColumn kLoadId{16, 11};
inline constexpr LineColumn kLoadStatus{29, 11};  // after its two leading blanks
inline constexpr LineColumn kLoadFactor{40, 12};
inline constexpr LineColumn kHeatKind{0, 5};
inline constexpr LineColumn kHeatIntensity{8, 7};
inline constexpr LineColumn kHeatX{17, 6};
inline constexpr LineColumn kHeatY{24, 6};
inline constexpr LineColumn kHeatDiameter{33, 6};
inline constexpr LineColumn kHeatSourceId{10, 10};
inline constexpr LineColumn kHeatStatus{27, 6};
inline constexpr LineColumn kHeatFactor{40, 6};
}  // namespace line_columns

enum class InstallationView { Installation, Results, AssignLoads };

struct CableLineContext {
  InstallationView view = InstallationView::Installation;
  bool feederIdColumn = false;
  bool loadFactorColumn = false;
  bool unequallyLoaded = false;
  int autoReferenceFlag = 0;         // general item 88
  bool multipleDuctbankMode = false;
  double meterToFoot = 1.0;
  float hottestTemperature = 0.0f;
  bool currentGivenTransient = false;  // transient option 2, 3 or 6
  bool useSecondScaleFactor = false;   // the dynamic-rating method reads item 3 of the load
  // True when the historical-load system holds `loadId` with status "D".
  std::function<bool(const QString& loadId)> isOffLine;
};

// The number right-aligned in `width` characters with `decimals`, as a 4-byte float.
QString FixedNumber(double value, int width, int decimals);

// The line of the cable at record offset `offset` of `cableTable`.
QString CableLine(const QVariantList& cableTable, int offset, const CableLineContext& context);

// The temperature, ampacity and hottest mark a results line shows.
struct LineResult {
  float temperature = 0.0f;
  double ampacity = 0.0;
};
LineResult ReadLineResult(const QVariantList& results, int cablesPerDuct);

struct HeatSourceLineContext {
  bool assignLoads = false;
  double meterToFoot = 1.0;
  double meterToInch = 1.0;
};

// The heat-source line from the general data.
QString HeatSourceLine(const QVariantList& generalData, const HeatSourceLineContext& context);

}  // namespace velcor::dialogs
