/*
 * Paints the small pixmaps that show cables beside a wall, in spaced groups or in a guard on a
 * pole, and two caption pictures. ArrangementPicture picks a painter by code range; the painter
 * starts from Blank, lays out cable centres, mostly through Trefoil, Grid or Trefoils, and passes
 * them to DrawCables. The coordinates are fixed pixels chosen against the 85 x 75 canvas, so a
 * change of canvas size means reworking them. No picture is kept: each call paints a new one.
 */
#include "velcor/dialogs/cables_in_air_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <utility>
#include <vector>

namespace velcor::dialogs {
namespace {

constexpr double kRadius = 7.0;
using Points = std::vector<std::pair<double, double>>;

QPixmap Blank() {
  QPixmap picture(kArrangementPictureWidth, kArrangementPictureHeight);
  picture.fill(Qt::white);
  return picture;
}

// Leaves the brush empty, so shapes drawn afterwards are outlines, but leaves the thin black pen
// set; callers therefore choose their own pen for what follows.
void DrawCables(QPainter& p, const Points& centres, double radius = kRadius) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(70, 70, 70));
  for (const auto& [x, y] : centres) p.drawEllipse(QPointF(x, y), radius, radius);
  p.setBrush(Qt::NoBrush);
}

// The wall at the left, hatched on its far side.
void DrawWall(QPainter& p) {
  // The wall's face at x = 8 is the zero from which WallPicture and DrawClearance measure, so all
  // three must move together.
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(8, 4, 8, 60);
  p.setPen(QPen(Qt::black, 1));
  for (int y = 6; y < 60; y += 6) p.drawLine(8, y, 3, y + 5);
}

// The clearance to the wall, written under the drawing.
void DrawClearance(QPainter& p, double toX, const QString& text) {
  p.setPen(QPen(Qt::darkBlue, 1));
  p.drawLine(QPointF(8, 64), QPointF(toX, 64));
  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  p.drawText(QRectF(10, 64, 75, 11), Qt::AlignLeft | Qt::AlignVCenter, text);
}

void DrawSpacingLabel(QPainter& p, const QString& text) {
  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  p.setPen(Qt::darkBlue);
  p.drawText(QRectF(0, 63, kArrangementPictureWidth, 12), Qt::AlignCenter, text);
}

// Three touching circles, one above two, with (x, y) at half the height between the rows. The
// factor 1.732 is the square root of 3, which puts each pair of centres exactly two radii apart:
// for radius 7, h is about 12.1, so the top centre lies 6.1 above y and the lower ones 6.1 below
// it, 7 to either side.
Points Trefoil(double x, double y, double radius = kRadius) {
  const double h = radius * 1.732;
  return {{x, y - h / 2}, {x - radius, y + h / 2}, {x + radius, y + h / 2}};
}

// Left and top are the centre of the first cable, not the edge of the block. Grid(2, 2, 32, 20,
// 20, 20) gives (32,20), (52,20), (32,40), (52,40), row by row.
Points Grid(int rows, int columns, double left, double top, double dx, double dy) {
  Points points;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) points.emplace_back(left + c * dx, top + r * dy);
  return points;
}

Points Trefoils(int rows, int columns, double left, double top, double dx, double dy, double radius = kRadius) {
  Points points;
  for (const auto& [x, y] : Grid(rows, columns, left, top, dx, dy))
    for (const auto& point : Trefoil(x, y, radius)) points.push_back(point);
  return points;
}

QPixmap WallPicture(int code) {
  QPixmap picture = Blank();
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  DrawWall(p);
  const double d = 2 * kRadius;
  struct Layout {
    Points cables;
    double gap;
    const char* clearance;
  };
  // The centre of a cable that just touches the wall: 8 + 7 = 15. Adding a gap to it gives the
  // centre for that clearance; code 2 has a gap of 7, so its first centre is at 22 and its left
  // edge at 15, where the clearance line ends.
  const double x0 = 8 + kRadius;
  auto column = [&](int n, double spacing, double gap) {
    Points points;
    // With three cables 1.45 d apart the centres fall at 14, 34.3 and 54.6, and the lowest edge at
    // 61.6 stays just above the clearance line at 64.
    for (int i = 0; i < n; ++i) points.emplace_back(x0 + gap, 14 + i * spacing);
    return points;
  };
  Layout l;
  switch (code) {
    case 1: l = {{{x0 + 0.3 * d + 2, 32}}, 0.3 * d, ">= 0.3 De"}; break;
    case 2: l = {{{x0 + 0.5 * d, 32}, {x0 + 0.5 * d + d, 32}}, 0.5 * d, ">= 0.5 De"}; break;
    case 3: l = {Trefoil(x0 + 0.5 * d + kRadius, 32), 0.5 * d, ">= 0.5 De"}; break;
    case 4: l = {{{x0 + 0.5 * d, 32}, {x0 + 1.5 * d, 32}, {x0 + 2.5 * d, 32}}, 0.5 * d, ">= 0.5 De"}; break;
    case 5: l = {column(2, d, 0.5 * d), 0.5 * d, ">= 0.5 De"}; break;
    case 6: l = {column(2, 2 * d, 0.5 * d), 0.5 * d, ">= 0.5 De"}; break;
    case 7: l = {column(3, d, 1.0 * d), 1.0 * d, ">= 1.0 De"}; break;
    case 8: l = {column(3, 1.45 * d, 0.5 * d), 0.5 * d, ">= 0.5 De"}; break;
    case 9: l = {{{x0 + 1, 32}}, 0, "touching"}; break;
    // Stands for code 10, the only other one ArrangementPicture lets through. The extra pixel
    // keeps the cables off the wall's 2-pixel line. Having a default also means l is filled on
    // every path.
    default: l = {Trefoil(x0 + kRadius + 1, 32), 0, "touching"}; break;
  }
  DrawCables(p, l.cables);
  DrawClearance(p, 8 + l.gap, QString::fromLatin1(l.clearance));
  return picture;
}

