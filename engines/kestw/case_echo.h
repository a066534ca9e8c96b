#pragma once
// The case's own side records on its first pass: the summary lines of D7PC,
// the general input echo at the head of the case in SSTATE.TAB and the line
// of the neutral return fraction.

namespace engines::kestw {

struct SteadyStateRun;

void WRITE_CASE_SUMMARY(SteadyStateRun& run);
void WRITE_GENERAL_INPUT_ECHO(SteadyStateRun& run);
// After the fraction is read; printed only when it is not 1.0.
void WRITE_NEUTRAL_RETURN_FRACTION_LINE(SteadyStateRun& run);

}  // namespace engines::kestw
