#pragma once
// Pieces both installation drawings share (the painter's and the execution
// window's own): the status captions under the drawing, their font, and the
// green marks inside a backfill box.

#include <QString>

#include "platform/ui/paint_surface.h"

namespace velcor::drawing {

// Bold 8 points for a main window at least 700 px wide, else "Small Fonts" 7.
void SetStatusCaptionFont(platform::ui::PaintSurface& canvas, int mainWindowWidth);
// "Ambient temp.= 25.0°C" and "Native soil= 0.900°C-M/W".
QString AmbientCaption(double ambient);
QString NativeSoilCaption(double rhos);

// Green plus marks every 10 px inside the box, alternate rows shifted by 5.
void DrawBackfillMarks(platform::ui::PaintSurface& canvas, int left, int top, int right, int bottom);

// What a drawing shows in place of an installation that its view window
// cannot draw (no width, or an origin or range that is no number or a range
// of 0 or less): a resize fits the view again.
inline const QString kUndrawableViewCaption =
    QStringLiteral("The installation cannot be drawn at this window size or scale: enlarge or resize the window.");
void DrawUndrawableViewCaption(platform::ui::PaintSurface& canvas, int left, int top);

}  // namespace velcor::drawing
