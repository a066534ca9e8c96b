#include "velcor/execution/execution_record.h"

#include <algorithm>

#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/core/variant_values.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/execution_window_state.h"
#include "velcor/execution/installation_data.h"
#include "velcor/core/record_layout.h"

namespace velcor::execution {

using core::VariantFlagIs;
using core::ItemAsInteger;
using core::ItemAsFloat;
using core::ItemAsText;

namespace {

const QString kNoneName = QStringLiteral("<none>");
constexpr int kDefaultEmergencyTemperature = 110;

int CircuitAt(const QVariantList& cables, int offset) {
  return ItemAsInteger(CableFieldAt(cables, offset, cable::Circuit));
}

QString IdAt(const QVariantList& cables, int offset) {
  return ItemAsText(CableFieldAt(cables, offset, cable::IdCab));
}

bool IsSelectedAt(const QVariantList& cables, int offset) {
  return ItemAsInteger(CableFieldAt(cables, offset, cable::Selected)) == 1;
}

double ReferenceAt(const QVariantList& cables, int offset) {
  return ItemAsFloat(CableFieldAt(cables, offset, cable::RefFrac));
}

// [conductor temperature, ampacity] of a result record, as single floats.
QVariant ResultPair(const QVariant& result) {
  const QVariantList items = result.toList();
  return QVariantList{QVariant::fromValue(static_cast<float>(ItemAsFloat(items.value(results::ConductorTemperature)))),
                      QVariant::fromValue(static_cast<float>(ItemAsFloat(items.value(results::Ampacity))))};
}

}  // namespace

void TExecutionRecord::TakeRecord(const TInstallationData& record) {
  GeneralData = record.GeneralData;
  SpecificData = record.SpecificData;
  SpacingData = record.SpacingData;
  CableDesigns = record.CableDesigns.toList();
  DuctPositions = record.DuctPositions;
  DuctbankRecord = record.DuctbankRecord;
  LoadCurves = PlaceholderEntries();
  Shapes = PlaceholderEntries();
  HeatSourceCurves = PlaceholderEntries();
  DuctCount = record.GetPositionCount();
  LayerCount = record.GetLayerCount();
  SelectedLayer = -1;
  CablesSorted = true;
}

QVariantList TExecutionRecord::Cables() const { return CableTableOf(GeneralData); }
QVariantList TExecutionRecord::Layers() const { return LayerTableOf(GeneralData); }
QList<int> TExecutionRecord::CableOffsets() const { return execution::CableOffsets(Cables()); }

int TExecutionRecord::LayerTypeOfCable(const QVariantList& cables, int offset) const {
  const int index = ItemAsInteger(CableFieldAt(cables, offset, cable::LayerIndex));
  return ItemAsInteger(LayerItemAt(Layers(), index, layer::Type));
}

template <class Test>
void TExecutionRecord::AppendCableIdsWhere(QStringList& list, Test test) const {
  const QVariantList cables = Cables();
  for (const int offset : execution::CableOffsets(cables)) {
    if (test(cables, offset)) AppendDistinct(list, IdAt(cables, offset));
  }
}

template <class Test>
int TExecutionRecord::CountLayersWhere(Test test) const {
  const QVariantList layers = Layers();
  int count = 0;
  for (const int index : LayerIndexes(layers, LayerCount)) {
    if (test(layers.at(index).toList())) ++count;
  }
  return count;
}

// Counts and state.

int TExecutionRecord::CableCount() const { return static_cast<int>(CableOffsets().size()); }

int TExecutionRecord::SelectedCableCount() const {
  const QVariantList cables = Cables();
  const QList<int> offsets = execution::CableOffsets(cables);
  return static_cast<int>(
      std::count_if(offsets.begin(), offsets.end(), [&](int o) { return IsSelectedAt(cables, o); }));
}

int TExecutionRecord::SelectedCircuitCount() const {
  const QVariantList cables = Cables();
  QStringList circuits;
  for (const int o : execution::CableOffsets(cables)) {
    if (IsSelectedAt(cables, o)) AppendDistinct(circuits, QString::number(CircuitAt(cables, o)));
  }
  return static_cast<int>(circuits.size());
}

int TExecutionRecord::CircuitCount() const {
  QStringList circuits;
  GetCircuitNumbers(circuits);
  return static_cast<int>(circuits.size());
}

int TExecutionRecord::CircuitCountOfCable(const QString& cableId) const {
  const QVariantList cables = Cables();
  QStringList circuits;
  for (const int o : execution::CableOffsets(cables)) {
    if (IdAt(cables, o) == cableId) AppendDistinct(circuits, QString::number(CircuitAt(cables, o)));
  }
  return static_cast<int>(circuits.size());
}

int TExecutionRecord::CableDesignCount() const {
  QStringList ids;
  GetCableIds(ids);
  return static_cast<int>(ids.size() - (ids.contains(kNoneName, Qt::CaseInsensitive) ? 1 : 0));
}

int TExecutionRecord::CircuitCableCount(int circuit) const {
  const QVariantList cables = Cables();
  int count = 0;
  for (const int o : execution::CableOffsets(cables)) {
    if (CircuitAt(cables, o) == circuit) {
      const int perPhase = ItemAsInteger(CableFieldAt(cables, o, cable::CablesPerPhase));
      count += (perPhase > 1 && CableLayoutAt(cables, o) != QStringLiteral("s")) ? perPhase : 1;
    } else if (count == 1) {
      break;
    }
  }
  return count;
}

int TExecutionRecord::ExpandedCableCount() const {
  const QVariantList cables = Cables();
  int count = 0;
  for (const int o : execution::CableOffsets(cables)) {
    const bool trefoil = CableLayoutAt(cables, o) == QStringLiteral("t") && !window_->IsCablesInAirButtonDown();
    const bool expanded =
        trefoil && (window_->HasMultipleCablesPerPhase() || IsDuctConstruction21(IdAt(cables, o)));
    count += expanded ? 3 : 1;
  }
  return count;
}

int TExecutionRecord::DuctedCableCount() const {
  const QVariantList cables = Cables();
  int count = 0;
  for (const int o : execution::CableOffsets(cables)) {
    if (ItemAsInteger(CableFieldAt(cables, o, cable::LayerIndex)) == -1) continue;
    if (LayerTypeOfCable(cables, o) != layer::Backfill) {
      ++count;
      continue;
    }
    // In a backfill layer only a cable in its own duct sits in a duct of the model.
    const QString id = IdAt(cables, o);
    const int specificIndex = FindSpecificData(id);
    const int designIndex = FindCableDesign(id);
    if (specificIndex < 0 || designIndex < 0) continue;
    if (ItemAsInteger(EntryItem(CableDesigns, designIndex, design::Install)) == 1) continue;
    const int construction = ItemAsInteger(EntryItem(SpecificData, specificIndex, specific::DuctConstruction));
    if (construction != 0 && construction != 99) ++count;
  }
  return count;
}

double TExecutionRecord::MaxCableOverallDiameter() const {
  const QVariantList cables = Cables();
  double largest = 0.0;
  for (const int o : execution::CableOffsets(cables)) {
    const QString id = IdAt(cables, o);
    const int designIndex = FindCableDesign(id);
    if (designIndex < 0) continue;
    largest = std::max(largest, core::GetCableDiameter(designIndex, CableDesigns, id, CableLayoutAt(cables, o)));
  }
  return largest;
}

int TExecutionRecord::GetInAirConfiguration() const {
  return ItemAsInteger(GeneralData.value(general::InAirSettings).toList().value(inair::Configuration));
}

bool TExecutionRecord::IsInAirConfigurationOutside48To52() const {
  const int configuration = GetInAirConfiguration();
  return configuration < 48 || configuration > 52;
}

bool TExecutionRecord::IsCablesInAirInputValid() const {
  return !window_->IsCablesInAirWindowCreated() || window_->CablesInAirWindowAcceptsInput();
}

// Layers.

int TExecutionRecord::NamedLayerCount() const {
  return CountLayersWhere([](const QVariantList& l) { return ItemAsText(l.value(layer::Name)) != kNoneName; });
}

int TExecutionRecord::MarkedLayerCount() const {
  return CountLayersWhere([](const QVariantList& l) {
    return ItemAsInteger(l.value(layer::Mark)) == 1 && ItemAsText(l.value(layer::Name)) != kNoneName;
  });
}

int TExecutionRecord::AllMarkedLayerCount() const {
  return CountLayersWhere([](const QVariantList& l) { return ItemAsInteger(l.value(layer::Mark)) == 1; });
}

int TExecutionRecord::FirstMarkedLayerIndex() const {
  const QVariantList layers = Layers();
  for (const int index : LayerIndexes(layers, LayerCount)) {
    if (ItemAsInteger(LayerItemAt(layers, index, layer::Mark)) == 1) return index;
  }
  return -1;
}

int TExecutionRecord::FirstMarkedNamedLayerIndex() const {
  const QVariantList layers = Layers();
  for (const int index : LayerIndexes(layers, LayerCount)) {
    if (ItemAsInteger(LayerItemAt(layers, index, layer::Mark)) == 1 &&
        ItemAsText(LayerItemAt(layers, index, layer::Name)) != kNoneName) {
      return index;
    }
  }
  return -1;
}

int TExecutionRecord::BackfillLayerCount() const {
  return CountLayersWhere([](const QVariantList& l) { return ItemAsInteger(l.value(layer::Type)) == layer::Backfill; });
}

int TExecutionRecord::LayerCableCount(int layerIndex) const {
  const QVariantList cables = Cables();
  int count = 0;
  for (const int o : execution::CableOffsets(cables)) {
    if (ItemAsInteger(CableFieldAt(cables, o, cable::LayerIndex)) == layerIndex) ++count;
  }
  return count;
}

int TExecutionRecord::LayerSelectedCableCount(int layerIndex) const {
  const QVariantList cables = Cables();
  int count = 0;
  for (const int o : execution::CableOffsets(cables)) {
    if (ItemAsInteger(CableFieldAt(cables, o, cable::LayerIndex)) == layerIndex && IsSelectedAt(cables, o)) ++count;
  }
  return count;
}

int TExecutionRecord::FreeDuctCountOfLayer(int layerIndex) const {
  const QVariantList entry = Layers().value(layerIndex).toList();
  if (ItemAsText(entry.value(layer::Name)) == kNoneName ||
      ItemAsInteger(entry.value(layer::Type)) != layer::StandardDuctbank) {
    return -1;
  }
  const QVariantList positions = entry.value(layer::DuctPositions).toList();
  return static_cast<int>(std::count_if(positions.begin(), positions.end(), [](const QVariant& position) {
    return ItemAsInteger(position.toList().value(duct::State)) != duct::Holding;
  }));
}

void TExecutionRecord::ClearLayerDucts() {
  QVariantList layers = Layers();
  for (const int index : LayerIndexes(layers, LayerCount)) {
    QVariantList entry = layers.at(index).toList();
    if (ItemAsText(entry.value(layer::Name)) == kNoneName ||
        ItemAsInteger(entry.value(layer::Type)) != layer::StandardDuctbank) {
      continue;
    }
    QVariantList positions = entry.value(layer::DuctPositions).toList();
    for (QVariant& position : positions) {
      QVariantList items = position.toList();
      while (items.size() <= duct::State) items.append(QVariant());
      items[duct::Value] = 0.0;
      items[duct::State] = duct::FreeInLayer;
      position = items;
    }
    entry[layer::DuctPositions] = positions;
    layers[index] = entry;
  }
  GeneralData[general::LayerTable] = layers;
}

bool TExecutionRecord::IsSelectedLayerStandardDuctbank() const {
  return window_->IsMultipleDuctbankButtonDown() && SelectedLayer >= 0 &&
         ItemAsInteger(LayerItemAt(Layers(), SelectedLayer, layer::Type)) == layer::StandardDuctbank;
}

// Lists.

void TExecutionRecord::GetCableIds(QStringList& list) const { AppendCableIds(Cables(), list); }

void TExecutionRecord::GetDuctedCableIds(QStringList& list) const {
  AppendCableIdsWhere(list, [](const QVariantList& cables, int o) {
    return ItemAsInteger(CableFieldAt(cables, o, cable::DuctNo)) != -1;
  });
}

void TExecutionRecord::GetNonStandardLayerCableIds(QStringList& list) const {
  AppendCableIdsWhere(list, [this](const QVariantList& cables, int o) {
    return ItemAsInteger(CableFieldAt(cables, o, cable::DuctNo)) == -1 &&
           ItemAsInteger(CableFieldAt(cables, o, cable::LayerIndex)) != -1 &&
           LayerTypeOfCable(cables, o) == layer::NonStandardDuctbank;
  });
}

void TExecutionRecord::GetBackfillLayerCableIds(QStringList& list) const {
  AppendCableIdsWhere(list, [this](const QVariantList& cables, int o) {
    return ItemAsInteger(CableFieldAt(cables, o, cable::DuctNo)) == -1 &&
           ItemAsInteger(CableFieldAt(cables, o, cable::LayerIndex)) != -1 &&
           LayerTypeOfCable(cables, o) == layer::Backfill;
  });
}

void TExecutionRecord::GetCableLayerKeys(QStringList& list) const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    if (ItemAsInteger(CableFieldAt(cables, o, cable::LayerIndex)) == -1) continue;
    list.append(IdAt(cables, o) + QLatin1Char('|') + QString::number(LayerTypeOfCable(cables, o)));
  }
}

