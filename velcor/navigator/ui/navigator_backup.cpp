// The copy of the current database into another folder: the backup command
// and the seeding of a new data folder. Files are written by their full path.
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>
#include <QtCore/QTextStream>
#include <initializer_list>

#include "platform/os/files.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "velcor/execution/deck_folder.h"
#include "platform/os/registry.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/navigator/ui/floppy_drives.h"
#include "velcor/navigator/ui/navigator_backup_tables.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {

namespace {

bool HoldsFile(const QString& folder, const QString& name) { return core::FileExists(folder + name); }

// The table's rows into `folder`, over any file there.
void CopyTableInto(tables::TDBBaseTable& table, const QString& folder) {
  const QString target = folder + table.GetTableName();
  if (table.Active()) {
    table.CopyFile(target);
    return;
  }
  QFile::remove(target);
  QFile::copy(core::AddTrailingBackslash(table.GetDatabaseName()) + table.GetTableName(), target);
}

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

constexpr char kBackupPathKey[] = "Software\\Quom\\Velcor\\Backup path";

// The database files of the data folder, as name and full path.
struct DatabaseFile {
  QString name;
  QString path;
  tables::TDBBaseTable* table;
};

std::vector<DatabaseFile> DatabaseFiles() {
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  const tables::TDBBaseEngine& engine = *neighbours.Engine();
  std::vector<DatabaseFile> files;
  if (engine.GetKind() != tables::XBaseKind) {
    const QString access = QStringLiteral("VelcorData.mdb");
    files.push_back({access, core::AddTrailingBackslash(neighbours.DataFolder()) + access, nullptr});
    return files;
  }
  for (tables::TDBBaseTable* table : BackupTables(engine))
    if (table && !table->GetTableName().isEmpty())
      files.push_back({table->GetTableName(),
                       core::AddTrailingBackslash(table->GetDatabaseName()) + table->GetTableName(), table});
  return files;
}

}  // namespace

std::vector<tables::TDBBaseTable*> BackupTables(const tables::TDBBaseEngine& engine) {
  return {engine.TableObject(engine.Cables),    engine.TableObject(engine.Study),
          engine.TableObject(engine.Calctype),  engine.TableObject(engine.Ductbank),
          engine.TableObject(engine.Transien),  engine.TableObject(engine.StudCab),
          engine.TableObject(engine.Alsss),     engine.TableObject(engine.HeatSource),
          engine.TableObject(engine.LoadWin),   engine.TableObject(engine.DayWin),
          engine.TableObject(engine.ShapeWin),  engine.TableObject(engine.Undelete)};
}

bool TNavigatorForm::CheckNotWorkingDirectory(const QString& folder) {
  const QString data = core::AddTrailingBackslash(NavigatorNeighboursService()->DataFolder());
  if (core::AddTrailingBackslash(folder).compare(data, Qt::CaseInsensitive) != 0) return true;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, 1084);
  return false;
}

void TNavigatorForm::CreateBackupControls() {
  CreateTargetFolderGroup({&UtilitiesBackupGroupBox, &BackupEdit, &BackupBrowseButton, &BackupApplyButton},
                          QStringLiteral("Backup current directory to this new location"), QStringLiteral("Backup"),
                          156, kBackupPathKey);
  connect(BackupApplyButton, &QPushButton::clicked, this, [this] { CopyButtonClick(); });
  connect(BackupBrowseButton, &QPushButton::clicked, this, [this] { BackupBrowseButtonClick(); });
}

void TNavigatorForm::CopyButtonClick() {
  const QString text = BackupEdit->text();
  const QString folder = FloppyResolvedFolder(text);
  if (folder.isEmpty() || !platform::os::FolderExists(folder.toStdString())) {
    if (platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::YesNo, 1313, text) !=
        platform::ui::IdYes)
      return;
    if (folder.isEmpty() || !platform::os::CreateFolders(folder.toStdString())) return;
  }
  if (HasDatabaseFiles(folder)) {
    if (HoldsFile(core::AddTrailingBackslash(folder), QStringLiteral("LOGON.SRV"))) {
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 1357);
      return;
    }
    if (platform::ui::ShowNumberedMessage(MessageKind::Confirmation, MessageButtons::YesNo, 6017) !=
        platform::ui::IdYes)
      return;
  }
  const bool sharing = platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::YesNo, 1336) ==
                       platform::ui::IdYes;
  BackupDatabase(text, true, sharing);
  platform::os::Registry registry;
  registry.CreateKey(kBackupPathKey);
  registry.WriteString(kBackupPathKey, "", text.toStdString());
}

