/*
 * Carries out the single steps of a data folder change by passing them to the application data
 * object, its logon or the main window. The order of the steps is left to the caller. Only the two
 * engine switches do more than forward, because the current engine and the table bindings have to
 * change together.
 */
#include "velcor/navigator/ui/program_data_folder.h"

#include "velcor/core/current_engine.h"
#include "velcor/core/data/multi_user_logon.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/execution/deck_folder.h"
#include "velcor/tables/xbase_engine.h"

namespace velcor::navigator {

namespace {

// The administrator lock belongs to the multi-user logon itself.
core::TMultiUserLogon& MultiUser(core::TVelcorData& data) { return core::WiredMultiUserLogon(data.Services()); }

}  // namespace

bool ProgramDataFolderNeighbours::AnyExecutionWindowOpen() { return !core::OpenExecutionWindows.isEmpty(); }
// Only stores the path; closing, preparing and reopening the tables are separate steps.
void ProgramDataFolderNeighbours::SetDataFolder(const QString& folder) { data_.DataFolder = folder; }
bool ProgramDataFolderNeighbours::IsCommonInstallation() { return execution::IsCommonInstallation(); }
QString ProgramDataFolderNeighbours::ProgramFolder() { return core::AddTrailingBackslash(core::ProgramFolder()); }
void ProgramDataFolderNeighbours::CloseUserPresence() { data_.Services().Logon->CloseUserPresence(); }
bool ProgramDataFolderNeighbours::MultiUserLogon() { return data_.Services().Logon->MultiUserLogon(); }
bool ProgramDataFolderNeighbours::IsAdministratorLockHeld() { return data_.Services().Logon->IsAdministratorLockHeld(); }
void ProgramDataFolderNeighbours::CloseAdministratorLock() { MultiUser(data_).CloseAdministratorLock(); }
void ProgramDataFolderNeighbours::OpenAdministratorLock() { MultiUser(data_).OpenAdministratorLock(); }

// The pointer is set first because the last line binds through it. The data object keeps ownership
// of the engine.
void ProgramDataFolderNeighbours::SwitchToXBaseEngine() {
  data_.CurrentEngine = data_.XBaseEngine.get();
  core::SetCurrentEngineKind(core::EngineKind::XBase);
  data_.BindEngineTables(*data_.CurrentEngine);
}

// The engine is kept by address, so it must outlive its time as the current one.
void ProgramDataFolderNeighbours::SwitchBackToEngine(tables::TDBBaseEngine& engine) {
  data_.CurrentEngine = &engine;
  // Binding tells the shared routines the engine's kind.
  data_.BindEngineTables(engine);
}

void ProgramDataFolderNeighbours::CloseAllTables() { mainWindow_.CloseAllTables(); }
bool ProgramDataFolderNeighbours::PrepareDatabaseFolder() { return data_.PrepareDatabaseFolder(false); }
bool ProgramDataFolderNeighbours::UpgradeXBaseStructure() { return data_.UpgradeXBaseStructure(false); }
// Binds again to whichever engine is current, which must not be null here.
void ProgramDataFolderNeighbours::BindEngineTables() { data_.BindEngineTables(*data_.CurrentEngine); }
void ProgramDataFolderNeighbours::OpenDatabases() { mainWindow_.OpenDatabases(); }
void ProgramDataFolderNeighbours::UpdateCaption() { mainWindow_.UpdateCaption(); }
void ProgramDataFolderNeighbours::PackDatabase() { mainWindow_.PackXBaseTables(); }
// The navigator's TakeOldLoadsPending reads this flag and clears it in the same call.
void ProgramDataFolderNeighbours::SetConvertOldLoadsPending(bool pending) { data_.ConvertOldLoadsPending = pending; }

}  // namespace velcor::navigator