void TExecutionRecord::GetCircuitNumbers(QStringList& list) const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) AppendDistinct(list, QString::number(CircuitAt(cables, o)));
}

void TExecutionRecord::GetCircuitCableKeys(QStringList& list) const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    AppendDistinct(list, QString::number(CircuitAt(cables, o)) + QLatin1Char(',') + IdAt(cables, o));
  }
}

void TExecutionRecord::GetCableOffsetsByReference(QStringList& list) const {
  const QVariantList cables = Cables();
  const QList<int> offsets = execution::CableOffsets(cables);
  for (const bool whatIfCables : {false, true}) {
    for (const int o : offsets) {
      if ((ReferenceAt(cables, o) == kReferenceOfWhatIfCopy) == whatIfCables) list.append(QString::number(o));
    }
  }
  list.append(QStringLiteral("-1"));
}

QStringList TExecutionRecord::GetLoadIds() const {
  const QVariantList cables = Cables();
  QStringList ids;
  for (const int o : execution::CableOffsets(cables)) {
    const QVariant loadId = CableFieldAt(cables, o, cable::LoadAssignment).toList().value(load::LoadId);
    AppendDistinct(ids, ItemAsText(loadId).toUpper().trimmed());
  }
  return ids;
}

// Tests.

bool TExecutionRecord::HasDuctbank() const {
  if (window_->HasInstallationDrawing()) return window_->DrawingHasDuctbank();
  return HasStandardDuctbank(GeneralData);
}

