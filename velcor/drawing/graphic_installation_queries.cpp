// Lookups and counts on the painter's arrays, the default specific data of a
// new cable id, the dimension mark and the phase text beside a cable.
#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/dimension_drawing.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/cable_marks.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsInteger;
using core::ItemAsText;

// An id of this value in the first specific data entry marks that entry as replaceable;
// AddMissingSpecificData overwrites it instead of appending.
const QString kPlaceholderId = QStringLiteral("?");

}  // namespace

// The callers take -1 as "no such design" and otherwise use the result as an index into
// CableDesigns.
int TGraphicInstallation::FindCableDesign(const QString& cableId) const {
  return execution::FindEntryByKey(CableDesigns, cableId);
}

int TGraphicInstallation::CountCables() const { return execution::CableCountOf(execution::CableTableOf(GeneralData)); }

int TGraphicInstallation::CountSelectedCablesWithoutId() const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  int count = 0;
  for (const int offset : execution::CableOffsets(cables)) {
    if (ItemAsInteger(execution::CableFieldAt(cables, offset, cable::Selected)) == 1 &&
        ItemAsText(execution::CableFieldAt(cables, offset, cable::IdCab)) == kNoneEntry)
      ++count;
  }
  return count;
}

// AssignLayerDucts skips these ducts when it hands out free ones, so a duct held by a line that
// has no id yet is not given away twice. Lines already bound to a layer are left out, and a duct
// shared by two lines appears twice.
QList<int> TGraphicInstallation::DuctsOfUnselectedCablesWithoutId() const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  QList<int> ducts;
  for (const int offset : execution::CableOffsets(cables)) {
    auto field = [&cables, offset](const auto& f) { return execution::CableFieldAt(cables, offset, f); };
    const int duct = ItemAsInteger(field(cable::DuctNo));
    if (ItemAsInteger(field(cable::Selected)) != 1 && ItemAsText(field(cable::IdCab)) == kNoneEntry &&
        ItemAsInteger(field(cable::LayerIndex)) == -1 && duct >= 0)
      ducts.append(duct);
  }
  return ducts;
}

// All four conditions must hold: a real id, no layer, no duct and no positive depth.
// AssignLayerDucts uses the same test to find cables still waiting for a duct, so a change here
// alters the filling too.
bool TGraphicInstallation::IsUnplacedCableWithId(const QString& id, int layerIndex, int ductNo, double depth) {
  return id != kNoneEntry && layerIndex == -1 && ductNo == -1 && depth <= 0.0;
}

int TGraphicInstallation::CountSelectedUnplacedCablesWithId() const {
  const QVariantList cables = execution::CableTableOf(GeneralData);
  int count = 0;
  for (const int offset : execution::CableOffsets(cables)) {
    auto field = [&cables, offset](const auto& f) { return execution::CableFieldAt(cables, offset, f); };
    if (ItemAsInteger(field(cable::Selected)) == 1 &&
        IsUnplacedCableWithId(ItemAsText(field(cable::IdCab)), ItemAsInteger(field(cable::LayerIndex)),
                              ItemAsInteger(field(cable::DuctNo)), core::ItemAsFloat(field(cable::YL))))
      ++count;
  }
  return count;
}

namespace {

// The selected layer rows of a layer walk, named ones only when asked.
QList<int> SelectedLayers(const QVariantList& layers, int layerCount, bool namedOnly) {
  // Rows keep the order of the layer walk, which lets the finders below take the first one.
  QList<int> rows;
  for (const int i : execution::LayerIndexes(layers, layerCount)) {
    if (ItemAsInteger(execution::LayerItemAt(layers, i, layer::Mark)) != 1) continue;
    if (namedOnly && ItemAsText(execution::LayerItemAt(layers, i, layer::Name)) == kNoneEntry) continue;
    rows.append(i);
  }
  return rows;
}

}  // namespace

// Accepts a marked layer even when its name is kNoneEntry, unlike FindSelectedNamedLayer. Returns
// -1 when no layer is marked.
int TGraphicInstallation::FindSelectedLayer() const {
  const QList<int> rows = SelectedLayers(LayerTable(), LayerCount, false);
  return rows.isEmpty() ? -1 : rows.first();
}

