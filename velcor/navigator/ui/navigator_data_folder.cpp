// The change of data folder: the program's tables leave one folder for
// another without a restart. Nothing is switched, and the user stays present
// in the old folder, until every question has been answered; a folder is
// seeded only with the tables it lacks.
#include <QtCore/QDate>
#include <QtCore/QTime>

#include "platform/os/files.h"
#include "platform/os/registry.h"
#include "platform/ui/canvas_widget.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/core/folders.h"
#include "velcor/core/short_date_format.h"
#include "velcor/navigator/ui/data_folder_neighbours.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/unfinished_copy.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/db_base_table_study.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {

namespace {

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

bool FileIn(const QString& folder, const QString& name) { return core::FileExists(folder + name); }

// Records a folder in the list of "Path" the first time it is used, and
// makes it the one the next start opens.
void RecordDataFolder(const QString& folder, QListWidget& section) {
  platform::os::Registry registry;
  registry.CreateKey(core::kDataFolderRegistryKey);
  // Listed as typed; the same folder in another letter case is listed once.
  bool recorded = false;
  for (int i = 0; i < section.count() && !recorded; ++i)
    recorded = core::AddTrailingBackslash(section.item(i)->text()).compare(folder, Qt::CaseInsensitive) == 0;
  if (!recorded) {
    const QString name =
        core::DateToStr(QDate::currentDate()) + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    registry.WriteString(core::kDataFolderRegistryKey, name.toStdString(), folder.toStdString());
    section.addItem(folder);
  }
  registry.WriteString(core::kDataFolderRegistryKey, "", folder.toStdString());
}

}  // namespace

