#pragma once
// The rules of placing a backfill into a free area of the drawing: the
// check of the four coordinates typed (screen pixels or world values), the
// border codes a stored backfill keeps when its sides were moved, and the
// fill code of a colour or texture. Widget-free, so that the backfill
// selector and its tests share them.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>

namespace velcor::dialogs {

// Fill lists; a layer's colour item holds k for colour k and -t - 1 for texture t.
const QStringList& BackfillColourNames();
const QStringList& BackfillTextureNames();
int BackfillFillCode(bool texture, int index);

// The drawing area: pixels, and its borders as world texts (3 decimals).
struct BackfillDrawingFrame {
  int left = 0, width = 0, top = 0, bottom = 0;
  QString worldLeft, worldRight, worldTop, worldBottom;
};

enum BackfillSide { SideLeft = 0, SideTop = 1, SideRight = 2, SideBottom = 3 };

// What a coordinate check found: the message of the last failing check (0
// none), whether the bottom lies below the drawing (the window makes room
// for it), and which border boxes the coordinates reach.
struct BackfillCoordinateCheck {
  int message = 0;
  bool deeper = false;
  std::array<bool, 4> atBorder{};
};

// Texts in the order left, top, right, bottom. `topBox` and `bottomBox`:
// the top and bottom border boxes are checked (real coordinates only).
BackfillCoordinateCheck CheckScreenCoordinates(const std::array<QString, 4>& texts, const BackfillDrawingFrame& frame);
BackfillCoordinateCheck CheckRealCoordinates(const std::array<QString, 4>& texts, bool topBox, bool bottomBox,
                                             const BackfillDrawingFrame& frame);

// The border codes (horizontal: 1 left, 2 right, 3 both; vertical: 1 top,
// 2 bottom, 3 both) after the sides whose typed value differs from the
// area's own were moved inward or out to a border. Values in the order
// left, top, right, bottom, all in one kind of coordinates.
void MoveBackfillBorderCodes(int& horizontal, int& vertical, const std::array<double, 4>& typed,
                             const std::array<double, 4>& area, const std::array<double, 4>& borders);

}  // namespace velcor::dialogs
