#pragma once
// What the transient engine reads of every case in BASEF.DAT: the case's
// leading records (settings, cables and their solution temperatures, soil and
// backfill), then one ladder record per cable and the end of the block.

#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// Does the network rule leave cable `cable` out of the per-cable records?
bool LeftOutOfGroup(SteadyStateRun& run, int cable);

void WRITE_LEADING_CASE_RECORDS(SteadyStateRun& run);
// The per-cable records and the end of the block; an in-air case gets -2.0 only.
// mode is set to 0.
void WRITE_TRANSIENT_BASE_DATA(SteadyStateRun& run, int& mode);

}  // namespace engines::kestw
