#pragma once
// Steady-state decks followed by a transient run, and the kestw run that
// writes their hand-over files (BASEF.DAT, RESTNCE.DAT) for the transient engine.

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engines/kestw/tests/rating_decks.h"
#include "testing/program_run.h"

namespace kestw_test {

// The deck's cases with a transient run following (one group per cable, and
// one more for the heat source when control item 16 is 1; load curve "DAILY",
// or the cable's in `curveIds`).
inline velcor::testing::ProgramResult RunWithTransient(std::vector<RatingCase> cases, int option = 2,
                                                       const std::string& loadCurves = "",
                                                       const std::vector<std::string>& curveIds = {}) {
  std::string d10;
  for (RatingCase& c : cases) {
    c.controlItems[14] = option;
    d10 += "2\r\n2.0\r\n";
    const size_t entries = c.cables.size() + (c.controlItems.count(16) && c.controlItems.at(16) == 1 ? 1 : 0);
    for (size_t entry = 0; entry < entries; ++entry) d10 += "0.0,0.0\r\n";
    for (size_t entry = 0; entry < entries; ++entry)
      d10 += (entry < curveIds.size() ? curveIds[entry] + std::string(10 - std::min<size_t>(10, curveIds[entry].size()), ' ')
                                      : std::string("DAILY     ")) + "\r\n";
  }
  velcor::testing::ProgramRequest request;
  request.program = "kestw";
  request.inputFiles = RatingDeck(cases);
  request.inputFiles["D10P.TXT"] = d10;
  if (!loadCurves.empty()) request.inputFiles["D9P.TXT"] = loadCurves;
  request.timeout = std::chrono::seconds(20);
  return velcor::testing::RunProgram(request);
}

}  // namespace kestw_test
