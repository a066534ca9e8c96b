#pragma once
// The run folder of an execution connected to the historical-load system:
// "PexalSystem/<study>/Exec <n>/" in the program folder. The study id is user
// text, so it becomes one plain folder-name part by the rule that names lock
// and counter files (distinct ids, distinct folders); the solve that fills
// the folder and the historical-load side that runs it both name it here.

#include <QtCore/QString>

namespace velcor::execution {

// The trimmed id as `KeyFileNamePart` writes it; an empty id is "%", which
// no other id gives.
QString RunFolderNamePart(const QString& text);
// With a trailing separator.
QString HistoricalRunFolder(const QString& programFolder, const QString& studyId, int executionNumber);

}  // namespace velcor::execution
