#include "velcor/navigator/ui/curve_choice.h"

#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::navigator {
namespace {

bool IsSelected(const QVariantList& cables, int offset) {
  return core::ItemAsInteger(execution::CableFieldAt(cables, offset, cable::Selected)) == 1;
}

QVariantList AssignmentAt(const QVariantList& cables, int offset) {
  QVariantList assignment = execution::CableFieldAt(cables, offset, cable::LoadAssignment).toList();
  while (assignment.size() < load::Size) assignment.append(QVariant());
  return assignment;
}

bool IsYes(const QVariantList& generalData, TextItem item) {
  return Read(generalData, item).trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString SelectedCablesLoadKey(const QVariantList& generalData, int selectedCount, int listIndex) {
  const QVariantList cables = execution::CableTableOf(generalData);
  if (selectedCount == 1)
    return Read(AssignmentAt(cables, listIndex * kCableFieldCount), load::LoadId).trimmed();
  QString key;
  for (const int offset : execution::CableOffsets(cables)) {
    if (!IsSelected(cables, offset)) continue;
    const QString own = Read(AssignmentAt(cables, offset), load::LoadId).trimmed();
    if (key.isEmpty()) {
      key = own;
    } else if (own != key) {
      return {};
    }
  }
  return key;
}

bool ApplyLoadChoice(QVariantList& generalData, const LoadChoice& choice) {
  QVariantList cables = execution::CableTableOf(generalData);
  if (cables.isEmpty()) return false;
  const RealItem position{choice.factorPosition};
  bool changed = false;
  for (const int offset : execution::CableOffsets(cables)) {
    if (!IsSelected(cables, offset)) continue;
    QVariantList assignment = AssignmentAt(cables, offset);
    const QString keyBefore = Read(assignment, load::LoadId);
    const double factorBefore = Read(assignment, position);
    if (!choice.keepLoads) Write(assignment, load::LoadId, choice.key);
    if (choice.factor) {
      Write(assignment, position, *choice.factor);
    } else if (choice.dataButtonShown && factorBefore == 0.0) {
      Write(assignment, position, 1.0);
    }
    if (Read(assignment, load::LoadId) != keyBefore || (choice.factor && *choice.factor != factorBefore))
      changed = true;
    cables[offset + cable::LoadAssignment] = assignment;
  }
  Write(generalData, general::CableTable, cables);
  return changed;
}

QString ScalingFactorStartText(const QVariantList& generalData, std::optional<double> chosen, bool heatSource,
                               int selectedCount, int listIndex) {
  if (chosen) return core::FormatNumber(*chosen, 2);
  if (heatSource) return core::FormatNumber(Read(generalData, general::HeatSourceScale), 4);
  const QVariantList cables = execution::CableTableOf(generalData);
  if (selectedCount == 1) {
    const double own = Read(AssignmentAt(cables, listIndex * kCableFieldCount), load::ScalingFactor);
    return own == 0.0 ? QStringLiteral("1.0") : core::FormatNumber(own, 4);
  }
  double common = 0.0;
  for (const int offset : execution::CableOffsets(cables)) {
    if (!IsSelected(cables, offset)) continue;
    const double own = Read(AssignmentAt(cables, offset), load::ScalingFactor);
    if (common == 0.0) {
      common = own;
    } else if (own != common) {
      return QStringLiteral("1.0");
    }
  }
  return common == 0.0 ? QStringLiteral("1.0") : core::FormatNumber(common, 2);
}

bool HeatSourceKindFits(const QVariantList& generalData, int heorte) {
  if (IsYes(generalData, general::SurfaceTemperatureNoBackfill) ||
      IsYes(generalData, general::SurfaceTemperatureInBackfill))
    return heorte != 1;
  if (IsYes(generalData, general::HeatGeneratedNoBackfill) || IsYes(generalData, general::HeatGeneratedInBackfill))
    return heorte != 0;
  return true;
}

bool ApplyHeatSourceChoice(QVariantList& generalData, const QString& key, std::optional<double> factor) {
  Write(generalData, general::TransientHeatSource, QStringLiteral("Y"));
  bool changed = Read(generalData, general::HeatSourceId).trimmed() != key.trimmed();
  Write(generalData, general::HeatSourceId, key);
  if (factor && Read(generalData, general::HeatSourceScale) != *factor) {
    Write(generalData, general::HeatSourceScale, *factor);
    changed = true;
  }
  return changed;
}

}  // namespace velcor::navigator
