/*
 * Writes a riser pole caption in two rows, a title with a venting text after it and a prompt
 * below, and hands back the prompt's rectangle. The size checks all come before the first change
 * to the canvas, so an early return leaves font and brush as they were.
 */
#include "velcor/drawing/riser_pole_caption.h"

#include "platform/ui/string_table.h"

namespace velcor::drawing {

PixelRect DrawRiserPoleCaption(platform::ui::PaintSurface& canvas, const RiserPoleCaptionPlace& place) {
  const int configuration = place.configuration;
  if (configuration <= 80 || place.mainHeight <= 0 || place.mainWidth <= 0) return {};
  // The longer prompt needs a wider window.
  const double limit = place.ductEntered ? 0.2 : 0.26;
  if (static_cast<double>(place.drawHeight) / place.mainHeight < 0.075) return {};
  // A ratio equal to the limit fails too: 200 of 1000 pixels is 0.2, which gives no caption when
  // the duct is entered.
  if (!(static_cast<double>(place.viewWidth) / place.mainWidth > limit)) return {};
  platform::ui::CanvasFont& font = canvas.Font();
  const QString fontName = font.name;
  const bool wide = place.mainWidth > 699;
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  font.color = Qt::black;
  if (wide) {
    font.style = platform::ui::FontBold | platform::ui::FontUnderline;
    font.size = 8;
  } else {
    font.name = QStringLiteral("Small Fonts");
    font.style = platform::ui::FontUnderline;
    font.size = 7;
  }
  const int y = place.top + 6;
  const QString title = platform::ui::StringTable::Text(1149);
  canvas.TextOut(10, y, title);
  // Measured before the style changes, because the title and its trailing space are set in the
  // title's font.
  const int after = 10 + canvas.TextWidth(title + QLatin1Char(' '));
  const int height = canvas.TextHeight(title);
  font.color = QColor(0, 0, 255);
  font.style = wide ? platform::ui::FontBold : platform::ui::FontRegular;
  // Configurations share a text in pairs; above 86 only the title and the prompt are written.
  if (configuration == 81 || configuration == 82) canvas.TextOut(after, y, platform::ui::StringTable::Text(1144));
  if (configuration == 83 || configuration == 84) canvas.TextOut(after, y, platform::ui::StringTable::Text(1145));
  if (configuration == 85 || configuration == 86) canvas.TextOut(after, y, platform::ui::StringTable::Text(1146));
  font.color = QColor(255, 0, 0);
  const QString prompt = platform::ui::StringTable::Text(place.ductEntered ? 1148 : 1147);
  const int promptRow = y + height + 9;
  canvas.TextOut(10, promptRow, prompt);
  font.name = fontName;
  return {10, promptRow, 10 + canvas.TextWidth(prompt), promptRow + canvas.TextHeight(prompt)};
}

}  // namespace velcor::drawing
