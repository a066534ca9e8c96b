#pragma once
// The circuit rule of a network section's cables, one for every deck of the
// section (the steady-state currents and a dynamic-rating event's alike):
// the place of each CABLES_INST row in its set (`SectionPhaseLetters`), and
// the load-flow row of its feeder that each primary cable takes.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "velcor/execution/section_phase_letters.h"

namespace velcor::execwindow {

using execution::SectionPhaseLetters;

// The load-flow row of each primary cable: a feeder's rows go to its sets of
// cables in turn (a three-core or trefoil cable, or single cables placed A,
// B, C), and the places B and C of a set take the row of its A. A set of
// parallel cables of one feeder (a fourth single cable starting again at A, a
// second trefoil) takes the feeder's next row.
class FeederRows {
 public:
  // The row of the cable's feeder (0 the first) for a cable placed `phase`.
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
