// D9P.TXT: the load curves of a transient run. A fixed step curve stands for
// the steady state; then every load that a cable uses and the curves of a
// heat source whose temperature varies in time. Each curve lists its
// distinct day portions, each the points of a shape scaled by its factor.

#include <QtCore/QStringList>
#include <cmath>
#include <optional>

#include "velcor/core/fixed_width.h"
#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_refusal.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {

namespace {

// A portion entry holds the shape key before the first separator; WriteLoadCurve uses only that
// part.
constexpr QChar kPortionSeparator = u'`';
// HEORTE of a heat source whose curve values are temperatures already.
constexpr int kHeatSourceValuesAbsolute = 2;

// These six lines follow the order of parts 1 to 6 of WriteLoadCurveRecord: title, one distinct
// portion, one point, that point (value 1.00 for 2000 hours), one day portion, and the sequence.
const char* const kSteadyStateCurve[] = {"1          STEP FUNCTION LASTING 2000 HRS TO SIMULATE STEADY STATE",
                                         "1", "1", "1.00,2000.0", "1", "1"};

// Only the first entry can be a placeholder; a "?" further down the list is treated as a real
// curve.
bool IsPlaceholder(const QVariantList& curves, int index) {
  return index == 0 && deck::Text(deck::Item(deck::ListItem(curves, index), curve::Id)) == QLatin1String("?");
}

QString ShapeOwner(const QVariantList& shapeEntry) {
  return QStringLiteral("load shape %1").arg(deck::Text(deck::Item(shapeEntry, shape::Key)).trimmed());
}

}  // namespace

bool TSimulation::WritesTransientFiles() const {
  const QVariantList& general = Record().GeneralData;
  return deck::IsYes(deck::Item(general, general::Transient)) &&
         deck::Integer(deck::Item(general, general::TransientOption)) > 0 && !IsOptimizerDeck();
}

bool TSimulation::UsesTransientHeatSource() const {
  const QVariantList& general = Record().GeneralData;
  return deck::IsExactly(deck::Item(general, general::ExternalHeat), "Y") &&
         deck::IsExactly(deck::Item(general, general::TransientHeatSource), "Y");
}

// What index refers to depends on the part: parts 1, 2, 5 and 6 take it as a position in curves,
// parts 3 and 4 as a position in the record's shapes. Part 3 has to run before part 4 for the same
// shape, because it sets the LoadCurveFlag that decides how part 4 writes the points.
void TSimulation::WriteLoadCurveRecord(int part, int index, double divisor, const QVariantList& curves,
                                       double factor) {
  const QVariantList curve = deck::ListItem(curves, index);
  const QVariantList shapeEntry = deck::ListItem(Record().Shapes, index);
  switch (part) {
    case 1:
      WriteDeckLine(DeckFileId::D9P, deck::Text(deck::Item(curve, curve::Id)).leftJustified(core::KeyWidth) +
                                         deck::Text(deck::Item(curve, curve::Title)));
      break;
    case 2:
      WriteDeckLine(DeckFileId::D9P, QString::number(deck::Integer(deck::Item(curve, curve::DistinctPortionCount))));
      break;
    case 3: {
      // Points longer than an hour are cut into hours when any point is shorter.
      int count = 0;
      // The flag belongs to one shape, so it is cleared before the points are scanned; otherwise a
      // short point in an earlier shape would cut up this one.
      LoadCurveFlag = 0;
      for (const QVariant& point : deck::ListItem(shapeEntry, shape::Points)) {
        const double hours = deck::Number(deck::Item(point.toList(), shape::Hours));
        if (hours > 1.0) {
          count += static_cast<int>(std::ceil(hours));
        } else {
          ++count;
          if (hours < 1.0) LoadCurveFlag = 1;
        }
      }
      // The count has to equal the number of lines part 4 writes. Points of 2.5, 0.5 and 1 hours
      // set the flag and count 3 + 1 + 1 = 5. Without the 0.5 hour point nothing is cut and the
      // stored point count is used.
      LoadPointCount = LoadCurveFlag ? count : deck::Integer(deck::Item(shapeEntry, shape::PointCount));
      WriteDeckLine(DeckFileId::D9P, QString::number(LoadPointCount));
      break;
    }
    case 4: {
      const QString owner = ShapeOwner(shapeEntry);
      for (const QVariant& point : deck::ListItem(shapeEntry, shape::Points)) {
        const QVariantList pair = point.toList();
        const double hours = deck::Number(deck::Item(pair, shape::Hours));
        // The factor is the day portion's scaling. The divisor is 1.0 for cable loads and may be
        // the heat source temperature for heat source curves.
        const QString value =
            DeckReal(deck::Number(deck::Item(pair, shape::Value)) * factor / divisor, 2, owner, QStringLiteral("a load value"));
        const QString duration = DeckReal(hours, 3, owner, QStringLiteral("a duration"));
        if (hours > 1.0 && LoadCurveFlag) {
          double rest = hours;
          // Whole hours are written while more than one remains, so the last line holds a rest
          // above 0 and up to 1. A 2.5 hour point gives 1, 1 and 0.5, and a 3 hour point gives
          // three lines of 1, which matches the rounding up in part 3.
          for (; rest > 1.0; rest -= 1.0) WriteDeckLine(DeckFileId::D9P, value + ",1.0");
          WriteDeckLine(DeckFileId::D9P, value + "," + DeckReal(rest, 3, owner, QStringLiteral("a duration")));
        } else {
          WriteDeckLine(DeckFileId::D9P, value + "," + duration);
        }
      }
      break;
    }
    case 5:
      WriteDeckLine(DeckFileId::D9P, QString::number(deck::Integer(deck::Item(curve, curve::DayPortionCount))));
      break;
    case 6:
      WriteDeckLine(DeckFileId::D9P, deck::Text(deck::Item(curve, curve::PortionSequence)));
      break;
    default:
      break;
  }
}

