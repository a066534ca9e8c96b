#pragma once
// Dimension lines beside distances of the cross-section drawings, and the
// ground-surface textures of an installation picture. They draw with the
// surface's current pen and leave it with a white solid brush, a white pen
// and a black bold italic size-8 font.

#include <QImage>
#include <QString>

#include "platform/ui/paint_surface.h"

namespace velcor::core {

// A horizontal dimension from x1 to x2 at height y, with arrowheads (outside
// the ticks when the distance is 20 px or less) and the value boxed below the
// line, followed by `units` when given. Value 0 without units has no label.
void DrawHorizontalDimension(int x1, int x2, int y, double value, const QString& units,
                             platform::ui::PaintSurface& canvas);

// A vertical dimension from y1 to y2 at x, with its value always boxed across
// the middle of the line.
void DrawVerticalDimension(int y1, int y2, int x, double value, platform::ui::PaintSurface& canvas);

// The number of ground-surface textures: indexes 0 to 18.
constexpr int kSurfaceTextureCount = 19;

// The file name of a texture in the program folder; empty for another index.
QString SurfaceTextureFileName(int index);

// Loads texture `index` from the program folder into `bitmap`. Another index
// leaves the bitmap as it is and answers true; a texture file that cannot be
// read leaves it as it is and answers false.
bool LoadSurfaceTexture(int index, QImage& bitmap);

}  // namespace velcor::core
