#include "velcor/execution/engine_console_output.h"

#include <QtCore/QFile>

#include "platform/os/paths.h"

namespace velcor::execution {

namespace {

constexpr int kConsoleLineCount = 10;

QString ReadConsoleLine(QFile& file) {
  QByteArray line = file.readLine();
  if (line.endsWith('\n')) line.chop(1);
  if (line.endsWith('\r')) line.chop(1);
  return QString::fromLatin1(line);
}

}  // namespace

ConsoleOutputCheck CheckConsoleOutput(const QString& path) {
  ConsoleOutputCheck check;
  QFile file(QString::fromStdString(platform::os::NativePath(path.toStdString())));
  if (!file.open(QIODevice::ReadOnly)) return check;
  check.opened = true;
  // Lines beyond the end read as empty, as the reader of ten lines sees them.
  QString tenth;
  for (int line = 1; line <= kConsoleLineCount; ++line) tenth = ReadConsoleLine(file);
  check.reportedLines << tenth;
  check.succeeded = tenth == QLatin1String(kCalculationInProgressLine) && file.atEnd();
  while (!file.atEnd()) check.reportedLines << ReadConsoleLine(file);
  // The progress line, the end line and the elapsed time, in this order.
  const QStringList& reported = check.reportedLines;
  auto line = reported.cbegin();
  check.succeededAsNetworkStudy = reported.size() == 3 && *line == QLatin1String(kCalculationInProgressLine) &&
                                  (++line)->startsWith(QLatin1String(" Ending calculation at: ")) &&
                                  (++line)->startsWith(QLatin1String("Elapsed Time:"));
  return check;
}

}  // namespace velcor::execution
