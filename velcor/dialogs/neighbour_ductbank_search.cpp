/*
 * Pairs each named layer of an execution window with its drawn rectangle, then finds the closest
 * rectangle on one side of a given layer. NamedLayerRects builds the list, and the four side
 * searches work on that list alone. They share one scan, FindNearest, and differ only in the
 * filter that admits a candidate and in the gap measured to it.
 */
#include "velcor/dialogs/neighbour_ductbank_search.h"

#include "velcor/core/record_layout.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {

using execwindow::LayerRect;

QList<IndexedLayerRect> NamedLayerRects(const execwindow::TExecutionForm& window) {
  QStringList texts;
  window.ListOtherLayerRects(texts, -1);
  // The texts follow the named layers in table order.
  const QVariantList layers = execution::LayerTableOf(window.GeneralData);
  QList<IndexedLayerRect> rects;
  for (const int index : execution::LayerIndexes(layers, static_cast<int>(layers.size()))) {
    if (core::ItemAsText(execution::LayerItemAt(layers, index, layer::Name)) == drawing::kNoneEntry) continue;
    if (rects.size() >= texts.size()) break;
    rects.append({index, execwindow::ParseLayerRect(texts.at(rects.size()))});
  }
  return rects;
}

namespace {

// Answers -1 when `current` has no rectangle in the list, when no candidate passes, or when every
// gap is 99999 or more. The strict comparison keeps the earliest entry among equal gaps.
template <class Candidate, class Distance>
int FindNearest(int current, const QList<IndexedLayerRect>& rects, Candidate candidate, Distance distance) {
  const IndexedLayerRect* own = nullptr;
  for (const IndexedLayerRect& r : rects)
    if (r.layerIndex == current) own = &r;
  if (!own) return -1;
  const LayerRect& c = own->rect;
  double best = 99999;
  int found = -1;
  for (const IndexedLayerRect& r : rects) {
    if (r.layerIndex == current || !candidate(r.rect, c)) continue;
    const double d = distance(r.rect, c);
    if (d < best) {
      best = d;
      found = r.layerIndex;
    }
  }
  return found;
}

// Edges that merely touch count as shared: rows 10 to 20 and 20 to 30 overlap here.
bool SharesRows(const LayerRect& n, const LayerRect& c) { return n.bottom >= c.top && n.top <= c.bottom; }
bool SharesColumns(const LayerRect& n, const LayerRect& c) { return n.right >= c.left && n.left <= c.right; }

}  // namespace

int FindDuctbankOnLeft(int current, const QList<IndexedLayerRect>& rects) {
  return FindNearest(
      current, rects, [](const LayerRect& n, const LayerRect& c) { return SharesRows(n, c) && n.left <= c.right; },
      [](const LayerRect& n, const LayerRect& c) { return c.left - n.right; });
}

int FindDuctbankOnRight(int current, const QList<IndexedLayerRect>& rects) {
  return FindNearest(
      current, rects, [](const LayerRect& n, const LayerRect& c) { return SharesRows(n, c) && n.left >= c.right; },
      [](const LayerRect& n, const LayerRect& c) { return n.left - c.right; });
}

// A candidate must end at or above this layer's top edge, so the gap is never negative: bottom 30
// against top 50 gives 20.
int FindDuctbankOnTop(int current, const QList<IndexedLayerRect>& rects) {
  return FindNearest(
      current, rects,
      [](const LayerRect& n, const LayerRect& c) { return n.top < c.top && n.bottom <= c.top && SharesColumns(n, c); },
      [](const LayerRect& n, const LayerRect& c) { return c.top - n.bottom; });
}

int FindDuctbankOnBottom(int current, const QList<IndexedLayerRect>& rects) {
  return FindNearest(
      current, rects,
      [](const LayerRect& n, const LayerRect& c) {
        return n.top >= c.bottom && n.bottom >= c.bottom && SharesColumns(n, c);
      },
      [](const LayerRect& n, const LayerRect& c) { return n.top - c.bottom; });
}

}  // namespace velcor::dialogs
