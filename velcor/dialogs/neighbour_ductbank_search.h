#pragma once
// The nearest placed layer on each side of a duct bank, searched on the
// layer rectangles of the drawing (display units, depth growing downwards).
// Each search answers a layer index or -1; the first of equal distances wins.

#include <QtCore/QList>

#include "velcor/execwindow/layer_areas.h"

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

struct IndexedLayerRect {
  int layerIndex = -1;
  execwindow::LayerRect rect;
};

// The rectangles of every named layer, with their layer indexes.
QList<IndexedLayerRect> NamedLayerRects(const execwindow::TExecutionForm& window);

int FindDuctbankOnLeft(int current, const QList<IndexedLayerRect>& rects);
int FindDuctbankOnTop(int current, const QList<IndexedLayerRect>& rects);
int FindDuctbankOnRight(int current, const QList<IndexedLayerRect>& rects);
int FindDuctbankOnBottom(int current, const QList<IndexedLayerRect>& rects);

}  // namespace velcor::dialogs
