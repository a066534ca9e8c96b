#pragma once
// Small pieces the installation drawing files share.

#include <QString>
#include <algorithm>

#include "platform/ui/paint_surface.h"

namespace velcor::drawing {

// The name of an empty layer row and the id of an empty cable slot.
inline const QString kNoneEntry = QStringLiteral("<none>");

// Rows or columns of a duct grid as drawn: 0 to 45, whatever a record holds,
// so a grid loop never runs past the ducts a bank can have.
constexpr int kMaxDuctRowsOrColumns = 45;
inline int DuctGridCount(int count) { return std::clamp(count, 0, kMaxDuctRowsOrColumns); }

inline void DrawLine(platform::ui::PaintSurface& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace velcor::drawing
