#pragma once
// What a transient case needs before its option runs: the titles of
// "D8P.TXT", the case's block of "BASEF.DAT" (header, heat source, cables),
// the component and load-curve identifiers of "D10P.TXT", and every cable's
// initial load scale.

#include <string>

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// Reads the next pair of title records of "D8P.TXT".
void READ_CASE_TITLES(TransientRun& run);

// Reads the case's header, heat source and cable records. A refused
// installation ends a batch run (25000 to 25002); interactively it shows its
// texts, reads past the case and returns false.
bool READ_TRANSIENT_CASE(TransientRun& run);

// Reads the component and the load-curve identifiers of the contingency and
// leaves "D10P.TXT" at the option parameters; every entry's target is its
// initial temperature of the component, every cable rated.
void READ_CONTINGENCY_HEAD(TransientRun& run);

// The scale with which every cable reaches its target after the pre-load
// time (the heat source keeps 1.0). A search that does not converge is
// reported (25003) and the cable keeps the last scale tried.
void FIND_INITIAL_LOAD_SCALES(TransientRun& run);

// The 78-character progress line of "lornx.msg".
std::string ProgressLine(const TransientRun& run);

// The option a case runs: outside 1 to 6, option 1.
int OptionToRun(int option);

}  // namespace engines::lornw
