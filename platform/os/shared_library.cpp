/*
 * Wraps dlopen and dlsym, turning a failure of either into a null result with a text.
 */
#include "platform/os/shared_library.h"

#include <dlfcn.h>

namespace platform::os {

void* LoadLibraryEntry(const std::string& path, const char* symbol, std::string& error) {
  void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = ::dlerror();
    error = reason != nullptr ? reason : "cannot load " + path;
    return nullptr;
  }
  ::dlerror();
  void* entry = ::dlsym(library, symbol);
  if (entry == nullptr) {
    // dlerror has no text when the symbol exists with a null address, hence the fallback.
    const char* reason = ::dlerror();
    error = reason != nullptr ? reason : std::string("no entry ") + symbol + " in " + path;
  }
  return entry;
}

}  // namespace platform::os
