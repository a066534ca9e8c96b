/*
 * Merges two reports into one text by walking the old report and taking the new line at the same
 * index. Lines are copied until the layout's header text has been seen; after it, lines that are
 * neither blank nor dashed are rebuilt word by word with the new values beside the old. The old
 * report sets the length, so further new lines are not shown.
 */
#include "velcor/network/result_comparison.h"

#include <algorithm>

#include "velcor/core/fixed_width.h"

namespace velcor::network {
namespace {

// Texts looked for anywhere in a line: `header` opens the data, `dashes` marks a rule to copy
// unchanged, and `legendAfter` marks the line the legend follows.
struct LayoutKeys {
  QString header;
  QString dashes;
  QString legendAfter;
};

LayoutKeys KeysOf(ComparisonLayout layout) {
  switch (layout) {
    case ComparisonLayout::Ranking: return {QStringLiteral("SECTION NAME"), QStringLiteral("---"), QStringLiteral("PNF ")};
    case ComparisonLayout::OptionSix:
      return {QStringLiteral("OCCURENCE"), QStringLiteral("--"), QStringLiteral("Resolution (Hrs)")};
    case ComparisonLayout::ReverseAmpacity: return {QStringLiteral("(DEG C)"), QStringLiteral("--"), QStringLiteral("PNF ")};
  }
  return {};
}

QStringList Words(const QString& line) {
  QStringList words;
  for (const QString& token : line.split(QLatin1Char(' ')))
    if (!token.isEmpty()) words << token;
  return words;
}

// Counts from 1 like `n` in MergeDataLine; a word the new line lacks becomes an empty text.
QString NewWord(const QStringList& words, int n) { return n >= 1 && n <= words.size() ? words.at(n - 1) : QString(); }

QString Paired(const QString& oldWord, const QString& newWord, int width) {
  return core::RightJustify(oldWord, width) + u'(' + core::RightJustify(newWord, width) + QStringLiteral(") ");
}

QString MergeDataLine(const QString& oldLine, const QString& newLine, ComparisonLayout layout) {
  const QStringList newWords = Words(newLine);
  QString line;
  int n = 0;  // words added
  bool differs = false;
  // Empty tokens are kept here, unlike in Words, because they stand for the blanks: one for each
  // leading blank, and one fewer than the blanks between two words.
  for (const QString& token : oldLine.split(QLatin1Char(' '))) {
    if (token.isEmpty()) {
      // `n` is the number of words already added. Where blanks are dropped, the fixed width of
      // Paired sets the columns instead.
      const bool blank = layout == ComparisonLayout::Ranking || (layout == ComparisonLayout::OptionSix && n <= 2) ||
                         (layout == ComparisonLayout::ReverseAmpacity && (n == 0 || n >= 4));
      if (blank) line += u' ';
      continue;
    }
    ++n;
    switch (layout) {
      case ComparisonLayout::Ranking:
        if (n == 2) {
          line += token;
          // Only the second word decides the mark; differing values in the other words do not set
          // it.
          differs = token != NewWord(newWords, 2);
        } else if (n == 4) {
          // New words 2 to 4 follow the fourth old word as one group, as in "(S14 93 96)".
          line += token + QStringLiteral(" (") + NewWord(newWords, 2) + u' ' + NewWord(newWords, 3) + u' ' +
                  NewWord(newWords, 4) + u')';
        } else {
          line += u' ' + token;
        }
        break;
      case ComparisonLayout::OptionSix:
        // The first two words come from the old line alone; from the third on, 90.1 and 88.4 give
        // "  90.1(  88.4) ".
        line += n <= 2 ? token : Paired(token, NewWord(newWords, n), 6);
        break;
      case ComparisonLayout::ReverseAmpacity:
        if (n == 2 || n == 3)
          line += (n == 2 ? QStringLiteral("  ") : QString()) + Paired(token, NewWord(newWords, n), 5);
        else
          line += token;
        break;
    }
  }
  return differs ? u'*' + line : line;
}

// The asymptotic block of an option-6 report has no counterpart to pair.
QStringList WithoutAsymptoticBlock(QStringList lines) {
  for (int i = 0; i < lines.size(); ++i) {
    if (!lines.at(i).contains(QLatin1String("ASYMPTOTIC"))) continue;
    int end = i + 5;
    while (end < lines.size() && !lines.at(end).trimmed().isEmpty()) ++end;
    lines.erase(lines.begin() + i, lines.begin() + std::min<qsizetype>(lines.size(), end + 2));
    break;
  }
  return lines;
}

}  // namespace

QString ApproachName(int method) {
  if (method == 999 || method == 1000) return QStringLiteral("Rigorous approach");
  if (method == 1001 || method == 1002) return QStringLiteral("Stored thermal approach");
  return QStringLiteral("Continuous approach");
}

QString ComparisonLegend(int oldMethod, int newMethod) {
  return QStringLiteral("    ") + ApproachName(oldMethod) + QStringLiteral(" ( ") + ApproachName(newMethod) +
         QStringLiteral(" )");
}

QStringList MergeComparedReports(const QStringList& oldLines, const QStringList& newLines, ComparisonLayout layout,
                                 int oldMethod, int newMethod) {
  const LayoutKeys keys = KeysOf(layout);
  // Removed before the loop so that the indexes line up with `newLines`, which is used as it
  // comes.
  const QStringList old = layout == ComparisonLayout::OptionSix ? WithoutAsymptoticBlock(oldLines) : oldLines;
  QStringList merged;
  bool afterHeader = false;
  for (int i = 0; i < old.size(); ++i) {
    const QString& line = old.at(i);
    // Worked out before the flag is set below, so the first header line is itself copied and not
    // merged. The flag then stays set to the end of the report.
    const bool data = afterHeader && !line.trimmed().isEmpty() && !line.contains(keys.dashes);
    if (line.contains(keys.header)) afterHeader = true;
    if (data) {
      // When the new report is shorter, an empty line stands in and the old values appear with
      // blank partners.
      merged << MergeDataLine(line, i < newLines.size() ? newLines.at(i) : QString(), layout);
      continue;
    }
    merged << line;
    // Data lines have already left the loop body, so the legend can follow only a copied line,
    // once for each match.
    if (line.contains(keys.legendAfter)) merged << QString() << QString() << ComparisonLegend(oldMethod, newMethod);
  }
  return merged;
}

}  // namespace velcor::network