bool TExecutionRecord::IsDuctbankMode() const {
  return window_->IsMultipleDuctbankButtonDown() || window_->IsDuctbankButtonDown();
}

bool TExecutionRecord::IsStandardDuctbank() const {
  if (window_->IsMultipleDuctbankButtonDown()) {
    return core::IsVariantArray(CurrentLayer) &&
           ItemAsInteger(CurrentLayer.toList().value(layer::Type)) == layer::StandardDuctbank;
  }
  return VariantFlagIs(GeneralData.value(general::NonStandardDuctbank), QLatin1Char('N'));
}

bool TExecutionRecord::HasPipeTypeCable() const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    const QString layout = CableLayoutAt(cables, o);
    if (layout == QStringLiteral("c") || layout == QStringLiteral("p")) return true;
  }
  return false;
}

bool TExecutionRecord::HasCableWithReference9() const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    if (ReferenceAt(cables, o) == kReferenceOfWhatIfCopy) return true;
  }
  return false;
}

bool TExecutionRecord::HasSeveralReferenceCircuits() const {
  const QVariantList cables = Cables();
  QStringList circuits;
  for (const int o : execution::CableOffsets(cables)) {
    if (ReferenceAt(cables, o) == 1.0) AppendDistinct(circuits, QString::number(CircuitAt(cables, o)));
  }
  return circuits.size() > 1;
}

