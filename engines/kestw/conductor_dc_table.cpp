// The IEC 60228 maximum DC resistances at 20 deg C of standard conductor sizes.
#include <cmath>
#include <span>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

struct Iec60228Row {
  double area;       // mm2
  double copper;     // ohm/km; 0 = size not held for the material
  double aluminium;
};

// Rows must stay in ascending order of area: the lookup takes the first and last rows as the
// limits and interpolates between neighbours.
constexpr Iec60228Row kStrandedTable[] = {
    {0.5, 36.0, 0},       {0.75, 24.5, 0},      {1, 18.1, 0},         {1.5, 12.1, 0},
    {2.5, 7.41, 0},       {4, 4.61, 7.41},      {6, 3.08, 4.61},      {10, 1.83, 3.08},
    {16, 1.15, 1.91},     {25, 0.727, 1.20},    {35, 0.524, 0.868},   {50, 0.387, 0.641},
    {70, 0.268, 0.443},   {95, 0.193, 0.320},   {120, 0.153, 0.253},  {150, 0.124, 0.206},
    {185, 0.0991, 0.164}, {240, 0.0754, 0.125}, {300, 0.0601, 0.100}, {400, 0.0470, 0.0778},
    {500, 0.0366, 0.0605}, {630, 0.0283, 0.0469}, {800, 0.0221, 0.0367}, {1000, 0.0176, 0.0291},
    {1200, 0.0151, 0.0247}, {1400, 0.0129, 0.0212}, {1600, 0.0113, 0.0186}, {1800, 0.0101, 0.0165},
    {2000, 0.0090, 0.0149},
};

// Copper ends at 150 mm2 here while aluminium goes on to 300 mm2; the zeros keep both in one
// table.
constexpr Iec60228Row kSolidTable[] = {
    {0.5, 36.0, 0},     {0.75, 24.5, 0},    {1, 18.1, 0},        {1.5, 12.1, 18.1},  {2.5, 7.41, 12.1},
    {4, 4.61, 7.41},    {6, 3.08, 4.61},    {10, 1.83, 3.08},    {16, 1.15, 1.91},   {25, 0.727, 1.20},
    {35, 0.524, 0.868}, {50, 0.387, 0.641}, {70, 0.268, 0.443},  {95, 0.193, 0.320}, {120, 0.153, 0.253},
    {150, 0.124, 0.206}, {185, 0, 0.164},   {240, 0, 0.125},     {300, 0, 0.100},
};

// An area converted from m2 seldom equals a nominal size exactly, so a row counts as met within
// this distance.
constexpr double kRowMatch = 0.001;     // mm2
constexpr double kTableMargin = 1.0;    // mm2
constexpr double kRangeMargin = 0.1;    // mm2

// Every material other than copper reads the aluminium column, so the caller must have turned the
// others away first.
double ResistanceOf(const Iec60228Row& row, int material) {
  return material == kCopperConductor ? row.copper : row.aluminium;
}

// The sizes that IEC 60228 does not give for a material and construction.
bool OutsideConstructionRange(int material, int construction, double mm2) {
  // The bounds give way by 0.1 mm2, so that rounding does not refuse a nominal size: below(25)
  // holds only under 24.9.
  auto below = [mm2](double bound) { return mm2 < bound - kRangeMargin; };
  auto above = [mm2](double bound) { return mm2 > bound + kRangeMargin; };
  bool shaped = construction == kSectorShaped || construction == kOval;
  if (material == kAluminiumConductor) {
    if (shaped) return below(25) || above(630);
    if (construction == kCompact) return below(16);
    if (construction == kStranded) return below(4);
    if (construction == kSolidConductor) return below(1.5);
  } else {
    if (shaped) return below(25) || above(630);
    if (construction == kCompact) return below(1.5);
    if (construction == kSolidConductor) return above(150);
  }
  return false;
}

// Refused makes the caller report the conductor and set its status; OutsideUnresolved is silent
// and changes nothing.
enum class Lookup { Found, Refused, OutsideUnresolved };

