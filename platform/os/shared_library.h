#pragma once
// Loading a shared library at run time and finding an exported entry in it.

#include <string>

namespace platform::os {

// Loads the library at path (kept loaded for the life of the process) and returns
// the address of its exported symbol; null when either fails, with the reason in error.
void* LoadLibraryEntry(const std::string& path, const char* symbol, std::string& error);

}  // namespace platform::os
