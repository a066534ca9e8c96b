#include "velcor/execwindow/layer_areas.h"

#include <algorithm>

#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/view_extents.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsText;

constexpr double kNoScore = 99999;

bool Between(double low, double value, double high) { return low < value && value < high; }

}  // namespace

QString LayerRectText(const LayerRect& r) {
  return QStringList{core::FormatNumber(r.top, 5), core::FormatNumber(r.left, 5), core::FormatNumber(r.bottom, 5),
                     core::FormatNumber(r.right, 5)}
      .join(QLatin1Char(','));
}

LayerRect ParseLayerRect(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  const auto value = [&parts](int i) { return parts.value(i).trimmed().toDouble(); };
  return {value(0), value(1), value(2), value(3)};
}

QStringList LayerRectTexts(const QVariantList& layerTable, int leaveOut, const LayerAreaFrame& frame) {
  QStringList texts;
  for (const int index : execution::LayerIndexes(layerTable, static_cast<int>(layerTable.size()))) {
    const auto item = [&](int which) { return execution::LayerItemAt(layerTable, index, which); };
    if (index == leaveOut || ItemAsText(item(layer::Name)) == drawing::kNoneEntry) continue;
    const drawing::LayerBox box =
        drawing::AlignedLayerBox(layerTable.at(index).toList(), frame.view.WorldX(frame.left),
                                 frame.view.WorldX(frame.width), frame.view.WorldY(frame.top));
    const LayerRect r{box.top, box.left, box.bottom, box.right};
    texts.append(LayerRectText(r));
  }
  return texts;
}

void SortLayerRectTexts(QStringList& texts) {
  const auto field = [](const QString& text, int i) { return text.split(QLatin1Char(',')).value(i); };
  for (int i = 0; i < texts.size(); ++i) {
    for (int j = i + 1; j < texts.size(); ++j) {
      const QString topI = field(texts[i], 0), topJ = field(texts[j], 0);
      const bool exchange = topI == topJ ? field(texts[i], 1).toDouble() > field(texts[j], 1).toDouble()
                                         : topI.toDouble() > topJ.toDouble();
      if (exchange) texts.swapItemsAt(i, j);
    }
  }
}

bool IsRectFree(const QStringList& texts, double cl, double ct, double cr, double cb) {
  for (const QString& text : texts) {
    const LayerRect l = ParseLayerRect(text);
    const bool straddlesTop = Between(ct, l.top, cb);
    const bool straddlesBottom = Between(ct, l.bottom, cb);
    if (Between(cl, l.left, cr) &&
        (Between(l.top, ct, l.bottom) || Between(l.top, cb, l.bottom) || straddlesTop || straddlesBottom))
      return false;
    if (Between(cl, l.right, cr) && ((ct > l.top && cb < l.bottom) || straddlesTop || straddlesBottom)) return false;
  }
  return true;
}

int FreeAreaCount(const QVariantList& areas) {
  if (areas.isEmpty() || !areas.first().isValid()) return 0;
  return static_cast<int>(areas.size());
}

void AddFreeArea(QVariantList& areas, const LayerAreaFrame& frame, int l, int t, int r, int b, int element,
                 int layer) {
  if (r - l <= 3 || b - t <= 3) return;
  const bool atLeft = l == frame.left, atRight = r == frame.width;
  const bool atTop = t == frame.top, atBottom = b == frame.bottom;
  const int horizontal = (atLeft ? 1 : 0) + (atRight ? 2 : 0);
  const int vertical = (atTop ? 1 : 0) + (atBottom ? 2 : 0);
  if (!atLeft) l += 1;
  if (!atTop) t += 1;
  if (!atRight) r -= 2;
  if (!atBottom) b -= 1;
  const QVariantList entry{l, t, r, b, 0, layer, horizontal, vertical};
  if (FreeAreaCount(areas) == 0) {
    areas = QVariantList{QVariant(entry)};  // one area: the list is not copied
    return;
  }
  if (element < 0) {
    for (const QVariant& stored : areas) {
      const QVariantList s = stored.toList();
      if (s.value(free_area::Left).toInt() == l && s.value(free_area::Top).toInt() == t &&
          s.value(free_area::Right).toInt() == r && s.value(free_area::Bottom).toInt() == b)
        return;
    }
    areas.append(QVariant(entry));
    return;
  }
  while (areas.size() <= element) areas.append(QVariant());
  areas[element] = entry;
}

