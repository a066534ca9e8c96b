#pragma once
// What the toolbox library does when a process loads and unloads it: the
// message-service object and the class-wide state of its classes are made
// before the host's first call and released at unload. The loader calls the
// entry; no other global object of the library has a constructor.

namespace vessomir {

enum EntryReason : unsigned long {
  DLL_PROCESS_DETACH = 0,
  DLL_PROCESS_ATTACH = 1,
  DLL_THREAD_ATTACH = 2,
  DLL_THREAD_DETACH = 3,
};

// Always 1.
int DllMain(void* module, unsigned long reason, void* reserved);

}  // namespace vessomir
