#pragma once
// The marks and texts that both cable drawings put on a canvas the same way:
// the permute view's circuit and phase text and its font, the red cross of
// a cable outside its box, the frames around a cable's drawn rectangle, and
// the conductor temperature compared with the hottest one.

#include <QColor>
#include <QString>
#include <QVariantList>

#include "platform/ui/paint_surface.h"
#include "velcor/drawing/graphic_installation.h"

namespace velcor::drawing {

// Red texts, 12 bold under a main window of 700 px or more, else "Small
// Fonts" 7.
void SetPermuteTextFont(platform::ui::PaintSurface& canvas, int mainWindowWidth);
// The text of one cable around pixel point (x, y); phase and layout in lower
// case.
void DrawCircuitPhaseText(platform::ui::PaintSurface& canvas, int x, int y, int circuit, const QString& phase,
                          const QString& layout);
// Red diagonals one pixel beyond the drawn rectangle.
void DrawOutsideBoxCross(platform::ui::PaintSurface& canvas, const PixelRect& rect);
// A 2 px frame `margin` px outside the drawn rectangle, clear inside.
void DrawCableFrame(platform::ui::PaintSurface& canvas, const QColor& colour, const PixelRect& rect, int margin,
                    bool rounded = false);
// The hottest conductor temperature of a cable's results (field 16) over the
// phases its `perDuct` value (field 11) says it holds.
float CableConductorTemperature(const QVariantList& results, int perDuct);

}  // namespace velcor::drawing
