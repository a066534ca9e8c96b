#include "velcor/dialogs/installation_data_lines.h"

#include "velcor/core/fixed_width.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"

namespace velcor::dialogs {
namespace {

QString Pad(const QString& text, int width) { return text.leftJustified(width, QLatin1Char(' ')); }

QVariant Field(const QVariantList& table, int offset, int field) {
  const int index = offset + field;
  return index < table.size() ? table.at(index) : QVariant();
}
int IntegerField(const QVariantList& table, int offset, int field) {
  return core::ItemAsInteger(Field(table, offset, field));
}
double RealField(const QVariantList& table, int offset, int field) {
  return core::ItemAsFloat(Field(table, offset, field));
}
QString TextField(const QVariantList& table, int offset, int field) {
  return core::ItemAsText(Field(table, offset, field));
}

// Item `index` of a result record; a missing one reads as 0.
double ResultAt(const QVariantList& record, int index) {
  return index < record.size() ? core::ItemAsFloat(record.at(index)) : 0.0;
}

// Two characters after the circuit: the reference and beacon marks.
QString Marks(const QVariantList& table, int offset, const CableLineContext& context) {
  const bool beacon = IntegerField(table, offset, cable::Beacon) == 1;
  if (context.unequallyLoaded && RealField(table, offset, cable::RefFrac) == 1.0 && context.autoReferenceFlag == 0)
    return beacon ? QStringLiteral("rb") : QStringLiteral("r ");
  return beacon ? QStringLiteral("b ") : QStringLiteral("  ");
}

QString LoadColumns(const QVariantList& table, int offset, const CableLineContext& context) {
  const QVariantList load = Field(table, offset, cable::LoadAssignment).toList();
  const QString given = load.isEmpty() ? QString() : core::ItemAsText(load.at(load::LoadId));
  const QString loadId = given.trimmed().isEmpty() ? QStringLiteral("<none>") : given;
  const bool offLine = context.isOffLine && context.isOffLine(loadId);
  QString text = QStringLiteral(" ") + Pad(loadId, 11) +
                 Pad(offLine ? QStringLiteral("Off-line") : QStringLiteral("  Active"), 13);
  if (context.currentGivenTransient) {
    const int item = context.useSecondScaleFactor ? load::SecondFactor : load::ScalingFactor;
    text += core::FormatNumber(ResultAt(load, item), 4);
  }
  return text;
}

}  // namespace

QString FixedNumber(double value, int width, int decimals) {
  return QString::number(static_cast<double>(static_cast<float>(value)), 'f', decimals).rightJustified(width);
}

LineResult ReadLineResult(const QVariantList& r, int n) {
  LineResult result;
  result.temperature = static_cast<float>(ResultAt(r, results::ConductorTemperature));
  result.ampacity = n > 1 ? ResultAt(r, results::AmpacitySum) : ResultAt(r, results::Ampacity);
  const auto pair = [&r](int index) { return index < r.size() ? r.at(index).toList() : QVariantList(); };
  if (n == 1) {
    for (const int index : {int(results::PhaseB), int(results::PhaseC)}) {
      const QVariantList other = pair(index);
      if (other.isEmpty()) break;
      if (ResultAt(other, 1) > result.temperature) {
        result.temperature = static_cast<float>(ResultAt(other, 1));
        result.ampacity = ResultAt(other, 0);
      }
    }
  } else {
    for (int k = 1; k <= 5; ++k) {
      const QVariantList other = pair(12 + k);
      if (n >= k + 1 && !other.isEmpty() && ResultAt(other, 1) > result.temperature)
        result.temperature = static_cast<float>(ResultAt(other, 1));
    }
  }
  return result;
}

QString CableLine(const QVariantList& table, int offset, const CableLineContext& context) {
  const int circuit = IntegerField(table, offset, cable::Circuit);
  QString line = Pad(TextField(table, offset, context.feederIdColumn ? cable::FeederId : cable::IdCab), 10);
  line += QStringLiteral(" ") + QString::number(circuit) + Marks(table, offset, context);
  if (circuit < 10) line += QLatin1Char(' ');
  if (context.view == InstallationView::AssignLoads) return line + LoadColumns(table, offset, context);

  line += Pad(TextField(table, offset, cable::PhaseId), 3);
  if (context.view == InstallationView::Results) {
    const LineResult result =
        ReadLineResult(Field(table, offset, cable::Results).toList(), IntegerField(table, offset, cable::CablesPerPhase));
    line += QStringLiteral(" ") + FixedNumber(result.temperature, 7, 1);
    if (result.temperature == context.hottestTemperature)
      line += QStringLiteral("h ") + FixedNumber(result.ampacity, 6, 1);
    else
      line += QStringLiteral(" ") + FixedNumber(result.ampacity, 7, 1);
    return line;
  }

  QString x = FixedNumber(RealField(table, offset, cable::XL) * context.meterToFoot, 7, 3);
  QString y = FixedNumber(RealField(table, offset, cable::YL) * context.meterToFoot, 7, 3);
  if (context.multipleDuctbankMode && TextField(table, offset, cable::IdCab) == QStringLiteral("<none>") &&
      IntegerField(table, offset, cable::Selected) == 0) {
    x = y = QStringLiteral("  0.000");
  }
  if (x.trimmed() == QStringLiteral("-0.000")) x = QStringLiteral("  0.000");
  line += QStringLiteral(" ") + x + QStringLiteral(" ") + y;
  const double value = RealField(table, offset, context.loadFactorColumn ? cable::LoadFactor : cable::AmpTemp);
  line += QStringLiteral(" ") + FixedNumber(value, 7, 2);
  if (context.unequallyLoaded && !context.loadFactorColumn && RealField(table, offset, cable::RefFrac) == 9.0)
    line += QLatin1Char('A');
  return line;
}

QString HeatSourceLine(const QVariantList& g, const HeatSourceLineContext& context) {
  const auto text = [&g](int item) { return item < g.size() ? core::ItemAsText(g.at(item)) : QString(); };
  const auto real = [&g](int item) { return item < g.size() ? core::ItemAsFloat(g.at(item)) : 0.0; };
  const bool heat = IsHeatSourceGivenAsHeat(g);
  const QString kind = heat ? QStringLiteral("W/M  ") : QStringLiteral("Temp.");
  if (context.assignLoads) {
    const QString id = text(general::HeatSourceId);
    return kind + QStringLiteral("     ") + core::LeftJustify(id.isEmpty() ? QStringLiteral("<none>") : id, 10) +
           QStringLiteral("       Active       ") + core::FormatNumber(real(general::HeatSourceScale), 4);
  }
  return kind + QStringLiteral("   ") + FixedNumber(real(general::HeatTemp), 7, 2) + QStringLiteral("  ") +
         FixedNumber(real(general::XHeat) * context.meterToFoot, 6, 3) + QStringLiteral(" ") +
         FixedNumber(real(general::YHeat) * context.meterToFoot, 6, 3) + QStringLiteral("   ") +
         FixedNumber(real(general::HeatDiameter) * context.meterToInch, 6, 3);
}

}  // namespace velcor::dialogs
