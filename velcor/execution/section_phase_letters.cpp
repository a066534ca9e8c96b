#include "velcor/execution/section_phase_letters.h"

#include <algorithm>

namespace velcor::execution {
namespace {

const QStringList kSequence = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
// Letters the engine reads as phases of no sequence (a hexadecimal phase code).
const QStringList kNoSequence = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};

// A, B and C once each, in the rows' order; empty when the letters name no sequence.
QStringList NamedSequence(const QList<SectionPhaseRow>& rows, qsizetype first) {
  QStringList letters;
  for (qsizetype r = first; r < first + 3; ++r) letters << rows.at(r).storedPhase.trimmed().toUpper();
  QStringList sorted = letters;
  std::sort(sorted.begin(), sorted.end());
  return sorted == kSequence ? letters : QStringList();
}

}  // namespace

QStringList SectionPlaceLetters(const QList<SectionPhaseRow>& rows) {
  SectionPhaseLetters places;
  QStringList letters;
  for (const SectionPhaseRow& row : rows) letters << places.Next(row.layout, row.circuit);
  return letters;
}

QStringList SectionDeckPhases(const QList<SectionPhaseRow>& rows) {
  QStringList letters = SectionPlaceLetters(rows);
  // A set's places A, B, C lie on three consecutive rows of one circuit.
  for (qsizetype r = 0; r + 2 < rows.size(); ++r) {
    if (letters.mid(r, 3) != kSequence) continue;
    const bool flatSingles = std::all_of(rows.begin() + r, rows.begin() + r + 3,
                                         [](const SectionPhaseRow& row) { return row.layout == QLatin1String("s"); });
    if (!flatSingles) continue;
    const QStringList named = NamedSequence(rows, r);
    const QStringList& carried = named.isEmpty() ? kNoSequence : named;
    for (qsizetype k = 0; k < 3; ++k) letters[r + k] = carried.at(k);
    r += 2;
  }
  return letters;
}

}  // namespace velcor::execution
