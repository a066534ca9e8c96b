#pragma once
// Processes of this system.

namespace platform::os {

int CurrentProcessId();

}  // namespace platform::os
