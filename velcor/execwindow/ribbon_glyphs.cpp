#include "velcor/execwindow/ribbon_glyphs.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

#include <functional>

namespace velcor::execwindow {

// Named, not anonymous: the library is built in unity batches.
namespace ribbon_art {

constexpr int kGlyphSide = 32;
constexpr int kRibbonButtonWidth = 39;
constexpr int kRibbonButtonHeight = 37;

const QColor kSoil(181, 140, 90);
const QColor kConcrete(170, 170, 170);
const QColor kCopper(200, 120, 40);
const QColor kSheath(90, 90, 90);
const QColor kPaper(250, 250, 245);

// One cable's cross-section: jacket, insulation and conductor.
void Cable(QPainter& p, QPointF centre, double radius) {
  p.setPen(QPen(Qt::black, 0.8));
  p.setBrush(kSheath);
  p.drawEllipse(centre, radius, radius);
  p.setBrush(QColor(230, 230, 230));
  p.drawEllipse(centre, radius * 0.7, radius * 0.7);
  p.setBrush(kCopper);
  p.drawEllipse(centre, radius * 0.35, radius * 0.35);
}

void Trefoil(QPainter& p, QPointF centre, double radius) {
  Cable(p, centre + QPointF(0, -radius), radius);
  Cable(p, centre + QPointF(-radius, radius * 0.73), radius);
  Cable(p, centre + QPointF(radius, radius * 0.73), radius);
}

// Ground surface hatched at the top, soil below.
void Ground(QPainter& p, int top) {
  p.setPen(Qt::NoPen);
  p.setBrush(kSoil.lighter(130));
  p.drawRect(0, top, kGlyphSide, kGlyphSide - top);
  p.setPen(QPen(kSoil.darker(140), 1));
  p.drawLine(0, top, kGlyphSide, top);
  for (int x = -4; x < kGlyphSide; x += 4) p.drawLine(x, top + 3, x + 3, top);
}

void Duct(QPainter& p, QPointF centre, double radius, const QColor& inside = Qt::white) {
  p.setPen(QPen(Qt::black, 0.8));
  p.setBrush(inside);
  p.drawEllipse(centre, radius, radius);
}

void Ductbank(QPainter& p, const QRectF& box, int rows, int columns) {
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(kConcrete);
  p.drawRect(box);
  const double dx = box.width() / columns;
  const double dy = box.height() / rows;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c)
      Duct(p, box.topLeft() + QPointF(dx * (c + 0.5), dy * (r + 0.5)), std::min(dx, dy) * 0.32);
}

// A sheet of paper with its corner folded, for the reports and data forms.
void Sheet(QPainter& p, const QColor& paper = kPaper) {
  QPainterPath sheet;
  sheet.moveTo(6, 2);
  sheet.lineTo(21, 2);
  sheet.lineTo(27, 8);
  sheet.lineTo(27, 30);
  sheet.lineTo(6, 30);
  sheet.closeSubpath();
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(paper);
  p.drawPath(sheet);
  p.drawLine(21, 2, 21, 8);
  p.drawLine(21, 8, 27, 8);
}

void TextLines(QPainter& p, int from, int to) {
  p.setPen(QPen(QColor(80, 80, 160), 1));
  for (int y = from; y <= to; y += 4) p.drawLine(9, y, 24, y);
}

void Letters(QPainter& p, const QRectF& box, const QString& text, const QColor& colour) {
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(static_cast<int>(box.height()));
  p.setFont(font);
  p.setPen(colour);
  p.drawText(box, Qt::AlignCenter, text);
}

void Curve(QPainter& p, const QColor& colour) {
  QPainterPath curve;
  curve.moveTo(8, 26);
  curve.cubicTo(12, 26, 13, 12, 17, 12);
  curve.cubicTo(21, 12, 21, 20, 25, 18);
  p.setPen(QPen(colour, 2));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curve);
}

