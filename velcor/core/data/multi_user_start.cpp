// The logon of a common installation or of a shared data folder at start.
#include "platform/os/files.h"
#include "platform/os/private_folder.h"
#include "platform/ui/message_service.h"
#include "platform/os/registry.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/data/velcor_data.h"

namespace velcor::core {

void TVelcorData::LogOn() {
  CommonInstallation = false;
  SharedDatabaseMode = false;
  MultiUserLogonService& logon = *services_.Logon;
  logon.CloseUserPresence();

  const QString programFolder = ProgramFolder();
  if (FileExists(programFolder + QStringLiteral("COMMONEX.SRV"))) {
    CommonInstallation = true;
    if (!logon.MultiUserLogon()) {
      // Nobody is logged on: there is no user folder to prepare.
      StartFailed = true;
      return;
    }
    const QString userId = logon.GetCurrentUserId();
    // The id names a folder of the program folder: it must stay one plain name.
    if (!IsPlainFileNamePart(userId)) {
      StartFailed = true;
      return;
    }
    const QString userFolder = programFolder + userId;
    // Programs are copied into this folder and run from there: it is its user's alone.
    if (!platform::os::MakePrivateFolder(userFolder.toStdString())) {
      platform::ui::ShowMessageText(platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
                                    QStringLiteral("Cannot use the work folder '%1': it cannot be created or "
                                                   "belongs to another user.")
                                        .arg(userFolder));
      StartFailed = true;
      return;
    }
    const QString settingsCopy = AddTrailingBackslash(userFolder) + QStringLiteral("SETTINGS.DBF");
    if (!FileExists(settingsCopy) &&
        !CopyFileWithOptions(programFolder + QStringLiteral("SETTINGS.DBF"), settingsCopy, false, false, true, false))
      StartFailed = true;
    const QString workingFolder = logon.NewWorkingDirectory();
    if (!workingFolder.isEmpty()) {
      DataFolder = workingFolder;
      platform::os::Registry().WriteString(kDataFolderRegistryKey, "", workingFolder.toStdString());
    }
  } else if (FileExists(AddTrailingBackslash(DataFolder) + QStringLiteral("LOGON.SRV"))) {
    if (logon.MultiUserLogon()) {
      if (!logon.IsAdministratorLockHeld()) SharedDatabaseMode = true;
    } else {
      // A refused or cancelled logon: this run works on the program folder,
      // the registry keeps the shared one.
      DataFolder = programFolder;
    }
  }
}

}  // namespace velcor::core
