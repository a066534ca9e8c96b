/*
 * Turns a network's stored directory or its id into an absolute, cleaned folder path that exists
 * and can be read. Each check that fails returns an empty string and puts its reason in the
 * caller's problem text, which success leaves untouched.
 */
#include "import_folder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

namespace netsolver {

// An empty id fails too, since the pattern needs at least one character.
bool IsPlainNetworkId(const QString& networkId) {
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
  return plain.match(networkId).hasMatch();
}

QString NetworkImportFolder(const QString& importRoot, const QString& networkId, const QString& directory,
                            QString& problem) {
  // A stored path may use "\" as its separator.
  QString path = QString(directory).replace(QLatin1Char('\\'), QLatin1Char('/')).trimmed();
  if (path.isEmpty()) {
    if (!IsPlainNetworkId(networkId)) {
      problem = QStringLiteral("The network id \"%1\" cannot name a folder: give its NETWORKCASE row a DIRECTORY.")
                    .arg(networkId);
      return {};
    }
    path = networkId;
  }
  // An absolute path skips this step and needs no import root; with root "/data/in", "north"
  // becomes "/data/in/north".
  if (QDir::isRelativePath(path)) {
    if (importRoot.isEmpty()) {
      problem = QStringLiteral("This solver has no import root (--import-root) to find the folder %1 in.").arg(path);
      return {};
    }
    path = QDir(importRoot).filePath(path);
  }
  const QFileInfo folder(path);
  if (!folder.isDir()) {
    problem = QStringLiteral("The import folder %1 does not exist.").arg(QDir::cleanPath(path));
    return {};
  }
  // On Unix a directory needs execute permission before files inside it can be opened.
  if (!folder.isReadable() || !folder.isExecutable()) {
    problem = QStringLiteral("The import folder %1 cannot be read.").arg(QDir::cleanPath(path));
    return {};
  }
  // cleanPath drops a trailing separator, so one is added back for callers to append a file name.
  return QDir::cleanPath(folder.absoluteFilePath()) + QLatin1Char('/');
}

}  // namespace netsolver