// A heat source: a hot body with its rays.
void DrawHeatSource(QPainter& p, QPointF centre) {
  p.setPen(QPen(QColor(220, 40, 20), 1.5));
  for (int k = 0; k < 8; ++k) {
    p.save();
    p.translate(centre);
    p.rotate(45.0 * k);
    p.drawLine(QPointF(7, 0), QPointF(12, 0));
    p.restore();
  }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(QColor(230, 60, 30));
  p.drawEllipse(centre, 5.5, 5.5);
}

using Painter = std::function<void(QPainter&)>;

const QHash<QString, Painter>& Glyphs() {
  static const QHash<QString, Painter> glyphs{
      {QStringLiteral("MultipleDuctbanksSpeedButton"),
       [](QPainter& p) {
         Ground(p, 3);
         p.setPen(QPen(kSoil.darker(160), 1, Qt::DashLine));
         p.drawLine(0, 17, kGlyphSide, 17);
         Ductbank(p, QRectF(2, 7, 13, 8), 1, 2);
         Ductbank(p, QRectF(16, 20, 14, 9), 1, 2);
       }},
      {QStringLiteral("DuctbankSpeedButton"),
       [](QPainter& p) {
         Ground(p, 3);
         Ductbank(p, QRectF(4, 9, 24, 17), 2, 3);
       }},
      {QStringLiteral("BackfillSpeedButton"),
       [](QPainter& p) {
         Ground(p, 3);
         p.setPen(QPen(Qt::black, 1));
         p.setBrush(QColor(225, 205, 150));
         p.drawRect(QRectF(3, 9, 26, 19));
         Trefoil(p, QPointF(16, 18), 4);
       }},
      {QStringLiteral("DirectlyBuriedSpeedButton"),
       [](QPainter& p) {
         Ground(p, 3);
         Trefoil(p, QPointF(16, 19), 5);
       }},
      {QStringLiteral("BuriedDuctsSpeedButton"),
       [](QPainter& p) {
         Ground(p, 3);
         for (double x : {7.0, 16.0, 25.0}) {
           Duct(p, QPointF(x, 19), 4.5);
           Cable(p, QPointF(x, 20.5), 2.8);
         }
       }},
      {QStringLiteral("BuriedPipesSpeedButton"),
       [](QPainter& p) {
         Ground(p, 3);
         Duct(p, QPointF(16, 18), 11, QColor(210, 220, 235));
         Trefoil(p, QPointF(16, 20), 4);
       }},
      {QStringLiteral("CabInAirSpeedButton"),
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(200, 225, 250));
         p.drawRect(0, 0, kGlyphSide, 24);
         Ground(p, 24);
         p.setPen(QPen(Qt::black, 1.5));
         p.drawLine(4, 20, 28, 20);
         for (double x : {9.0, 16.0, 23.0}) Cable(p, QPointF(x, 16), 3.2);
       }},
      {QStringLiteral("HeatSourceSpeedButton"),
       [](QPainter& p) {
         Ground(p, 3);
         DrawHeatSource(p, QPointF(16, 18));
       }},
      {QStringLiteral("DuctbankOptimizerSpeedButton"),
       [](QPainter& p) {
         Ductbank(p, QRectF(3, 5, 26, 16), 2, 3);
         p.setPen(QPen(QColor(0, 120, 0), 2));
         p.drawLine(8, 27, 24, 27);
         p.drawLine(24, 27, 20, 24);
         p.drawLine(24, 27, 20, 30);
       }},
      {QStringLiteral("ResultSpeedButton"),
       [](QPainter& p) {
         QPolygonF bolt;
         bolt << QPointF(19, 2) << QPointF(8, 18) << QPointF(15, 18) << QPointF(12, 30) << QPointF(25, 12)
              << QPointF(17, 12) << QPointF(21, 2);
         p.setPen(QPen(QColor(120, 80, 0), 1));
         p.setBrush(QColor(250, 200, 30));
         p.drawPolygon(bolt);
       }},
      {QStringLiteral("SB_InfoCalculation"),
       [](QPainter& p) {
         p.setPen(QPen(QColor(0, 60, 160), 1.5));
         p.setBrush(QColor(220, 232, 255));
         p.drawEllipse(QPointF(16, 16), 13, 13);
         Letters(p, QRectF(8, 5, 16, 22), QStringLiteral("i"), QColor(0, 60, 160));
       }},
      {QStringLiteral("SB_Kest"),
       [](QPainter& p) {
         Sheet(p);
         TextLines(p, 11, 15);
         Letters(p, QRectF(8, 18, 17, 10), QStringLiteral("SS"), QColor(0, 90, 0));
       }},
      {QStringLiteral("SB_Lorn"),
       [](QPainter& p) {
         Sheet(p);
         TextLines(p, 11, 11);
         Curve(p, QColor(180, 30, 30));
       }},
      {QStringLiteral("ExcelReportButton"),
       [](QPainter& p) {
         Sheet(p, QColor(235, 250, 235));
         p.setPen(QPen(QColor(30, 120, 50), 1));
         for (int y = 12; y <= 28; y += 4) p.drawLine(8, y, 25, y);
         for (int x = 8; x <= 25; x += 6) p.drawLine(x, 12, x, 28);
       }},
      {QStringLiteral("MultipleInstallationSpeedButton"),
       [](QPainter& p) {
         Sheet(p);
         Ductbank(p, QRectF(9, 11, 8, 6), 1, 2);
         Ductbank(p, QRectF(14, 21, 9, 6), 1, 2);
       }},
      {QStringLiteral("InstallationSpeedButton"),
       [](QPainter& p) {
         Sheet(p);
         for (int y : {12, 18, 24}) {
           Cable(p, QPointF(11, y), 2.2);
           p.setPen(QPen(QColor(80, 80, 160), 1));
           p.drawLine(15, y, 24, y);
         }
       }},
      {QStringLiteral("SpecificSpeedButton"),
       [](QPainter& p) {
         Sheet(p);
         Trefoil(p, QPointF(16, 16), 3.2);
         TextLines(p, 24, 28);
       }},
      {QStringLiteral("SensitivitySpeedButton"),
       [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1));
         p.drawLine(4, 28, 29, 28);
         p.drawLine(4, 28, 4, 3);
         p.setBrush(QColor(70, 130, 200));
         int left = 7;
         for (int height : {8, 14, 20, 11}) {
           p.drawRect(left, 28 - height, 4, height);
           left += 6;
         }
       }},
      {QStringLiteral("TransientSpeedButton"),
       [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1));
         p.drawLine(4, 28, 29, 28);
         p.drawLine(4, 28, 4, 3);
         Curve(p, QColor(200, 40, 30));
       }},
      {QStringLiteral("CableDesignSpeedButton"),
       [](QPainter& p) {
         const QPointF centre(16, 16);
         p.setPen(QPen(Qt::black, 0.8));
         p.setBrush(QColor(40, 40, 40));
         p.drawEllipse(centre, 14, 14);
         p.setBrush(QColor(20, 150, 60));
         p.drawEllipse(centre, 12, 12);
         p.setBrush(QColor(235, 235, 235));
         p.drawEllipse(centre, 10, 10);
         p.setBrush(QColor(60, 60, 60));
         p.drawEllipse(centre, 6, 6);
         p.setBrush(kCopper);
         p.drawEllipse(centre, 5, 5);
       }},
      // The report window's pictures, by the names of their pictures.
      {QStringLiteral("TABREP"),
       [](QPainter& p) {
         Sheet(p);
         TextLines(p, 9, 27);
       }},
      {QStringLiteral("GRAFBAR"),
       [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1));
         p.drawLine(5, 4, 5, 27);
         p.drawLine(5, 27, 29, 27);
         Curve(p, QColor(180, 30, 30));
       }},
      {QStringLiteral("EXPOSURETIME"),
       [](QPainter& p) {
         Sheet(p);
         p.setPen(QPen(Qt::black, 1.2));
         p.setBrush(Qt::white);
         p.drawEllipse(QPointF(16, 18), 8, 8);
         p.setPen(QPen(QColor(180, 30, 30), 1.6));
         p.drawLine(QPointF(16, 18), QPointF(16, 12));
         p.drawLine(QPointF(16, 18), QPointF(20, 20));
       }},
      {QStringLiteral("LOADCURVE"),
       [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1));
         p.drawLine(5, 4, 5, 27);
         p.drawLine(5, 27, 29, 27);
         QPainterPath steps;
         steps.moveTo(5, 22);
         for (const QPointF point : {QPointF(11, 22), QPointF(11, 12), QPointF(18, 12), QPointF(18, 8), QPointF(23, 8),
                                     QPointF(23, 18), QPointF(29, 18)})
           steps.lineTo(point);
         p.setPen(QPen(QColor(20, 60, 200), 2));
         p.setBrush(Qt::NoBrush);
         p.drawPath(steps);
       }},
      {QStringLiteral("HEATSOURCE"), [](QPainter& p) { DrawHeatSource(p, QPointF(16, 16)); }},
      {QStringLiteral("PRINT"),
       [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1));
         p.setBrush(kPaper);
         p.drawRect(QRectF(9, 3, 14, 10));
         p.setBrush(QColor(150, 150, 150));
         p.drawRoundedRect(QRectF(4, 12, 24, 11), 2, 2);
         p.setBrush(kPaper);
         p.drawRect(QRectF(9, 19, 14, 10));
         TextLines(p, 22, 26);
       }},
      {QStringLiteral("COPYTOCLIP"),
       [](QPainter& p) {
         p.setPen(QPen(Qt::black, 1));
         p.setBrush(QColor(190, 150, 100));
         p.drawRoundedRect(QRectF(6, 5, 20, 25), 2, 2);
         p.setBrush(kPaper);
         p.drawRect(QRectF(9, 9, 14, 18));
         p.setBrush(QColor(120, 120, 120));
         p.drawRect(QRectF(12, 3, 8, 4));
         TextLines(p, 13, 24);
       }},
  };
  return glyphs;
}

}  // namespace ribbon_art

