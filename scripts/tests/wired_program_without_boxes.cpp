// A wiring that starts the program with no message boxes installed.
#include "velcor/wired_program.h"

namespace velcor {

int RunWiredProgram(const WiredProgramHooks& hooks) {
  core::TStartupParts parts;
  return core::RunVelcor(parts);
}

}  // namespace velcor
