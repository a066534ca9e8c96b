#pragma once
// The shared images of the navigator's trees and the drawing windows'
// cursors. The indexes are fixed: the trees refer to images by index.

#include <QList>
#include <QPixmap>
#include <QString>

namespace velcor::core {

// 0-2 LEDs (green off, green on, red on), 3 cut mode, 4-7 cabinets and
// folders, 8-14 cable kinds, check mode and lock, 15-16 historical-load folders.
extern QList<QPixmap> ImageList;
// 0 duct bank, 1-5 load and solve states of an item.
extern QList<QPixmap> ImageList2;

// The picture of a bitmap resource of the program (16 by 16); a name the
// program draws no picture for is a fault (std::logic_error).
QPixmap BitmapResource(const QString& name);

// Fills both lists and registers screen cursors 1 to 4 ("HANDPNT_1",
// "HANDFLAT", "HANDGRAB", "HELP_1").
void FillImageListsAndCursors();

}  // namespace velcor::core
