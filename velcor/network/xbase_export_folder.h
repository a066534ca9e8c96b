#pragma once
// The folders of an export of sections to a standalone xBase installation:
// the checks of the program folder and the target folder, and the target
// prepared with fresh empty tables of the running program's folder and the
// marker that tells the standalone program where the data came from.

#include <QtCore/QString>

namespace velcor::network {

enum class TXBaseExportFolderCheck {
  Valid,
  BlankApplicationFolder,
  BlankTargetFolder,
  MissingApplicationFolder,
  NoProgramFile,
  TargetIsApplicationFolder,
  CannotCreateTarget,
};

// Checks in the dialog's order, creating a missing target with its parents.
TXBaseExportFolderCheck CheckXBaseExportFolders(const QString& applicationFolder, const QString& targetFolder);
// The message of a refused check; empty for Valid and the blank folders
// (those show message 1030).
QString XBaseExportFolderMessage(TXBaseExportFolderCheck check, const QString& applicationFolder,
                                 const QString& targetFolder);

// Study tables copied over the target's in overwrite mode, library tables
// with `copyLibraries`, their indexes deleted; then "LumeraToVelcor.ok".
// False when the marker cannot be written.
bool PrepareXBaseExportFolder(const QString& programFolder, const QString& targetFolder, bool overwrite,
                              bool copyLibraries);

}  // namespace velcor::network
