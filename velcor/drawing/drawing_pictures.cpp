/*
 * Loads named bitmaps from the program's Qt resources, uncached.
 */
#include "velcor/drawing/drawing_pictures.h"

namespace velcor::drawing {

QImage DrawingPicture(const QString& name) {
  return QImage(QStringLiteral(":/velcor/drawing/pictures/") + name + QStringLiteral(".bmp"));
}

}  // namespace velcor::drawing
