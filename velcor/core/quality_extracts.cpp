#include "velcor/core/quality_extracts.h"

#include <cmath>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/folders.h"
#include "velcor/core/number_format.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/text_files.h"

namespace velcor::core {
namespace {

QString Native(const QString& name) { return QString::fromStdString(platform::os::NativePath(name.toStdString())); }

bool ReadLine(QFile& file, QString& line) {
  if (file.atEnd()) return false;
  QByteArray bytes = file.readLine();
  while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
  line = QString::fromLatin1(bytes);
  return true;
}

void OpenSource(QFile& file, const QString& source) {
  if (!WaitOpenTextFile(file, source, false)) throw FileIoError("cannot read " + source.toStdString());
}

void CreateTarget(QFile& file, const QString& target) {
  file.setFileName(Native(target));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw FileIoError("cannot write " + target.toStdString());
}

void WriteLine(QFile& file, const QString& line) {
  QString written;
  WriteReportLine(file, line, written);
}

void CloseTarget(QFile& file, const QString& target) {
  if (!file.flush()) throw FileIoError("cannot write " + target.toStdString());
  file.close();
}

// The text after the first "=" of the line, up to `end` when it follows.
QString ValueAfterEquals(const QString& line, int occurrence, const QString& end) {
  int at = -1;
  for (int n = 0; n < occurrence; ++n) {
    at = line.indexOf('=', at + 1);
    if (at < 0) return QString();
  }
  QString value = line.mid(at + 1);
  if (!end.isEmpty()) {
    const int stop = value.indexOf(end);
    if (stop >= 0) value.truncate(stop);
  }
  return value.trimmed();
}

// A numeric field as the import table holds it: leading number, else 0.
double FieldValue(const QVariantList& fields, int index, double starValue) {
  if (index >= fields.size()) return 0.0;
  const QString text = fields[index].toString().trimmed();
  if (text.contains('*')) return starValue;
  static const QRegularExpression number(R"(^[-+]?(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?)");
  const auto match = number.match(text);
  return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

// Comma-separated rows of a result file; false when it cannot be read.
bool ReadRows(const QString& name, QList<QVariantList>& rows) {
  QFile file(Native(name));
  if (!file.open(QIODevice::ReadOnly)) return false;
  QString line;
  while (ReadLine(file, line)) {
    if (line.trimmed().isEmpty()) continue;
    QVariantList fields;
    SplitQuotedToVariantArray(line, ',', 0, fields);
    rows.append(fields);
  }
  return true;
}

QVariantList Entry(std::initializer_list<double> values) {
  QVariantList entry;
  for (double value : values) entry.append(value);
  return entry;
}

float Value(const QVariantList& results, int index, int item) {
  return static_cast<float>(results[index].toList().value(item).toDouble());
}

}  // namespace

ReportBatchResult RunReportBatch(const QString& output, const QString& folder, bool steady, bool transient,
                                 int transientOption, std::chrono::milliseconds timeout) {
  QString batch;
  if (transient)
    batch = transientOption < 4 ? "lornout.bat" : "lornout2.bat";
  else if (steady)
    batch = "kestout.bat";
  else
    return ReportBatchResult::NothingToRun;

  const QString programFolder = AddTrailingBackslash(ProgramFolder());
  QString programFolderArgument = programFolder;
  programFolderArgument.chop(1);
  platform::os::ProcessStart start;
  start.program = (programFolder + batch).toStdString();
  start.arguments = {programFolderArgument.toStdString(), output.toStdString()};
  if (!folder.isEmpty() && platform::os::FolderExists(folder.toStdString()))
    start.workingFolder = folder.toStdString();
  start.hidden = true;

  platform::os::Process process;
  if (!process.Start(start)) return ReportBatchResult::NotStarted;
  if (!process.Wait(timeout)) {
    process.Stop();
    return ReportBatchResult::TimedOut;
  }
  const QString outputPath =
      start.workingFolder.empty() || QDir::isAbsolutePath(Native(output)) ? output
                                                                          : AddTrailingBackslash(folder) + output;
  QFile file;
  if (!WaitOpenTextFile(file, outputPath, false)) return ReportBatchResult::NoOutput;
  file.close();
  return ReportBatchResult::Done;
}

bool HoldsQaSections(const QString& path) {
  QFile file(Native(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  return file.readLine(4096).startsWith("*[");
}

void ExtractSteadyStateResultTable(const QString& source, const QString& target) {
  QFile input;
  OpenSource(input, source);
  QFile output;
  CreateTarget(output, target);
  bool inBlock = false;
  QString line;
  while (ReadLine(input, line)) {
    line = line.trimmed();
    if (inBlock && line.size() < 5) break;
    if (line.toLower().contains("converged") || inBlock) {
      WriteLine(output, line);
      continue;
    }
    if (line.indexOf("AC/DC") >= 1) {
      inBlock = true;
      QString skipped;
      for (int n = 0; n < 4 && ReadLine(input, skipped); ++n) {
      }
    } else {
      inBlock = false;
    }
  }
  CloseTarget(output, target);
}

void ExtractTransientResultTable(const QString& source, const QString& target, int option) {
  QFile input;
  OpenSource(input, source);
  QFile output;
  CreateTarget(output, target);
  QString line;
  if (option == 1) {
    int block = 0;
    int result = 0;
    while (ReadLine(input, line)) {
      line = line.trimmed();
      if (line.contains("Desired temperatures.")) {
        ++block;
        result = 0;
        continue;
      }
      if (block == 0) continue;
      const bool invalid = line.contains("Solution invalid max. iteration exceeded");
      if (!invalid && !line.contains("Result -")) continue;
      if (++result != block) continue;
      QString text = QString::number(block) + "," + QString::number(result) + ",";
      if (invalid) {
        text += "0.0,0.0,0.0";
      } else {
        text += ValueAfterEquals(line, 1, QString()) + ",";
        QString next;
        ReadLine(input, next);
        next = next.trimmed();
        text += ValueAfterEquals(next, 1, "amps") + "," + ValueAfterEquals(next, 2, "deg.");
      }
      WriteLine(output, text);
    }
  } else if (option == 6) {
    bool found = false;
    while (!found && ReadLine(input, line)) found = line.indexOf("OCCURRENCE") >= 1;
    static const QRegularExpression blanks(" +");
    while (found && ReadLine(input, line)) {
      line = line.trimmed();
      if (line.size() < 5) break;
      WriteLine(output, QString(line).replace(blanks, ","));
    }
  }
  CloseTarget(output, target);
}

void WriteNumberFile(const QString& file, int number) {
  QFile output;
  CreateTarget(output, file);
  WriteLine(output, QString::number(number));
  CloseTarget(output, file);
}

bool ReadSteadyStateResults(const QString& folder, QVariantList& results) {
  QList<QVariantList> rows;
  if (!ReadRows(AddTrailingBackslash(folder) + "Report1.dat", rows)) return false;
  for (auto row = rows.cbegin(); row != rows.cend(); ++row) {
    results.append(QVariant(Entry({FieldValue(*row, 2, 999.0), FieldValue(*row, 1, 999.0)})));
    const auto next = row + 1;
    if (next != rows.cend() && FieldValue(*next, 1, 999.0) == 0.0) break;
  }
  return true;
}

bool ReadTransientResults(const QString& folder, int option, QVariantList& results) {
  QList<QVariantList> rows;
  if (!ReadRows(AddTrailingBackslash(folder) + "transpr.dat", rows)) return false;
  for (const QVariantList& row : rows) {
    if (option == 1)
      results.append(QVariant(Entry({FieldValue(row, 2, 9999.0), FieldValue(row, 3, 0.0), FieldValue(row, 4, 0.0)})));
    else
      results.append(QVariant(Entry({FieldValue(row, 2, 0.0), FieldValue(row, 3, 0.0)})));
  }
  return true;
}

bool CompareNetworkAndStudyResults(const QVariantList& study, const QVariantList& network, QStringList& lines,
                                   int type) {
  if (study.size() != network.size()) {
    lines << "   Number of results found for LUMERA(" + QString::number(network.size()) +
                 ") are different than number of results found for VELCOR(" + QString::number(study.size()) + ")"
          << QString();
    return false;
  }
  if (type != 0 && type != 1 && type != 6) return false;

  bool differ = false;
  for (int n = 0; n < study.size() && !differ; ++n) {
    const float c = Value(study, n, 0), d = Value(network, n, 0);
    const float e = Value(study, n, 1), f = Value(network, n, 1);
    if (type == 0) {
      const bool acceptedNetworkValue = std::trunc(d) == 150.0f && std::fabs(e - f) < 0.1f;
      differ = c == 0 || d == 0 || e == 0 || f == 0 ||
               (!acceptedNetworkValue && (std::fabs(c - d) >= 2 || std::fabs(e - f) >= 2));
    } else if (type == 1) {
      const float g = Value(study, n, 2), h = Value(network, n, 2);
      differ = std::fabs(c - d) >= 0.05f || std::fabs(e - f) > 1 || std::fabs(g - h) > 1;
    } else {
      differ = std::fabs(c - d) >= 1;
    }
  }
  if (!differ) return true;

  const QString agreeingNetwork = type == 1 ? "   Lumera results (cable " : "   Lumera results  (cable ";
  for (int n = 0; n < study.size(); ++n) {
    const float c = Value(study, n, 0), d = Value(network, n, 0);
    const float e = Value(study, n, 1), f = Value(network, n, 1);
    QString networkValues, studyValues;
    bool marked = false;
    if (type == 1) {
      const float g = Value(study, n, 2), h = Value(network, n, 2);
      const auto values = [](float x, float y, float z) {
        return "): scaling factor: " + FormatNumber(x, 1) + ", Amps: " + FormatNumber(y, 1) +
               ", Attained temp: " + FormatNumber(z, 1);
      };
      networkValues = values(d, f, h);
      studyValues = values(c, e, g);
      marked = std::fabs(e - f) > 1 || std::fabs(g - h) > 1;
    } else {
      const int secondDecimals = type == 0 ? 2 : 1;
      networkValues = "): " + FormatNumber(d, 1) + "," + FormatNumber(f, secondDecimals);
      studyValues = "): " + FormatNumber(c, 1) + "," + FormatNumber(e, secondDecimals);
      marked = std::fabs(c - d) > 0.01f || (type == 0 && std::fabs(e - f) > 0.01f);
    }
    const QString number = QString::number(n + 1);
    lines << (marked ? "*******   Lumera results (cable " : agreeingNetwork) + number + networkValues;
    lines << (marked ? QString("*******   Velcor results (cable ") : QString("   Velcor results (cable ")) + number +
                 studyValues;
  }
  lines << QString() << QString(103, '=') << QString();
  return false;
}

}  // namespace velcor::core