QPixmap GroupPicture(int code) {
  QPixmap picture = Blank();
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  // Distance between centres, not the free space: 14 for the cable plus 6 of air, 20 in all.
  const double e = 2 * kRadius + 6;
  Points cables;
  // Layout and drawing must use the same radius, or the circles of a trefoil would overlap or come
  // apart. At radius 7 a trefoil is 28 wide, more than the 27.5 step used for three abreast.
  double radius = kRadius;
  QString label = QStringLiteral("e");
  switch (code) {
    case 41: cables = Grid(1, 2, 32, 32, e, 0); break;
    case 42: cables = Grid(1, 3, 22, 32, e, 0); break;
    case 43: cables = Grid(2, 1, 42, 20, 0, e); break;
    case 44: cables = Grid(3, 1, 42, 10, 0, e); break;
    case 45: cables = Grid(2, 2, 32, 20, e, e); label = QStringLiteral("e1, e2"); break;
    case 46: cables = Grid(3, 2, 32, 10, e, e); label = QStringLiteral("e1, e2"); break;
    case 47: cables = Grid(3, 3, 22, 10, e, e); label = QStringLiteral("e1, e2"); break;
    case 48: cables = Trefoils(2, 1, 42, 15, 0, 32); break;
    case 49: cables = Trefoils(1, 2, 26, 32, 32, 0); break;
    // Three groups abreast only fit with thinner cables.
    case 50: radius = 6; cables = Trefoils(1, 3, 15, 32, 27.5, 0, radius); break;
    case 51: cables = Trefoils(2, 2, 26, 15, 32, 32); label = QStringLiteral("e1, e2"); break;
    default: radius = 6; cables = Trefoils(2, 3, 15, 15, 27.5, 30, radius); label = QStringLiteral("e1, e2"); break;
  }
  DrawCables(p, cables, radius);
  DrawSpacingLabel(p, label);
  return picture;
}

// The pole, the guard beside it, the cables in the guard and the vents:
// none, at the top, or at both ends.
QPixmap RiserPicture(int code) {
  QPixmap picture = Blank();
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(170, 120, 60));
  p.drawRect(QRectF(8, 2, 12, 70));  // pole
  p.setBrush(Qt::NoBrush);
  const QRectF guard(30, 8, 30, 58);
  p.setPen(QPen(Qt::black, 2));
  p.drawRect(guard);
  // Even codes show a trefoil, odd codes a single cable.
  const bool three = code % 2 == 0;
  DrawCables(p, three ? Trefoil(45, 37) : Points{{45, 37}});
  // The codes go in pairs: 81 and 82 have no vents, 83 and 84 one, 85 and 86 two.
  const int vents = code <= 82 ? 0 : code <= 84 ? 1 : 2;
  p.setPen(QPen(Qt::red, 2));
  // Direction -1 points up, since y grows downwards: arrow(20, -1) runs from 20 to its tip at 10,
  // with the barbs ending at 14.
  auto arrow = [&](double y, double direction) {
    p.drawLine(QPointF(70, y), QPointF(70, y + direction * 10));
    p.drawLine(QPointF(70, y + direction * 10), QPointF(66, y + direction * 6));
    p.drawLine(QPointF(70, y + direction * 10), QPointF(74, y + direction * 6));
  };
  if (vents >= 1) arrow(20, -1);
  if (vents == 2) arrow(52, -1);
  if (vents == 0) {
    QFont font = p.font();
    font.setPixelSize(9);
    p.setFont(font);
    p.setPen(Qt::darkBlue);
    p.drawText(QRectF(25, 66, 40, 9), Qt::AlignCenter, QStringLiteral("closed"));
  }
  return picture;
}

QPixmap WordsPicture(const QString& words) {
  QPixmap picture = Blank();
  QPainter p(&picture);
  QFont font = p.font();
  font.setPixelSize(11);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::darkBlue);
  p.drawText(picture.rect().adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap, words);
  return picture;
}

}  // namespace

// These ranges must stay the same as those in ArrangementPicture, or a code accepted here would
// get a null pixmap there.
bool IsArrangementCode(int code) {
  return (code >= 1 && code <= 10) || (code >= 41 && code <= 52) || (code >= 81 && code <= 86);
}

QPixmap ArrangementPicture(int code) {
  if (code >= 1 && code <= 10) return WallPicture(code);
  if (code >= 41 && code <= 52) return GroupPicture(code);
  if (code >= 81 && code <= 86) return RiserPicture(code);
  return {};
}

QPixmap GroupPagePicture() { return WordsPicture(QStringLiteral("GROUP CABLES (IEC 1042)")); }
QPixmap RiserPagePicture() { return WordsPicture(QStringLiteral("CABLES ON RISER POLES")); }

}  // namespace velcor::dialogs
