/*
 * Builds the run folder's path from the program folder, the study's name part and the execution
 * number.
 */
#include "velcor/execution/historical_run_folder.h"

#include "velcor/core/file_name_part.h"
#include "velcor/core/folders.h"

namespace velcor::execution {

QString RunFolderNamePart(const QString& text) {
  const QString part = core::KeyFileNamePart(text.trimmed());
  // Without this an empty part would leave two separators in a row, as in "PexalSystem//Exec 3/".
  return part.isEmpty() ? QStringLiteral("%") : part;
}

QString HistoricalRunFolder(const QString& programFolder, const QString& studyId, int executionNumber) {
  return core::AddTrailingBackslash(programFolder) + QStringLiteral("PexalSystem/") + RunFolderNamePart(studyId) +
         QStringLiteral("/Exec ") + QString::number(executionNumber) + QLatin1Char('/');
}

}  // namespace velcor::execution
