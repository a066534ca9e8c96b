// The copy of the current database into another folder: the backup command
// and the seeding of a new data folder. Files are written by their full path.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStorageInfo>
#include <QtCore/QTextStream>
#include <initializer_list>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/ui/cursors.h"
#include "platform/ui/message_service.h"
#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"
#include "platform/os/registry.h"
#include "velcor/core/data/data_folder_registry.h"
#include "velcor/navigator/ui/floppy_drives.h"
#include "velcor/navigator/ui/navigator_backup_tables.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/navigator/ui/navigator_neighbours.h"
#include "velcor/navigator/ui/unfinished_copy.h"
#include "velcor/tables/db_base_engine.h"
#include "velcor/tables/db_base_table.h"
#include "velcor/tables/table_kind.h"

namespace velcor::navigator {

namespace {

// The two parts are joined as they are, so `folder` has to end in a separator.
bool HoldsFile(const QString& folder, const QString& name) { return core::FileExists(folder + name); }

// The table's rows into `folder`, over any file there; false when the copy failed.
bool CopyTableInto(tables::TDBBaseTable& table, const QString& folder) {
  // Takes two ways: an open table copies itself, while a closed one is copied as a file from the
  // folder it is bound to.
  const QString target = folder + table.GetTableName();
  bool copied = false;
  if (table.Active()) {
    copied = table.CopyFile(target);
  } else {
    // QFile::copy does not overwrite, so an earlier file has to go first. This is also why the
    // target must never be the folder the table lives in: the only copy would be removed before it
    // is read.
    QFile::remove(target);
    copied = QFile::copy(core::AddTrailingBackslash(table.GetDatabaseName()) + table.GetTableName(), target);
  }
  // The step is reported for a failed copy as well, so it marks a table dealt with, not a table
  // written.
  FolderWriteStep();
  return copied;
}

// The temporary files that a copy killed on its way left beside a table
// (a file is written beside its target and renamed over it).
void RemoveLeftoverTemporaryFiles(const QString& folder, const QStringList& names) {
  const QDir dir(QString::fromStdString(platform::os::NativePath(folder.toStdString())));
  // The pattern is a dot, the table's name, a dot and six characters, as in ".STUDY.DBF.a1B2c3".
  // Files with a leading dot count as hidden on some platforms, and entryList passes them over
  // unless QDir::Hidden is given.
  for (const QString& name : names)
    for (const QString& leftover : dir.entryList({u'.' + name + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden))
      QFile::remove(dir.filePath(leftover));
}

// A copy that failed leaves the backup without that table: said, never passed over.
void SayLeftOut(const QString& folder, const QStringList& failed) {
  platform::ui::ShowMessageText(
      platform::ui::MessageKind::Error, platform::ui::MessageButtons::Ok,
      QStringLiteral("The backup into '%1' is not whole: %2 could not be copied.").arg(folder, failed.join(QStringLiteral(", "))));
}

using platform::ui::MessageButtons;
using platform::ui::MessageKind;

// Used both for the folder group, when the controls are created, and for storing the path after a
// backup; the two have to name the same key for the path to be found again.
constexpr char kBackupPathKey[] = "Software\\Quom\\Velcor\\Backup path";

// The database files of the data folder, as name and full path.
struct DatabaseFile {
  QString name;
  QString path;
  // Null for the Access file, which is copied as a plain file; set for an xBase table, which goes
  // through CopyTableInto. The table is not owned here.
  tables::TDBBaseTable* table;
};

// Gives a single entry on Access and one per bound table on xBase. An xBase path is built from the
// table's own database folder, not from the data folder.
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

// The order is part of the contract: BackupXBaseTables picks tables by their position in this
// list. Entries can be null, so callers test each before use.
std::vector<tables::TDBBaseTable*> BackupTables(const tables::TDBBaseEngine& engine) {
  return {engine.TableObject(engine.Cables),    engine.TableObject(engine.Study),
          engine.TableObject(engine.Calctype),  engine.TableObject(engine.Ductbank),
          engine.TableObject(engine.Transien),  engine.TableObject(engine.StudCab),
          engine.TableObject(engine.Alsss),     engine.TableObject(engine.HeatSource),
          engine.TableObject(engine.LoadWin),   engine.TableObject(engine.DayWin),
          engine.TableObject(engine.ShapeWin),  engine.TableObject(engine.Undelete)};
}

// Returns true when the folder may be used. Both sides get a trailing backslash and case is
// ignored, so "C:\Data" and "c:\data\" count as the same folder; the comparison is of text alone.
bool TNavigatorForm::CheckNotWorkingDirectory(const QString& folder) {
  const QString data = core::AddTrailingBackslash(NavigatorNeighboursService()->DataFolder());
  if (core::AddTrailingBackslash(folder).compare(data, Qt::CaseInsensitive) != 0) return true;
  platform::ui::ShowNumberedMessage(platform::ui::MessageKind::Information, platform::ui::MessageButtons::Ok, 1084);
  return false;
}

void TNavigatorForm::CreateBackupControls() {
  // The group gets the addresses of the control pointers and fills them in, so it has to come
  // before the connects, which use the buttons.
  CreateTargetFolderGroup({&UtilitiesBackupGroupBox, &BackupEdit, &BackupBrowseButton, &BackupApplyButton},
                          QStringLiteral("Backup current directory to this new location"), QStringLiteral("Backup"),
                          156, kBackupPathKey);
  connect(BackupApplyButton, &QPushButton::clicked, this, [this] { CopyButtonClick(); });
  connect(BackupBrowseButton, &QPushButton::clicked, this, [this] { BackupBrowseButtonClick(); });
}

// Asks its questions before anything is written: whether to create a missing folder, whether to
// replace a database found there, and the sharing question. An early return leaves the stored path
// as it was.
void TNavigatorForm::CopyButtonClick() {
  const QString text = BackupEdit->text();
  const QString folder = FloppyResolvedFolder(text);
  if (folder.isEmpty() || !platform::os::FolderExists(folder.toStdString())) {
    if (platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::YesNo, 1313, text) !=
        platform::ui::IdYes)
      return;
    // An empty result means that the text could not be resolved to a folder, so there is nothing
    // to create even after a yes.
    if (folder.isEmpty() || !platform::os::CreateFolders(folder.toStdString())) return;
  }
  if (HasDatabaseFiles(folder)) {
    // A folder that holds LOGON.SRV beside database files is refused outright; any other database
    // there can be replaced once the user confirms.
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
  // The typed text is passed, not `folder`: BackupDatabase resolves it again and needs the
  // original to tell whether a floppy drive was meant.
  if (BackupDatabase(text, true, sharing))
    platform::ui::ShowMessageText(MessageKind::Information, MessageButtons::Ok,
                                  QStringLiteral("Backup command has been done successfully!"));
  platform::os::Registry registry;
  registry.CreateKey(kBackupPathKey);
  // The text is stored as typed, and also after a backup that failed, so the user finds it again
  // for the next try.
  registry.WriteString(kBackupPathKey, "", text.toStdString());
}

qint64 TNavigatorForm::TotalDatabaseSize() const {
  qint64 total = 0;
  // A file that does not exist adds 0, as QFileInfo reports that size for it.
  for (const DatabaseFile& file : DatabaseFiles()) total += QFileInfo(file.path).size();
  return total;
}

// Writes the whole set to one disk. The order carries the meaning: the old Disk.Id goes, the
// folder is marked unfinished, the files are copied, the new Disk.Id is written, and only then is
// the mark taken off.
bool TNavigatorForm::BackupToFloppies(const QString& floppyFolder) {
  BackupDiskNumber = 1;
  // The disk's earlier set stops being one before its first table is replaced.
  QFile::remove(floppyFolder + QStringLiteral("Disk.Id"));
  if (!MarkFolderUnfinished(floppyFolder, FolderWrite::Backup)) return false;
  QStringList fileList;
  for (const DatabaseFile& file : DatabaseFiles()) {
    // Free space is asked anew for each file, since the ones before it have used some up. With 600
    // KB left, a file of 800 KB does not fit, and the copy is not even started because `fits` is
    // tested first.
    const bool fits = QFileInfo(file.path).size() <= QStorageInfo(floppyFolder).bytesAvailable();
    const bool copied = fits && (file.table ? CopyTableInto(*file.table, floppyFolder)
                                           : core::CopyFileWithOptions(file.path, floppyFolder + file.name, false,
                                                                       true, true, false));
    if (!copied) {
      // "Not completed" leaves no set to restore: the disk keeps no Disk.Id.
      if (!fits) platform::ui::ShowNumberedMessage(MessageKind::Information, MessageButtons::Ok, 6024, file.name);
      else SayLeftOut(floppyFolder, {file.name});
      // The files copied so far are removed again, and the folder keeps its unfinished mark
      // because MarkFolderFinished is not reached.
      for (const QString& written : fileList) QFile::remove(floppyFolder + written);
      return false;
    }
    // Entered only after a successful copy, so Disk.Id names no file that failed, and the cleanup
    // above removes only what this run wrote.
    fileList << file.name;
  }
  if (!WriteDiskId(floppyFolder, fileList, true)) return false;
  MarkFolderFinished(floppyFolder);
  return true;
}

// The file lists the disk's number, then its file names, then the number of the next disk or 0 for
// the last. Disk 1 holding only STUDY.DBF gives "1", "STUDY.DBF", "0"; with another disk to
// follow, the last line is "2".
bool TNavigatorForm::WriteDiskId(const QString& floppyFolder, QStringList& fileList, bool last) {
  // Written whole or not at all: a restore trusts every line of it.
  QSaveFile diskId(floppyFolder + QStringLiteral("Disk.Id"));
  QStringList lines{QString::number(BackupDiskNumber)};
  lines << fileList << (last ? QStringLiteral("0") : QString::number(BackupDiskNumber + 1));
  // Raised after both numbers have been put into the lines, and also when the write below fails.
  ++BackupDiskNumber;
  // QSaveFile writes to a temporary file, and commit puts it in place. If opening or writing
  // fails, commit is not reached and no Disk.Id appears.
  return diskId.open(QIODevice::WriteOnly) &&
         diskId.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1()) > 0 &&
         diskId.commit();
}

// Returns true only when every file was copied. Floppies take their own path; otherwise the folder
// is marked unfinished, filled according to the engine's kind, and marked finished only if no name
// was collected in `failed`.
bool TNavigatorForm::BackupDatabase(const QString& folder, bool copyStudies, bool sharing) {
  const QString resolved = FloppyResolvedFolder(folder);
  // The working folder is ruled out here for every caller, before any file is touched, because
  // copying a closed table removes the target file first.
  if (resolved.isEmpty() || !CheckNotWorkingDirectory(resolved)) return false;
  platform::ui::HourglassCursor hourglass;
  const QString target = core::AddTrailingBackslash(resolved);
  if (!FloppyDriveOf(folder).isNull()) {
    // The sum of all files is checked up front, so a disk that is too small is turned down before
    // its old set is disturbed.
    if (QStorageInfo(target).bytesAvailable() < TotalDatabaseSize()) {
      platform::ui::ShowNumberedMessage(MessageKind::Error, MessageButtons::Ok, 6015);
      return false;
    }
    return BackupToFloppies(target);
  }
  NavigatorNeighbours& neighbours = *NavigatorNeighboursService();
  const tables::TDBBaseEngine& engine = *neighbours.Engine();
  const QString dataFolder = core::AddTrailingBackslash(neighbours.DataFolder());
  // Until the last file is written the folder says it is not whole.
  if (!MarkFolderUnfinished(target, FolderWrite::Backup)) return false;
  QStringList failed;
  if (engine.GetKind() != tables::XBaseKind) {
    RemoveLeftoverTemporaryFiles(target, {"DUCTLIB.DBF", "HEATLIB.DBF", "VelcorData.mdb"});
    // The duct and heat libraries go along only when both folders hold an xBase database, and a
    // library already in the target is kept. VelcorData.mdb is copied in either case.
    if (core::FolderHasXBaseDatabase(dataFolder) && core::FolderHasXBaseDatabase(target))
      for (const char* name : {"DUCTLIB.DBF", "HEATLIB.DBF"})
        if (HoldsFile(dataFolder, name) && !HoldsFile(target, name) &&
            !core::CopyFileWithOptions(dataFolder + name, target + name, false, true, true, false))
          failed << QLatin1String(name);
    if (!core::CopyFileWithOptions(dataFolder + QStringLiteral("VelcorData.mdb"),
                                   target + QStringLiteral("VelcorData.mdb"), false, true, true, false))
      failed << QStringLiteral("VelcorData.mdb");
    FolderWriteStep();
  } else {
    // A backup writes every table, the duct-bank library of a sharing
    // folder with them, so `sharing` asks for nothing more.
    (void)sharing;
    failed = BackupXBaseTables(engine, target, copyStudies);
  }
  if (!failed.isEmpty()) {
    SayLeftOut(target, failed);
    // Returning here leaves the unfinished mark in the folder, so a backup with tables missing
    // does not pass for a whole one.
    return false;
  }
  MarkFolderFinished(target);
  return true;
}

// Works in two ways: with `copyStudies` every bound table is copied over what is there, without it
// only what the target lacks is added. Returns the names of the tables that failed and goes on
// after a failure, so one bad table does not hold up the rest.
QStringList TNavigatorForm::BackupXBaseTables(const tables::TDBBaseEngine& engine, const QString& target,
                                              bool copyStudies) {
  const std::vector<tables::TDBBaseTable*> all = BackupTables(engine);
  // A table the engine does not bind has no file to copy.
  const auto bound = [&](std::initializer_list<int> indexes) {
    std::vector<tables::TDBBaseTable*> tables;
    for (int index : indexes)
      if (all[index] && !all[index]->GetTableName().isEmpty()) tables.push_back(all[index]);
    return tables;
  };
  QStringList names;
  for (tables::TDBBaseTable* table : all)
    if (table) names << table->GetTableName();
  RemoveLeftoverTemporaryFiles(target, names);
  // A table the engine does not bind counts as absent too. That does no harm, since `bound` drops
  // it before anything is copied.
  const auto absent = [&](int index) { return !all[index] || !HoldsFile(target, all[index]->GetTableName()); };
  QStringList failed;
  const auto copy = [&](tables::TDBBaseTable* table) {
    if (!CopyTableInto(*table, target)) failed << table->GetTableName();
  };
  // These are positions in the list from BackupTables. A table added or moved there needs the same
  // change here, or the wrong tables are copied.
  enum { kCables, kStudy, kCalctype, kDuctbank, kTransien, kStudCab, kAlsss, kHeatSource, kLoads, kDays, kShapes, kBin };
  const std::vector<tables::TDBBaseTable*> studyTables = bound({kStudy, kCalctype, kTransien, kStudCab, kAlsss});
  if (copyStudies) {
    // A backup is the whole database: its executions name the libraries
    // and curves as they stand now, so every table is written anew.
    for (tables::TDBBaseTable* table :
         bound({kCables, kStudy, kCalctype, kDuctbank, kTransien, kStudCab, kAlsss, kHeatSource, kLoads, kDays, kShapes, kBin}))
      copy(table);
  } else {
    // A new data folder is seeded: the libraries and curves it has stay.
    if (absent(kStudy))
      for (tables::TDBBaseTable* table : studyTables) {
        // Only the structure is written, so a new folder starts with empty study tables. The study
        // table alone decides for all five: if it is present, none of them is touched.
        if (!table->CopyStructure(target + table->GetTableName())) failed << table->GetTableName();
        FolderWriteStep();
      }
    // Each library is judged by its own file, so a folder with cables but no duct banks gets the
    // duct banks and keeps its cables.
    for (tables::TDBBaseTable* library : bound({kCables, kDuctbank, kHeatSource}))
      if (!HoldsFile(target, library->GetTableName())) copy(library);
    // Loads, days and shapes are seeded as one set, decided by the loads table: if it is missing,
    // the other two are copied over any that are there.
    if (absent(kLoads))
      for (tables::TDBBaseTable* table : bound({kLoads, kDays, kShapes})) copy(table);
    if (absent(kBin))
      for (tables::TDBBaseTable* bin : bound({kBin})) copy(bin);
  }
  // Done after the last table is written: index files left in the target were built over the
  // earlier tables and would not match the rows now there.
  core::DeleteXBaseIndexFiles(target);
  return failed;
}

}  // namespace velcor::navigator
