#include "platform/ui/help_book.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace platform::ui {
namespace {

// An entry of `folder` named `name` in any letter case, as Windows finds it.
QString FindEntryIgnoringCase(const QString& folder, const QString& name) {
  const QDir dir(folder);
  if (dir.exists(name)) return dir.absoluteFilePath(name);
  for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.absoluteFilePath(entry);
  return {};
}

QStringList ReadHelpMapLines(const QString& path) {
  QStringList lines;
  QFile file(path);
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
  const QFileInfo info(QString(helpFile).replace(QLatin1Char('\\'), QLatin1Char('/')));
  const QString folder = FindEntryIgnoringCase(info.absolutePath(), info.completeBaseName());
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return;
  folder_ = folder;

  static const QRegularExpression contextLine(QStringLiteral("^(-?\\d+)\\s*[=\\s]\\s*(\\S.*)$"));
  for (const QString& line : ReadHelpMapLines(FindEntryIgnoringCase(folder_, QStringLiteral("context.map")))) {
    const QRegularExpressionMatch match = contextLine.match(line);
    if (match.hasMatch()) contexts_.insert(match.captured(1).toInt(), match.captured(2).trimmed());
  }
  for (const QString& line : ReadHelpMapLines(FindEntryIgnoringCase(folder_, QStringLiteral("keywords.idx")))) {
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0) continue;
    const QString topic = Topic(line.mid(equals + 1).trimmed());
    if (!topic.isEmpty()) keywords_.append({line.left(equals).trimmed(), topic});
  }
  std::stable_sort(keywords_.begin(), keywords_.end(), [](const HelpKeyword& a, const HelpKeyword& b) {
    return a.keyword.compare(b.keyword, Qt::CaseInsensitive) < 0;
  });
}

QString HelpBook::Topic(const QString& relativeName) const {
  if (folder_.isEmpty() || relativeName.isEmpty()) return {};
  // A topic is a file of the book: no way out of its folder.
  const QString cleaned = QDir::cleanPath(QString(relativeName).replace(QLatin1Char('\\'), QLatin1Char('/')));
  if (cleaned.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(cleaned)) return {};
  QString path = folder_;
  for (const QString& part : cleaned.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    path = FindEntryIgnoringCase(path, part);
    if (path.isEmpty()) return {};
  }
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
  return contexts_.contains(context) ? Topic(contexts_.value(context)) : QString();
}

int HelpBook::KeywordIndex(const QString& keyword) const {
  const QString wanted = keyword.trimmed();
  if (wanted.isEmpty()) return -1;
  for (int i = 0; i < keywords_.size(); ++i)
    if (keywords_[i].keyword.startsWith(wanted, Qt::CaseInsensitive)) return i;
  return -1;
}

QString HelpBook::KeywordTopic(const QString& keyword) const {
  const int index = KeywordIndex(keyword);
  return index < 0 ? QString() : keywords_[index].topic;
}

}  // namespace platform::ui
