#include "velcor/drawing/installation_captions.h"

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

void DrawBackfillMarks(platform::ui::PaintSurface& canvas, int pl, int pt, int pr, int pb) {
  const QColor green(0, 128, 0);
  int shift = 0;
  for (int d = pt + 3 + (10 - (pt + 3) % 10) % 10; d <= pb - 3; d += 10) {
    for (int i = pl + 2 + (10 - (pl + 2) % 10) % 10; i <= pr - 2 && i + shift < pr; i += 10) {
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

}  // namespace velcor::drawing
