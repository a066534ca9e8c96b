#pragma once
// The parts of an installation that a view window must show, in display
// units: the duct bank or backfill box of the general data, the named
// layers, the placed cables and the external heat source. The painter and
// the execution window fit their views with the same pieces.

#include <QtCore/QVariantList>

#include "velcor/drawing/view_window.h"

namespace velcor::drawing {

// The single duct bank or backfill of the general data (centre and size).
ViewExtents BankExtents(const QVariantList& generalData);

// Widens by every layer not named "<none>" among the first `layerCount`.
void WidenByLayers(ViewExtents& extents, const QVariantList& generalData, int layerCount);

// Widens by every placed cable (depth other than 0); with `withDucts` each
// counts with the outer radius of its design's duct.
void WidenByCables(ViewExtents& extents, const QVariantList& generalData, const QVariantList& specificData,
                   bool withDucts);

// Widens by the heat source circle (its insulation when it has one).
void WidenByHeatSource(ViewExtents& extents, const QVariantList& generalData);

// A layer's box in display units from its left, top, width and height,
// widened by its alignment codes to the drawing's sides and top (world
// values); the bottom is never moved.
struct LayerBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
LayerBox AlignedLayerBox(const QVariantList& layerRow, double drawingLeft, double drawingRight, double drawingTop);

}  // namespace velcor::drawing
