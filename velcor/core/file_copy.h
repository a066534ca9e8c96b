#pragma once
// Copies of single files between the program, data and server folders.

#include <QtCore/QString>

namespace velcor::core {

// Copies `source` over `target` when the target is missing or
// `alwaysOverwrite` is set, or else, with `onlyIfNewer`, when the source is
// newer. A missing source shows message 1335 and answers false when
// `sourceMustExist`, and deletes the target when
// `deleteTargetIfSourceMissing`. A read-only target is overwritten, and the
// target is left writable. Answers false when a copy was due and failed.
bool CopyFileWithOptions(const QString& source, const QString& target, bool onlyIfNewer, bool alwaysOverwrite,
                         bool sourceMustExist, bool deleteTargetIfSourceMissing);

// Copies the Access database and the study-cable table of a server folder into
// a working folder, which is then opened as an Access data folder. Both
// folders end with a separator. False when a copy failed.
bool CopyServerDatabases(const QString& serverFolder, const QString& workingFolder);

}  // namespace velcor::core
