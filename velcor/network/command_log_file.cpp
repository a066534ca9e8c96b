/*
 * Carries a command's log rows into a text file by way of string lists: the texts are read, laid
 * out below a heading, then written. The file is not touched before the last step, where the
 * caller's mode decides whether old content stays.
 */
#include "velcor/network/command_log_file.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QTextStream>
#include <QtCore/QTime>

#include "velcor/core/short_date_format.h"
#include "velcor/network/command_detail_tables.h"

namespace velcor::network {

QStringList CommandLogHeading(const QString& logFile, const QStringList& between) {
  QStringList lines;
  lines << QStringLiteral("Error file name: ") + logFile << QString() << between;
  lines << QStringLiteral("Date: ") + core::DateToStr(QDate::currentDate())
        << QStringLiteral("Time: ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss")) << QString()
        << QString(91, QLatin1Char('=')) << QString() << QString();
  return lines;
}

bool ReadCommandLogTexts(TDBBaseTableParvoErrorLog& log, qint64 commandId, QStringList& texts) {
  // Cleared before the select, so a failed read cannot leave another command's texts behind.
  texts.clear();
  if (!log.OpenCommandLog(commandId)) return false;
  for (; !log.Eof(); log.MoveBy(1)) texts << log.GetText();
  return true;
}

void AppendCommandLogTexts(QStringList& lines, const QStringList& texts) {
  for (const QString& text : texts) {
    // For example "A\r\nB" becomes "A", then "B" behind six blanks, then an empty line.
    const QStringList parts = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
      QString part = parts.at(i);
      const qsizetype feed = part.indexOf(QLatin1Char('\n'));
      if (feed >= 0) part.remove(feed, 1);
      lines << (i == 0 ? part : QString(6, QLatin1Char(' ')) + part);
    }
    lines << QString();
  }
}

bool WriteCommandLogLines(const QString& logFile, const QStringList& lines, QIODevice::OpenMode mode) {
  QFile file(logFile);
  if (!file.open(mode | QIODevice::WriteOnly | QIODevice::Text)) return false;
  // Declared after the file, so it is destroyed first and flushes its buffer while the file is
  // still open.
  QTextStream out(&file);
  for (const QString& line : lines) out << line << '\n';
  return true;
}

}  // namespace velcor::network
