#include "engines/kestw/engine_stop.h"

#include <cstdio>

#include "engines/common/run_end.h"

namespace engines::kestw {

void StopWithMessage(SteadyStateRun& run, const std::string& message, int code) {
  std::fputs((message + "\n").c_str(), stdout);
  std::fflush(stdout);
  // Outside a network study this already ends the process; in one it writes the
  // case's status record, and the run still ends here, as nothing above can go on.
  ReportErrorCode(run, code);
  common::EndProcess(code);
}

}  // namespace engines::kestw
