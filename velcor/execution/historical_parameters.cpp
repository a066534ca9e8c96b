// TInstallationData.ApplyHistoricalParameters: the per-cable temperatures
// and load scaling factors that the historical-load ranking report hands
// over, applied to a loaded record.

#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_tables.h"
#include "velcor/execution/installation_data.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {

namespace {

// Positions in the split parameter list count from 0, so these are its 20th and 21st parts.
constexpr int kTemperaturesParameter = 19;
constexpr int kScalingFactorsParameter = 20;

// The "^"-separated numbers of a parameter, one per cable; empty when the
// parameter is missing, holds another count or a value that is no number,
// so the stored values stay.
QList<double> PerCableNumbers(const QStringList& parameters, int index, int cableCount) {
  if (index >= parameters.size()) return {};
  const QStringList texts = parameters.at(index).split(QLatin1Char('^'));
  // Numbers are matched to cables by order alone, so a list of another length cannot be assigned.
  if (texts.size() != cableCount) return {};
  QList<double> numbers;
  for (const QString& text : texts) {
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    // One bad part voids the whole list: for three cables, "90^^80" has the right count, but its
    // empty middle part is no number.
    if (!ok) return {};
    numbers.append(number);
  }
  return numbers;
}

}  // namespace

// Edits a copy of the cable table and stores it back at the end. Fields are replaced but the table
// is never resized, so the offsets taken at the start stay valid.
void TInstallationData::ApplyHistoricalParameters(ExecutionTables& tables, bool dayMode, bool copied) {
  QStringList parameters;
  GetHistoricalParameters(parameters);
  QVariantList cables = CableTableOf(GeneralData);
  const QList<int> offsets = CableOffsets(cables);
  const int count = static_cast<int>(offsets.size());
  const QList<double> temperatures = PerCableNumbers(parameters, kTemperaturesParameter, count);
  const QList<double> factors = PerCableNumbers(parameters, kScalingFactorsParameter, count);

  for (int i = 0; i < count; ++i) {
    const int o = offsets[i];
    if (!temperatures.isEmpty()) cables[o + cable::AmpTemp] = temperatures[i];
    // The assignment is a list nested in the cable's field, so it is copied out, padded to full
    // size to keep the indexes below in range, and put back.
    QVariantList assignment = cables.at(o + cable::LoadAssignment).toList();
    while (assignment.size() < load::Size) assignment.append(QVariant());
    if (!factors.isEmpty()) assignment[load::ScalingFactor] = factors[i];
    cables[o + cable::LoadAssignment] = assignment;
    // Outside a what-if copy the load factor is simply 1.0; a copy takes it from the load's shape.
    if (!WhatIfCopy) {
      cables[o + cable::LoadFactor] = 1.0;
      continue;
    }
    const ExecutionRow* dayPortion = tables.LocateDayPortionsOfLoad(core::ItemAsText(assignment.at(load::LoadId)));
    // When no day portion or no shape is found, the load factor already in the table stays.
    if (dayPortion == nullptr) continue;
    if (const ExecutionRow* shape = tables.LocateShape(dayPortion->Text(QStringLiteral("KEYSHAPE")))) {
      cables[o + cable::LoadFactor] = shape->Real(QStringLiteral("LOADFACT"));
    }
  }
  GeneralData[general::CableTable] = cables;

  const int optionSix = general::TransientOptionData(6);
  // The list is padded until it can hold RestT1, because assigning by index does not grow it.
  QVariantList option = GeneralData[optionSix].toList();
  while (option.size() <= transient::RestT1) option.append(QVariant());
  option[transient::RangeT1] = 0.0;
  // The range ends at 24 when any one of the three day conditions holds, otherwise at 168, which
  // is seven times 24.
  option[transient::RangeT2] = (dayMode || copied || tables.IsWorkingOnSpecificDay()) ? 24.0 : 168.0;
  option[transient::RestT1] = 1.0;
  GeneralData[optionSix] = option;
}

}  // namespace velcor::execution
