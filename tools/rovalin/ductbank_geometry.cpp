// Where cables and ducts lie in the duct bank's grid.

#include <cmath>

#include "tools/rovalin/optimizer_model.h"

namespace rovalin {

int CDuctbank::NearestDuctIndex(const CPoint& point) const {
  int nearest = -1;
  double best = 0.0;
  for (int d = 0; d < DuctCount(); ++d) {
    const CPoint& centre = centres[static_cast<std::size_t>(d)];
    const double distance = std::sqrt((point.x - centre.x) * (point.x - centre.x) + (point.y - centre.y) * (point.y - centre.y));
    // Only a strictly nearer duct wins, so ties keep the lower index.
    if (nearest == -1 || distance < best) {
      nearest = d;
      best = distance;
    }
  }
  return nearest;
}

int CDuctbank::MirrorDuct(int duct) const {
  const CGridCell cell = GetCell(duct);
  return cell.row * columns + (columns - 1 - cell.column);
}

bool CDuctbank::InLine(int d0, int d1, int d2) const {
  const CGridCell a = GetCell(d0), b = GetCell(d1), c = GetCell(d2);
  return (a.row == b.row && b.row == c.row) || (a.column == b.column && b.column == c.column);
}

int CDuctbank::CountUsableDucts() const {
  int usable = 0;
  for (const CPoint& centre : centres)
    if (IsUsable(centre)) ++usable;
  return usable;
}

}  // namespace rovalin
