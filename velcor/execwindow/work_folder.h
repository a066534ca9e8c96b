#pragma once
// The per-user work folder: in a common installation ("COMMONEX.SRV") every
// user runs the engines in a folder of his own below the program folder,
// named by his user id; otherwise the engines run in the program folder.
// The engines are copied there before each run and started from there, so
// the folder is private to its user.

#include <QtCore/QString>

namespace velcor::execwindow {

// The deck folder of the user (with a trailing separator), made private to
// this user in a common installation. Throws DeckFileError naming the folder
// when it is not a plain name, is another user's, or cannot be made.
QString PrepareWorkFolder(const QString& userId);

// Refreshes the work folder from the program folder: programs, batch files
// and support files when newer, the seeded defaults only when missing. A file
// missing in the program folder shows message 1335 and is skipped.
void CopyEnginesToWorkDir(const QString& workFolder);

}  // namespace velcor::execwindow
