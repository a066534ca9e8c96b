#include "platform/os/process.h"

#include <unistd.h>

namespace platform::os {

int CurrentProcessId() { return static_cast<int>(::getpid()); }

}  // namespace platform::os
