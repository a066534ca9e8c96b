#pragma once
// A program folder laid out for a new installation is also the first data
// folder of its users. Its shipped xBase tables are converted into its Access
// database once, when it is laid out, so that a new user starts on the format
// under which every command works. Widget-free: no window, no data object.

#include <QtCore/QString>

namespace velcor::core {

// Copies every table of `folder` into its "VelcorData.mdb" (and the settings
// into its "SystemData.mdb") through the conversion's copy, then writes the
// markers that make the program open the folder as an Access database. The
// xBase tables stay in place: they are the installation's templates for other
// data folders. Throws with the database's message when a row is refused; the
// folder is then left an xBase folder.
void ConvertNewInstallFolder(const QString& folder);

}  // namespace velcor::core