bool TExecutionRecord::IsCableIdSelected(const QString& cableId) const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    if (IdAt(cables, o) == cableId && IsSelectedAt(cables, o)) return true;
  }
  return false;
}

bool TExecutionRecord::DesignVoltageAbove1000(int designIndex) const {
  return ItemAsFloat(EntryItem(CableDesigns, designIndex, design::Voltage)) > 1000;
}

bool TExecutionRecord::IsBondingAtMost2(const QString& cableId) const {
  const int index = FindSpecificData(cableId);
  return index >= 0 && ItemAsInteger(EntryItem(SpecificData, index, specific::Bonding)) <= 2;
}

bool TExecutionRecord::IsSingleTouchingDesign(const QString& cableId) const {
  const int index = FindSpecificData(cableId);
  return index >= 0 && ItemAsInteger(EntryItem(SpecificData, index, specific::Touching)) == 1;
}

bool TExecutionRecord::IsMultiCircuitBondedDesign(const QString& cableId) const {
  return CircuitCountOfCable(cableId) > 1 && IsBondingAtMost2(cableId) && IsSingleTouchingDesign(cableId);
}

bool TExecutionRecord::IsDuctConstruction21(const QString& cableId) const {
  constexpr int kConstruction21 = 21;
  // A standard duct bank has one construction for all its ducts; elsewhere
  // each design (or the one asked for) carries its own.
  const bool standard = IsStandardDuctbank();
  if (IsDuctbankMode() && standard) return ItemAsInteger(GeneralData.value(general::DuctbankCode)) == kConstruction21;
  if (standard && !window_->IsBuriedDuctsButtonDown() && !window_->IsCablesInAirButtonDown()) return false;
  for (int index = 0; index < SpecificData.size(); ++index) {
    if (!cableId.isEmpty() && ItemAsText(EntryItem(SpecificData, index, specific::IdCab)) != cableId) continue;
    if (ItemAsInteger(EntryItem(SpecificData, index, specific::DuctConstruction)) == kConstruction21) return true;
  }
  return false;
}

