#pragma once
// The transient core: the conductor, sheath, armour and external temperatures
// of the studied cable at a series of times, superposing the responses to
// every load step of every load entry's history.

#include <array>
#include <string>
#include <vector>

#include "engines/lornw/transient_run.h"

namespace engines::lornw {

// What the options pass through the searches to the core unchanged. The
// per-entry vectors are indexed j - 1.
struct CoreArguments {
  int firstCall = 0;  // set to 1 by the core
  int toFile = 0;     // 1: every time point to "PRTF.DAT"
  std::vector<double> scaleFactors;  // working factors; 999 marks a fixed cable
  std::vector<int> ratingFlags;
  std::vector<double> baseCurrents;  // A
  int offsetFlag = 0;
  std::string loadId = std::string(10, ' ');  // second identifier of a kind-20 curve
};

// Evaluates cable k from tStart to tEnd by tStep (hours, offset included),
// times truncated to thousandths of an hour. With core.toFile every time
// point is a row of "PRTF.DAT"; otherwise result gets the temperatures (degC)
// of the last time point and is left alone when there is none.
void TRANSIENT_TEMPERATURE_RISE(TransientRun& run, double scale, std::array<double, 4>& result, CoreArguments& core,
                                int k, double tStart, double tEnd, double tStep);

// A time in hours as the core counts it: thousandths of an hour, truncated
// from the time's single-precision value.
long long ThousandthsOfHour(double hours);

}  // namespace engines::lornw