FreeAreaSearch::FreeAreaSearch(const QStringList& sortedTexts, const LayerAreaFrame& frame)
    : texts_(sortedTexts), frame_(frame), rightBorder_(frame.view.WorldX(frame.width)) {
  for (const QString& text : texts_) rects_.append(ParseLayerRect(text));
}

int FreeAreaSearch::FindFreeAreas(QVariantList& areas) {
  areas = QVariantList{QVariant()};
  areas_ = &areas;
  BuildFreeAreas();
  areas_ = nullptr;
  return FreeAreaCount(areas);
}

bool FreeAreaSearch::Free(double left, double top, double right, double bottom) const {
  return IsRectFree(texts_, left, top, right, bottom);
}

int FreeAreaSearch::Column(double x) const {
  if (x == leftBorder_) return frame_.left;
  if (x == rightBorder_) return frame_.width;
  return frame_.view.PixelX(x);
}

int FreeAreaSearch::Row(double y) const { return frame_.view.PixelY(y); }

void FreeAreaSearch::Store(double left, double top, double right, double bottom, int layer) {
  AddFreeArea(*areas_, frame_, Column(left), Row(top), Column(right), Row(bottom), -1, layer);
}

void FreeAreaSearch::BuildFreeAreas() {
  if (rects_.isEmpty()) {
    AddFreeArea(*areas_, frame_, frame_.left, frame_.top, frame_.width, frame_.bottom, -1, -1);
    return;
  }
  for (int i = 0; i < rects_.size(); ++i) {
    const LayerRect& r = rects_[i];
    if (i == 0 && r.top > 0)
      AddFreeArea(*areas_, frame_, frame_.left, frame_.top, frame_.width, Row(r.top), 0, 0);
    AddFreeAreasLeftOfLayer(i);
    AddFreeAreasRightOfLayer(i);
    const int below = FindNextLayerBelow(i);
    if (below >= 0 && Free(leftBorder_, r.bottom, rightBorder_, rects_[below].top))
      AddFreeArea(*areas_, frame_, frame_.left, Row(r.bottom), frame_.width, Row(rects_[below].top), -1, i);
  }
  const int lowest = FindLowestLayer();
  if (lowest < 0) return;
  AddFreeArea(*areas_, frame_, frame_.left, Row(rects_[lowest].bottom), frame_.width, frame_.bottom, -1, -1);
}

void FreeAreaSearch::AddFreeAreasLeftOfLayer(int i) {
  const LayerRect& li = rects_[i];
  const double T = li.top, B = li.bottom, Lf = li.left;
  double cur = T;
  double last = 0;
  int stored = 0;
  const auto store = [&](double l, double t, double r, double b, int layer) {
    if (!Free(l, t, r, b)) return false;
    Store(l, t, r, b, layer);
    ++stored;
    return true;
  };
  for (int p = 0; p < rects_.size(); ++p) {
    const LayerRect& lp = rects_[p];
    if (p == i || !(lp.right < Lf)) continue;
    const double Tp = lp.top, Bp = lp.bottom, Rp = lp.right;
    const int h = FindLayerBetween(i, p);
    if (h >= 0) {
      store(Rp, std::max(T, Tp), Lf, rects_[h].top, p);
      const double BH = rects_[h].bottom;
      if (BH < Bp && BH < B) store(Rp, BH, Lf, std::min(Bp, B), p);
    }
    if (Tp >= cur && Tp < B) {
      if (Tp > cur) store(leftBorder_, cur, Lf, Tp, p);
      last = std::min(Bp, B);
      if (Bp < B) cur = Bp;
      if (store(Rp, Tp, Lf, last, p)) {
        if (last == B) break;
      } else {
        cur = T;
      }
    } else if (Tp < cur && cur < Bp) {
      if (B > Bp) store(leftBorder_, Bp, Lf, B, p);
      const double oldCur = cur;
      last = std::min(Bp, B);
      if (Bp < B) cur = Bp;
      if (store(Rp, oldCur, Lf, last, p)) {
        if (last == B) break;
      } else {
        cur = T;
      }
    }
    if (Bp < B && Bp > cur && FindLayerBetweenSpans(i, p, Bp, B, Bp, B) < 0) store(leftBorder_, Bp, Lf, B, p);
  }
  const int closing = static_cast<int>(rects_.size());
  if (stored > 0) {
    if (last != B && B > cur && Free(leftBorder_, cur, Lf, B)) Store(leftBorder_, cur, Lf, B, closing);
  } else if (Free(leftBorder_, T, Lf, B)) {
    Store(leftBorder_, T, Lf, B, closing);
  }
}