Lookup LookUpIec60228(int material, int construction, double mm2, double& ohmPerKm) {
  std::span<const Iec60228Row> table;
  // Constructions 9 and 10, of five segments and with peripheral strands, match neither table and
  // are refused.
  if (construction == kSolidConductor) table = kSolidTable;
  else if (construction >= 1 && construction <= 7) table = kStrandedTable;
  else return Lookup::Refused;
  if (material != kCopperConductor && material != kAluminiumConductor) return Lookup::Refused;
  // The stranded table takes areas up to 2001 mm2 and the solid one up to 301 mm2.
  if (mm2 < table.front().area - kTableMargin || mm2 > table.back().area + kTableMargin) return Lookup::Refused;

  bool resolved = false;
  for (const Iec60228Row& row : table) {
    if (std::fabs(row.area - mm2) <= kRowMatch) {
      ohmPerKm = ResistanceOf(row, material);
      // A size that the table does not hold for the material has no resistance.
      if (ohmPerKm == 0) return Lookup::Refused;
      resolved = true;
      break;
    }
  }
  if (!resolved) {
    for (size_t i = 1; i < table.size() && !resolved; ++i) {
      const Iec60228Row& low = table[i - 1];
      const Iec60228Row& high = table[i];
      if (mm2 > low.area && mm2 < high.area) {
        double rLow = ResistanceOf(low, material), rHigh = ResistanceOf(high, material);
        // A 0 marks a size not held, not a resistance, so it must not enter the interpolation:
        // solid copper of 170 mm2 lies between 150 and the empty 185 row and is refused.
        if (rLow == 0 || rHigh == 0) return Lookup::Refused;
        // Linear in the area: stranded copper of 450 mm2 gives 0.0470 - 0.0104 * 50 / 100 = 0.0418
        // ohm/km.
        ohmPerKm = rLow + (rHigh - rLow) * (mm2 - low.area) / (high.area - low.area);
        resolved = true;
      }
    }
  }
  // This applies even to a size the table has resolved: compact copper of 1 mm2 has a row but is
  // refused, being under 1.4. ohmPerKm may be filled by then and counts only with Found.
  if (OutsideConstructionRange(material, construction, mm2)) return Lookup::Refused;
  // Unresolved areas lie just past an end of the table, such as 2000.5 mm2 stranded.
  return resolved ? Lookup::Found : Lookup::OutsideUnresolved;
}

void ReportAreaNotInTable(SteadyStateRun& run, double mm2) {
  // With no report unit, or a closed one, the two lines are dropped; the caller still sets the
  // status.
  if (run.REPORT_UNIT == 0 || !common::IsChannelOpen(run.REPORT_UNIT)) return;
  common::WriteRecord(run.REPORT_UNIT, common::FormattedRecord()
                                       .X(4)
                                       .F(mm2, 9, 4)
                                       .Text(" mm2 AREA NOT IN IEC 228, FOR THIS CONDUCTOR")
                                       .Str());
  common::WriteRecord(run.REPORT_UNIT,
                      common::FormattedRecord().X(4).Text(" TYPE AND CONSTRUCTION, RESISTANCE IS CALCULATED").Str());
}

}  // namespace

void CONDUCTOR_DC_RESISTANCE(SteadyStateRun& run, int material, int construction, double area, double& resistivity, double& status) {
  // The tables are in mm2, while the design areas are in m2.
  double mm2 = area * 1.0e6;
  double ohmPerKm = 0;
  switch (LookUpIec60228(material, construction, mm2, ohmPerKm)) {
    case Lookup::Found:
      // Turned into an equivalent resistivity because the caller divides by the area again. For
      // 450 mm2 and 0.0418 ohm/km this is 4.18e-5 * 4.5e-4 = 1.881e-8 ohm.m.
      resistivity = ohmPerKm / 1000.0 * area;
      return;
    case Lookup::Refused:
      ReportAreaNotInTable(run, mm2);
      status = kNotInTable;
      return;
    case Lookup::OutsideUnresolved:
      // Within a millimetre of the table's ends: the caller keeps the resistivity.
      return;
  }
}

}  // namespace engines::kestw