qint64 TNavigatorForm::TotalDatabaseSize() const {
  qint64 total = 0;
  for (const DatabaseFile& file : DatabaseFiles()) total += QFileInfo(file.path).size();
  return total;
}

void TNavigatorForm::BackupToFloppies(const QString& floppyFolder) {
  BackupDiskNumber = 1;
  QStringList fileList;
  for (const DatabaseFile& file : DatabaseFiles()) {
    if (QFileInfo(file.path).size() > QStorageInfo(floppyFolder).bytesAvailable()) {
      platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 6024, file.name);
    } else if (file.table) {
      CopyTableInto(*file.table, floppyFolder);
    } else {
      core::CopyFileWithOptions(file.path, floppyFolder + file.name, false, true, true, false);
    }
    fileList << file.name;
  }
  WriteDiskId(floppyFolder, fileList, true);
}

void TNavigatorForm::WriteDiskId(const QString& floppyFolder, QStringList& fileList, bool last) {
  QFile diskId(floppyFolder + QStringLiteral("Disk.Id"));
  if (diskId.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    QStringList lines{QString::number(BackupDiskNumber)};
    lines << fileList << (last ? QStringLiteral("0") : QString::number(BackupDiskNumber + 1));
    diskId.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
  }
  ++BackupDiskNumber;
}

void TNavigatorForm::BackupDatabase(const QString& folder, bool copyStudies, bool sharing) {
  const QString resolved = FloppyResolvedFolder(folder);
  if (resolved.isEmpty() || !CheckNotWorkingDirectory(resolved)) return;
  platform::ui::HourglassCursor hourglass;
  const QString target = core::AddTrailingBackslash(resolved);
  if (!FloppyDriveOf(folder).isNull()) {
    if (QStorageInfo(target).bytesAvailable() < TotalDatabaseSize()) {
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 6015);
      return;
    }
    BackupToFloppies(target);
    return;
  }
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  const tables::TDBBaseEngine& engine = *neighbours.Engine();
  const QString dataFolder = core::AddTrailingBackslash(neighbours.DataFolder());
  if (engine.GetKind() != tables::XBaseKind) {
    if (core::FolderHasXBaseDatabase(dataFolder) && core::FolderHasXBaseDatabase(target))
      for (const char* name : {"DUCTLIB.DBF", "HEATLIB.DBF"})
        if (HoldsFile(dataFolder, name) && !HoldsFile(target, name))
          core::CopyFileWithOptions(dataFolder + name, target + name, false, true, true, false);
    core::CopyFileWithOptions(dataFolder + QStringLiteral("VelcorData.mdb"), target + QStringLiteral("VelcorData.mdb"),
                              false, true, true, false);
    return;
  }
  const std::vector<tables::TDBBaseTable*> all = BackupTables(engine);
  // A table the engine does not bind has no file to copy.
  const auto bound = [&](std::initializer_list<int> indexes) {
    std::vector<tables::TDBBaseTable*> tables;
    for (int index : indexes)
      if (all[index] && !all[index]->GetTableName().isEmpty()) tables.push_back(all[index]);
    return tables;
  };
  const auto absent = [&](int index) { return !all[index] || !HoldsFile(target, all[index]->GetTableName()); };
  enum { kCables, kStudy, kCalctype, kDuctbank, kTransien, kStudCab, kAlsss, kHeatSource, kLoads, kDays, kShapes, kBin };
  const std::vector<tables::TDBBaseTable*> studyTables = bound({kStudy, kCalctype, kTransien, kStudCab, kAlsss});
  if (copyStudies) {
    for (tables::TDBBaseTable* table : studyTables) CopyTableInto(*table, target);
  } else if (absent(kStudy)) {
    for (tables::TDBBaseTable* table : studyTables) table->CopyStructure(target + table->GetTableName());
  }
  for (tables::TDBBaseTable* library : bound({kCables, kDuctbank, kHeatSource}))
    if (!HoldsFile(target, library->GetTableName())) CopyTableInto(*library, target);
  if (absent(kLoads))
    for (tables::TDBBaseTable* table : bound({kLoads, kDays, kShapes})) CopyTableInto(*table, target);
  // A seeding keeps a recycle bin and a duct-bank library already there.
  for (tables::TDBBaseTable* bin : bound({kBin}))
    if (copyStudies || absent(kBin)) CopyTableInto(*bin, target);
  if (copyStudies && (sharing || execution::IsCommonInstallation()))
    for (tables::TDBBaseTable* ductbank : bound({kDuctbank})) CopyTableInto(*ductbank, target);
  core::DeleteXBaseIndexFiles(target);
}

}  // namespace velcor::navigator
