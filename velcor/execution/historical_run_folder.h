#pragma once
// The run folder of an execution connected to the historical-load system:
// "PexalSystem/<study>/Exec <n>/" in the program folder. The study id is user
// text, so it becomes one plain folder-name part; the solve that fills the
// folder and the historical-load side that runs it both name it here.

#include <QtCore/QString>

namespace velcor::execution {

// Letters, digits, blanks, "-" and "_" are kept, any other character becomes
// "_"; an empty result is "_". Never a separator, "." or "..".
QString RunFolderNamePart(const QString& text);
// With a trailing separator.
QString HistoricalRunFolder(const QString& programFolder, const QString& studyId, int executionNumber);

}  // namespace velcor::execution
