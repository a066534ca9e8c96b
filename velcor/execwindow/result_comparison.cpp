#include "velcor/execwindow/result_comparison.h"

#include <array>

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "velcor/core/delimited_lists.h"
#include "velcor/core/editions.h"
#include "velcor/core/folders.h"
#include "velcor/core/text_files.h"
#include "velcor/execwindow/deck_field_descriptions.h"
#include "velcor/execwindow/qa_result_files.h"

namespace velcor::execwindow {
namespace {

// Line 7 of a D3 record starts with the armour kind.
constexpr int kArmourKindField = 0;

QString TrimmedRight(const QString& text) {
  qsizetype end = text.size();
  while (end > 0 && text.at(end - 1).isSpace()) --end;
  return text.left(end);
}

// The lines of a compared file, read front to back.
class LineReader {
 public:
  explicit LineReader(const QString& path) {
    QFile file(NativeFileName(path));
    if (!file.open(QIODevice::ReadOnly)) throw core::FileIoError(("Cannot read the file " + path).toStdString());
    lines_ = core::ReadReportLines(file);
  }
  bool AtEnd() const { return next_ >= lines_.size(); }
  QString Read() { return AtEnd() ? QString() : TrimmedRight(lines_.at(next_++)); }
  // Reads on to the line holding `text`; an empty line at the end of the file.
  QString ReadUntil(const QString& text) {
    while (!AtEnd()) {
      const QString line = Read();
      if (line.contains(text)) return line;
    }
    return QString();
  }

