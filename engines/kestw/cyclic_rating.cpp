#include "engines/kestw/cyclic_rating.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/ampacity_iteration.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/thermal_capacitance.h"

namespace engines::kestw {

namespace {

constexpr int kHours = 24;
constexpr int kMaxTitles = 50, kMaxShapes = 50, kMaxPoints = 500, kMaxListEntries = 500;
constexpr int kLoadCurveUnit = 29;
constexpr double kEuler = 0.5772;
constexpr double kSecondsPerHour = 3600.0;
constexpr int kDailyCurve = 2, kLossLoadFactor = 1;

size_t CyclicCell(int index) { return static_cast<size_t>(index); }

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<double> Numbers(const std::string& record) {
  std::string text = record;
  std::replace(text.begin(), text.end(), ',', ' ');
  std::istringstream in(text);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

// The records of D9P.TXT, one after the other.
class CurveRecords {
 public:
  explicit CurveRecords(const std::string& text) : in_(text) {}
  bool Next(std::string& record) {
    if (!std::getline(in_, record)) return false;
    if (!record.empty() && record.back() == '\r') record.pop_back();
    return true;
  }
  // The first value of the next record; false at the end or without a value.
  bool Count(int& count) {
    std::string record;
    if (!Next(record)) return false;
    const auto values = Numbers(record);
    if (values.empty()) return false;
    count = static_cast<int>(values[0]);
    return true;
  }

 private:
  std::istringstream in_;
};

DailyLosses Problem(const std::string& text) {
  DailyLosses day;
  day.problem = text;
  return day;
}

// E as the attainment factors take it: 0 far away, the two first terms close by.
double AttainmentE(double x) {
  if (x >= 8.0) return 0.0;
  if (x < 0.01) return x - std::log(x) - kEuler;
  return EXPONENTIAL_INTEGRAL(x);
}

}  // namespace

DailyLosses FillDay(const std::vector<LoadPoint>& points) {
  DailyLosses day;
  int hour = 1, end = 0;
  for (const LoadPoint& point : points) {
    if (hour > kHours) break;
    const int rounded = static_cast<int>(std::lround(point.hours));
    if (point.hours >= 25.0) end = kHours;
    else if (rounded > 0) end = std::min(kHours, hour + rounded - 1);
    for (int h = hour; h <= end; ++h) day.hour[CyclicCell(h - 1)] = point.value;
    hour = std::max(hour, end + 1);
  }
  const double largest = *std::max_element(day.hour.begin(), day.hour.end());
  if (!(largest > 0)) return Problem("LOAD CURVE IS ZERO AT EVERY HOUR");
  for (double& value : day.hour) value = (value / largest) * (value / largest);
  return day;
}

DailyLosses READ_LOAD_CURVE(const std::string& d9p, const std::string& id) {
  const std::string wanted = Trimmed(id);
  CurveRecords records(d9p);
  int titles = 0, listEntries = 0;
  std::string header;
  while (records.Next(header)) {
    const std::string title = header.size() > 10 ? Trimmed(header.substr(10, 60)) : "";
    if (title.empty()) break;
    if (++titles > kMaxTitles) return Problem("D9P.TXT HOLDS MORE THAN 50 LOAD CURVES");
    const bool asked = Trimmed(header.substr(0, std::min<size_t>(10, header.size()))) == wanted;
    int shapes = 0;
    if (!records.Count(shapes)) break;
    if (shapes > kMaxShapes) return Problem("D9P.TXT HOLDS A CURVE OF MORE THAN 50 SHAPES");
    for (int shape = 1; shape <= shapes; ++shape) {
      int count = 0;
      if (!records.Count(count)) return Problem("D9P.TXT ENDS INSIDE A CURVE");
      if (count > kMaxPoints) return Problem("D9P.TXT HOLDS A SHAPE OF MORE THAN 500 POINTS");
      std::vector<LoadPoint> points;
      double total = 0;
      for (int point = 1; point <= count; ++point) {
        std::string record;
        if (!records.Next(record)) return Problem("D9P.TXT ENDS INSIDE A CURVE");
        const auto values = Numbers(record);
        LoadPoint p;
        if (!values.empty()) p.value = values[0];
        if (values.size() > 1) p.hours = values[1];
        total += p.hours;
        points.push_back(p);
      }
      if (asked && total >= kHours) return FillDay(points);
    }
    int m = 0;
    records.Count(m);
    listEntries += std::max(0, m);
    if (listEntries > kMaxListEntries) return Problem("D9P.TXT HOLDS MORE THAN 500 LIST ENTRIES");
    std::string list;
    records.Next(list);
  }
  return Problem("LOAD CURVE " + wanted + " NOT FOUND IN D9P.TXT");
}

double EXPONENTIAL_INTEGRAL(double x) {
  double sum = x - std::log(x) - kEuler;
  if (x * x / 4.0 <= 1e-5) return sum;
  double power = x, factorial = 1.0;
  for (int n = 2;; ++n) {
    power *= x;
    factorial *= n;
    const double term = power / (n * factorial);
    if (term <= 1e-5) break;
    sum += (n % 2 == 0 ? -term : term);
  }
  return sum;
}

PeakSequence PEAK_SEQUENCE_OF(const DailyLosses& day) {
  PeakSequence s;
  int peak = 1;
  for (int h = 1; h <= kHours; ++h) {
    s.mu += day.hour[CyclicCell(h - 1)] / kHours;
    if (day.hour[CyclicCell(h - 1)] >= day.hour[CyclicCell(peak - 1)]) peak = h;
  }
  for (int i = 0; i < 6; ++i) s.Y[CyclicCell(i)] = day.hour[CyclicCell((peak - 1 - i + kHours) % kHours)];
  return s;
}

CyclicFactors CYCLIC_FACTORS(const CyclicInputs& in) {
  CyclicFactors out;
  const double n = std::max(1, in.conductors);
  const double armourFactor = 1.0 + in.lambda1 + in.lambda2;
  // The two-loop network of the cable and its response after 1..6 hours.
  const double TA = in.T1 / n;
  const double TB = (1.0 + in.lambda1) * in.T2 + armourFactor * in.T3;
  const double QA = in.Q[0];
  const double share = TB > 0 ? armourFactor * in.T3 / TB : 0.0;
  const double QB = in.Q[1] + (in.Q[2] + in.Q[3]) * share * share;
  std::array<double, 7> alpha{};
  const double M0 = 0.5 * (QA * (TA + TB) + QB * TB), N0 = TA * QA * TB * QB;
  for (int i = 1; i <= 6; ++i) {
    const double t = kSecondsPerHour * i;
    if (N0 > 0) {
      const double root = std::sqrt(std::max(0.0, M0 * M0 - N0));
      const double a = (M0 + root) / N0, b = (M0 - root) / N0;
      const double Ta = a != b ? (1.0 / QA - b * (TA + TB)) / (a - b) : 0.0;
      const double Tb = TA + TB - Ta;
      alpha[CyclicCell(i)] = (Ta * (1.0 - std::exp(-a * t)) + Tb * (1.0 - std::exp(-b * t))) / (TA + TB);
    } else {
      // One loop only: a single time constant.
      const double tau = (TA + TB) * (QA + QB);
      alpha[CyclicCell(i)] = tau > 0 ? 1.0 - std::exp(-t / tau) : 1.0;
    }
  }
  // The share of the surroundings and their attainment.
  const double outer = armourFactor * in.T4;
  const double k = outer / (TA + TB + outer);
  const double fourL = 4.0 * in.depth;
  std::array<double, 7> beta{}, g{};
  for (int i = 1; i <= 6; ++i) {
    const double x = in.De * in.De / (57600.0 * in.diffusivity * i);
    beta[CyclicCell(i)] = AttainmentE(x) / (2.0 * std::log(fourL / in.De));
    g[CyclicCell(i)] = alpha[CyclicCell(i)] * (1.0 - k + k * beta[CyclicCell(i)]);
  }
  const PeakSequence& y = in.peak;
  double mu = in.loadDescription == kDailyCurve ? y.mu : in.lossLoadFactor;

  double denominator = 1.0;
  if (in.isolated) {
    if (in.loadDescription == kDailyCurve) {
      double sum = 0;
      for (int i = 1; i <= 6; ++i) sum += y.Y[CyclicCell(i - 1)] * (g[CyclicCell(i)] - g[CyclicCell(i - 1)]);
      denominator = sum + mu * (1.0 - g[6]);
    } else if (in.loadDescription == kLossLoadFactor) {
      denominator = 1.0 - (1.0 - mu) * ((1.0 - alpha[6]) + alpha[6] * k * (1.0 - beta[6]));
    } else {
      denominator = 1.0 - (1.0 - in.peakHours / 24.0) * (1.0 - in.offPeakRatio * in.offPeakRatio) * k * (1.0 - beta[6]);
    }
  } else {
    // Mutual heating of N identical, equally loaded cables.
    const int N = std::max(2, in.cables);
    const double F = std::max(1.0, in.distanceProduct);
    const double d1 = fourL / std::pow(F, 1.0 / (N - 1));
    std::array<double, 7> gm{};
    for (int i = 1; i <= 6; ++i) {
      const double x1 = in.De * in.De / (57600.0 * in.diffusivity * i);
      const double x2 = d1 * d1 / (57600.0 * in.diffusivity * i);
      const double betaMutual = (AttainmentE(x1) + (N - 1) * AttainmentE(x2)) / (2.0 * std::log(fourL * F / in.De));
      gm[CyclicCell(i)] = alpha[CyclicCell(i)] * (1.0 - k + k * betaMutual);
    }
    if (in.loadDescription == kDailyCurve) {
      double sum = 0;
      for (int i = 1; i <= 6; ++i) sum += y.Y[CyclicCell(i - 1)] * (gm[CyclicCell(i)] - gm[CyclicCell(i - 1)]);
      denominator = sum + mu * (1.0 - gm[6]);
    } else if (in.loadDescription == kLossLoadFactor) {
      denominator = gm[6] + mu * (1.0 - gm[6]);
    } else {
      out.computed = false;
    }
  }
  out.M = out.computed && denominator > 0 ? 1.0 / std::sqrt(denominator) : 1.0;

  if (in.rhoDry != 0) {
    out.nu = in.rhoDry / in.rhoSoil;
    double sum = 0;
    for (int i = 1; i <= 6; ++i) sum += y.Y[CyclicCell(i - 1)] * (alpha[CyclicCell(i)] - alpha[CyclicCell(i - 1)]);
    const double R = 1.0 - out.M * out.M * (1.0 - k) * (sum + mu * (1.0 - alpha[6]));
    const double rise = in.maxTemperature - n * in.Wd * (in.T1 / (2.0 * n) + in.T2 + in.T3 + in.T4) - in.ambient;
    // The soil dries where the cycle's surface rise passes the critical rise,
    // a rise over the ambient like the surface's.
    const double criticalRise = in.criticalTemperature - in.ambient;
    const double dielectricSurfaceRise = n * in.Wd * in.T4;
    if (R * rise + dielectricSurfaceRise <= criticalRise) {
      out.mDry = out.M;
    } else if (in.ratingDriedOut) {
      out.mDry = out.M * std::sqrt((1.0 + k * (out.nu - 1.0)) / (1.0 + R * (out.nu - 1.0)));
    } else {
      // The factor above applies to the steady rating with the dried zone;
      // against the moist rating it carries that rating's ratio as well:
      // (rise + (nu - 1)(critical rise - n Wd T4)) / (rise (1 + k (nu - 1))).
      // Drying out never raises a rating.
      const double dried = rise + (out.nu - 1.0) * (criticalRise - dielectricSurfaceRise);
      const double factor = rise > 0 && dried > 0 ? std::sqrt(dried / (rise * (1.0 + R * (out.nu - 1.0)))) : 0.0;
      out.mDry = out.M * std::min(1.0, factor);
    }
  }
  return out;
}

namespace {

void ReportLine(SteadyStateRun& run, std::string_view text) { common::WriteRecord(run.REPORT_UNIT, text); }

std::string ReadWholeFile(int unit) {
  std::string text, record;
  while (common::ChannelOf(unit).ReadRecord(record)) text += record + "\n";
  return text;
}

// The cable the cyclic rating is for: the hottest cable, or in mode 1 with
// mixed limits the cable nearest its own limit that rated all; the hottest
// cable lay below its own limit there, and its factor (its depth, its daily
// curve) raised the current of the cable at its limit.
int RatedCable(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  if (const int rating = run.ITERATION_SUMMARY.mixedLimitsRatingCable; rating >= 1 && rating <= ncab) return rating;
  return run.HOTTEST >= 1 && run.HOTTEST <= ncab ? run.HOTTEST : 1;
}

// Whether every cable carries the load the factor takes: the same daily curve,
// loss-load factor, or peak hours and off-peak ratio, as the type's load
// description reads them. The factor is that of identical cables loaded alike:
// one cycling beside a steady neighbour was given the gain of both cycling.
bool LoadedAlike(SteadyStateRun& run, int loadDescription) {
  for (int cable = 2; cable <= run.CaseGeneralData.NCAB; ++cable) {
    const size_t k = CyclicCell(cable);
    if (loadDescription == kDailyCurve) {
      if (Trimmed(run.LOAD_CURVE_ID[k]) != Trimmed(run.LOAD_CURVE_ID[1])) return false;
    } else if (loadDescription == kLossLoadFactor) {
      if (run.CABLE_WORK[k].cyclicFactor != run.CABLE_WORK[1].cyclicFactor) return false;
    } else if (run.PEAK_HOURS[k] != run.PEAK_HOURS[1] || run.OFFPEAK_RATIO[k] != run.OFFPEAK_RATIO[1]) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool CYCLIC_RATING_FACTOR(SteadyStateRun& run, CyclicFactors& factors) {
  factors = CyclicFactors{};
  const CaseRecord& c = run.CaseGeneralData;
  if (c.NTYPES > 1 || !LoadedAlike(run, FlagsOfType(run, run.CABLE_TYPE[1])[kFlagCyclicOption])) {
    if (!InNetworkStudy(run)) {
      ReportLine(run, "");
      ReportLine(run, "  CYCLIC LOADING FOR IDENTICAL CABLES ONLY");
    }
    return false;
  }
  const int rated = RatedCable(run);
  RECOMPUTE_CABLE_TEMPERATURES(run, rated);
  const int type = run.CABLE_TYPE[CyclicCell(rated)];
  const DesignFlags& flags = FlagsOfType(run, type);
  const CableConstruction& construction = run.CABLE_CONSTRUCTION[CyclicCell(type)];
  const CableParameters& p = run.CABLE_PARAMETERS[CyclicCell(type)];
  // The rated cable's own values, whatever its row.
  const CableWork& own = run.CABLE_WORK[CyclicCell(rated)];

  CyclicInputs in;
  in.loadDescription = flags[kFlagCyclicOption];
  if (in.loadDescription == kDailyCurve) {
    common::OpenChannel(kLoadCurveUnit, "D9P.TXT", common::OpenStatus::Created);
    const DailyLosses day = READ_LOAD_CURVE(ReadWholeFile(kLoadCurveUnit), run.LOAD_CURVE_ID[CyclicCell(rated)]);
    common::CloseChannel(kLoadCurveUnit);
    if (!day.problem.empty()) {
      factors.problem = day.problem;
      return true;
    }
    in.peak = PEAK_SEQUENCE_OF(day);
  }
  in.lossLoadFactor = own.cyclicFactor;
  in.conductors = std::max(1, construction.NUMBCON);
  in.cables = c.NCAB;
  const double De = flags[kFlagDuct] != 0 ? construction.DUPIOTDI : construction.OVERDIAM;
  in.isolated = (c.NCAB == 1 && flags[kFlagCoreArrangement] >= 2) ||
                (c.NCAB == 3 && flags[kFlagCoreArrangement] == 1 && run.TYPE_SPACING[CyclicCell(type)] == De);
  in.distanceProduct = run.DISTANCE_PRODUCT[CyclicCell(rated)];
  in.depth = run.YL[CyclicCell(rated)];
  in.De = De;
  in.diffusivity = SOIL_DIFFUSIVITY(c.RHOS);
  in.T1 = p.T1;
  in.T2 = p.jacketBedding;
  in.T3 = own.T3 > 0 ? own.T3 : p.serving;
  in.T4 = own.T4;
  in.Q = CABLE_LADDER(run, rated).C;
  in.lambda1 = own.lambda1;
  in.lambda2 = own.lambda2;
  in.Wd = p.dielectricLoss;
  in.peakHours = run.PEAK_HOURS[CyclicCell(rated)];
  in.offPeakRatio = run.OFFPEAK_RATIO[CyclicCell(rated)];
  in.rhoDry = c.RHDX;
  in.rhoSoil = c.RHOS;
  in.maxTemperature = run.MAX_DESIGN_TEMP[CyclicCell(rated)] > 0 ? run.MAX_DESIGN_TEMP[CyclicCell(rated)] : run.COND_TEMP[CyclicCell(rated)];
  in.ambient = c.AMBIENT;
  in.criticalTemperature = c.TCRIT;
  in.ratingDriedOut = run.PASSFLAG == 1;
  factors = CYCLIC_FACTORS(in);
  if (c.RHDX != 0) run.NU = factors.nu;
  return true;
}

void WRITE_CYCLIC_LINES(SteadyStateRun& run, const CyclicFactors& factors) {
  using common::FormattedRecord;
  const int rated = RatedCable(run);
  const double ampacity = run.CABLE_WORK[CyclicCell(rated)].I;
  ReportLine(run, "");
  if (!factors.problem.empty()) ReportLine(run, FormattedRecord().X(10).Text(factors.problem).Str());
  if (!factors.computed) ReportLine(run, "   M-FACTOR CANNOT BE COMPUTED");
  ReportLine(run, FormattedRecord().X(10).Text("  FACTOR M FOR CYCLIC LOADING= ").F(factors.M, 6, 2).Str());
  ReportLine(run, FormattedRecord().X(10).Text("  CORRESPONDING CYCLIC CURRENT= ").F(factors.M * ampacity, 6, 0).Text(" A ").Str());
  if (factors.mDry != 0) {
    ReportLine(run, "");
    ReportLine(run, FormattedRecord().X(10).Text("  FACTOR M FOR CYCLIC LOADING WITH DRYING OUT= ").F(factors.mDry, 6, 2).Str());
    ReportLine(run,
               FormattedRecord().X(10).Text("  CORRESPONDING CYCLIC CURRENT= ").F(factors.mDry * ampacity, 6, 0).Text(" A ").Str());
  }
}

}  // namespace engines::kestw
