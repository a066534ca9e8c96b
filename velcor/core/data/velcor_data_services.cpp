#include "velcor/core/data/velcor_data_services.h"

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/tables/db_base_engine.h"

namespace velcor::core {

// The installation-wide tables live in the program folder, the others in the data folder.
bool ComponentFolderPreparation::PrepareDatabaseFolder(TVelcorData& data, bool) {
  const QString dataFolder = AddTrailingBackslash(data.DataFolder);
  const QString programFolder = ProgramFolder();
  for (tables::ApolloTable* component : data.ApolloTables()) component->DatabaseName = dataFolder;
  for (tables::ApolloTable* installationWide :
       {&data.ApolloSettings, &data.ApolloCableFilter, &data.ApolloCableDetails, &data.ApolloDefault,
        &data.ApolloConcXlpe, &data.ApolloLpof, &data.ApolloPipe, &data.ApolloImpLoad, &data.ApolloImpReport})
    installationWide->DatabaseName = programFolder;
  return true;
}

std::unique_ptr<tables::TDBBaseEngine> EmptyServerEngines::CreateOracleEngine() {
  return std::make_unique<tables::TDBBaseEngine>(tables::OracleKind);
}

std::unique_ptr<tables::TDBBaseEngine> EmptyServerEngines::CreatePexalEngine() {
  return std::make_unique<tables::TDBBaseEngine>(tables::OracleKind);
}

void StandInDataServices::WireInto(TVelcorDataServices& services) {
  services.Preparation.Wire(&preparation);
  services.ServerEngines.Wire(&serverEngines);
}

}  // namespace velcor::core
