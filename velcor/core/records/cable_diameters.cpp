/*
 * Picks one diameter out of a cable design, or works out the circle round three cables from it.
 * The design is first resolved to a CableItemSource, which hides whether items come from the
 * library row or a listed design. The bundle figure builds on the single-cable figure, so a cable
 * that is not found gives 0 in both.
 */
#include "velcor/core/records/cable_diameters.h"

#include "velcor/core/records/cable_item_source.h"
#include "velcor/core/records/cable_record.h"

namespace velcor::core {
namespace {

double PipeTypeCoreDiameterOf(const CableItemSource& cable) {
  // A layer counts only when its item is non-zero and its diameter is above 0; with SkidCon 1 but
  // SkiNeuDi 0 the search moves on to the binder tape.
  if (cable.Integer(design::SkidCon) != 0 && cable.Float(design::SkiNeuDi) > 0) return cable.Float(design::SkiNeuDi);
  if (cable.Integer(design::TapInPip) != 0 && cable.Float(design::TapBind) > 0) return cable.Float(design::TapBind);
  if (cable.Integer(design::InsuShi) != 0 && cable.Float(design::InsHiDi) > 0) return cable.Float(design::InsHiDi);
  return cable.Float(design::InsuDia);
}

}  // namespace

double GetPipeTypeCoreDiameter(int index, const QVariantList& designs) {
  const std::optional<CableItemSource> cable = CableItemSource::ForCurrentRow(index, designs);
  return cable ? PipeTypeCoreDiameterOf(*cable) : 0.0;
}

double GetCableDiameter(int index, const QVariantList& designs, const QString& cableId, const QString& kind) {
  const std::optional<CableItemSource> cable = CableItemSource::ForDiameter(index, designs, cableId);
  if (!cable) return 0.0;
  // This test comes first, so even a pipe-type cable answers with its core spacing.
  if (kind.toLower() == QLatin1String("3c")) return cable->Float(design::ConSpac);
  if (cable->Integer(design::Install) == 1) return PipeTypeCoreDiameterOf(*cable);
  return cable->Float(design::OverDiam);
}

double GetCableBundleDiameter(int index, const QVariantList& designs, const QString& cableId, const QString& kind) {
  const double d = GetCableDiameter(index, designs, cableId, kind);
  const QString lower = kind.toLower();
  if (lower != QLatin1String("t") && lower != QLatin1String("p")) return d;
  const double r = d / 2;
  // For d = 100, r is 50 and the result is (7.735 + 100) * 2 = 215.47.
  return (r * 0.1547 + r * 2) * 2;
}

}  // namespace velcor::core
