/*
 * Pads text and joins folder and file names for the user tables and the dialogs.
 */
#include "libs/dormikal/text_routines.h"

#include "platform/os/files.h"

namespace dormikal {

QString PadToWidth(const QString& text, int width) {
  return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

QString RemoveTrailingBackslash(const QString& folder) {
  if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/'))) return folder.left(folder.size() - 1);
  return folder;
}

// An empty folder gives the bare name, since a leading separator would point to the root. The root
// itself still works: "/" is cut to nothing and gets its separator back.
QString PathInFolder(const QString& folder, const QString& fileName) {
  if (folder.isEmpty()) return fileName;
  return RemoveTrailingBackslash(folder) + QLatin1Char('/') + fileName;
}

bool FileInFolder(const QString& folder, const QString& fileName) {
  return platform::os::FileExists(PathInFolder(folder, fileName).toStdString());
}

}  // namespace dormikal
