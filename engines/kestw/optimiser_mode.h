#pragma once
// Optimiser mode (IC2 of 10 or more): the case is computed once per cable
// configuration of D2PCOPT.DAT, each with the bonding of every cable type that
// the configuration gives and the next installation block of D2PC.TXT, and each
// configuration leaves one line of circuit currents in AMPRES.TXT and one
// line of its outcome in AMPSTAT.TXT (optimiser_outcome.h).

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr const char* kOptimiserResultFile = "AMPRES.TXT";
inline constexpr const char* kOptimiserConfigurationFile = "D2PCOPT.DAT";

bool InOptimiserMode(const SteadyStateRun& run);

// The configurations of the case: how many D2PCOPT.DAT lists and which one is computed.
struct OptimiserConfigurations {
  int count = 0;
  int counter = 0;  // 0 for the first
};

// Deletes an AMPRES.TXT and AMPSTAT.TXT of an earlier run, creates them anew, opens D2PCOPT.DAT and
// takes the first configuration's bonding into the design flags.
void SET_UP_OPTIMISER(SteadyStateRun& run, OptimiserConfigurations& configurations);

// The AMPRES.TXT line of the configuration just computed: every circuit's
// current (F8.2) followed by a comma, 45 to a line. In mode 2 the limiting
// cable of the positive fractions set their scale (the iteration's update), so
// no cable of the configuration runs above its limit at these currents. Its
// AMPSTAT.TXT line tells whether they are a rating: a configuration that did
// not converge, or whose rated cable had no room, is no rating.
void WRITE_CONFIGURATION_RESULT(SteadyStateRun& run);

// Moves to the next configuration and takes its bonding into the design flags;
// false when the last one has been computed.
bool NEXT_CONFIGURATION(SteadyStateRun& run, OptimiserConfigurations& configurations);

}  // namespace engines::kestw
