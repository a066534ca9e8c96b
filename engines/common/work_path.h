#pragma once
// Where an engine file lives: the engine's current folder, or, when the run
// found "MULTIUSER.OK" there, the TEMP folder of the Windows folder. Here that
// is the private per-user folder of the platform layer (mode 0700), so that
// runs of different users on one machine never share or see each other's files.

#include <string>

namespace engines::common {

// The work-folder flag: set by the engine's driver from "MULTIUSER.OK".
extern bool MULTI_USER;

// The name under which an engine file is opened (the bare name without the flag).
std::string BUILD_WORK_PATH(const std::string& name);

}  // namespace engines::common
