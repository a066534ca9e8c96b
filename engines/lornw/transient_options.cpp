#include "engines/lornw/transient_options.h"

namespace engines::lornw {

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
      return RUN_OPTION_4(run);
    case 5:
      return RUN_OPTION_5(run);
    case 6:
      return RUN_OPTION_6(run);
    default:
      return RUN_OPTION_1(run);
  }
}

}  // namespace engines::lornw
