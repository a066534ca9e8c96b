#pragma once
// The cyclic rating factor M of identical cables under a daily load cycle
// (IEC 60853-1), and M with drying out of the soil round the cables.

#include <array>
#include <string>
#include <vector>

#include "engines/common/soil_diffusivity.h"

namespace engines::kestw {

struct SteadyStateRun;

struct LoadPoint {
  double value = 0, hours = 0;
};

// The per-unit losses (I/Imax)^2 of hours 1..24, or why there are none.
struct DailyLosses {
  std::array<double, 24> hour{};
  std::string problem;  // empty when the curve was found and is not all zero
};

// The day filled by the points of a shape, divided by its largest value and squared.
DailyLosses FillDay(const std::vector<LoadPoint>& points);
// The curve `id` of the text of D9P.TXT: the points of its first shape whose
// durations reach 24 hours.
DailyLosses READ_LOAD_CURVE(const std::string& d9p, const std::string& id);

using common::SOIL_DIFFUSIVITY;
// -Ei(-x) by its series; x - ln x - 0.5772 once x^2/4 is 1e-5 or less.
double EXPONENTIAL_INTEGRAL(double x);

// Mean of the day, and Y1..Y6: the peak hour (the later of equal maxima) and the five before it.
struct PeakSequence {
  double mu = 0;
  std::array<double, 6> Y{};
};
PeakSequence PEAK_SEQUENCE_OF(const DailyLosses& day);

struct CyclicInputs {
  int loadDescription = 0;  // design flag 30: 2 daily curve, 1 loss-load factor
  PeakSequence peak;        // with a daily curve
  double lossLoadFactor = 1.0;  // mu with description 1
  int conductors = 1;
  bool isolated = true;     // one three-core cable, or three touching single cores
  int cables = 1;           // NCAB
  double distanceProduct = 1.0;
  double depth = 1.0, De = 0.05;
  double diffusivity = 5e-7;
  double T1 = 0, T2 = 0, T3 = 0, T4 = 0;
  std::array<double, 4> Q{};
  double lambda1 = 0, lambda2 = 0;
  double Wd = 0;
  double peakHours = 0, offPeakRatio = 0;
  // Drying out: the dry soil resistivity (0: none), the soil's, the limits.
  double rhoDry = 0, rhoSoil = 1.0, maxTemperature = 90.0, ambient = 20.0, criticalTemperature = 50.0;
  // The ampacity that M_dry multiplies is already the one with the dried zone
  // (the dry-out pass); otherwise it is the moist soil's.
  bool ratingDriedOut = false;
};

struct CyclicFactors {
  double M = 1.0;
  double mDry = 0;  // 0 without drying out; multiplies the ampacity of the case
  double nu = 1.0;
  bool computed = true;  // false for a group without a daily curve or a loss-load factor
  std::string problem;   // a load curve that could not be used: M stays 1.0
};

CyclicFactors CYCLIC_FACTORS(const CyclicInputs& in);

// Step 20 of a case with cyclic rating: the factors of the hottest cable, or
// (more than one cable type) the warning line; false when the case ends there.
bool CYCLIC_RATING_FACTOR(SteadyStateRun& run, CyclicFactors& factors);
// The lines after the report.
void WRITE_CYCLIC_LINES(SteadyStateRun& run, const CyclicFactors& factors);

}  // namespace engines::kestw
