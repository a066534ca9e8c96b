/*
 * Finds the service file from the environment, reads it and picks out the section headers. The
 * parsing works on plain text, apart from the disk; a missing path or unreadable file gives an
 * empty list, not an error.
 */
#include "platform/sql/pg_service_file.h"

#include <QDir>
#include <QFile>

namespace platform::sql {

QString PgServiceFilePath() {
  const QString file = qEnvironmentVariable("PGSERVICEFILE");
  if (!file.isEmpty()) return file;
  const QString home = qEnvironmentVariable("HOME");
  return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral(".pg_service.conf"));
}

QStringList PgServiceNames() {
  const QString path = PgServiceFilePath();
  if (path.isEmpty()) return {};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return PgServiceNamesOf(QString::fromUtf8(file.readAll()));
}

QStringList PgServiceNamesOf(const QString& text) {
  QStringList names;
  for (const QString& rawLine : text.split(u'\n')) {
    const QString line = rawLine.trimmed();
    // Three characters are the shortest header with a name, so "[]" is skipped; " [prod] " is
    // trimmed and gives "prod".
    if (line.size() < 3 || !line.startsWith(u'[') || !line.endsWith(u']')) continue;
    const QString name = line.mid(1, line.size() - 2);
    // The client matches names exactly, so they are listed as written.
    if (!name.isEmpty() && !names.contains(name)) names << name;
  }
  return names;
}

}  // namespace platform::sql
