#include "velcor/core/velcor_data_services.h"

#include <QtCore/QFile>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/velcor_data.h"

namespace velcor::core {
namespace {

void WriteNoneNoticeFile(const QString& noticeFile) {
  const std::string path = platform::os::NativePath(noticeFile.toStdString());
  if (platform::os::FileExists(path)) platform::os::DeleteFile(path);
  QFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly)) file.write(",none,");
}

// Points every component at the folder its table lives in: the
// installation-wide tables in the program folder, the others in the data folder.
bool PointComponentsAtFolders(TVelcorData& data, bool) {
  const QString dataFolder = AddTrailingBackslash(data.DataFolder);
  const QString programFolder = ProgramFolder();
  for (tables::ApolloTable* component : data.ApolloTables()) component->DatabaseName = dataFolder;
  for (tables::ApolloTable* installationWide :
       {&data.ApolloSettings, &data.ApolloCableFilter, &data.ApolloCableDetails, &data.ApolloDefault,
        &data.ApolloConcXlpe, &data.ApolloLpof, &data.ApolloPipe, &data.ApolloImpLoad, &data.ApolloImpReport})
    installationWide->DatabaseName = programFolder;
  return true;
}

}  // namespace

TVelcorDataServices StandInServices() {
  TVelcorDataServices services;
  services.MultiUserLogon = [] { return false; };
  services.NewWorkingDirectory = [] { return QString(); };
  services.CloseUserPresence = [] {};
  services.GetCurrentUserId = [] { return QString(); };
  services.IsAdministratorLockHeld = [] { return false; };
  services.WriteNoneNotice = WriteNoneNoticeFile;
  services.MarkChangeNoticesSeen = [](const QString&, bool) { return false; };
  services.PrepareDatabaseFolder = PointComponentsAtFolders;
  return services;
}

}  // namespace velcor::core
