/*
 * Paints small cable pictures into a transparent pixmap made of 24-pixel square cells. CableSymbol
 * creates the pixmap and hands the centre of one cell after another to DrawSymbol, which chooses
 * the shapes by name and returns false for a name it does not know.
 */
#include "velcor/dialogs/cable_symbols.h"

#include <QPainter>

namespace velcor::dialogs {
namespace {

constexpr int kSize = 24;

// Leaves the painter's brush black, so a caller sets its own brush again before drawing a further
// ellipse.
void Core(QPainter& painter, QPointF centre, double radius) {
  painter.setBrush(Qt::white);
  painter.drawEllipse(centre, radius, radius);
  painter.setBrush(Qt::black);
  painter.drawEllipse(centre, radius / 3, radius / 3);
}

// Three touching cores in a triangle around `centre`.
void Trefoil(QPainter& painter, QPointF centre, double radius) {
  const double h = radius * 0.866;
  Core(painter, centre + QPointF(0, -h * 0.8), radius * 0.5);
  Core(painter, centre + QPointF(-radius * 0.5, h * 0.4), radius * 0.5);
  Core(painter, centre + QPointF(radius * 0.5, h * 0.4), radius * 0.5);
}

bool DrawSymbol(QPainter& painter, const QString& name, QPointF c) {
  // 24 / 2 - 1 = 11, which keeps a pixel free around the largest circle for its outline.
  const double r = kSize / 2.0 - 1;
  if (name == QStringLiteral("SINGLEPHASE_SYMBOL")) {
    Core(painter, c, r * 0.6);
  } else if (name == QStringLiteral("TREFOIL_SYMBOL")) {
    Trefoil(painter, c, r);
  } else if (name == QStringLiteral("THREEPHASE_SYMBOL")) {
    painter.setBrush(Qt::lightGray);
    painter.drawEllipse(c, r, r);
    Trefoil(painter, c, r * 0.8);
  } else if (name == QStringLiteral("PIPECRADLED_SYMBOL")) {
    painter.setBrush(Qt::lightGray);
    painter.drawEllipse(c, r, r);
    // Y grows downwards, so the middle core lies lower than its neighbours, as on the curved floor
    // of a pipe.
    for (const double dx : {-0.45, 0.0, 0.45}) Core(painter, c + QPointF(dx * r, r * (dx == 0.0 ? 0.55 : 0.35)), r * 0.3);
  } else if (name == QStringLiteral("PIPETRIANGULAR_SYMBOL")) {
    painter.setBrush(Qt::lightGray);
    painter.drawEllipse(c, r, r);
    Trefoil(painter, c, r * 0.6);
  } else if (name == QStringLiteral("HEATSRC_SYMBOL")) {
    painter.setBrush(QColor(255, 96, 0));
    painter.drawEllipse(c, r * 0.8, r * 0.8);
  } else if (name == QStringLiteral("DUCTSINTREFOIL_SYMBOL")) {
    const double h = r * 0.866;
    for (const QPointF at : {QPointF(0, -h * 0.8), QPointF(-r * 0.5, h * 0.4), QPointF(r * 0.5, h * 0.4)}) {
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(c + at, r * 0.5, r * 0.5);
      Core(painter, c + at + QPointF(0, r * 0.15), r * 0.3);
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace

QPixmap CableSymbol(const QString& name, int copies) {
  QPixmap picture(kSize * copies, kSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int i = 0; i < copies; ++i) {
    // Centres fall at x = 12, 36, 60 and so on. An unknown name already fails in the first cell.
    if (!DrawSymbol(painter, name, QPointF(kSize * i + kSize / 2.0, kSize / 2.0))) return QPixmap();
  }
  return picture;
}

}  // namespace velcor::dialogs
