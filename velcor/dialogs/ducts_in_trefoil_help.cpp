#include "velcor/dialogs/ducts_in_trefoil_help.h"

#include <QPainter>
#include <cmath>

namespace velcor::dialogs {
namespace ducts_in_trefoil_help_detail {

constexpr int kWidth = 150;
constexpr int kHeight = 110;
constexpr double kDuctRadius = 18;
// Ducts apart by a little more than their diameter, so the distance shows.
constexpr double kDistance = 2 * kDuctRadius + 6;

void Duct(QPainter& painter, QPointF centre, const QString& phase) {
  painter.setPen(QPen(Qt::black, 1.5));
  painter.setBrush(QColor(255, 250, 205));
  painter.drawEllipse(centre, kDuctRadius, kDuctRadius);
  // The cable rests at the bottom of its duct.
  const double cable = kDuctRadius * 0.55;
  const QPointF at = centre + QPointF(0, kDuctRadius - cable - 1.5);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::lightGray);
  painter.drawEllipse(at, cable, cable);
  painter.setBrush(QColor(205, 127, 50));
  painter.drawEllipse(at, cable * 0.45, cable * 0.45);
  painter.setPen(Qt::blue);
  painter.drawText(QRectF(centre.x() - kDuctRadius, centre.y() - kDuctRadius, 2 * kDuctRadius, kDuctRadius),
                   Qt::AlignCenter, phase);
}

// A dimension line between two points with its label beside it.
void Dimension(QPainter& painter, QPointF from, QPointF to, const QString& label, QPointF labelAt) {
  painter.setPen(QPen(Qt::darkRed, 1));
  painter.drawLine(from, to);
  const QPointF along = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF across(-along.y(), along.x());
  for (const auto& [end, sign] : {std::pair{from, 1.0}, std::pair{to, -1.0}}) {
    const QPointF back = end + along * 5 * sign;
    painter.drawLine(end, back + across * 2.5);
    painter.drawLine(end, back - across * 2.5);
  }
  painter.drawText(labelAt, label);
}

}  // namespace ducts_in_trefoil_help_detail

QPixmap DuctsInTrefoilHelpPicture() {
  using namespace ducts_in_trefoil_help_detail;
  QPixmap picture(kWidth, kHeight);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font = painter.font();
  font.setPixelSize(10);
  painter.setFont(font);

  // Centre of the trefoil: A and B below it, C on top, as the ducts are laid.
  const QPointF centre(62, 62);
  const double k = 1 / std::sqrt(3.0);
  const QPointF a = centre + QPointF(-kDistance / 2, kDistance / 2 * k);
  const QPointF b = centre + QPointF(kDistance / 2, kDistance / 2 * k);
  const QPointF c = centre + QPointF(0, -kDistance * k);
  Duct(painter, a, QStringLiteral("A"));
  Duct(painter, b, QStringLiteral("B"));
  Duct(painter, c, QStringLiteral("C"));

  painter.setPen(QPen(Qt::red, 1.5));
  painter.drawLine(centre + QPointF(-5, 0), centre + QPointF(5, 0));
  painter.drawLine(centre + QPointF(0, -5), centre + QPointF(0, 5));
  painter.drawText(QPointF(2, 12), QStringLiteral("+ (X,Y) centre"));

  // Distance between the ducts' centres, under A and B.
  const double below = a.y() + kDuctRadius + 6;
  Dimension(painter, QPointF(a.x(), below), QPointF(b.x(), below), QStringLiteral("distance"),
            QPointF(centre.x() - 20, below + 11));
  // Outside diameter of the top duct, at its right.
  const double right = c.x() + kDuctRadius + 8;
  Dimension(painter, QPointF(right, c.y() - kDuctRadius), QPointF(right, c.y() + kDuctRadius), QStringLiteral("duct OD"),
            QPointF(right + 4, c.y() + 4));
  return picture;
}

}  // namespace velcor::dialogs
