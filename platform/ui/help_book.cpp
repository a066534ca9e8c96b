/*
 * Finds the topic files of a help book stored as a folder, by name, context number or keyword. The
 * constructor locates the folder and loads both index files; lookups then work from those tables
 * and end in Topic, which accepts only files that exist within the folder. Without a folder the
 * book stays empty and lookups give empty results.
 */
#include "platform/ui/help_book.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include "platform/os/paths.h"

namespace platform::ui {
namespace {

// The file or folder of a path text as this system spells it (letter case as
// stored, a backslash read as "/").
QString ExistingPath(const QString& path) {
  return QString::fromStdString(platform::os::NativePath(path.toStdString()));
}

QStringList ReadHelpMapLines(const QString& path) {
  QStringList lines;
  QFile file(path);
  // A missing or unreadable map counts as an empty one.
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) return lines;
  QTextStream stream(&file);
  while (!stream.atEnd()) {
    const QString line = stream.readLine().trimmed();
    if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) lines << line;
  }
  return lines;
}

}  // namespace

HelpBook::HelpBook(const QString& helpFile) : helpFile_(helpFile) {
  const QFileInfo info(ExistingPath(helpFile));
  // Only the last extension is dropped: "/app/VELCOR42.chm" leads to "/app/VELCOR42".
  const QString folder = ExistingPath(info.absolutePath() + QLatin1Char('/') + info.completeBaseName());
  if (!QFileInfo(folder).isDir()) return;
  // Must be set before the keyword lines are read, because Topic returns nothing while it is
  // empty.
  folder_ = folder;

  // Takes "12 = intro.htm" as well as "12 intro.htm"; the number may be negative. When a number is
  // repeated, the later line wins.
  static const QRegularExpression contextLine(QStringLiteral("^(-?\\d+)\\s*[=\\s]\\s*(\\S.*)$"));
  for (const QString& line : ReadHelpMapLines(ExistingPath(folder_ + QStringLiteral("/context.map")))) {
    const QRegularExpressionMatch match = contextLine.match(line);
    if (match.hasMatch()) contexts_.insert(match.captured(1).toInt(), match.captured(2).trimmed());
  }
  for (const QString& line : ReadHelpMapLines(ExistingPath(folder_ + QStringLiteral("/keywords.idx")))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // Skips lines with no "=" (-1) and lines with nothing before it (0).
    if (equals <= 0) continue;
    const QString topic = Topic(line.mid(equals + 1).trimmed());
    if (!topic.isEmpty()) keywords_.append({line.left(equals).trimmed(), topic});
  }
  // Stable, so entries with the same keyword keep their order in the file and the earliest is the
  // one found.
  std::stable_sort(keywords_.begin(), keywords_.end(), [](const HelpKeyword& a, const HelpKeyword& b) {
    return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
  });
}

QString HelpBook::Topic(const QString& relativeName) const {
  if (folder_.isEmpty() || relativeName.isEmpty()) return {};
  // A topic is a file of the book: no way out of its folder.
  const QString cleaned = QDir::cleanPath(QString(relativeName).replace(QLatin1Char('\\'), QLatin1Char('/')));
  // Cleaning moves any surplus ".." to the front: "a/../x.htm" becomes "x.htm" and passes, while
  // "a/../../x.htm" becomes "../x.htm" and is refused.
  if (cleaned.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(cleaned)) return {};
  const QString path = ExistingPath(folder_ + QLatin1Char('/') + cleaned);
  return QFileInfo(path).isFile() ? path : QString();
}

QString HelpBook::DefaultTopic() const {
  for (const char* name : {"index.htm", "index.html", "default.htm", "default.html"}) {
    const QString topic = Topic(QString::fromLatin1(name));
    if (!topic.isEmpty()) return topic;
  }
  return {};
}

QString HelpBook::ContextTopic(int context) const {
  // Unlike keywords, context entries are checked for an existing file only here, not at load.
  return contexts_.contains(context) ? Topic(contexts_.value(context)) : QString();
}

int HelpBook::KeywordIndex(const QString& keyword) const {
  const QString wanted = keyword.trimmed();
  if (wanted.isEmpty()) return -1;
  // The list is sorted, so the first match is also the alphabetically first: "prin" finds "Print"
  // before "Printer".
  for (int i = 0; i < keywords_.size(); ++i)
    if (keywords_[i].keyword.startsWith(wanted, Qt::CaseInsensitive)) return i;
  return -1;
}

QString HelpBook::KeywordTopic(const QString& keyword) const {
  const int index = KeywordIndex(keyword);
  return index < 0 ? QString() : keywords_[index].topic;
}

}  // namespace platform::ui
