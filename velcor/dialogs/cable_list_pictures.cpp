/*
 * Draws the small picture that stands beside a cable in a list. CableListPicture strips an
 * optional "NO_" prefix, gets the picture for the remaining kind name and, if the prefix was
 * there, paints a red bar over it. Most kinds use a ready symbol; the sector-shaped cable is
 * painted here.
 */
#include "velcor/dialogs/cable_list_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "velcor/dialogs/cable_symbols.h"

namespace velcor::dialogs {
namespace {

const QLatin1String kTooBigPrefix("NO_");
constexpr int kListPictureSize = 24;  // as the arrangement symbols

// Three sector-shaped cores in one grey jacket.
QPixmap SectorShapedCable() {
  QPixmap picture(kListPictureSize, kListPictureSize);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset of one pixel keeps the outline from being cut off at the edge.
  const QRectF jacket = QRectF(picture.rect()).adjusted(1, 1, -1, -1);
  painter.setBrush(Qt::lightGray);
  painter.drawEllipse(jacket);
  const QRectF cores = jacket.adjusted(3, 3, -3, -3);
  painter.setBrush(Qt::white);
  // Each core spans 108 of its 120 degrees, starting 6 degrees in, so the first runs from 96 to
  // 204, the next starts at 216, and 12 degrees stay free between them.
  for (const int start : {90, 210, 330}) {
    QPainterPath sector(cores.center());
    sector.arcTo(cores, start + 6, 108);
    sector.closeSubpath();
    painter.drawPath(sector);
  }
  return picture;
}

QPixmap KindPicture(const QString& kind) {
  if (kind == QLatin1String("CABONEPHASE")) return CableSymbol(QStringLiteral("SINGLEPHASE_SYMBOL"));
  if (kind == QLatin1String("CABTHREEPHASE")) return CableSymbol(QStringLiteral("THREEPHASE_SYMBOL"));
  if (kind == QLatin1String("CABSECTORSHAPED")) return SectorShapedCable();
  if (kind == QLatin1String("CABPIPECRADLED")) return CableSymbol(QStringLiteral("PIPECRADLED_SYMBOL"));
  if (kind == QLatin1String("CABPIPETRIANGULAR")) return CableSymbol(QStringLiteral("PIPETRIANGULAR_SYMBOL"));
  return QPixmap();
}

// A red bar across the picture: the cable does not fit the ducts.
void StrikeThrough(QPixmap& picture) {
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::red, 3, Qt::SolidLine, Qt::RoundCap));
  const QRectF r = QRectF(picture.rect()).adjusted(2, 2, -2, -2);
  painter.drawLine(r.topLeft(), r.bottomRight());
}

}  // namespace

QPixmap CableListPicture(const QString& name) {
  const bool tooBig = name.startsWith(kTooBigPrefix);
  QPixmap picture = KindPicture(tooBig ? name.mid(kTooBigPrefix.size()) : name);
  // An unknown kind gives a null pixmap, which cannot be painted on and is returned as it is.
  if (tooBig && !picture.isNull()) StrikeThrough(picture);
  return picture;
}

}  // namespace velcor::dialogs
