#pragma once
// The pictures built into the program for the cross-section drawings:
// "GROUND" (32 x 17), "CHOOSE_INSTALLATION" (250 x 100), "Granite" (8 x 8) and
// the zoom button's "ZOOMIN" and "ZOOMOUT" (16 x 16).

#include <QImage>
#include <QString>

namespace velcor::drawing {

// The picture of that name; a null image for a name the program lacks.
QImage DrawingPicture(const QString& name);

}  // namespace velcor::drawing
