#pragma once
// The text of one line of the installation data window: a cable line in the
// installation view, in results mode or in the load-assignment view, and
// the heat-source line. Fixed-pitch columns; a longer id or number pushes
// the rest of its line to the right rather than being cut.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>

namespace velcor::dialogs {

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
