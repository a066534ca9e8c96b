// The steady-state engine is linked statically and loads this library with a C
// library of its own; thread-local storage of the general kind is not set up
// for such a library, and the C++ run time keeps its exception state there, so
// every throw ended the engine by a segmentation fault. The library carries its
// own run time (linked statically) whose exception state lives here instead:
// the system runs no threads of its own.
namespace {

// The layout of the run time's per-thread exception state.
struct ExceptionGlobals {
    void* caughtExceptions = nullptr;
    unsigned int uncaughtExceptions = 0;
} globals;

}  // namespace

// Hidden: a host with a run time of its own keeps its own state.
extern "C" __attribute__((visibility("hidden"))) void* __cxa_get_globals() noexcept
{
    return &globals;
}

extern "C" __attribute__((visibility("hidden"))) void* __cxa_get_globals_fast() noexcept
{
    return &globals;
}
