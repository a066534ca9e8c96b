#pragma once
// The run-control values of one steady-state run, set by the driver and read
// by every part of the engine.

#include <string>

#include "engines/common/work_path.h"

namespace engines::kestw {

using engines::common::MULTI_USER;

extern int REPORT_UNIT;          // channel of SSTATE.TAB once it is open, 0 before
extern int METRIC_FLAG;          // 1 metric units, 0 imperial
extern double SYSTEM_FREQUENCY;  // Hz
extern int CASE_COUNT;
extern int MULTI_DECK_FLAG;      // 0 one execution, 1 several joined in one deck
extern std::string RUN_TITLE;    // 60 characters
extern int CASE_ID;              // execution number of the current case
extern std::string CASE_TITLE;   // 60 characters
extern std::string CASE_TAG20;
extern std::string CASE_TAG10;
extern std::string CASE_TAG30;
extern int CASE_INDEX;           // 1-based position of the current case

// Back to the values before a run (a run is one process; tests run several).
void ResetRunControl();

}  // namespace engines::kestw
