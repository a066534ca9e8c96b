/*
 * Ties the library's global state to the life of the loaded binary: the loader runs the two
 * functions at the end, and both go through the same entry with opposite reasons.
 */
#include "libs/vessomir/library_entry.h"

#include "libs/vessomir/format_dlg.h"
#include "libs/vessomir/gmsg.h"
#include "libs/vessomir/ud_manager.h"
#include "libs/vessomir/val.h"
#include "libs/vessomir/window_dict.h"

namespace vessomir {

int DllMain(void*, unsigned long reason, void*) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      // The message object exists before any class state is set up, just as it goes after all of
      // it.
      CreateLibraryMessageObject();
      GMSG::initStaticVars();
      UDManager::initStaticVars();
      WindowDict::initStaticVars();
      Val::initStaticVars();
      SetFormatDialogs(&LibraryFormatDialogs());
      break;
    case DLL_PROCESS_DETACH:
      // Withdrawn before any class state is destroyed, so the teardown below runs with no format
      // dialogs set.
      SetFormatDialogs(nullptr);
      GMSG::destroyStaticVars();
      UDManager::destroyStaticVars();
      WindowDict::destroyStaticVars();
      Val::destroyStaticVars();
      // Last, so that it outlives every report made while the library was loaded.
      DestroyLibraryMessageObject();
      break;
    default:
      break;
  }
  return 1;
}

namespace {

__attribute__((constructor)) void LoadLibraryEntry() { DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr); }

__attribute__((destructor)) void UnloadLibraryEntry() { DllMain(nullptr, DLL_PROCESS_DETACH, nullptr); }

}  // namespace
}  // namespace vessomir
