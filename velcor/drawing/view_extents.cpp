/*
 * Gathers the extremes of an installation's parts in one box, turning stored values into display
 * units on the way. A caller passes the same box through the widening functions, which never
 * shrink it, so their order among themselves does not matter. Cables and the heat source count as
 * circles and go through Widen; the bank and the layers set only the sides and the bottom and
 * leave minY alone. AlignedLayerBox stands apart and works out the rectangle of a single layer.
 */
#include "velcor/drawing/view_extents.h"

#include <algorithm>

#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;

void Widen(ViewExtents& e, double x, double y, double r) {
  e.minX = std::min(e.minX, x - r);
  e.maxX = std::max(e.maxX, x + r);
  e.minY = std::min(e.minY, y - r);
  e.maxY = std::max(e.maxY, y + r);
}

}  // namespace

// Sizes are halved around the centre: x 1 with width 3 gives -0.5 to 2.5, and depth 1.2 with
// height 0.8 gives maxY 1.6, before the unit factor.
ViewExtents BankExtents(const QVariantList& g) {
  const double f = core::MeterToFootFactor();
  const double x = ItemAsFloat(g.value(general::BankX));
  const double halfWidth = ItemAsFloat(g.value(general::BankWidth)) / 2;
  ViewExtents e;
  e.minX = (x - halfWidth) * f;
  e.maxX = (x + halfWidth) * f;
  e.maxY = (ItemAsFloat(g.value(general::BankDepth)) + ItemAsFloat(g.value(general::BankHeight)) / 2) * f;
  return e;
}

void WidenByLayers(ViewExtents& e, const QVariantList& g, int layerCount) {
  const double f = core::MeterToFootFactor();
  const QVariantList layers = execution::LayerTableOf(g);
  for (const int i : execution::LayerIndexes(layers, layerCount)) {
    const QVariantList row = layers.at(i).toList();
    if (ItemAsText(row.value(layer::Name)) == QStringLiteral("<none>")) continue;
    const double x = ItemAsFloat(row.value(layer::XCentre));
    const double halfWidth = ItemAsFloat(row.value(layer::Width)) / 2;
    e.minX = std::min(e.minX, (x - halfWidth) * f);
    e.maxX = std::max(e.maxX, (x + halfWidth) * f);
    e.maxY = std::max(e.maxY, (ItemAsFloat(row.value(layer::YCentre)) + ItemAsFloat(row.value(layer::Height)) / 2) * f);
  }
}

void WidenByCables(ViewExtents& e, const QVariantList& g, const QVariantList& specificData, bool withDucts) {
  const double f = core::MeterToFootFactor();
  const QVariantList cables = execution::CableTableOf(g);
  for (const int offset : execution::CableOffsets(cables)) {
    const double depth = ItemAsFloat(execution::CableFieldAt(cables, offset, cable::YL));
    if (depth == 0) continue;
    // x in single precision, as the cable table holds it.
    const double x = static_cast<float>(ItemAsFloat(execution::CableFieldAt(cables, offset, cable::XL)) * f);
    // Stays 0 when ducts are not asked for or the id has no specific entry; the cable then counts
    // as a point.
    double r = 0;
    if (withDucts) {
      const QString id = ItemAsText(execution::CableFieldAt(cables, offset, cable::IdCab));
      const int entry = execution::FindEntryByKey(specificData, id);
      if (entry >= 0) r = ItemAsFloat(execution::EntryItem(specificData, entry, specific::DuctOutsideDiameter)) * f / 2;
    }
    Widen(e, x, depth * f, r);
  }
}

void WidenByHeatSource(ViewExtents& e, const QVariantList& g) {
  const double f = core::MeterToFootFactor();
  const bool insulated = ItemAsInteger(g.value(general::HeatSourceInsulated)) != 0;
  const double r =
      ItemAsFloat(g.value(insulated ? general::HeatSourceInsulationDiameter : general::HeatDiameter)) * f / 2;
  Widen(e, ItemAsFloat(g.value(general::XHeat)) * f, ItemAsFloat(g.value(general::YHeat)) * f, r);
}

LayerBox AlignedLayerBox(const QVariantList& row, double drawingLeft, double drawingRight, double drawingTop) {
  const double f = core::MeterToFootFactor();
  LayerBox box;
  box.left = ItemAsFloat(row.value(layer::XLeft)) * f;
  box.top = ItemAsFloat(row.value(layer::YTop)) * f;
  // Right and bottom come from the unmoved left and top, so this must precede the alignment: left
  // 1, width 2 and code 1 with a drawing left of -4 give a box from -4 to 3.
  box.right = box.left + ItemAsFloat(row.value(layer::Width)) * f;
  box.bottom = box.top + ItemAsFloat(row.value(layer::Height)) * f;
  const int horizontal = ItemAsInteger(row.value(layer::AlignHor));
  const int vertical = ItemAsInteger(row.value(layer::AlignVer));
  // Code 1 moves the left side, 2 the right and 3 both; other codes leave the box's own sides.
  if (horizontal == 1 || horizontal == 3) box.left = drawingLeft;
  if (horizontal == 2 || horizontal == 3) box.right = drawingRight;
  if (vertical == 1 || vertical == 3) box.top = drawingTop;
  return box;
}

}  // namespace velcor::drawing