 private:
  QStringList lines_;
  qsizetype next_ = 0;
};

// Brings the two transient report lines to the same `text`; false when
// neither holds it.
bool AlignOn(const QString& text, QString& a, QString& b, LineReader& current, LineReader& reference) {
  const bool inA = a.contains(text);
  const bool inB = b.contains(text);
  if (inA && !inB) b = reference.ReadUntil(text);
  if (inB && !inA) a = current.ReadUntil(text);
  return inA || inB;
}

QString WithoutBlanks(QString text) { return text.remove(QLatin1Char(' ')); }

QStringList Fields(const QString& line) {
  QStringList fields;
  core::SplitQuotedToStringList(line, QLatin1Char(','), fields);
  return fields;
}

QString Describe(const QString& tag, int field, int line, int armourDataFlag) {
  if (tag == QLatin1String("SETTINGS")) return DescribeSettingsItem(field);
  if (tag == QLatin1String("D1")) return DescribeD1Item(field, line);
  if (tag == QLatin1String("D2")) return DescribeD2Item(field);
  if (tag == QLatin1String("D3")) return DescribeD3Item(field, line, armourDataFlag);
  return DescribeD4Item(field, line);
}

bool IsDescribedTag(const QString& tag) {
  static const std::array<const char*, 5> tags{"SETTINGS", "D1", "D2", "D3", "D4"};
  for (const char* t : tags)
    if (tag == QLatin1String(t)) return true;
  return false;
}

struct ComparedPair {
  const char* tag;
  const char* newFile;
  const char* reference;
  int linesPerRecord;
};

constexpr ComparedPair kSteadyState{"SSTATE", "sstatepr.dat", "sstatepr.cmp", 0};
constexpr ComparedPair kTransientTable{"TRANS", "trans.dat   ", "transdat.cmp", 0};
constexpr ComparedPair kTransientReport{"TRANS", "trans.tab   ", "transtab.cmp", 0};
constexpr std::array<ComparedPair, 6> kDeck{{{"SETTINGS", "settings.asc", "settings.cmp", 0},
                                             {"D1", "d1pc.txt", "d1pc.cmp", 2},
                                             {"D2", "d2pc.txt", "d2pc.cmp", 0},
                                             {"D3", "d3pc.txt", "d3pc.cmp", 9},
                                             {"D4", "d4pc.txt", "d4pc.cmp", 9},
                                             {"D5", "d5pc.txt", "d5pc.cmp", 0}}};
constexpr std::array<ComparedPair, 2> kSensitivityDeck{{{"D9", "d9p.txt", "d9p.cmp", 0},
                                                        {"D10", "d10p.txt", "d10p.cmp", 0}}};

int ComparePair(QaResultComparison& comparison, const QString& folder, const ComparedPair& pair,
                const QString& currentFile, const QString& referenceFile) {
  return comparison.CompareResultFiles(folder, QString::fromLatin1(pair.tag), QString::fromLatin1(pair.newFile),
                                       pair.linesPerRecord, referenceFile, currentFile,
                                       QString::fromLatin1(pair.reference));
}

QString VersionText(const QString& file) { return core::VersionFromFileName(file); }

bool IsLastSolved(const QString& file) { return file.contains(QStringLiteral(".tmp")); }

}  // namespace

void QaResultComparison::WriteLine(const QString& line, bool show) {
  QString written;
  core::WriteReportLine(DifferenceReport, line, written);
  if (show) DifferenceLines << line;
}

int QaResultComparison::CompareResultFiles(const QString& folder, const QString& tag, const QString& newFile,
                                           int linesPerRecord, const QString& referenceFileName,
                                           const QString& currentFileName, const QString& referenceCopy) {
  const QString base = core::AddTrailingBackslash(folder);
  LineReader current(base + newFile.trimmed());
  LineReader reference(base + referenceCopy);
  int line = 1;
  bool option1 = false, option2 = false, option3 = false;
  int found = 0;
  const auto advance = [&] { line = linesPerRecord > 0 && line >= linesPerRecord ? 1 : line + 1; };

  while (!current.AtEnd() && !reference.AtEnd()) {
    QString a = current.Read();
    QString b = reference.Read();
    for (const QString& text : {a, b}) {
      option1 = option1 || text.contains(QStringLiteral("OPTION-1"));
      option2 = option2 || text.contains(QStringLiteral("OPTION-2"));
      option3 = option3 || text.contains(QStringLiteral("OPTION-3"));
    }
    // Transient reports are compared only on their result lines.
    if (option1) {
      if (!AlignOn(QStringLiteral("Max current scaling factor="), a, b, current, reference) &&
          !AlignOn(QStringLiteral("Corresponding cable current="), a, b, current, reference))
        continue;
    } else if (option2) {
      if (!AlignOn(QStringLiteral("Given: For cable"), a, b, current, reference) &&
          !AlignOn(QStringLiteral("Component temperature"), a, b, current, reference))
        continue;
    } else if (option3) {
      if (!AlignOn(QStringLiteral("Given: For cable"), a, b, current, reference) &&
          !AlignOn(QStringLiteral("Occurs at time"), a, b, current, reference))
        continue;
    }

    if (tag == QLatin1String("D3") && line == 7) ArmourDataFlag = Fields(a).value(kArmourKindField).trimmed().toInt();
    const QString compactA = WithoutBlanks(a);
    QString compactB = WithoutBlanks(b);
    // A reference line that is a shorter prefix of the new line counts as equal.
    if (compactB.size() < compactA.size()) compactB += compactA.mid(compactB.size());
    QString shownA = a;
    if (a.contains(QStringLiteral("converged"), Qt::CaseInsensitive) &&
        !b.contains(QStringLiteral("converged"), Qt::CaseInsensitive))
      shownA = current.Read();

    if (compactA == compactB) {
      advance();
      continue;
    }
    ++found;
    ++DifferenceCount;
    WriteLine(QString());
    WriteLine(QStringLiteral("Diff #") + QString::number(DifferenceCount));
    WriteLine(QString());
    const QString lineText = QStringLiteral("   Line #") + QString::number(line);
    const QString head1 = IsLastSolved(currentFileName)
                              ? lineText + " (" + newFile + ", last solved):   "
                              : lineText + " (" + newFile + ", v. " + VersionText(currentFileName) + "):   ";
    const QString head2 = lineText + " (" + referenceCopy + ", v. " + VersionText(referenceFileName) + "):   ";
    if (shownA.isEmpty() || b.isEmpty()) {
      WriteLine(head1 + (shownA.isEmpty() ? QStringLiteral("<end of file>") : shownA));
      WriteLine(head2 + (b.isEmpty() ? QStringLiteral("<end of file>") : b));
      WriteLine(QString());
      continue;
    }
    const QStringList fieldsA = Fields(shownA);
    const QStringList fieldsB = Fields(b);
    if (fieldsA.size() != fieldsB.size() || !IsDescribedTag(tag)) {
      WriteLine(head1 + shownA);
      WriteLine(head2 + b);
      WriteLine(QString());
      if (fieldsA.size() == fieldsB.size()) advance();
      continue;
    }
    QStringList markedA, markedB;
    QString description;
    for (qsizetype i = 0; i < fieldsA.size(); ++i) {
      if (fieldsA.at(i).trimmed() == fieldsB.at(i).trimmed()) {
        markedA << fieldsA.at(i);
        markedB << fieldsB.at(i);
        continue;
      }
      markedA << "--" + fieldsA.at(i) + "--";
      markedB << "--" + fieldsB.at(i) + "--";
      description = Describe(tag, static_cast<int>(i) + 1, line, ArmourDataFlag);
    }
    WriteLine(head1 + markedA.join(QLatin1Char(',')));
    WriteLine(head2 + markedB.join(QLatin1Char(',')));
    WriteLine(QString());
    WriteLine(description);
    WriteLine(QString());
    advance();
  }
  return found;
}

int QaResultComparison::CompareResultTables(const ComparedExecution& execution, const QString& folder,
                                            const QString& currentFile, const QString& referenceFile) {
  const QString base = core::AddTrailingBackslash(folder);
  DifferenceCount = 0;
  SteadyStateDifferences = ComparePair(*this, base, kSteadyState, currentFile, referenceFile);
  if (core::FileExists(base + "transdat.cmp") && (execution.transientOption == 4 || execution.transientOption == 6))
    TransientDifferences += ComparePair(*this, base, kTransientTable, currentFile, referenceFile);
  else if (core::FileExists(base + "trans.cmp"))
    TransientDifferences = ComparePair(*this, base, kTransientReport, currentFile, referenceFile);
  return SteadyStateDifferences + TransientDifferences;
}

int QaResultComparison::CompareInputDeck(const QString& folder, const QString& currentFile,
                                         const QString& referenceFile) {
  const QString base = core::AddTrailingBackslash(folder);
  DifferenceCount = 0;
  int found = 0;
  for (const ComparedPair& pair : kDeck) found += ComparePair(*this, base, pair, currentFile, referenceFile);
  if (core::FileExists(base + "d9p.cmp"))
    for (const ComparedPair& pair : kSensitivityDeck) found += ComparePair(*this, base, pair, currentFile, referenceFile);
  return found;
}

int QaResultComparison::CompareQaResults(const ComparedExecution& execution, const QString& folder,
                                         const QString& currentFile, bool append, const QString& reportFile,
                                         const QString& referenceFile) {
  const QString base = core::AddTrailingBackslash(folder);
  for (const char* stale : {"d9p.cmp", "d10p.cmp", "trans.cmp", "transdat.cmp", "transtab.cmp"}) {
    const QString path = base + QLatin1String(stale);
    if (core::FileExists(path)) platform::os::DeleteFile(platform::os::NativePath(path.toStdString()));
  }
  ExtractQaResultFile(currentFile, QString(), base);
  ExtractQaResultFile(referenceFile, QStringLiteral(".CMP"), base);

  if (DifferenceReport.isOpen()) DifferenceReport.close();
  const bool appending = append && core::FileExists(reportFile);
  DifferenceReport.setFileName(NativeFileName(reportFile));
  if (!DifferenceReport.open(appending ? QIODevice::WriteOnly | QIODevice::Append
                                       : QIODevice::WriteOnly | QIODevice::Truncate))
    throw core::FileIoError(("Cannot write the report " + reportFile).toStdString());
  struct CloseReport {
    QFile& file;
    ~CloseReport() { file.close(); }
  } closeReport{DifferenceReport};
  if (!appending) {
    WriteLine(QStringLiteral("                                   Report of differences"), false);
    WriteLine(QStringLiteral("                                   ====================="), false);
    WriteLine(QString(), false);
  }
  DifferenceLines.clear();
  WriteLine(QString(), false);
  WriteLine("Study: " + execution.studyTitle + " (" + execution.studyId + ")");
  WriteLine("Exec. title: " + execution.executionTitle);
  WriteLine("Exec. no: " + QString::number(execution.executionNumber));
  WriteLine(QString());
  WriteLine(QString());
  WriteLine("Compare result file: " + currentFile +
            (IsLastSolved(currentFile) ? QStringLiteral(" (last solved)")
                                       : " (version " + VersionText(currentFile) + ")"));
  WriteLine(QString());
  WriteLine(QStringLiteral("                                  versus"));
  WriteLine(QString());
  WriteLine(QString(21, QLatin1Char(' ')) + referenceFile + " (version " + VersionText(referenceFile) + ")");
  WriteLine(QString());
  WriteLine(QString());
  WriteLine(QStringLiteral("------List of differences found-----"));
  WriteLine(QString());

  SteadyStateDifferences = 0;
  TransientDifferences = 0;
  int found = CompareResultTables(execution, base, currentFile, referenceFile);
  if (found > 0) found += CompareInputDeck(base, currentFile, referenceFile);

  WriteLine(QString());
  WriteLine(QString::number(found) + " difference(s) found.");
  WriteLine(QString());
  WriteLine(QString(93, QLatin1Char('=')), false);
  return found;
}

}  // namespace velcor::execwindow
