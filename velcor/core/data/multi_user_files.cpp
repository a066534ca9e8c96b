#include "velcor/core/data/multi_user_files.h"

#include "platform/os/files.h"
#include "platform/os/paths.h"

namespace velcor::core {

bool StillHeldAfterDeleteTry(const QString& path) {
  const std::string native = path.toStdString();
  platform::os::DeleteFile(native);
  return platform::os::FileExists(native);
}

bool IsPlainFileNamePart(const QString& text) {
  if (text.isEmpty() || text == QLatin1String(".") || text == QLatin1String("..")) return false;
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('*') ||
        c == QLatin1Char('?') || c == QLatin1Char(':') || c == QLatin1Char('"') || c == QLatin1Char('<') ||
        c == QLatin1Char('>') || c == QLatin1Char('|'))
      return false;
  }
  return true;
}

QList<NamedFile> FilesStartingWith(const QString& folder, const QString& prefix) {
  QList<NamedFile> found;
  for (const std::string& stored : platform::os::FindFiles(folder.toStdString() + "*")) {
    const QString name = QString::fromStdString(stored);
    if (name.size() > prefix.size() && name.startsWith(prefix, Qt::CaseInsensitive))
      found.append({name, name.mid(prefix.size())});
  }
  return found;
}

}  // namespace velcor::core
