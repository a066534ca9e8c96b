/*
 * Swaps the folder in an Access connection string and keeps the file name and all other settings.
 */
#include "velcor/tables/connection_string.h"

#include "velcor/core/folders.h"

namespace velcor::tables {

QString ReplaceDataSourceFolder(const QString& connectionString, const QString& folder) {
  static const QString key = QStringLiteral("Data Source=");
  const qsizetype start = connectionString.indexOf(key);
  if (start < 0) return connectionString;
  const qsizetype valueStart = start + key.size();
  const qsizetype end = connectionString.indexOf(u';', valueStart);
  if (end < 0) return connectionString;
  const QString value = connectionString.mid(valueStart, end - valueStart);
  // Either slash may end the folder. With neither, both searches give -1 and mid(0) keeps the
  // whole value as the file name.
  const qsizetype separator = std::max(value.lastIndexOf(u'\\'), value.lastIndexOf(u'/'));
  const QString fileName = value.mid(separator + 1);
  QString result = connectionString;
  result.replace(valueStart, end - valueStart, core::AddTrailingBackslash(folder) + fileName);
  return result;
}

}  // namespace velcor::tables
