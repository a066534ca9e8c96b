// The shared library is the static library linked whole; its run entry joins here.
#include "libs/q7rova/fe_run.h"
#include "platform/os/paths.h"

// The whole finite-element run for the calling engine: 0, or the stage that failed.
extern "C" __attribute__((visibility("default"))) int Q7ROVA_Run(void)
{
    q7rova::CFeRun run(platform::os::ExecutablePath());
    return run.Run();
}
