/*
 * Decides whether a pair of folders can serve an export, words the refusal, and fills the target
 * with table files. CheckXBaseExportFolders has to come first: it creates a missing target and
 * keeps it apart from the application folder, and PrepareXBaseExportFolder repeats neither step.
 * Both table sets go through CopySet, and the marker file is written after the copies.
 */
#include "velcor/network/xbase_export_folder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include "velcor/core/file_copy.h"
#include "velcor/core/folders.h"

namespace velcor::network {

namespace {

// MemoFileOf cuts the last four characters of a table name, so the names listed here need an
// extension of three letters.
const QStringList kStudyTables = {"STUDYHED.DBF", "ALSSS.DBF", "CALCTYPE.DBF", "STUDCAB.DBF", "TRANSIEN.DBF"};
const QStringList kStudyIndexes = {"ALSSS.NTX",   "CALCTYPE.NTX", "STUDCAB.NTX", "STUDCAB2.NTX",
                                   "TRANSIEN.NTX", "STDEXEC.NTX",  "STDHDU.NTX",  "STDTITLE.NTX"};
const QStringList kLibraryTables = {"CABLES.DBF",  "LOADWIN.DBF", "DAYWIN.DBF",  "SHAPEWIN.DBF",
                                    "HEATLIB.DBF", "DUCTLIB.DBF", "UNDELETE.DBF"};
const QStringList kLibraryIndexes = {"CABLE.NTX",   "CABLETIT.NTX", "LOADKEY.NTX",  "LOADTIT.NTX", "DAYBOTH.NTX",
                                     "DAYLOAD.NTX", "DAYSHAPE.NTX", "SHAPEKEY.NTX", "SHAPETIT.NTX", "DUCTLIB.NTX"};
// The standalone program's file in its folder.
const QString kProgramFile = QStringLiteral("velcor");

// A table's memo file goes with it: a table with memo fields does not open
// without one, and an old memo file beside a fresh table is dropped.
QString MemoFileOf(const QString& table) { return table.left(table.size() - 4) + QStringLiteral(".DBT"); }

// File names are appended directly, so both folders must already end in a separator.
void CopySet(const QString& from, const QString& to, const QStringList& tables, const QStringList& indexes) {
  for (const QString& table : tables) {
    core::CopyFileWithOptions(from + table, to + table, false, true, false, false);
    const QString memo = MemoFileOf(table);
    core::CopyFileWithOptions(from + memo, to + memo, false, true, false, true);
  }
  // An index left behind would still describe the records of the replaced table. Removing a file
  // that does not exist merely returns false, which is ignored.
  for (const QString& index : indexes) QFile::remove(to + index);
}

}  // namespace

// Returns the first failure found. The target is created last, so a pair refused for another
// reason leaves nothing new on disk.
TXBaseExportFolderCheck CheckXBaseExportFolders(const QString& applicationFolder, const QString& targetFolder) {
  using C = TXBaseExportFolderCheck;
  if (applicationFolder.trimmed().isEmpty()) return C::BlankApplicationFolder;
  if (targetFolder.trimmed().isEmpty()) return C::BlankTargetFolder;
  if (!QFileInfo(applicationFolder).isDir()) return C::MissingApplicationFolder;
  // Requires the program's file, not just an existing folder.
  if (!core::FileExists(core::AddTrailingBackslash(applicationFolder) + kProgramFile)) return C::NoProgramFile;
  // Compared ignoring case whether the target exists or not: the program's
  // own tables must never be emptied by the export.
  const QString target = core::AddTrailingBackslash(targetFolder);
  const QString application = core::AddTrailingBackslash(applicationFolder);
  if (target.compare(application, Qt::CaseInsensitive) == 0) return C::TargetIsApplicationFolder;
  if (QFileInfo(targetFolder).isDir()) return C::Valid;
  QDir().mkpath(targetFolder);
  // Looks at the disk again instead of using mkpath's result, so a plain file standing under the
  // target's name is refused as well.
  return QFileInfo(targetFolder).isDir() ? C::Valid : C::CannotCreateTarget;
}

QString XBaseExportFolderMessage(TXBaseExportFolderCheck check, const QString& applicationFolder,
                                 const QString& targetFolder) {
  using C = TXBaseExportFolderCheck;
  // The folder names are quoted as they were passed in, without trimming or an added separator.
  switch (check) {
    case C::MissingApplicationFolder:
      return QStringLiteral("Entry error! Directory '") + applicationFolder + QStringLiteral("'not exist! Reenter please...");
    case C::NoProgramFile:
      return QStringLiteral("Entry error! Executable file VELCOR.EXE not found in directory '") + applicationFolder +
             QStringLiteral("'! Reenter please...");
    case C::TargetIsApplicationFolder:
      return QStringLiteral(
          "Entry error! Target directory cannot be identical has the VELCOR application directory. Correct please...");
    case C::CannotCreateTarget:
      return QStringLiteral("Error! Cannot create the new directory ") + targetFolder +
             QStringLiteral(" due to an invalid directory name! Correct please...");
    default:
      return {};
  }
}

// The two flags are independent; with both false the tables stay untouched and just the marker is
// written.
bool PrepareXBaseExportFolder(const QString& programFolder, const QString& targetFolder, bool overwrite,
                              bool copyLibraries) {
  const QString from = core::AddTrailingBackslash(programFolder);
  const QString to = core::AddTrailingBackslash(targetFolder);
  if (overwrite) CopySet(from, to, kStudyTables, kStudyIndexes);
  if (copyLibraries) CopySet(from, to, kLibraryTables, kLibraryIndexes);
  QFile marker(to + QStringLiteral("LumeraToVelcor.ok"));
  // Truncating replaces the marker of an earlier export. Opening does not create folders, so this
  // fails if the target is missing.
  if (!marker.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return false;
  // write returns -1 on an error, hence the comparison with 0.
  return marker.write("Ok\n") > 0;
}

}  // namespace velcor::network
