// "Copy tagged to" on the Utilities page: the target's checks, its
// preparation and the copy lock held while the "Copy Tag" dialog is open.
#include <QtCore/QDir>

#include "platform/os/files.h"
#include "platform/os/held_files.h"
#include "platform/os/paths.h"
#include "platform/os/registry.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/navigator/ui/copy_tagged_form.h"
#include "velcor/navigator/ui/copy_tagged_neighbours.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/unfinished_copy.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {

namespace copy_tagged_command_detail {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

void Refuse(int number) { platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, number); }

void Fail(const QString& text) { platform::ui::ShowMessageText(MessageKind::Error, MessageButtons::Ok, text); }

// A lock file of the folder that a running program holds; one left behind
// by a program that ended is deleted on the way.
bool HeldLockFile(const QString& path) {
  if (!core::FileExists(path)) return false;
  platform::os::DeleteFile(platform::os::NativePath(path.toStdString()));
  return core::FileExists(path);
}

// The xBase tables of each group whose first table the target lacks, empty
// with the data folder's structure.
bool PrepareXBaseTarget(tables::TDBBaseEngine& engine, const QString& folder) {
  const std::vector<std::vector<tables::TDBBaseTable*>> groups = {
      {engine.TableObject(engine.Study), engine.TableObject(engine.Calctype), engine.TableObject(engine.Transien),
       engine.TableObject(engine.StudCab), engine.TableObject(engine.Alsss)},
      {engine.TableObject(engine.Cables)},
      {engine.TableObject(engine.Ductbank)},
      {engine.TableObject(engine.HeatSource)},
      {engine.TableObject(engine.LoadWin), engine.TableObject(engine.DayWin), engine.TableObject(engine.ShapeWin)},
      {engine.TableObject(engine.Undelete)}};
  for (const std::vector<tables::TDBBaseTable*>& group : groups) {
    if (!group.front() || core::FileExists(folder + group.front()->GetTableName())) continue;
    for (tables::TDBBaseTable* table : group)
      if (table && !table->CopyStructure(folder + table->GetTableName())) {
        Fail(QStringLiteral("The table ") + table->GetTableName() + QStringLiteral(" cannot be created in ") + folder);
        return false;
      }
  }
  return true;
}

}  // namespace copy_tagged_command_detail

void TNavigatorForm::CopyTagBrowseButtonClick() {
  BrowseTargetFolder(4, QStringLiteral("Copy tagged to directory:"), EditCopyTag, CopyTagApplyButton);
}

void TNavigatorForm::CopyTagApplyButtonClick() {
  const QString typed = EditCopyTag->text();
  const QString folder = core::AddTrailingBackslash(typed);
  // A run with nothing tagged copies nothing; on Access it would leave an
  // emptied database in the target and still report success.
  if (!TCopyTagfrm::AnythingTagged(*this)) {
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  QStringLiteral("Nothing is tagged: tag the executions and library items to copy, "
                                                 "then apply again."));
    return;
  }
  if (!CheckNotWorkingDirectory(folder)) return;
  bool folderCreated = false;
  if (!QDir(QString::fromStdString(platform::os::NativePath(folder.toStdString()))).exists()) {
    if (platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::YesNo, 1313, typed) !=
        platform::ui::IdYes)
      return;
    if (!platform::os::CreateFolders(folder.toStdString())) {
      copy_tagged_command_detail::Fail(QStringLiteral("The directory ") + folder + QStringLiteral(" cannot be created."));
      return;
    }
    folderCreated = true;
  }
  CopyTaggedNeighbours& logon = *CopyTaggedNeighboursService();
  // Only the administrator working standalone in this program copies into
  // a shared or locked server folder.
  if (!logon.IsStandaloneAdministrator() &&
      (core::FileExists(folder + QStringLiteral("LOGON.SRV")) || core::FileExists(folder + QStringLiteral("dir.lok")))) {
    copy_tagged_command_detail::Refuse(1279);
    return;
  }
  const QString administrator = logon.AdministratorId();
  if (core::IsPlainFileNamePart(administrator) && copy_tagged_command_detail::HeldLockFile(folder + administrator + QStringLiteral(".LOK"))) {
    copy_tagged_command_detail::Refuse(1342);
    return;
  }
  const QString lockFile = folder + QStringLiteral("copytag.lok");
  if (copy_tagged_command_detail::HeldLockFile(lockFile)) {
    copy_tagged_command_detail::Refuse(1360);
    return;
  }
  if (folder.compare(core::AddTrailingBackslash(PathLabel->text()), Qt::CaseInsensitive) == 0) return;
  // Items copied into a folder left unfinished would not make it whole.
  if (SayWhenUnfinished(folder)) return;

  // From the first table prepared to the end of the run the target says it
  // is not whole: a killed copy never leaves a database that looks complete.
  if (!MarkFolderUnfinished(folder, FolderWrite::CopyTagged)) return;
  tables::TDBBaseEngine& engine = *NavigatorNeighboursService()->Engine();
  bool newDatabase = false;
  if (engine.GetKind() == tables::XBaseKind) {
    if (!copy_tagged_command_detail::PrepareXBaseTarget(engine, folder)) return MarkFolderFinished(folder);
  } else if (!core::FileExists(folder + QStringLiteral("VelcorData.mdb"))) {
    const QString current = core::AddTrailingBackslash(NavigatorNeighboursService()->DataFolder());
    if (!core::CopyFileWithOptions(current + QStringLiteral("VelcorData.mdb"), folder + QStringLiteral("VelcorData.mdb"),
                                   false, true, true, false))
      return MarkFolderFinished(folder);
    newDatabase = true;
  }
  FolderWriteStep();

  platform::os::HeldFile lock = platform::os::HeldFile::Hold(lockFile.toStdString(), platform::os::HoldMode::CreateEmpty);
  if (!lock) {
    copy_tagged_command_detail::Fail(QStringLiteral("The file ") + lockFile + QStringLiteral(" cannot be created."));
    return MarkFolderFinished(folder);
  }
  bool copied = false, done = false, cancelled = false;
  {
    platform::ui::HourglassCursor hourglass;
    TCopyTagfrm dialog(folder, *this);
    dialog.SetNewDatabase(newDatabase);
    copied = dialog.exec() == QDialog::Accepted;
    done = dialog.CopyDone;
    cancelled = dialog.CopyAnswer == platform::ui::IdCancel;
  }
  lock.Release();
  platform::os::DeleteFile(platform::os::NativePath(lockFile.toStdString()));
  MarkFolderFinished(folder);
  if (done)
    platform::ui::ShowMessageText(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok,
                                  cancelled ? QStringLiteral("Copy tag command has been canceled! The items copied "
                                                             "before the cancel stay in the target directory.")
                                            : QStringLiteral("Copy tag command has been done successfully!"));
  // Only a run empties the copy of the current database made above: a
  // cancelled one takes it back, with the folder made for it.
  if (newDatabase && !copied) {
    platform::os::DeleteFile(platform::os::NativePath((folder + QStringLiteral("VelcorData.mdb")).toStdString()));
    if (folderCreated) platform::os::RemoveFolder(platform::os::NativePath(folder.toStdString()));
  }
  const std::string key = std::string(core::kVelcorRegistryKey) + "\\Copy tagged path";
  platform::os::Registry registry;
  registry.CreateKey(key);
  registry.WriteString(key, "", typed.toStdString());
}

}  // namespace velcor::navigator