// Writes one curve in the order the engine reads it: title and portion count, then count and
// points for each distinct portion, then the day portions and their sequence. WriteLoadCurves must
// have reset LoadIntervalCount first, since this only adds to it.
void TSimulation::WriteLoadCurve(const QVariantList& curves, int index, double divisor) {
  WriteLoadCurveRecord(1, index, divisor, curves, 1.0);
  WriteLoadCurveRecord(2, index, divisor, curves, 1.0);
  const QVariantList curve = deck::ListItem(curves, index);
  const QVariantList portions = deck::ListItem(curve, curve::DistinctPortions);
  const QVariantList factors = deck::ListItem(curve, curve::PortionFactors);
  for (qsizetype s = 0; s < portions.size(); ++s) {
    const QString shapeKey = deck::Text(portions.at(s)).section(kPortionSeparator, 0, 0);
    const int shapeIndex = Record().FindShape(shapeKey);
    // A portion without its shape would leave the engine reading the next
    // curve as its points.
    if (shapeIndex < 0)
      throw DeckRefused(QStringLiteral("The engine input deck was not written: the load shape %1 of load curve %2 "
                                       "was not found. Please check the data.")
                            .arg(shapeKey.trimmed(), deck::Text(deck::Item(curve, curve::Id)).trimmed()));
    WriteLoadCurveRecord(3, shapeIndex, divisor, curves, 1.0);
    // The running total takes the shape's stored point count, not the LoadPointCount that may have
    // grown by cutting into hours.
    LoadIntervalCount += deck::Integer(deck::Item(deck::ListItem(Record().Shapes, shapeIndex), shape::PointCount));
    // Factors are matched to portions by position, and text that is not a number gives a factor of
    // 0.0.
    WriteLoadCurveRecord(4, shapeIndex, divisor, curves, deck::Text(factors.value(s)).trimmed().toDouble());
  }
  WriteLoadCurveRecord(5, index, divisor, curves, 1.0);
  WriteLoadCurveRecord(6, index, divisor, curves, 1.0);
}

void TSimulation::WriteLoadCurves() {
  // The count starts at 1 for the single point of the steady-state curve written next.
  LoadIntervalCount = 1;
  for (const char* line : kSteadyStateCurve) WriteDeckLine(DeckFileId::D9P, QString::fromLatin1(line));

  const QStringList usedLoads = Record().GetLoadIds();
  const QVariantList loads = Record().LoadCurves;
  for (int i = 0; i < loads.size(); ++i) {
    if (IsPlaceholder(loads, i)) continue;
    // The identifier is trimmed and put in upper case before the lookup, so GetLoadIds must supply
    // its entries in that same form.
    const QString id = deck::Text(deck::Item(deck::ListItem(loads, i), curve::Id)).trimmed().toUpper();
    if (usedLoads.contains(id)) WriteLoadCurve(loads, i, 1.0);
  }

  if (!UsesTransientHeatSource()) return;
  const QVariantList& general = Record().GeneralData;
  const QString heatSource = core::LeftJustify(deck::Text(deck::Item(general, general::HeatSourceId)), core::KeyWidth);
  const std::optional<int> kind = Program->HeatSourceHeorte(heatSource);
  // Values are written unchanged only for a source known to be of the absolute kind. For any other
  // kind, or when none is found, they become fractions of HeatTemp: 45 with a HeatTemp of 60 is
  // written as 0.75.
  const double divisor = kind && *kind == kHeatSourceValuesAbsolute ? 1.0 : deck::Number(deck::Item(general, general::HeatTemp));
  const QVariantList heatCurves = Record().HeatSourceCurves;
  // Unlike the loads above, these curves are not filtered by use; each one except the placeholder
  // is written.
  for (int i = 0; i < heatCurves.size(); ++i)
    if (!IsPlaceholder(heatCurves, i)) WriteLoadCurve(heatCurves, i, divisor);
}

}  // namespace velcor::execution
