#include "engines/pelvora/point_temperatures.h"

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/pelvora/run_log.h"

namespace engines::pelvora {

namespace {

// How far outside [0, 1] an area coordinate may lie and still count as inside.
// Area coordinates are fractions of the element, so the margin scales with it:
// a point on a node or an edge, whose coordinates come out as 0 or 1 give or
// take rounding, finds its element; a point truly outside does not.
constexpr double kOnElementMargin = 1.0e-6;

bool WithinElement(double coordinate) {
  return coordinate >= -kOnElementMargin && coordinate <= 1.0 + kOnElementMargin;
}

}  // namespace

double TEMPERATURE_AT_POINTS(double x, double y, const FeModel& model, const std::vector<double>& temperatures) {
  for (int e = 1; e <= model.NL; ++e) {
    const auto& corner = model.corners[Slot(e)];
    const double x1 = model.x[Slot(corner[0])], y1 = model.y[Slot(corner[0])];
    const double x2 = model.x[Slot(corner[1])], y2 = model.y[Slot(corner[1])];
    const double x3 = model.x[Slot(corner[2])], y3 = model.y[Slot(corner[2])];
    const double D = x1 * (y2 - y3) + x2 * (y3 - y1) + x3 * (y1 - y2);
    // An element of no area holds no point.
    if (D == 0.0) continue;
    const double l1 = ((y2 - y3) * x + (x3 - x2) * y + (x2 * y3 - x3 * y2)) / D;
    if (!WithinElement(l1)) continue;
    const double l2 = ((y3 - y1) * x + (x1 - x3) * y + (x3 * y1 - x1 * y3)) / D;
    if (!WithinElement(l2)) continue;
    const double l3 = ((y1 - y2) * x + (x2 - x1) * y + (x1 * y2 - x2 * y1)) / D;
    if (!WithinElement(l3)) continue;
    return l1 * temperatures[Slot(corner[0])] + l2 * temperatures[Slot(corner[1])] +
           l3 * temperatures[Slot(corner[2])];
  }
  return kNotInGridTemperature;
}

void WritePointTemperatures(const FeRunOptions& options, const FeModel& model, const std::vector<double>& temperatures) {
  if (options.pointCount <= 0) return;
  common::RewindChannel(kNodtemUnit);
  for (int p = 1; p <= options.pointCount; ++p) {
    const double x = options.pointX[Slot(p)];
    const double y = options.pointY[Slot(p)];
    const double temperature = TEMPERATURE_AT_POINTS(x, y, model, temperatures);
    if (temperature == kNotInGridTemperature) {
      WriteRunLog("");
      WriteRunLog("");
      WriteRunLog("***ERROR:THE POINT OF THE SPECIFIED COORDINATES IS NOT IN THE GRID");
    }
    // A point outside the mesh shows the sentinel as asterisks, which RUN.TXT
    // explains: no result that fails to fit.
    const bool inGrid = temperature != kNotInGridTemperature;
    const auto field = [inGrid](double value) {
      return inGrid ? common::FormatFixed(value, 8, 3) : common::FormatFixedTrace(value, 8, 3);
    };
    common::WriteRecord(kNodtemUnit, "");
    common::WriteRecord(kNodtemUnit, common::FormattedRecord()
                                         .X(10)
                                         .Text("TEMPERATURE AT POINT X =")
                                         .Text(field(x))
                                         .X(3)
                                         .Text("Y =")
                                         .Text(field(y))
                                         .X(2)
                                         .Text("IS ")
                                         .Text(field(temperature))
                                         .Str());
  }
}

}  // namespace engines::pelvora
