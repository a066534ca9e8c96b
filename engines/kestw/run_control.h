#pragma once
// The run-control values of one steady-state run, set by the driver and read
// by every part of the engine.

#include <string>

#include "engines/common/work_path.h"

namespace engines::kestw {

struct SteadyStateRun;

using engines::common::MULTI_USER;

// Part of the run state (SteadyStateRun).
struct RunControlState {
  int REPORT_UNIT = 0;          // channel of SSTATE.TAB once it is open, 0 before
  int METRIC_FLAG = 1;          // 1 metric units, 0 imperial
  double SYSTEM_FREQUENCY = 60.0;  // Hz
  int CASE_COUNT = 0;
  int MULTI_DECK_FLAG = 0;      // 0 one execution, 1 several joined in one deck
  std::string RUN_TITLE = std::string(60, ' ');    // 60 characters
  int CASE_ID = 0;              // execution number of the current case
  std::string CASE_TITLE = std::string(60, ' ');   // 60 characters
  std::string CASE_TAG20 = std::string(20, ' ');
  std::string CASE_TAG10 = std::string(10, ' ');
  std::string CASE_TAG30 = std::string(30, ' ');
  int CASE_INDEX = 0;           // 1-based position of the current case
  // A solve of one arrangement of phase sequences, tried to find the safer one:
  // it writes no iteration print, note or warning (the one kept is solved again).
  bool TRIAL_SOLVE = false;
};

}  // namespace engines::kestw