// Lookups.

bool TExecutionRecord::FindCable(const QString& cableId, int& offset) const {
  return FindCableIn(Cables(), cableId, offset);
}

int TExecutionRecord::FindCableDesign(const QString& cableId) const { return FindEntryByKey(CableDesigns, cableId); }
int TExecutionRecord::FindSpecificData(const QString& cableId) const { return FindEntryByKey(SpecificData, cableId); }
int TExecutionRecord::FindLoadCurve(const QString& key) const { return FindEntryByKey(LoadCurves, key.trimmed()); }
int TExecutionRecord::FindHeatSourceCurve(const QString& key) const {
  return FindEntryByKey(HeatSourceCurves, key.trimmed());
}
int TExecutionRecord::FindShape(const QString& key) const { return FindEntryByKey(Shapes, key.trimmed()); }

// Per-circuit load values and results.

void TExecutionRecord::SetCircuitLoadItem(int circuit, int item, double value) {
  QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    if (CircuitAt(cables, o) != circuit) continue;
    QVariantList assignment = cables.at(o + cable::LoadAssignment).toList();
    while (assignment.size() <= item) assignment.append(QVariant());
    assignment[item] = value;
    cables[o + cable::LoadAssignment] = assignment;
  }
  GeneralData[general::CableTable] = cables;
}

double TExecutionRecord::GetCircuitLoadItem(int circuit, int item) const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    if (CircuitAt(cables, o) != circuit) continue;
    const double factor = ItemAsFloat(CableFieldAt(cables, o, cable::LoadAssignment).toList().value(item));
    return factor > 0.0 ? factor : 1.0;
  }
  return 1.0;
}

