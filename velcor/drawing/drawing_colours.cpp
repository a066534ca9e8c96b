/*
 * Turns a one-based colour index into an entry of a fixed table and reports whether the index was
 * in range.
 */
#include "velcor/drawing/drawing_colours.h"

namespace velcor::drawing {

bool ColourOfIndex(int index, QColor& colour) {
  static const QColor kColours[] = {
      QColor(0, 0, 0),       QColor(0, 255, 255), QColor(0, 0, 255),     QColor(255, 0, 0),
      QColor(255, 0, 255),   QColor(128, 0, 128), QColor(0, 128, 0),     QColor(0, 255, 0),
      QColor(128, 0, 0),     QColor(0, 0, 128),   QColor(0, 128, 128),   QColor(255, 255, 0),
      QColor(128, 128, 0),   QColor(192, 192, 192), QColor(128, 128, 128), QColor(192, 192, 192),
      QColor(255, 255, 255),
  };
  if (index < 1 || index > 17) return false;
  // Index 1 reads entry 0; a false return leaves colour untouched.
  colour = kColours[index - 1];
  return true;
}

}  // namespace velcor::drawing
