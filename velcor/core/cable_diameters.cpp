/*
 * Picks a diameter from the items of a cable's record. Both lookups first ask CableItemSource for
 * the cable and answer 0 when there is none; the bundle diameter builds on the single cable's.
 */
#include "velcor/core/cable_diameters.h"

#include "velcor/core/cable_item_source.h"
#include "velcor/core/cable_record.h"

namespace velcor::core {
namespace {

// The first layer with its flag set and a positive diameter decides; a flag with diameter 0 falls
// through to the next.
double PipeTypeCoreDiameterOf(const CableItemSource& cable) {
  if (cable.Integer(kSkidConItem) != 0 && cable.Float(kSkineudiItem) > 0) return cable.Float(kSkineudiItem);
  if (cable.Integer(kTapinpipItem) != 0 && cable.Float(kTapbindItem) > 0) return cable.Float(kTapbindItem);
  if (cable.Integer(kInsushiItem) != 0 && cable.Float(kInshidiItem) > 0) return cable.Float(kInshidiItem);
  return cable.Float(kInsudiaItem);
}

}  // namespace

double GetPipeTypeCoreDiameter(int index, const QVariantList& designs) {
  const std::optional<CableItemSource> cable = CableItemSource::ForCurrentRow(index, designs);
  return cable ? PipeTypeCoreDiameterOf(*cable) : 0.0;
}

double GetCableDiameter(int index, const QVariantList& designs, const QString& cableId, const QString& kind) {
  const std::optional<CableItemSource> cable = CableItemSource::ForDiameter(index, designs, cableId);
  if (!cable) return 0.0;
  // Tested before the pipe type, so "3c" gets this item even when kInstallItem is 1.
  if (kind.toLower() == QLatin1String("3c")) return cable->Float(kConspacItem);
  if (cable->Integer(kInstallItem) == 1) return PipeTypeCoreDiameterOf(*cable);
  return cable->Float(kOverDiamItem);
}

double GetCableBundleDiameter(int index, const QVariantList& designs, const QString& cableId, const QString& kind) {
  const double d = GetCableDiameter(index, designs, cableId, kind);
  const QString lower = kind.toLower();
  if (lower != QLatin1String("t") && lower != QLatin1String("p")) return d;
  const double r = d / 2;
  // The circle round three touching circles: for d = 50, r = 25 and (3.8675 + 50) * 2 = 107.735.
  return (r * 0.1547 + r * 2) * 2;
}

}  // namespace velcor::core