void FreeAreaSearch::AddFreeAreasRightOfLayer(int i) {
  const LayerRect& li = rects_[i];
  const double T = li.top, B = li.bottom, R = li.right;
  const int layer = i == 0 ? 1 : 0;
  const auto store = [&](double t, double b) {
    if (Free(R, t, rightBorder_, b)) Store(R, t, rightBorder_, b, layer);
  };
  QList<int> visited;
  for (int n = FindNextRightNeighbour(i, visited); n >= 0; n = FindNextRightNeighbour(i, visited)) {
    visited.append(n);
    const double Tn = rects_[n].top, Bn = rects_[n].bottom;
    if (Tn > T) store(T, Tn);
    if (Bn < B) {
      if (Free(R, Bn, rightBorder_, B)) {
        Store(R, Bn, rightBorder_, B, layer);
      } else {
        const int k = FindNearestLayerToRight(i, n, B, Bn);
        if (k >= 0) store(Bn, rects_[k].top);
      }
    }
  }
  if (visited.isEmpty()) store(T, B);
}

int FreeAreaSearch::FindLayerBetween(int i, int p) const {
  const LayerRect &a = rects_[i], &b = rects_[p];
  if (a.top > b.bottom || b.top > a.bottom) return -1;
  return FindLayerBetweenSpans(i, p, a.top, a.bottom, b.top, b.bottom);
}

int FreeAreaSearch::FindLayerBetweenSpans(int i, int p, double topA, double bottomA, double topB,
                                          double bottomB) const {
  const double D = std::min(topA, topB);
  const double E = std::min(bottomA, bottomB);
  const double from = rects_[p].right, to = rects_[i].left;
  int best = -1;
  double bestScore = kNoScore;
  for (int k = 0; k < rects_.size(); ++k) {
    const LayerRect& lk = rects_[k];
    if (k == i || k == p || !Between(from, lk.left, to) || !Between(from, lk.right, to)) continue;
    double score = kNoScore;
    if (lk.top < D && lk.bottom > topA && lk.bottom > topB && lk.bottom < E)
      score = E - lk.bottom;
    else if (lk.top > D && lk.top < bottomA && lk.top < bottomB)
      score = lk.top - D;
    if (score < bestScore) {
      bestScore = score;
      best = k;
    }
  }
  return best;
}

int FreeAreaSearch::FindNearestLayerToRight(int i, int n, double a, double b) const {
  const double right = rects_[i].right;
  int best = -1;
  double bestGap = kNoScore;
  for (int k = 0; k < rects_.size(); ++k) {
    const LayerRect& lk = rects_[k];
    if (k == i || k == n || !(lk.left > right)) continue;
    if (!Between(lk.top, a, lk.bottom) && !Between(lk.top, b, lk.bottom)) continue;
    if (lk.left - right < bestGap) {
      bestGap = lk.left - right;
      best = k;
    }
  }
  return best;
}

int FreeAreaSearch::FindNextRightNeighbour(int i, const QList<int>& visited) const {
  const LayerRect& li = rects_[i];
  for (int k = 0; k < rects_.size(); ++k) {
    const LayerRect& lk = rects_[k];
    if (k == i || visited.contains(k) || !(lk.left > li.right)) continue;
    const auto within = [&li](double v) { return li.top <= v && v <= li.bottom; };
    if (within(lk.top) || within(lk.bottom)) return k;
  }
  return -1;
}

int FreeAreaSearch::FindNextLayerBelow(int i) const {
  int best = -1;
  double bestGap = kNoScore;
  for (int k = 0; k < rects_.size(); ++k) {
    const double gap = rects_[k].top - rects_[i].bottom;
    if (gap > 0 && gap < bestGap) {
      bestGap = gap;
      best = k;
    }
  }
  return best;
}

int FreeAreaSearch::FindLowestLayer() const {
  int best = -1;
  double deepest = -1;
  for (int k = 0; k < rects_.size(); ++k) {
    if (rects_[k].bottom > deepest) {
      deepest = rects_[k].bottom;
      best = k;
    }
  }
  return best;
}

}  // namespace velcor::execwindow