int TGraphicInstallation::FindSelectedNamedLayer() const {
  const QList<int> rows = SelectedLayers(LayerTable(), LayerCount, true);
  return rows.isEmpty() ? -1 : rows.first();
}

int TGraphicInstallation::CountSelectedNamedLayers() const {
  return static_cast<int>(SelectedLayers(LayerTable(), LayerCount, true).size());
}

// The tests are not exclusive and the last one that matches wins. With an Install item other than
// 1 and both CablesInAir and Backfill set, code goes from 1 to 3. An unknown design gives
// kNotApplicable.
int TGraphicInstallation::GetCableInstallationCode(const QString& cableId) const {
  const int index = FindCableDesign(cableId);
  if (index == -1) return kNotApplicable;
  int code = kNotApplicable;
  if (ItemAsInteger(execution::EntryItem(CableDesigns, index, design::Install)) != 1) {
    if (CablesInAir) code = 1;
    if (DirectlyBuried) code = 2;
    if (Backfill) code = 3;
    if (IsDuctbankInstallation() || BuriedDucts || BuriedPipes) code = 4;
  } else {
    // Duct banks, buried ducts and buried pipes have no code in this branch, so they alone leave
    // kNotApplicable.
    if (DirectlyBuried) code = 5;
    if (Backfill) code = 6;
    if (CablesInAir) code = 7;
  }
  return code;
}

// SpecificData and SpacingData are extended side by side, so that an entry and its spacing states
// share an index. An id given twice is added once, because the second search finds the first
// entry.
void TGraphicInstallation::AddMissingSpecificData(const QStringList& ids, bool withCode) {
  for (const QString& id : ids) {
    if (FindSpecificData(id) != -1) continue;
    QVariantList entry = SpecificDataOfUnstoredDesign(id);
    Write(entry, specific::InstSpec, withCode ? GetCableInstallationCode(id) : kNotApplicable);
    // Evaluated again for each id. Starting from a single "?" entry, ids A and B make A replace
    // it; the test then fails and B is appended, which leaves two entries.
    const bool placeholder =
        !SpecificData.isEmpty() && ItemAsText(SpecificData.first().toList().value(specific::IdCab)) == kPlaceholderId;
    if (placeholder) {
      SpecificData.first() = entry;
      // The spacing list may still be empty when the placeholder is replaced, and first() needs an
      // element.
      if (SpacingData.isEmpty())
        SpacingData.append(QVariant(SpacingStatesOfUnstoredDesign()));
      else
        SpacingData.first() = SpacingStatesOfUnstoredDesign();
    } else {
      SpecificData.append(QVariant(entry));
      SpacingData.append(QVariant(SpacingStatesOfUnstoredDesign()));
    }
  }
}

// The pen stays red and one pixel wide after the call, so a caller that draws on must set its own.
void TGraphicInstallation::DrawDimension(int from, int to, int position, double value, bool vertical) {
  Canvas->Pen().color = QColor(255, 0, 0);
  Canvas->Pen().style = platform::ui::PenStyle::Solid;
  Canvas->Pen().width = 1;
  if (vertical) {
    core::DrawVerticalDimension(from, to, position, value, *Canvas);
  } else {
    // A unit text goes with the horizontal mark only; the vertical routine takes none.
    const QString units = core::IsMetricUnits() ? QStringLiteral("m") : platform::ui::StringTable::Text(1104);
    core::DrawHorizontalDimension(from, to, position, value, units, *Canvas);
  }
}

void TGraphicInstallation::DrawCrossMark(int x, int y) {
  const QColor red(255, 0, 0);
  Canvas->SetPixel(x, y, red);
  // Four diagonal arms of two pixels and the centre make nine pixels in a 5 by 5 square. The size
  // is fixed in pixels and does not follow the zoom, and the pen is not touched.
  for (int d = 1; d <= 2; ++d) {
    Canvas->SetPixel(x - d, y - d, red);
    Canvas->SetPixel(x + d, y - d, red);
    Canvas->SetPixel(x - d, y + d, red);
    Canvas->SetPixel(x + d, y + d, red);
  }
}

void TGraphicInstallation::DrawPhaseText(int x, int y, int circuit, const QString& phase, const QString& layout) {
  DrawCircuitPhaseText(*Canvas, x, y, circuit, phase, layout);
}

}  // namespace velcor::drawing
