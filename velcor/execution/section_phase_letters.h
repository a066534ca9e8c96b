#pragma once
// The phase rule of a network section's cables, one for the window, the
// solver and the deck writer: which CABLES_INST rows form a set (a cable of
// three phases, a trefoil record, or single cables of one circuit three at a
// time in CABINDEX order), and the letters a set of three single cables
// carries into the deck.

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::execution {

// The place of each row in its set, as letters in CABINDEX order: a cable of
// three phases is "ABC"; single cables of one circuit take A, B, C in turn; a
// trefoil cable, a new circuit or a fourth single cable start again at "A".
// These places group the rows into sets (a set's load-flow row, its deck
// circuit); they say nothing of the phase sequence.
class SectionPhaseLetters {
 public:
  QString Next(const QString& layout, int circuit) {
    if (layout == QLatin1String("3") || layout == QLatin1String("p") || layout == QLatin1String("c"))
      return QStringLiteral("ABC");
    if (hasCircuit_ && circuit_ == circuit && layout != QLatin1String("t")) {
      if (letter_ == QLatin1String("A")) {
        letter_ = QStringLiteral("B");
        return letter_;
      }
      hasCircuit_ = false;
      return QStringLiteral("C");
    }
    hasCircuit_ = true;
    circuit_ = circuit;
    letter_ = QStringLiteral("A");
    return letter_;
  }

 private:
  bool hasCircuit_ = false;
  int circuit_ = 0;
  QString letter_;
};

// One CABLES_INST row as the rule reads it.
struct SectionPhaseRow {
  QString layout;  // lower case
  int circuit = 0;
  QString storedPhase;  // PHASEID as stored
};

// The letters each row carries into the deck: a set of three flat single
// cables ("s") whose stored letters name A, B and C once each (in any order,
// any case) carries them, so the circuit is rated in its own sequence; a set
// whose letters name none (1-2-3, A-A-A, blank) carries "1", "2", "3", which
// the engine takes as no sequence and rates in the safer of the two. Every
// other row carries its place letter.
QStringList SectionDeckPhases(const QList<SectionPhaseRow>& rows);

// The place letters of the rows, in order (`SectionPhaseLetters` over them).
QStringList SectionPlaceLetters(const QList<SectionPhaseRow>& rows);

}  // namespace velcor::execution
