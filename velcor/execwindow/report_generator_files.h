#pragma once
// The files handed to the report generator ("sorvik", a program of the
// program folder) in the work folder: a summary of the execution in a small
// tagged format, the engines' XML reports as they were after the run, and a
// picture of the drawing. Text goes out in Windows-1252.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "platform/os/process.h"

namespace velcor::execwindow {

inline constexpr char kXmlSummaryFile[] = "XMLREPORT_SUMMARY.TXT";
inline constexpr char kXmlSteadyStateFile[] = "XMLREPORT_KEST.TXT";
inline constexpr char kXmlTransientFile[] = "XMLREPORT_LORN.TXT";
inline constexpr char kStudyPictureFile[] = "Study.jpg";
inline constexpr char kReportGeneratorProgram[] = "sorvik";

// A title as tag content: "&", "<" and ">" escaped, which the generator reads back.
QString EscapeSummaryText(const QString& text);

// The seven summary lines. `cableResistanceMethod` is CABLERESIS of the
// settings: 2 "Calculated", anything else "IEC-228".
QStringList XmlSummaryLines(const QString& studyTitle, const QString& executionTitle, int frequency,
                            int cableResistanceMethod);

// Every line of the file, in order (a read file is Windows-1252). Throws
// core::FileIoError naming the file when it cannot be read.
QStringList LoadFileIntoList(const QString& fileName);
// Creates or truncates the file and writes every item as a line, then one
// empty line. Throws core::FileIoError when it cannot be written.
void WriteListToFile(const QString& fileName, const QStringList& list);

// The generator's start: the copy in the work folder with the unit letter
// ("M" metric, "I" imperial) and "Y", run there, shown.
platform::os::ProcessStart ReportGeneratorCommandLine(const QString& workFolder, bool metricUnits);

}  // namespace velcor::execwindow
