/*
 * Turns per-circuit values into caret-separated texts and stores them in one option's array.
 * CircuitsOf takes a snapshot of factors and emergency temperatures from the record, and
 * BringListsUpToInstallation applies it to the array. A list is either rebuilt, losing its former
 * entries, or extended, keeping them and gaining entries at the end. RaiseNonPositiveLoadFactors
 * stands apart and works on the cable table inside the general data.
 */
#include "velcor/loads/transient_data_lists.h"

#include <algorithm>
#include <functional>

#include "velcor/core/delimited_lists.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_record.h"

namespace velcor::loads {
namespace {

using namespace transient;

QString TextOf(const QVariantList& data, TextItem item) { return core::ItemAsText(data.value(item)); }

// Pads a short array with null items first, so that the write to `item` stays within its bounds.
void Set(QVariantList& data, TextItem item, const QString& text) {
  while (data.size() <= item) data.append(QVariant());
  data[item] = text;
}

// The entry of a new circuit's desired temperature: the option's common
// temperature when it has one, else the circuit's emergency temperature.
QString DesiredTemperatureEntry(const QVariantList& data, IntegerItem common, const TransientCircuits& circuits,
                                int circuit) {
  // A stored 0 counts as no common temperature. With common 0 and emergency temperature 105 the
  // entry is "105"; with common 90 it is "90".
  const int temperature = core::ItemAsInteger(data.value(common));
  return QString::number(temperature != 0 ? temperature : circuits.emergencyTemperatures.value(circuit - 1));
}

// An extended list and the entry it gets for a new circuit.
struct Extension {
  TextItem list;
  std::function<QString(int circuit)> entry;
};

}  // namespace

TransientCircuits CircuitsOf(const execution::TExecutionRecord& record, bool secondFactor) {
  TransientCircuits circuits;
  // The lists' circuit k is the section's k-th circuit number (1 and 3 are its 1 and 2).
  for (const int c : execution::CircuitNumbersOf(execution::CableTableOf(record.GeneralData))) {
    // Both lists grow in the same pass, so one index means the same circuit in either, and Count()
    // can go by the factors alone.
    circuits.loadFactors.append(secondFactor ? record.GetCircuitSecondScalingFactor(c)
                                             : record.GetCircuitLoadScalingFactor(c));
    circuits.emergencyTemperatures.append(record.GetCircuitEmergencyTemperature(c));
  }
  return circuits;
}

QString CircuitListText(int count) {
  QStringList numbers;
  for (int c = 1; c <= count; ++c) numbers.append(QString::number(c));
  return numbers.join(QLatin1Char('^'));
}

QString AppendListEntry(const QString& list, const QString& entry) {
  return list.isEmpty() ? entry : list + QLatin1Char('^') + entry;
}

QString FactorEntry(double factor) { return core::FormatNumber(factor, 4); }

double ProposedFactor(double loadFactor) {
  // Factors outside the range move to its nearer end: 0.0045 becomes 0.01 and 150 becomes 99.99.
  return std::clamp(loadFactor, kSmallestScalingFactor, kLargestScalingFactor);
}

QString ProposedFactorEntry(double loadFactor) { return FactorEntry(ProposedFactor(loadFactor)); }

void BringListsUpToInstallation(QVariantList& data, int option, const TransientCircuits& circuits) {
  static constexpr TextItem kCircuitLists[] = {option1::Circuits, option2::Circuits, option3::Circuits,
                                               option4::Circuits, option5::Circuits, option6::Circuits};
  // Has to come before the caption-style lookup by `option - 1` below, which has six entries.
  if (option < 1 || option > kTransientOptionCount) return;
  const int count = circuits.Count();
  // This list also shrinks when circuits are removed. The extended lists below are not shortened;
  // they keep entries beyond the count.
  Set(data, kCircuitLists[option - 1], CircuitListText(count));

  const auto factor = [&](int c) { return ProposedFactorEntry(circuits.loadFactors.value(c - 1)); };
  const auto rebuiltFactors = [&](TextItem list) {
    QString text;
    for (int c = 1; c <= count; ++c) text = AppendListEntry(text, factor(c));
    Set(data, list, text);
  };
  // The returned function owns its text by value, so it stays valid after this call ends; the
  // circuit number it receives is ignored.
  const auto fixed = [](const char* text) { return [entry = QString::fromLatin1(text)](int) { return entry; }; };
  const auto desired = [&](IntegerItem common) {
    return [&data, &circuits, common](int c) { return DesiredTemperatureEntry(data, common, circuits, c); };
  };

  // Options 2 and 6 leave this at -1. They add no extensions either, so the function returns
  // before the value is used as an index.
  TextItem reference{-1};
  QList<Extension> extensions;
  switch (option) {
    case 1:
      reference = option1::DesTemData;
      extensions = {{option1::ParticData, fixed("YES")}, {option1::ScFactData, factor},
                    {option1::DesTemData, desired(option1::Temp)}};
      break;
    case 2: rebuiltFactors(option2::ScFactData); break;
    case 3:
      // Option 3 uses both ways: its factors are rebuilt here, while desired temperatures already
      // entered are kept and extended.
      rebuiltFactors(option3::ScFactData);
      reference = option3::DesTemData;
      extensions = {{option3::DesTemData, desired(option3::Temp)}};
      break;
    case 4:
      reference = option4::ScFactData;
      extensions = {{option4::ParticData, fixed("   YES")}, {option4::ScFactData, fixed("0.0")}};
      break;
    case 5:
      reference = option5::DesTemData;
      extensions = {{option5::ScFactData, fixed("0.0")}, {option5::DesTemData, desired(option5::Temp)}};
      break;
    case 6: rebuiltFactors(option6::ScFactData); break;
  }
  if (extensions.isEmpty()) return;
  const QString referenceList = TextOf(data, reference);
  // One list decides how many circuits are known for all extensions of the option, so these lists
  // must stay equally long. With "90^95" and four circuits, each gets entries for circuits 3 and
  // 4. It is counted before the loop, which lengthens the reference list itself.
  const int known = core::CountCaretItems(referenceList);
  if (!referenceList.isEmpty() && known >= count) return;
  for (const Extension& extension : extensions) {
    QString text = TextOf(data, extension.list);
    for (int c = known + 1; c <= count; ++c) text = AppendListEntry(text, extension.entry(c));
    Set(data, extension.list, text);
  }
}

bool RaiseNonPositiveLoadFactors(QVariantList& generalData) {
  QVariantList cables = execution::CableTableOf(generalData);
  bool changed = false;
  for (const int offset : execution::CableOffsets(cables)) {
    // The nested lists are copies, so a change must go back level by level: assignment into
    // cables, then cables into the general data.
    QVariantList assignment = cables.at(offset + cable::LoadAssignment).toList();
    if (core::ItemAsFloat(assignment.value(load::ScalingFactor)) > 0.0) continue;
    while (assignment.size() <= load::ScalingFactor) assignment.append(QVariant());
    assignment[load::ScalingFactor] = 1.0;
    cables[offset + cable::LoadAssignment] = assignment;
    changed = true;
  }
  if (changed) generalData[general::CableTable] = cables;
  return changed;
}

QString TransientOptionCaption(int option) {
  static const char* const kCaptions[] = {
      "Solve for Ampacity Given Time and Temperature", "Solve for Temperature Given Time and Ampacity",
      "Solve for Time Given Ampacity and Temperature", "Ampacity as a Function of Temperature",
      "Ampacity as a Function of Time",                "Temperature as a Function of Time"};
  if (option < 1 || option > kTransientOptionCount) return {};
  return QString::fromLatin1(kCaptions[option - 1]);
}

}  // namespace velcor::loads
