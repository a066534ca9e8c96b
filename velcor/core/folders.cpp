/*
 * Tells what kind of database a data folder holds by looking for known file names, and removes its
 * index files. The functions put the separator on the folder first and then test base plus name
 * through FileExists. One list serves the test for some table, another the test for a complete
 * set, so the two can differ for the same folder.
 */
#include "velcor/core/folders.h"

#include <QtCore/QFile>

#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace velcor::core {
namespace {

const char* const xBaseIndexFiles[] = {
    "STDTITLE.NTX", "STDEXEC.NTX",  "STDHDU.NTX",   "STUDCAB.NTX",  "STUDCAB2.NTX", "STDDUCT.NTX",
    "TRANSIEN.NTX", "ALSSS.NTX",    "CALCTYPE.NTX", "CABLE.NTX",    "CABLETIT.NTX", "HSRCTIT.NTX",
    "HSRCKEY.NTX",  "LOADKEY.NTX",  "LOADTIT.NTX",  "DAYSHAPE.NTX", "DAYLOAD.NTX",  "DAYBOTH.NTX",
    "SHAPEKEY.NTX", "SHAPETIT.NTX", "DUCTLIB.NTX",  "DUBANKID.NTX", "DBF.VER",
};

// One of these is enough for FolderHasXBaseDatabase: a folder with only "LOADWIN.DBF" passes there
// but fails FolderHasCompleteDatabase.
const char* const xBaseDatabaseTables[] = {
    "CABLES.DBF",  "STUDYHED.DBF", "CALCTYPE.DBF", "DUCTLIB.DBF", "TRANSIEN.DBF", "STUDCAB.DBF",
    "ALSSS.DBF",   "HEATLIB.DBF",  "LOADWIN.DBF",  "DAYWIN.DBF",  "SHAPEWIN.DBF",
};

// Without them a folder holds no usable study database.
const char* const completeDatabaseTables[] = {
    "CABLES.DBF", "STUDYHED.DBF", "CALCTYPE.DBF", "DUCTLIB.DBF",
    "TRANSIEN.DBF", "STUDCAB.DBF", "ALSSS.DBF", "HEATLIB.DBF",
};

}  // namespace

// Since the empty text stays empty, file names joined to it are relative to the current folder.
QString AddTrailingBackslash(const QString& folder) {
  return QString::fromStdString(platform::os::AddTrailingSeparator(folder.toStdString()));
}

bool FileExists(const QString& path) { return platform::os::FileExists(path.toStdString()); }

void DeleteXBaseIndexFiles(const QString& folder) {
  const QString base = AddTrailingBackslash(folder);
  for (const char* name : xBaseIndexFiles)
    if (FileExists(base + QLatin1String(name))) platform::os::DeleteFile((base + QLatin1String(name)).toStdString());
}

bool FolderHasXBaseDatabase(const QString& folder) {
  const QString base = AddTrailingBackslash(folder);
  for (const char* name : xBaseDatabaseTables)
    if (FileExists(base + QLatin1String(name))) return true;
  return false;
}

bool HasDatabaseFiles(const QString& folder) {
  return FolderHasXBaseDatabase(folder) || FileExists(AddTrailingBackslash(folder) + QStringLiteral("VelcorData.mdb"));
}

bool FolderHasCompleteDatabase(const QString& folder, bool checkAccess) {
  const QString base = AddTrailingBackslash(folder);
  if (checkAccess) {
    if (!FileExists(base + QStringLiteral("VelcorData.mdb"))) return false;
    const QString marker = base + QStringLiteral("ConversionMDB.Done");
    // This test writes to the folder: opening the temporary QFile creates the empty marker and its
    // destruction closes it. The result is not looked at, so the answer is true even if the marker
    // could not be made.
    if (!FileExists(marker)) QFile(marker).open(QIODevice::WriteOnly);
    return true;
  }
  // With checkAccess off, a single missing table decides the answer, and "VelcorData.mdb" plays no
  // part.
  for (const char* name : completeDatabaseTables)
    if (!FileExists(base + QLatin1String(name))) return false;
  return true;
}

}  // namespace velcor::core
