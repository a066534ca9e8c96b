#pragma once
// The installation table of the printed results (SSTATE.TAB): positions in
// metres, or in feet with imperial units (only in print; the arrays keep metres).

namespace engines::kestw {

struct SteadyStateRun;

void PRINT_INSTALLATION_ECHO(SteadyStateRun& run, int mode);

}  // namespace engines::kestw
