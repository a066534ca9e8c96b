#include "engines/lornw/transient_options.h"

#include <cstdio>
#include <cstdlib>

#include "engines/common/channel.h"

namespace engines::lornw {

namespace {

// Options 4 to 6 are not part of this build: a case must not end as if it
// had been computed.
[[noreturn]] void OptionNotAvailable(int option) {
  std::fflush(stdout);
  std::fprintf(stderr, "lornw: transient option %d is not available in this build\n", option);
  common::CloseAllChannels();
  std::exit(70);
}

}  // namespace

void RUN_TRANSIENT_OPTION(TransientRun& run, int option) {
  // Only option 6 evaluates past the end of its period; no other option may
  // inherit its times.
  run.CASE.OPTION6_END = run.CASE.OPTION6_PERIOD_END = 0.0;
  run.CASE.CHANGE_FLAG = 0;
  switch (option) {
    case 2:
      return RUN_OPTION_2(run);
    case 3:
      return RUN_OPTION_3(run);
    case 4:
    case 5:
    case 6:
      OptionNotAvailable(option);
    default:
      return RUN_OPTION_1(run);
  }
}

}  // namespace engines::lornw
