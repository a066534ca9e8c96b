#pragma once
// The main program's start-up and shutdown: splash window, application
// title, data modules and the application data object in a fixed order, the
// main window, the windows that live until the program ends, the message
// loop. One flag, VelcorData->StartFailed, is tested after the data object,
// after the main window and after the first group of windows; once it is
// set no further window is created and the program ends without a loop.

#include <functional>

#include "velcor/core/data/logon_library.h"
#include "velcor/core/data/structure_update_library.h"
#include "velcor/core/data/velcor_data_services.h"
#include "velcor/core/ui/velcor_form_services.h"
#include "velcor/oracle/oracle_data_modules.h"

namespace velcor::core {

class TVelcorForm;

// The modules that start-up creates but that are built elsewhere. An empty
// hook creates nothing.
struct TStartupParts {
  // The logon library the program links; without one nobody can log on.
  LogonLibrary* Logon = nullptr;
  // The structure-update library; without one the missing tables of a data
  // folder are created from the column catalogues.
  StructureUpdateLibrary* StructureUpdate = nullptr;
  // Called after start-up has wired the services (the program's own and the
  // stand-ins), before anything uses them: a test rewires one here.
  std::function<void(TVelcorDataServices&, TVelcorFormServices&)> RewireServices;
  // The server data modules, in order: main session, dynamic rating,
  // second session (the program adds the historical-load one); and their freeing,
  // when start-up fails or the program ends. The program's own unless a
  // test sets its own.
  std::function<void()> CreateServerDataModules = oracle::CreateOracleDataModules;
  std::function<void()> FreeServerDataModules = oracle::FreeOracleDataModules;
  // The rest of the main window's creation (opening the tables); may set
  // VelcorData->StartFailed.
  std::function<void(TVelcorForm&)> MainWindowCreated;
  // The singleton windows: the first group ends with the navigator, the
  // second holds the rest. Both are created hidden.
  std::function<void()> CreateFirstWindowGroup;
  std::function<void()> CreateSecondWindowGroup;
};

// Runs start-up, the message loop and shutdown inside an existing
// application object; returns the program's exit status.
int RunVelcor(TStartupParts parts = TStartupParts());

}  // namespace velcor::core
