#include "engines/kestw/engine_stop.h"

#include <cstdio>
#include <cstdlib>

namespace engines::kestw {

void StopWithMessage(const std::string& message) {
  std::fputs((message + "\n").c_str(), stdout);
  std::fflush(stdout);
  std::exit(kDataStopExitStatus);
}

}  // namespace engines::kestw
