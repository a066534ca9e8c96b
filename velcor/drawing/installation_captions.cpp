#include "velcor/drawing/installation_captions.h"

#include <algorithm>

#include "platform/ui/string_table.h"

namespace velcor::drawing {

void SetStatusCaptionFont(platform::ui::PaintSurface& canvas, int mainWindowWidth) {
  platform::ui::CanvasFont& font = canvas.Font();
  font.color = QColor(0, 0, 255);
  if (mainWindowWidth >= 700) {
    font.style = platform::ui::FontBold;
    font.size = 8;
  } else {
    font.name = QStringLiteral("Small Fonts");
    font.size = 7;
    font.style = platform::ui::FontRegular;
  }
}

QString AmbientCaption(double ambient) {
  return platform::ui::StringTable::Text(1131) + QLatin1Char(' ') + QString::number(ambient, 'f', 1) +
         QStringLiteral(u"\u00B0C");
}

QString NativeSoilCaption(double rhos) {
  return platform::ui::StringTable::Text(1132) + QLatin1Char(' ') + QString::number(rhos, 'f', 3) +
         QStringLiteral(u"\u00B0C-M/W");
}

namespace {

// The first multiple of 10 at or after `value`.
int NextTen(int value) { return value + (10 - value % 10) % 10; }

}  // namespace

void DrawBackfillMarks(platform::ui::PaintSurface& canvas, int pl, int pt, int pr, int pb) {
  const QColor green(0, 128, 0);
  // Only the marks that can land on the surface are visited: a box the scale
  // puts far beyond it costs no more than one over the whole surface.
  const QSize size = canvas.Size();
  const int firstRow = NextTen(pt + 3);
  const int startRow = std::max(firstRow, NextTen(-10));
  const int lastRow = std::min(pb - 3, size.height() + 10);
  const int firstColumn = std::max(NextTen(pl + 2), NextTen(-20));
  const int lastColumn = std::min(pr - 2, size.width() + 10);
  // Rows alternate their shift from the box's first row on.
  int shift = ((startRow - firstRow) / 10) % 2 == 0 ? 0 : 5;
  for (int d = startRow; d <= lastRow; d += 10) {
    for (int i = firstColumn; i <= lastColumn && i + shift < pr; i += 10) {
      const int x = i + shift;
      canvas.SetPixel(x, d, green);
      for (int k = 1; k <= 2; ++k) {
        canvas.SetPixel(x - k, d, green);
        canvas.SetPixel(x + k, d, green);
        canvas.SetPixel(x, d - k, green);
        canvas.SetPixel(x, d + k, green);
      }
    }
    shift = 5 - shift;
  }
}

void DrawUndrawableViewCaption(platform::ui::PaintSurface& canvas, int left, int top) {
  platform::ui::CanvasFont& font = canvas.Font();
  font.color = Qt::black;
  font.style = platform::ui::FontBold;
  font.size = 8;
  canvas.TextOut(left, top, kUndrawableViewCaption);
}

}  // namespace velcor::drawing
