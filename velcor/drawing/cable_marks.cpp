#include "velcor/drawing/cable_marks.h"

#include <algorithm>

#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_basics.h"

namespace velcor::drawing {

using platform::ui::BrushStyle;

void SetPermuteTextFont(platform::ui::PaintSurface& canvas, int mainWindowWidth) {
  platform::ui::CanvasFont& font = canvas.Font();
  font.color = QColor(255, 0, 0);
  if (mainWindowWidth > 699) {
    font.size = 12;
    font.style = platform::ui::FontBold;
  } else {
    font.name = QStringLiteral("Small Fonts");
    font.size = 7;
    font.style = platform::ui::FontRegular;
  }
}

void DrawCircuitPhaseText(platform::ui::PaintSurface& canvas, int x, int y, int circuit, const QString& phase,
                          const QString& layout) {
  const QString number = QString::number(circuit);
  if (phase != QStringLiteral("abc") && layout != QStringLiteral("d")) {
    const QString text = (layout == QStringLiteral("t") ? QStringLiteral("t") : QString()) + number + phase;
    canvas.TextOut(circuit < 10 ? x - 9 : x - 14, y - 9, text);
    return;
  }
  // All three phases at one position: the letters around the number.
  const bool twoDigits = circuit >= 10;
  canvas.TextOut(twoDigits ? x - 14 : x - 12, y - 9, number);
  const int letters = twoDigits ? x + 3 : x - 1;
  canvas.TextOut(letters, y - 18, QStringLiteral("a"));
  canvas.TextOut(letters, y - 2, QStringLiteral("b"));
  canvas.TextOut(letters + 9, y - 9, QStringLiteral("c"));
}

void DrawOutsideBoxCross(platform::ui::PaintSurface& canvas, const PixelRect& rect) {
  canvas.Pen().color = QColor(255, 0, 0);
  DrawLine(canvas, rect.left - 1, rect.top - 1, rect.right + 1, rect.bottom + 1);
  DrawLine(canvas, rect.right + 1, rect.top - 1, rect.left - 1, rect.bottom + 1);
}

void DrawCableFrame(platform::ui::PaintSurface& canvas, const QColor& colour, const PixelRect& rect, int margin,
                    bool rounded) {
  canvas.Pen().color = colour;
  canvas.Pen().width = 2;
  canvas.Brush().style = BrushStyle::Clear;
  const PixelRect r{rect.left - margin, rect.top - margin, rect.right + margin, rect.bottom + margin};
  if (rounded)
    canvas.RoundRect(r.left, r.top, r.right, r.bottom, 10, 10);
  else
    canvas.Rectangle(r.left, r.top, r.right, r.bottom);
  canvas.Brush().style = BrushStyle::Solid;
  canvas.Pen().width = 1;
}

float CableConductorTemperature(const QVariantList& results, int perDuct) {
  const auto temperature = [&results](int item) {
    return static_cast<float>(core::ItemAsFloat(results.value(item).toList().value(results::ConductorTemperature)));
  };
  float t = static_cast<float>(core::ItemAsFloat(results.value(results::ConductorTemperature)));
  QList<int> others;
  if (perDuct == 1 && !results.value(results::PhaseB).toList().isEmpty()) others = {13, 14};
  if (perDuct == 2) others = {13};
  if (perDuct >= 4) others = {13, 14, 15};
  if (perDuct == 6) others += {16, 17};
  for (const int item : others) t = std::max(t, temperature(item));
  return t;
}

}  // namespace velcor::drawing
