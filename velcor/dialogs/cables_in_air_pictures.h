#pragma once
// The drawings of the cable arrangements in free air, in groups and on
// riser poles (85 x 75 pixels each), and of the two pictures that lead to
// the group and riser pages.

#include <QtGui/QPixmap>

namespace velcor::dialogs {

inline constexpr int kArrangementPictureWidth = 85;
inline constexpr int kArrangementPictureHeight = 75;

// Codes 1-10 (beside a wall), 41-52 (groups), 81-86 (riser guard); an
// empty picture for any other code.
QPixmap ArrangementPicture(int code);
bool IsArrangementCode(int code);
// The in-air page's links: "GROUP CABLES (IEC 1042)" and "CABLES ON RISER POLES".
QPixmap GroupPagePicture();
QPixmap RiserPagePicture();

}  // namespace velcor::dialogs
