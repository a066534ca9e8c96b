#include "engines/kestw/engine_stop.h"

#include <cstdio>
#include <cstdlib>

#include "engines/kestw/status_records.h"

namespace engines::kestw {

void StopWithMessage(SteadyStateRun& run, const std::string& message) {
  std::fputs((message + "\n").c_str(), stdout);
  std::fflush(stdout);
  // Outside a network study this already ends the process; in one it writes the
  // case's status record, and the run still ends here, as nothing above can go on.
  ReportErrorCode(run, kDataCannotBeRated);
  std::exit(kDataCannotBeRated);
}

}  // namespace engines::kestw
