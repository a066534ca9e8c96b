#include "engines/lornw/case_loop.h"

#include <cstdio>
#include <cstdlib>

#include "engines/common/channel.h"

namespace engines::lornw {

namespace {
constexpr int kNotBuiltExitStatus = 70;
}

// The per-case computation is not part of this build: a deck with cases must
// not end as if it had been computed.
void RUN_TRANSIENT_CASES(TransientRun& run) {
  if (run.CASE_COUNT <= 0) return;
  std::fflush(stdout);
  std::fputs("lornw: the transient case computation is not available in this build\n", stderr);
  common::CloseAllChannels();
  std::exit(kNotBuiltExitStatus);
}

}  // namespace engines::lornw
