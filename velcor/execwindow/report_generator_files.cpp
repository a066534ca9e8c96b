#include "velcor/execwindow/report_generator_files.h"

#include <QtCore/QFile>

#include "platform/os/paths.h"
#include "velcor/core/text_files.h"

namespace velcor::execwindow {

namespace {

constexpr char kIndent[] = "        ";

QString Tagged(const char* tag, const QString& content) {
  const QString name = QLatin1String(tag);
  return QLatin1String(kIndent) + "<" + name + "> " + content + " </" + name + ">";
}

QString NativeName(const QString& fileName) {
  return QString::fromStdString(platform::os::NativePath(fileName.toStdString()));
}

}  // namespace

QString EscapeSummaryText(const QString& text) {
  QString escaped = text;
  escaped.replace('&', QLatin1String("&amp;"));
  escaped.replace('<', QLatin1String("&lt;"));
  escaped.replace('>', QLatin1String("&gt;"));
  return escaped;
}

QStringList XmlSummaryLines(const QString& studyTitle, const QString& executionTitle, int frequency,
                            int cableResistanceMethod) {
  return {QStringLiteral("<SUMMARY_REPORT>"),
          Tagged("Study_Name", EscapeSummaryText(studyTitle)),
          Tagged("Execution_Name", EscapeSummaryText(executionTitle)),
          Tagged("Frequency", QString::number(frequency)),
          Tagged("Cond_Res_Calc_Method",
                 cableResistanceMethod == 2 ? QStringLiteral("Calculated") : QStringLiteral("IEC-228")),
          QStringLiteral("</SUMMARY_REPORT>"),
          QString()};
}

QStringList LoadFileIntoList(const QString& fileName) {
  QFile file(NativeName(fileName));
  if (!file.open(QIODevice::ReadOnly)) throw core::FileIoError("Cannot read " + fileName.toStdString());
  return core::ReadReportLines(file);
}

void WriteListToFile(const QString& fileName, const QStringList& list) {
  QFile file(NativeName(fileName));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError("Cannot write " + fileName.toStdString());
  QString written;
  for (const QString& line : list) core::WriteReportLine(file, line, written);
  core::WriteReportLine(file, QString(), written);
}

platform::os::ProcessStart ReportGeneratorCommandLine(const QString& workFolder, bool metricUnits) {
  platform::os::ProcessStart start;
  start.program = kReportGeneratorProgram;
  start.arguments = {metricUnits ? "M" : "I", "Y"};
  start.workingFolder = workFolder.toStdString();
  start.hidden = false;
  return start;
}

}  // namespace velcor::execwindow
