#pragma once
// The caption of cables on riser poles: "Riser poles:", how the pole's duct
// is vented, and the red link that opens the duct dimensions. Both cable
// drawings write it; the link's rectangle is the caller's hit rectangle.

#include "platform/ui/paint_surface.h"
#include "velcor/drawing/graphic_installation.h"

namespace velcor::drawing {

struct RiserPoleCaptionPlace {
  int configuration = 0;     // in-air configuration; only above 80 is there a caption
  bool ductEntered = false;  // the first cable's duct holds it: "(Edit duct dimensions)"
  int drawHeight = 0;
  int viewWidth = 0;
  int mainWidth = 0;
  int mainHeight = 0;
  int top = 0;  // the drawing's top row
};

// The link's rectangle; an empty one when nothing was written.
PixelRect DrawRiserPoleCaption(platform::ui::PaintSurface& canvas, const RiserPoleCaptionPlace& place);

}  // namespace velcor::drawing
