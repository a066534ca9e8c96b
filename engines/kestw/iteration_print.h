#pragma once
// The extended iteration print in SSTATE.TAB (IC2 of 7 or 9 outside network
// studies and the optimiser).

namespace engines::kestw {

struct SteadyStateRun;

bool IterationPrintWanted(SteadyStateRun& run);
void PrintIterationHeader(int mode, int iteration);
void PrintIterationLine(int mode, int cable, double current, double maximumTemperature, double conductor,
                        double sheath, double armour);

}  // namespace engines::kestw
