#pragma once
// The circuit rule of a network section's cables, one for every deck of the
// section (the steady-state currents and a dynamic-rating event's alike):
// the phase letter of each CABLES_INST row in CABINDEX order, and the
// load-flow row of its feeder that each primary cable takes.

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace velcor::execwindow {

// Phase letters in CABINDEX order: a cable of three phases is "ABC"; single
// cables of one circuit take A, B, C in turn; a trefoil cable, a new circuit
// or a fourth single cable start again at "A".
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

// The load-flow row of each primary cable: a feeder's rows go to its sets of
// cables in turn (a three-core or trefoil cable, or single cables lettered A,
// B, C), and the phases B and C of a set take the row of its A. A set of
// parallel cables of one feeder (a fourth single cable starting again at A, a
// second trefoil) takes the feeder's next row.
class FeederRows {
 public:
  // The row of the cable's feeder (0 the first) for a cable lettered `phase`.
  int RowOf(const QString& feeder, const QString& phase) {
    const bool laterPhase = phase == QLatin1String("B") || phase == QLatin1String("C");
    if (laterPhase && setRow_ >= 0 && setFeeder_ == feeder) return setRow_;
    setFeeder_ = feeder;
    setRow_ = static_cast<int>(setsMet_.count(feeder));
    setsMet_.append(feeder);
    return setRow_;
  }
  // A cable whose current is not a row of a feeder's: the set it starts takes none.
  void Pass(const QString& phase) {
    if (phase != QLatin1String("B") && phase != QLatin1String("C")) setRow_ = -1;
  }

 private:
  QStringList setsMet_;
  QString setFeeder_;
  int setRow_ = -1;
};

}  // namespace velcor::execwindow
