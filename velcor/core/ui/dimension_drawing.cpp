#include "velcor/core/ui/dimension_drawing.h"

#include <array>

#include "platform/os/paths.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/rounding.h"

namespace velcor::core {
namespace {

using platform::ui::BrushStyle;
using platform::ui::PaintSurface;

// How far each of the five pixel pairs of an arrowhead lies off the line.
constexpr std::array<int, 5> kArrowSpread = {1, 2, 3, 4, 4};

// Pixel pairs from `first` onwards in direction `along`, spread across the line.
void DrawArrowhead(PaintSurface& canvas, QPoint first, QPoint along, QPoint across) {
  const QColor color = canvas.Pen().color;
  for (int step = 0; step < static_cast<int>(kArrowSpread.size()); ++step) {
    const QPoint centre = first + along * step;
    canvas.SetPixel(centre.x() + across.x() * kArrowSpread[step], centre.y() + across.y() * kArrowSpread[step], color);
    canvas.SetPixel(centre.x() - across.x() * kArrowSpread[step], centre.y() - across.y() * kArrowSpread[step], color);
  }
}

void Line(PaintSurface& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

QString ValueText(double value) {
  return QLatin1Char(' ') + QString::number(value, 'f', 3);
}

// White box and black bold italic size-8 text; the font is set first so that
// the caller's width measures the text as drawn.
void SetLabelStyle(PaintSurface& canvas) {
  canvas.Font().style = platform::ui::FontBold | platform::ui::FontItalic;
  canvas.Font().size = 8;
  canvas.Font().color = Qt::black;
}

void DrawLabel(PaintSurface& canvas, const QString& text, int left, int boxTop, int boxBottom, int textTop) {
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = BrushStyle::Solid;
  canvas.Brush().bitmap = QImage();
  canvas.Pen().color = Qt::white;
  canvas.Rectangle(left, boxTop, left + canvas.TextWidth(text), boxBottom);
  canvas.TextOut(left, textTop, text);
}

const char* const kSurfaceTextureFiles[kSurfaceTextureCount] = {
    "Asphalt1.bmp", "Asphalt2.bmp", "Asphalt3.bmp", "Cement1.bmp", "Cement2.bmp",
    "Grass1.bmp",   "Grass2.bmp",   "Gravel1.bmp",  "Gravel2.bmp", "Gravel3.bmp",
    "Soil1.bmp",    "Soil2.bmp",    "Soil3.bmp",    "Soil4.bmp",   "Sand1.bmp",
    "Sand2.bmp",    "Greenstone.bmp", "Stone1.bmp", "Stone2.bmp",
};

}  // namespace

void DrawHorizontalDimension(int x1, int x2, int y, double value, const QString& units, PaintSurface& canvas) {
  Line(canvas, x1 - 1, y - 6, x1 - 1, y + 6);
  Line(canvas, x2, y - 6, x2, y + 6);
  if (x2 - x1 <= 20) {
    Line(canvas, x1 - 1, y, x1 - 8, y);
    DrawArrowhead(canvas, QPoint(x1 - 1, y), QPoint(-1, 0), QPoint(0, 1));
    Line(canvas, x2, y, x2 + 7, y);
    DrawArrowhead(canvas, QPoint(x2, y), QPoint(1, 0), QPoint(0, 1));
  } else {
    Line(canvas, x1, y, x2, y);
    DrawArrowhead(canvas, QPoint(x1, y), QPoint(1, 0), QPoint(0, 1));
    DrawArrowhead(canvas, QPoint(x2 - 1, y), QPoint(-1, 0), QPoint(0, 1));
  }
  if (value == 0.0 && units.isEmpty()) return;

  QString text = ValueText(value);
  if (!units.isEmpty()) text += QLatin1Char(' ') + units + QLatin1Char(' ');
  SetLabelStyle(canvas);
  const int left = x1 + RoundHalfEven((x2 - x1 - canvas.TextWidth(text)) / 2.0);
  DrawLabel(canvas, text, left, y + 4, y + 14, y + 6);
}

void DrawVerticalDimension(int y1, int y2, int x, double value, PaintSurface& canvas) {
  Line(canvas, x, y1, x, y2);
  Line(canvas, x - 6, y1, x + 6, y1);
  Line(canvas, x - 6, y2, x + 6, y2);
  DrawArrowhead(canvas, QPoint(x, y1 + 1), QPoint(0, 1), QPoint(1, 0));
  DrawArrowhead(canvas, QPoint(x, y2 - 1), QPoint(0, -1), QPoint(1, 0));

  const QString text = ValueText(value);
  SetLabelStyle(canvas);
  const int left = x - RoundHalfEven(canvas.TextWidth(text) / 2.0);
  const int middle = y1 + RoundHalfEven((y2 - y1) / 2.0);
  DrawLabel(canvas, text, left, middle - 8, middle + 8, middle - 6);
}

QString SurfaceTextureFileName(int index) {
  if (index < 0 || index >= kSurfaceTextureCount) return {};
  return QString::fromLatin1(kSurfaceTextureFiles[index]);
}

bool LoadSurfaceTexture(int index, QImage& bitmap) {
  const QString name = SurfaceTextureFileName(index);
  if (name.isEmpty()) return true;
  const std::string path = platform::os::NativePath((ProgramFolder() + name).toStdString());
  QImage loaded;
  if (!loaded.load(QString::fromStdString(path))) return false;
  bitmap = std::move(loaded);
  return true;
}

}  // namespace velcor::core
