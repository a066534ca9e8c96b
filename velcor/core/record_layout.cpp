#include "velcor/core/record_layout.h"

namespace velcor {

QVariantList UnassignedItems(int n) {
  QVariantList items;
  items.reserve(n);
  for (int i = 0; i < n; ++i) items.append(QVariant());
  return items;
}

QVariantList EmptyLayer() {
  return {0, QStringLiteral("<none>"), QString(), 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0,
          0, 16777215, 1.0, 0, 0, 0, 0.0, 0, 0, 0};
}

QVariantList DefaultCableLabel() {
  return {-1, -1, kLabelLengthNotSet, kLabelLengthNotSet, 0, 0, 0, 0, 0, 0, 0,
          0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0};
}

QVariantList EmptyCableRecord() {
  const QString e;
  QVariantList record = UnassignedItems(kCableFieldCount);
  Write(record, cable::Circuit, 0);
  Write(record, cable::PhaseId, e);
  Write(record, cable::IdCab, e);
  Write(record, cable::XL, 0.0);
  Write(record, cable::YL, 0.0);
  Write(record, cable::AmpTemp, 0.0);
  Write(record, cable::RefFrac, 0.0);
  Write(record, cable::LoadFactor, 0.0);
  Write(record, cable::Layout, QStringLiteral(" "));
  Write(record, cable::Selected, 0);
  Write(record, cable::DuctNo, -1);
  Write(record, cable::CablesPerPhase, 1);
  Write(record, cable::PhasePositions, e);
  Write(record, cable::Beacon, 0);
  Write(record, cable::LoadAssignment, QVariantList{e, 0, 0.0, 0.0});
  Write(record, cable::SymbolRect, QVariantList{0, 0, 0, 0});
  Write(record, cable::Results, QVariantList{0.0});
  Write(record, cable::FeederId, e);
  Write(record, cable::Positions, QStringLiteral("All"));
  Write(record, cable::StatusFlag, QStringLiteral("D"));
  Write(record, cable::NetworkId, e);
  Write(record, cable::LegFrom, e);
  Write(record, cable::LegTo, e);
  Write(record, cable::LayerIndex, -1);
  Write(record, cable::XTrefoilCentre, 0.0);
  Write(record, cable::YTrefoilCentre, 0.0);
  Write(record, cable::Label, DefaultCableLabel());
  return record;
}

QVariantList TransientOptionDefaults(int option) {
  const QString e;
  switch (option) {
    case 1: return {1, 0, 0, 0.0, e, e, e, e, 1, 0};
    case 2: return {2, 0, 0.0, e, e};
    case 3: return {3, 0, 0, 0.0, 0.0, 0.0, e, e, e};
    case 4: return {4, 0, 0.0, 0.0, 0.0, 0.0, e, e, e};
    case 5: return {5, 0, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, e, e, e};
    case 6: return {6, 0, 0.0, 0.0, 0.0, e, e, -1.0};
    default: return {};
  }
}

QVariantList DefaultAxisX(bool metric) {
  return metric ? QVariantList{1, -2.0, 4.0, 0.5, true} : QVariantList{1, -6.0, 12.0, 1.0, false};
}

QVariantList DefaultAxisY(bool metric) {
  return metric ? QVariantList{1, 0.0, 3.0, 0.5, true} : QVariantList{1, 0.0, 10.0, 1.0, false};
}

QVariantList EmptyLoadAssignment() { return {QString(), 0, 0.0, 0.0}; }

QVariantList DuctPositionEntry(int state) { return {0.0, 0.0, 0.0, state}; }

QVariantList SpecificDataOfUnstoredDesign(const QString& id) {
  QVariantList spacings;
  for (int i = 0; i < 20; ++i) spacings.append(QVariant::fromValue(0.0f));
  return {id, 99, 99, 0.3, 99, 99, 0.0, 99, 99, 0.0, 0.0, 99, spacings, 99, 99, 0.0, 99, 0.0, 0.0, 0.0, 0.0};
}

QVariantList SpacingStatesOfUnstoredDesign() {
  QVariantList states(kSpacingStateCount, 2);
  states.replace(1, 0);
  return states;
}

bool IsHeatSourceGivenAsHeat(const QVariantList& generalData) {
  return Read(generalData, general::HeatGeneratedNoBackfill) == kFlagYes ||
         Read(generalData, general::HeatGeneratedInBackfill) == kFlagYes;
}

}  // namespace velcor
