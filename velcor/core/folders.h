#pragma once
// Folders of the data and program folders. Names are looked up ignoring
// letter case, and "\" in a stored path is read as a separator.

#include <QtCore/QString>

namespace velcor::core {

// The folder with exactly one trailing separator; the empty text stays empty.
QString AddTrailingBackslash(const QString& folder);
// An existing file (not a folder), whatever the letter case of its name.
bool FileExists(const QString& path);
// Deletes the NTX index files of an xBase data folder and "DBF.VER", so that
// they are built anew.
void DeleteXBaseIndexFiles(const QString& folder);
// True when the folder holds at least one table of an xBase data folder.
bool FolderHasXBaseDatabase(const QString& folder);
// True when the folder holds a database: an xBase table or "VelcorData.mdb".
bool HasDatabaseFiles(const QString& folder);
// True when the folder holds the whole set of study and library tables
// (load, day-portion and shape tables not required); with `checkAccess`,
// whether it holds "VelcorData.mdb" instead. A database found that way
// without its conversion marker "ConversionMDB.Done" gets an empty one, so
// the folder's xBase tables count as converted.
bool FolderHasCompleteDatabase(const QString& folder, bool checkAccess);

}  // namespace velcor::core
