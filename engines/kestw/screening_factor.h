#pragma once
// Screening factor K of three-core cables with metal-screened cores
// (IEC 60287-2-1, 4.1.2.3 and 4.1.2.4): the screen carries heat round the core.

namespace engines::kestw {

struct SteadyStateRun;

double ROUND_SCREENING_FACTOR(SteadyStateRun& run, int design, double screenThickness, double insulationResistivity,
                              double conductorDiameter, double t1);
double SECTOR_SCREENING_FACTOR(SteadyStateRun& run, int design, double screenThickness, double insulationResistivity,
                               double sectorDiameter, double t1);

}  // namespace engines::kestw
