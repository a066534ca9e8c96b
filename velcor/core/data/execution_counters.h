#pragma once
// Execution-number counters of a shared data folder: one small file per
// study holding the last number given out, so that two users saving new
// executions of one study never take the same number.

#include <QtCore/QString>

namespace velcor::core {

// The number to give a new execution of the study: `proposed`, or the
// counter + 1 when the counter is not below it; 0 when the counter cannot
// be opened. The counter is held exclusively from its read to its write.
// The data folder is the application data object's.
int NextExecutionNumber(const QString& studyId, int proposed);
int NextExecutionNumber(const QString& dataFolder, const QString& studyId, int proposed);

// Deletes every counter of the data folder.
void DeleteExecutionCounters(const QString& dataFolder);

}  // namespace velcor::core
