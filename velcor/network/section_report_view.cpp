/*
 * Builds what the report viewer shows from report lines that the caller has already loaded:
 * titles, headers, a single part of a steady-state report, and the shortened option-1 report. It
 * reads no files and keeps no state between calls. The parts are found by fixed key texts and line
 * distances, so these functions depend on the exact layout of the reports. For a part, the titles
 * from ReportCaseTitles go into SteadyStateReportPart, which sets them above the matching blocks.
 */
#include "velcor/network/section_report_view.h"

namespace velcor::network {
namespace {

constexpr int kTitleIndent = 37;
// A line with fewer than five characters between its outer blanks ends a body; an empty line is
// the usual case.
constexpr int kShortBodyLine = 5;
// The cached lines naming the study and the section, under the title line.
constexpr int kStudyLine = 1;
constexpr int kSectionLine = 2;

struct PartLayout {
  const char* key;
  int before;      // heading lines above the key line
  int after;       // heading lines below it
  int bodyOffset;  // the body's first line from the key line
  const char* alsoEndsAt;
};

// The table is indexed by the distance from kAmpacityPart, so its entries must stay in the order
// of the part numbers, up to kVoltagesPart. A part outside that range gives null.
const PartLayout* LayoutOf(int part) {
  static const PartLayout layouts[] = {
      {"YCS", 1, 3, 4, nullptr},
      {"TOTAL LOSSES", 0, 3, 4, nullptr},
      {"CONDUCTOR AC RESISTANCE", 0, 3, 4, nullptr},
      {"CALCULATED TEMP", 0, 4, 5, "STANDING VOLTAGES"},
      {"SHEATH/CON.NEUTRAL VOLTAGE", 3, 2, 3, nullptr},
  };
  if (part < kAmpacityPart || part > kVoltagesPart) return nullptr;
  return &layouts[part - kAmpacityPart];
}

bool EndsBody(const QString& line, const PartLayout& layout) {
  return line.trimmed().size() < kShortBodyLine ||
         (layout.alsoEndsAt && line.contains(QLatin1String(layout.alsoEndsAt)));
}

// The text may stand anywhere in the line, in the same letter case. A start beyond the last line
// gives -1, like a text that is not found.
qsizetype FindLine(const QStringList& lines, const QString& text, qsizetype from, bool trimmed) {
  for (qsizetype i = from; i < lines.size(); ++i)
    if ((trimmed ? lines.at(i).trimmed() : lines.at(i)).contains(text)) return i;
  return -1;
}

}  // namespace

// The edition changes only the title of kind 1. Kinds other than 1 to 6 get the option-6 title.
QString ReportViewTitle(int kind, bool dynamicRating) {
  switch (kind) {
    case 1:
      return dynamicRating ? QStringLiteral("STEADY-STATE ANALYSIS (REVERSE AMPACITY RUN)")
                           : QStringLiteral("STEADY-STATE ANALYSIS (DESIGN RUN)");
    case 2: return QStringLiteral("STEADY-STATE ANALYSIS (TEMPERATURE RUN)");
    case 3:
    case 4: return QStringLiteral("STEADY-STATE ANALYSIS (TRANSIENT INITIATION RUN)");
    case 5:
    case 6: return QStringLiteral("TRANSIENT ANALYSIS (OPTION 1)");
    default: return QStringLiteral("TRANSIENT ANALYSIS (OPTION 6)");
  }
}

namespace {

// The title, its underline and the empty lines before the text of a report that is not there.
QStringList AbsentReportTitle(int kind, bool dynamicRating) {
  int blanks = 28;
  if (kind == 1) blanks = dynamicRating ? 23 : 37;
  else if (kind == 2) blanks = 37;
  else if (kind == 3 || kind == 4) blanks = 32;
  const QString title = ReportViewTitle(kind, dynamicRating);
  QStringList lines{QString(blanks, u' ') + title, QString(blanks, u' ') + QString(title.size(), u'=')};
  lines << QString();
  // Kind 1 has one empty line under its title, the other kinds two.
  if (kind != 1) lines << QString();
  return lines;
}

}  // namespace

QStringList MissingReportText(int kind, bool dynamicRating) {
  return AbsentReportTitle(kind, dynamicRating) << QStringLiteral("Section not solved...");
}

// The failure is split at its line breaks so that each of its lines is an entry of its own, as in
// the other lists here.
QStringList FailedReportText(int kind, bool dynamicRating, const QString& failure) {
  return AbsentReportTitle(kind, dynamicRating) << QStringLiteral("The report could not be prepared:")
                                                << failure.split(u'\n');
}

QStringList SteadyStateReportHeader(const QString& title, const QString& created, const QString& fileName,
                                    bool part, const QStringList& cache, const QStringList& eventBlock) {
  const QString indent(part ? 2 : 5, u' ');
  QStringList lines{QString(kTitleIndent, u' ') + title, QString(kTitleIndent, u' ') + QString(title.size(), u'='),
                    QString(), QString()};
  lines << indent + QStringLiteral("Report created on ") + created;
  lines << indent + QStringLiteral("Report file name: ") + fileName;
  if (!eventBlock.isEmpty()) {
    lines << QString();
    for (const QString& line : eventBlock) lines << indent + line;
  }
  // A part is cut out around its key line and so lacks the study and section lines from the top of
  // the report; they are added here. value() gives an empty text when the cache is too short.
  if (part) {
    lines << QString();
    lines << indent + cache.value(kStudyLine).trimmed() << indent + cache.value(kSectionLine).trimmed();
  }
  lines << QString() << QString();
  return lines;
}

// The order is that of the report, because SteadyStateReportPart matches title and block by
// position.
QStringList ReportCaseTitles(const QStringList& cache) {
  QStringList titles;
  for (const QString& line : cache)
    if (line.contains(QLatin1String("PERCENTAGE OF"))) titles << line.trimmed();
  return titles;
}

QStringList SteadyStateReportPart(const QStringList& cache, int part, const QStringList& caseTitles) {
  const PartLayout* layout = LayoutOf(part);
  if (!layout) return {};
  const QString key = QLatin1String(layout->key);
  qsizetype keyLine = FindLine(cache, key, 0, false);
  if (keyLine < 0) return {};
  QStringList lines;
  // The heading is copied once, from the first block only. The bounds check drops heading lines
  // that would fall before the start or after the end of the cache.
  for (qsizetype i = keyLine - layout->before; i <= keyLine + layout->after; ++i)
    if (i >= 0 && i < cache.size()) lines << cache.at(i);
  int block = 0;
  while (keyLine >= 0) {
    // Titles appear only when there is more than one case. A block beyond the last title gets an
    // empty line in its place.
    if (caseTitles.size() > 1) lines << QString() << caseTitles.value(block) << QString();
    qsizetype line = keyLine + layout->bodyOffset;
    for (; line < cache.size() && !EndsBody(cache.at(line), *layout); ++line) lines << cache.at(line);
    lines << QString();
    ++block;
    keyLine = FindLine(cache, key, line, true);
  }
  return lines;
}

QStringList TransientOptionOneSummary(const QStringList& cache) {
  const qsizetype firstRun = FindLine(cache, QStringLiteral("Emergency Rating Run"), 0, false);
  const qsizetype summary = FindLine(cache, QStringLiteral("Emergency Ratings Summary Report:"), 0, false);
  QStringList lines = cache.mid(0, firstRun < 0 ? cache.size() : firstRun);
  if (summary >= 0) lines << cache.mid(summary);
  return lines;
}

}  // namespace velcor::network
