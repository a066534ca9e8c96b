// A label placed for the first time where its row gives no direction (a
// middle cable of a middle row, no label order) is kept clear of every cable
// and of the labels drawn before it: when its cell covers one, it takes the
// nearest free cell of the label grid instead.
#include <algorithm>
#include <cmath>
#include <vector>

#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;

// A gap of a few pixels keeps a frame from touching a cable's outline.
constexpr int kClearance = 3;

bool Overlaps(const PixelRect& a, const PixelRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

struct Circle {
  double x, y, radius;
};

// What a label must not cover, in pixels: the cables and the labels already
// drawn in this paint.
struct LabelObstacles {
  std::vector<Circle> circles;
  std::vector<PixelRect> labels;
  bool Covers(const PixelRect& r) const;
};

bool CoversCircle(const PixelRect& r, const Circle& c) {
  const double nearestX = std::clamp(c.x, double(r.left), double(r.right));
  const double nearestY = std::clamp(c.y, double(r.top), double(r.bottom));
  return std::hypot(nearestX - c.x, nearestY - c.y) < c.radius + kClearance;
}

bool LabelObstacles::Covers(const PixelRect& r) const {
  return std::any_of(circles.begin(), circles.end(), [&r](const Circle& c) { return CoversCircle(r, c); }) ||
         std::any_of(labels.begin(), labels.end(), [&r](const PixelRect& l) { return Overlaps(r, l); });
}

LabelObstacles ObstaclesOf(TGraphicInstallation& p) {
  LabelObstacles obstacles;
  const double f = core::MeterToFootFactor();
  const QVariantList cables = execution::CableTableOf(p.GeneralData);
  for (const int offset : execution::CableOffsets(cables)) {
    const double y = ItemAsFloat(execution::CableFieldAt(cables, offset, cable::YL)) * f;
    const QString id = execution::CableFieldAt(cables, offset, cable::IdCab).toString();
    if (y <= 0 || id == QStringLiteral("<none>")) continue;
    const double x = ItemAsFloat(execution::CableFieldAt(cables, offset, cable::XL)) * f;
    const QString layout = execution::CableFieldAt(cables, offset, cable::Layout).toString().toLower();
    const double d = p.ScaleDiameter(core::GetCableBundleDiameter(p.FindCableDesign(id), p.CableDesigns, id, layout));
    obstacles.circles.push_back({double(p.WorldToPixelX(x)), double(p.WorldToPixelY(y)),
                                 double(p.WorldToPixelX(x + d / 2) - p.WorldToPixelX(x))});
  }
  for (const QString& line : p.LabelRects) {
    PixelRect rect;
    if (PixelRectFromText(line, rect) && rect.right > rect.left) obstacles.labels.push_back(rect);
  }
  return obstacles;
}

}  // namespace

void TGraphicInstallation::KeepLabelClear(QVariantList& label, bool threeLine, double y, double x) {
  const LabelObstacles obstacles = ObstaclesOf(*this);
  const PixelRect placed = ComputeLayerBoxRect(label, -1, threeLine, -1, Read(label, label::Y), Read(label, label::X));
  const int width = placed.right - placed.left;
  const int height = placed.bottom - placed.top;
  const LabelGridBounds grid = GetLabelGridBounds();
  const bool inside = placed.left >= 0 && placed.right <= DrawWidth && placed.top >= OriginPixelY &&
                      placed.bottom <= DrawTop + DrawHeight;
  if (inside && !obstacles.Covers(placed)) return;
  // The free cell whose label box lies nearest the cable.
  const int cx = WorldToPixelX(x);
  const int cy = WorldToPixelY(y);
  double best = -1;
  PixelRect chosen{};
  for (int left = grid.left; left + width <= grid.right; left += kLabelCellWidth) {
    for (int top = grid.top; top + height <= grid.bottom; top += kLabelCellHeight) {
      const PixelRect box{left, top, left + width, top + height};
      if (obstacles.Covers(box)) continue;
      const double d = std::hypot(std::clamp(double(cx), double(box.left), double(box.right)) - cx,
                                  std::clamp(double(cy), double(box.top), double(box.bottom)) - cy);
      if (best < 0 || d < best) best = d, chosen = box;
    }
  }
  if (best < 0) return;  // no free cell: the label stays where the grid put it
  Write(label, label::X, PixelToWorldX(chosen.left));
  Write(label, label::Y, PixelToWorldY(chosen.top));
  Write(label, label::ConnectedLine, 0);  // the leader finds its side itself
}

}  // namespace velcor::drawing
