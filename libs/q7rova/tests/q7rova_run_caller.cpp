// Calls the library's run entry as the steady-state engine does: a statically
// linked program that loads libq7rova.so from its own folder, and exits with
// the entry's stage code; copied into a program folder of the test's own.
#include <cstdio>
#include <string>

#include "platform/os/paths.h"
#include "platform/os/shared_library.h"

int main()
{
    std::string error;
    void* entry = platform::os::LoadLibraryEntry(
        platform::os::FolderPart(platform::os::ExecutablePath()) + "libq7rova.so", "Q7ROVA_Run", error);
    if (entry == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 99;
    }
    return reinterpret_cast<int (*)()>(entry)();
}
