/*
 * Keeps the notice files by which users of one folder learn of changed tables. WriteNoneNotice
 * starts a notice without readers; MarkChangeNoticesSeen walks the notices of one table and has
 * CheckChangeNotice judge each. An id is searched for between commas, so the text must keep a
 * comma on both sides of every id.
 */
#include "velcor/core/data/change_notices.h"

#include <QtCore/QFile>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "velcor/core/data/multi_user_files.h"
#include "velcor/core/folders.h"

namespace velcor::core {
namespace {

constexpr qint64 kLongestNotice = 1000;

}  // namespace

void ChangeNoticeFiles::WriteNoneNotice(const QString& noticeFile) {
  const std::string path = platform::os::NativePath(noticeFile.toStdString());
  if (platform::os::FileExists(path)) platform::os::DeleteFile(path);
  QFile file(QString::fromStdString(path));
  if (file.open(QIODevice::WriteOnly)) file.write(",none,");
}

bool ChangeNoticeFiles::MarkChangeNoticesSeen(const QString& tableFile, bool markSeen) {
  const QString table = platform::os::FileNamePart(tableFile.toStdString()).c_str();
  const QString tableName = table.section(QLatin1Char('.'), 0, 0);
  if (!IsPlainFileNamePart(tableName)) return false;
  const QString folder = AddTrailingBackslash(dataFolder_());
  bool unseen = false;
  // Does not stop at the first unseen notice: one left unmarked would report the same change again
  // at the next call.
  for (const NamedFile& notice : FilesStartingWith(folder, QStringLiteral("SYNC_") + tableName + QLatin1Char('.')))
    if (CheckChangeNotice(folder + notice.name, markSeen)) unseen = true;
  return unseen;
}

bool ChangeNoticeFiles::CheckChangeNotice(const QString& noticeFile, bool markSeen) {
  const QString name = QString::fromStdString(platform::os::FileNamePart(noticeFile.toStdString()));
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  const QString writer = dot < 0 ? QString() : name.mid(dot + 1).toUpper();
  const QString userId = userId_();
  // A user's own changes are no news to him.
  if (writer == userId.toUpper()) return false;
  if (!IsPlainFileNamePart(writer)) return false;

  const QString folder = QString::fromStdString(platform::os::FolderPart(noticeFile.toStdString()));
  if (!StillHeldAfterDeleteTry(folder + writer + QStringLiteral(".USR"))) {
    // The writer has left: everybody has what he wrote.
    platform::os::DeleteFile(noticeFile.toStdString());
    return false;
  }

  QFile file(QString::fromStdString(platform::os::NativePath(noticeFile.toStdString())));
  if (!file.open(QIODevice::ReadWrite)) return false;
  QByteArray content = file.read(kLongestNotice);
  // The text ends at the first NUL; bytes behind it are ignored.
  const qsizetype end = content.indexOf('\0');
  if (end >= 0) content.truncate(end);
  if (content.contains((QLatin1Char(',') + userId + QLatin1Char(',')).toUtf8())) return false;
  if (markSeen) {
    // For user AB ",none," becomes ",none,AB,", which the search above finds next time.
    content += (userId + QLatin1Char(',')).toUtf8();
    content.append('\0');
    // The read has moved the position, so the text is rewritten from the start.
    file.seek(0);
    file.write(content);
  }
  return true;
}

}  // namespace velcor::core
