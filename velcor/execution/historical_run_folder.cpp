#include "velcor/execution/historical_run_folder.h"

#include "velcor/core/folders.h"

namespace velcor::execution {

QString RunFolderNamePart(const QString& text) {
  QString part;
  for (const QChar c : text.trimmed()) {
    const bool kept = c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('_');
    part += kept ? c : QLatin1Char('_');
  }
  return part.isEmpty() ? QStringLiteral("_") : part;
}

QString HistoricalRunFolder(const QString& programFolder, const QString& studyId, int executionNumber) {
  return core::AddTrailingBackslash(programFolder) + QStringLiteral("PexalSystem/") + RunFolderNamePart(studyId) +
         QStringLiteral("/Exec ") + QString::number(executionNumber) + QLatin1Char('/');
}

}  // namespace velcor::execution
