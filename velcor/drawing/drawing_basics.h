#pragma once
// Small pieces the installation drawing files share.

#include <QString>

#include "platform/ui/paint_surface.h"

namespace velcor::drawing {

// The name of an empty layer row and the id of an empty cable slot.
inline const QString kNoneEntry = QStringLiteral("<none>");

inline void DrawLine(platform::ui::PaintSurface& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace velcor::drawing