void TNavigatorForm::ChangeDirButtonClick() {
  DataFolderNeighbours& change = *DataFolderNeighboursService();
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  // 1.
  if (change.AnyExecutionWindowOpen()) {
    platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1245);
    return;
  }
  // 2.
  const QString newFolder = core::AddTrailingBackslash(PathComboBox->currentText());
  // 4 before 3: the current folder typed in another letter case is the
  // same folder (paths are found whatever their letter case), not one to create.
  if (newFolder.compare(core::AddTrailingBackslash(PathLabel->text()), Qt::CaseInsensitive) == 0) return;
  bool created = false;
  if (!platform::os::FolderExists(newFolder.toStdString())) {
    if (platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::YesNo, 1313, newFolder) !=
        platform::ui::IdYes) {
      PathComboBox->setFocus();
      return;
    }
    platform::os::CreateFolders(newFolder.toStdString());
    created = true;
  }
  // A backup, restore or copy that did not finish is no database to work in.
  if (SayWhenUnfinished(newFolder)) {
    PathComboBox->setFocus();
    return;
  }
  const bool common = change.IsCommonInstallation();
  const QString oldFolder = neighbours.DataFolder();
  // 7. A refused logon leaves the user present in the old folder.
  bool loggedOnToNew = false;
  if (FileIn(change.ProgramFolder(), QStringLiteral("COMMONEX.SRV"))) {
    if (FileIn(newFolder, QStringLiteral("dir.lok")) && !change.IsAdministratorLockHeld()) {
      platform::ui::ShowNumberedMessage(MessageKind::Warning, MessageButtons::Ok, 1337, newFolder);
      return;
    }
  } else if (FileIn(newFolder, QStringLiteral("LOGON.SRV"))) {
    change.SetDataFolder(newFolder);
    if (!change.MultiUserLogon()) {
      change.SetDataFolder(oldFolder);
      return;
    }
    loggedOnToNew = true;
  }
  // 8.
  UntagAllTrees();
  // 9-10. Only the Access backend needs its own database file; an xBase
  // folder with every table is switched to as it is.
  tables::TDBBaseEngine* engine = neighbours.Engine();
  tables::TDBBaseEngine* const engineBefore = engine;
  const bool access = engine->GetKind() == tables::AccessKind;
  bool databaseCreated = false;
  bool noXBaseTables = false;
  if (!TNavigatorForm::FolderHasCompleteDatabase(newFolder, access)) {
    if (!created && platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::YesNo, 6016,
                                                      newFolder) != platform::ui::IdYes) {
      if (loggedOnToNew && !common) change.CloseUserPresence();
      change.SetDataFolder(oldFolder);
      PathComboBox->setFocus();
      return;
    }
    databaseCreated = true;
    noXBaseTables = !core::FolderHasXBaseDatabase(newFolder);
    BackupDatabase(newFolder, false, false);
  }
  // 11.
  if (access && core::FolderHasXBaseDatabase(newFolder)) {
    bool convert = false;
    if (!FileIn(newFolder, QStringLiteral("VelcorData.mdb"))) {
      BackupDatabase(newFolder, false, false);
      convert = true;
    } else if (!FileIn(newFolder, QStringLiteral("ConversionMDB.Done"))) {
      convert = true;
    }
    if (convert) {
      // Nothing of the old folder stays open under an engine no longer current.
      change.CloseAllTables();
      change.SwitchToXBaseEngine();
      engine = neighbours.Engine();
    }
  }
  // 12. Only the load tables the folder lacks are made, so a failed change
  // can take back exactly those.
  QStringList createdLoadTables;
  bool oldLoadsFound = false;
  if (engine->GetKind() == tables::XBaseKind && TNavigatorForm::FolderHasCompleteDatabase(newFolder, false)) {
    for (tables::TDBBaseTable* table : {engine->TableObject(engine->LoadWin), engine->TableObject(engine->DayWin),
                                        engine->TableObject(engine->ShapeWin)}) {
      const QString name = table->GetTableName();
      if (FileIn(newFolder, name)) continue;
      table->CopyStructure(newFolder + name);
      createdLoadTables << name;
    }
    if (!createdLoadTables.isEmpty()) {
      tables::TDBBaseTable* bin = engine->TableObject(engine->Undelete);
      if (bin && !FileIn(newFolder, bin->GetTableName())) bin->CopyStructure(newFolder + bin->GetTableName());
      tables::TDBBaseTable* oldLoads = engine->TableObject(engine->OldLoads);
      oldLoadsFound = oldLoads && FileIn(newFolder, oldLoads->GetTableName());
    }
  }
  // 13-14. The change goes ahead: the user leaves the old folder.
  platform::ui::HourglassCursor hourglass;
  change.SetDataFolder(oldFolder);
  if (!common && !loggedOnToNew) change.CloseUserPresence();
  const bool adminLockReleased = common && change.IsAdministratorLockHeld();
  if (adminLockReleased) change.CloseAdministratorLock();
  // 15-16.
  if (!ApplyDataFolder(databaseCreated, newFolder, engineBefore)) {
    for (const QString& name : createdLoadTables) platform::os::DeleteFile((newFolder + name).toStdString());
    change.SetConvertOldLoadsPending(false);
    // The program goes on in the old folder as it was, its lock included.
    if (adminLockReleased) change.OpenAdministratorLock();
    if (loggedOnToNew && !common) {
      change.SetDataFolder(newFolder);
      change.CloseUserPresence();
      change.SetDataFolder(oldFolder);
    }
    return;
  }
  // 17.
  engine = neighbours.Engine();
  if (engine->GetKind() == tables::AccessKind && noXBaseTables) {
    // The new folder keeps the copied libraries and starts without studies.
    for (const void* field : {static_cast<const void*>(engine->Alsss), static_cast<const void*>(engine->Study),
                              static_cast<const void*>(engine->StudCab), static_cast<const void*>(engine->Calctype),
                              static_cast<const void*>(engine->CablesInstallation),
                              static_cast<const void*>(engine->Transien),
                              static_cast<const void*>(engine->MultipleLayerInstallation)})
      if (tables::TDBBaseTable* table = engine->TableObject(field)) table->DeleteAll();
  }
  RecordDataFolder(newFolder, *Section);
  if (adminLockReleased) change.OpenAdministratorLock();
  change.UpdateCaption();
  PathLabel->setText(newFolder);
  CurrentCableRecord.clear();
  CableImage->update();
  if (oldLoadsFound) ConLoadsButtonClick();
  change.SetConvertOldLoadsPending(false);
  if (UtilitiesPagePrepared) {
    ClearTreeBuiltFlags();
    PageControl1Enter();
  }
  if (StudyViewInstallationCB->isChecked()) ClearPreview();
}

bool TNavigatorForm::ApplyDataFolder(bool databaseCreated, const QString& newFolder,
                                     tables::TDBBaseEngine* engineBefore) {
  if (!UtilitiesPagePrepared) return true;
  DataFolderNeighbours& change = *DataFolderNeighboursService();
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  change.CloseAllTables();
  const QString saved = neighbours.DataFolder();
  change.SetDataFolder(newFolder);
  neighbours.Engine()->Study->SetDataPath(newFolder);
  if (!change.PrepareDatabaseFolder()) {
    // Refused: the program stays on the folder and the engine it had.
    change.SetDataFolder(saved);
    if (engineBefore && engineBefore != neighbours.Engine()) change.SwitchBackToEngine(*engineBefore);
    neighbours.Engine()->Study->SetDataPath(saved);
    change.BindEngineTables();
  }
  change.OpenDatabases();
  if (neighbours.DataFolder() == saved) return false;
  DeletedItemsCount = 0;
  if (databaseCreated) change.PackDatabase();
  return true;
}

}  // namespace velcor::navigator
