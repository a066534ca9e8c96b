#pragma once
// The transient-option records of D10P.TXT that a case reads on its first pass
// when it hands data to the transient engine (IC14 of 1 to 6): the option's
// time span and the load-curve identifiers of the thermal groups.

namespace engines::kestw {

struct SteadyStateRun;

// The option's time span (the steady-state engine keeps no other value of the records).
struct TransientOptionInputState {
  double TRANSIENT_TIME_SPAN = 0;
};

// Reads the records: the option's values per thermal group (`groups`), then a
// pair and an identifier per entry (the groups, and the heat source when it
// takes part). The identifiers replace the load-curve identifiers of cables
// 1, 2, ... in entry order.
void READ_TRANSIENT_OPTION_RECORDS(SteadyStateRun& run, int option, int groups, int entries);

}  // namespace engines::kestw