void TExecutionRecord::SetCircuitLoadScalingFactor(int circuit, double value) { SetCircuitLoadItem(circuit, load::ScalingFactor, value); }
void TExecutionRecord::SetCircuitSecondScalingFactor(int circuit, double value) { SetCircuitLoadItem(circuit, load::SecondFactor, value); }
double TExecutionRecord::GetCircuitLoadScalingFactor(int circuit) const { return GetCircuitLoadItem(circuit, load::ScalingFactor); }
double TExecutionRecord::GetCircuitSecondScalingFactor(int circuit) const { return GetCircuitLoadItem(circuit, load::SecondFactor); }

int TExecutionRecord::GetCircuitEmergencyTemperature(int circuit) const {
  const QVariantList cables = Cables();
  for (const int o : execution::CableOffsets(cables)) {
    if (CircuitAt(cables, o) != circuit) continue;
    const int designIndex = FindCableDesign(IdAt(cables, o));
    if (designIndex < 0) continue;
    const int limit = ItemAsInteger(EntryItem(CableDesigns, designIndex, design::TrTemp));
    return limit > 0 ? limit : kDefaultEmergencyTemperature;
  }
  return kDefaultEmergencyTemperature;
}

QString TExecutionRecord::GetQaResultPrefix(const QString& base) const {
  if (core::CurrentEngineKind() != core::EngineKind::Oracle) return base;
  const bool temperatureMode = ItemAsInteger(GeneralData.value(general::ModeCalc)) == kTemperatureMode;
  return base + (temperatureMode ? QStringLiteral("ssTRun_") : QStringLiteral("ssDRun_")) +
         QString::number(window_->ContingencyNumber()) + QLatin1Char('_');
}

void TExecutionRecord::CollectQaResults(QVariantList& results) const {
  results = {QVariant()};
  const int kind = window_->AnalysisKind();
  if (kind == 5 || kind == 6) {
    results = window_->ReadTransientResults(1);
    return;
  }
  if (kind == 15 || kind == 16) {
    results = window_->ReadTransientResults(6);
    return;
  }
  if (kind != 0 && kind != 99) return;
  const QVariantList cables = Cables();
  bool firstTaken = false;
  const auto add = [&](const QVariant& pair) {
    if (firstTaken) {
      results.append(pair);
    } else {
      results.first() = pair;
      firstTaken = true;
    }
  };
  for (const int o : execution::CableOffsets(cables)) {
    const QVariantList result = CableFieldAt(cables, o, cable::Results).toList();
    add(ResultPair(result));
    if (result.value(results::PhaseB).isValid()) {
      add(ResultPair(result.value(results::PhaseB)));
      add(ResultPair(result.value(results::PhaseC)));
    }
  }
}

// Unit switches.

void TExecutionRecord::ResetDrawingAxes() {
  const bool metric = core::IsMetricUnits();
  GeneralData[general::AxisX] = DefaultAxisX(metric);
  GeneralData[general::AxisY] = DefaultAxisY(metric);
}

void TExecutionRecord::ConvertLabelUnits() {
  QVariantList cables = Cables();
  if (ItemAsInteger(cables.value(cable::Circuit)) == 0) ResetDrawingAxes();
  const double factor = core::IsMetricUnits() ? 0.3048 : 3.2808398950131235;
  for (const int o : execution::CableOffsets(cables)) {
    QVariantList label = cables.at(o + cable::Label).toList();
    if (label.size() < kCableLabelSize) continue;
    for (const int item : {0, 1, 4, 5}) label[item] = ItemAsFloat(label[item]) * factor;
    for (const int item : {2, 3}) {
      if (ItemAsFloat(label[item]) != kLabelLengthNotSet) label[item] = ItemAsFloat(label[item]) * factor;
    }
    cables[o + cable::Label] = label;
  }
  GeneralData[general::CableTable] = cables;
  window_->RefreshCableListAfterUnitChange();
  window_->FormResize();
}

void TExecutionRecord::RefreshLayerViewsAfterUnitChange() {
  if (!window_->IsMultipleDuctbankButtonDown()) return;
  window_->RefreshLayerListAfterUnitChange();
  window_->ClearBackfillSelectorAreas();
  window_->FormResize();
}

}  // namespace velcor::execution