using ribbon_art::kGlyphSide;
using ribbon_art::kRibbonButtonHeight;
using ribbon_art::kRibbonButtonWidth;

QIcon RibbonGlyph(const QString& buttonName) {
  // Drawn once a program: each execution window (and each section the
  // network solver opens) has the same buttons. Kept to the end of the
  // process: a picture freed after the application has gone would fault.
  static QHash<QString, QIcon>& drawn = *new QHash<QString, QIcon>;
  if (const auto known = drawn.constFind(buttonName); known != drawn.constEnd()) return *known;
  const auto& glyphs = ribbon_art::Glyphs();
  const auto found = glyphs.constFind(buttonName);
  if (found == glyphs.constEnd()) return drawn[buttonName] = QIcon();
  QPixmap picture(kGlyphSide, kGlyphSide);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  (*found)(painter);
  painter.end();
  return drawn[buttonName] = QIcon(picture);
}

void ApplyRibbonGlyph(QToolButton& button) {
  const QIcon glyph = RibbonGlyph(button.objectName());
  if (glyph.isNull()) return;
  button.setIcon(glyph);
  button.setIconSize(QSize(kGlyphSide - 4, kGlyphSide - 4));
  button.setToolButtonStyle(Qt::ToolButtonIconOnly);
  button.setFixedSize(kRibbonButtonWidth, kRibbonButtonHeight);
}

}  // namespace velcor::execwindow
