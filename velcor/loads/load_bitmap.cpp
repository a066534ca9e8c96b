/*
 * Paints load shapes and load curves as staircases: a step is a horizontal line as wide as its
 * duration, joined to the next step by a vertical one. ReadShapeRow copies a table row into plain
 * values, and the drawing methods work from such values alone. A method clears its area before it
 * draws title, axes and curve, so the order of the calls matters. Pen, brush and font belong to
 * the surface and carry over from one helper to the next, which several methods rely on.
 */
#include "velcor/loads/load_bitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/paint_surface.h"
#include "velcor/core/number_format.h"
#include "velcor/core/rounding.h"
#include "velcor/tables/shape_table.h"

namespace velcor::loads {

TLoadBitmap LoadBitmap;

namespace {

using platform::ui::PaintSurface;
using platform::ui::PenStyle;

// The left edge plus 24 hours: 35 + 24 * 22 = 563. The three constants have to change together.
constexpr int kShapeWidth = 563;
constexpr int kPlotTop = 20;
// With kPlotTop at 20 the plot is 100 pixels high, which the factors of 100 in the drawing code
// take for granted.
constexpr int kPlotBottom = 120;
constexpr int kPlotLeft = 35;
constexpr int kPixelsPerHour = 22;
// The width of one day, about 3.08 pixels an hour. Each step is rounded by itself, so 24 steps of
// one hour take 24 * 3 = 72 pixels, while one step of 24 hours takes 74.
constexpr double kPortionWidth = 74.0;

int Round(double value) { return core::RoundHalfEven(value); }

// The shortest text of a number, as the labels of stored shapes read.
QString ShortestText(double value) { return QString::number(value, 'g', 15); }

// Leaves the brush solid white; a caller that wants another brush for its labels has to set it
// afterwards.
void Clear(PaintSurface& canvas, int left, int top, int right, int bottom) {
  canvas.Brush().color = Qt::white;
  canvas.Brush().style = platform::ui::BrushStyle::Solid;
  canvas.FillRect(left, top, right, bottom);
}

void Line(PaintSurface& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void SmallFont(PaintSurface& canvas) {
  canvas.Font().name = QStringLiteral("Small Fonts");
  canvas.Font().size = 6;
  canvas.Font().style = platform::ui::FontRegular;
  canvas.Font().color = Qt::black;
}

void TitleFont(PaintSurface& canvas) {
  canvas.Font().name = QStringLiteral("Arial");
  canvas.Font().size = 10;
  canvas.Font().style = platform::ui::FontUnderline;
  canvas.Font().color = Qt::blue;
}

void SolidPen(PaintSurface& canvas, const QColor& color = Qt::black, int width = 1) {
  canvas.Pen().color = color;
  canvas.Pen().width = width;
  canvas.Pen().style = PenStyle::Solid;
}

// A label whose middle sits on the tick at y.
void TextOnTick(PaintSurface& canvas, int x, int y, const QString& text) {
  canvas.TextOut(x, y - canvas.TextHeight(text) / 2, text);
}

void TextCentredOn(PaintSurface& canvas, int x, int y, const QString& text) {
  canvas.TextOut(x - canvas.TextWidth(text) / 2, y, text);
}

// The title of a shape picture, centred in its width.
void ShapeTitle(PaintSurface& canvas, const QString& title) {
  TitleFont(canvas);
  canvas.Brush().style = platform::ui::BrushStyle::Clear;
  canvas.TextOut((kShapeWidth - canvas.TextWidth(title)) / 2, 2, title);
  // The labels that HourGrid and DrawShape write after the title use this font without setting it
  // themselves.
  SmallFont(canvas);
}

// The time axis of a shape picture with its hour labels and dotted grid.
void HourGrid(PaintSurface& canvas) {
  SolidPen(canvas);
  Line(canvas, kPlotLeft, kPlotBottom, kShapeWidth, kPlotBottom);
  for (int n = 0; n < kSteps; ++n) {
    const int x = kPlotLeft + kPixelsPerHour * n;
    TextCentredOn(canvas, x, kPlotBottom + 5, QString::number(n));
    // Hour 0 gets its label but no grid line, as the value axis stands there.
    if (n == 0) continue;
    canvas.Pen().style = PenStyle::Dot;
    Line(canvas, x, kPlotTop, x, kPlotBottom);
  }
  // Without this the curve that DrawShape draws next would be dotted.
  SolidPen(canvas);
}

}  // namespace

// The table has to stand on the wanted row before the call. The result is a copy, so the table may
// move on before the picture is drawn.
ShapeRow ReadShapeRow(const tables::TDBBaseTableShapeWin& table) {
  ShapeRow row;
  row.title = table.GetTitle().trimmed();
  row.shapeType = table.GetShapeType();
  row.peakAmps = table.GetPeakAmps();
  for (int k = 0; k < kSteps; ++k) {
    row.T[k] = table.GetT(k);
    row.I[k] = table.GetI(k);
  }
  return row;
}

void TLoadBitmap::DrawValueAxis(PaintSurface& canvas, double maximum, bool wholeAmperes) const {
  Clear(canvas, 0, 0, 30, kPlotBottom);
  SolidPen(canvas);
  SmallFont(canvas);
  canvas.Brush().style = platform::ui::BrushStyle::Clear;
  Line(canvas, 34, kPlotTop, 34, kPlotBottom);
  for (int y = kPlotTop; y <= kPlotBottom; y += 10) {
    // The top tick shows the maximum and the bottom one 0: for a maximum of 400, y = 70 gives 400
    // * 50 / 100 = 200.
    const double value = maximum * (kPlotBottom - y) / 100.0;
    TextOnTick(canvas, 0, y, core::FormatNumber(value, wholeAmperes ? 0 : 2));
    Line(canvas, 35, y, 40, y);
  }
}

void TLoadBitmap::DrawEditedShape(PaintSurface& canvas, const StepValueRows& steps, int highlighted,
                                  bool realValues, const QString& title, bool wholeAmperes) const {
  // 1.
  double m = 1.0;
  if (realValues) {
    // Starts above 0 because the values are divided by m below. Steps without duration do not
    // count towards the maximum.
    m = 0.01;
    for (int k = 0; k < kSteps; ++k)
      if (steps.T[k] != 0.0) m = std::max(m, steps.I[k]);
  }
  // 2-3.
  Clear(canvas, 0, 0, kShapeWidth, 140);
  ShapeTitle(canvas, title);
  DrawValueAxis(canvas, m, wholeAmperes);
  HourGrid(canvas);
  // 4.
  int x = kPlotLeft;
  double total = 0.0;
  for (int k = 0; k < kSteps; ++k) {
    if (steps.T[k] == 0.0) continue;
    SolidPen(canvas, k == highlighted ? Qt::red : Qt::black);
    // A value of 150 against m = 300 lies 50 pixels above the baseline, at y = 70.
    const int y = kPlotBottom - Round(steps.I[k] / m * 100.0);
    const int end = x + Round(steps.T[k] * kPixelsPerHour);
    Line(canvas, x, y, end, y);
    // Back to black before the riser, so that only the level line of the highlighted step is red.
    SolidPen(canvas);
    total += steps.T[k];
    const int next = k + 1;
    // LineTo goes on from the end of the level line. If step 23 ends with less than 24 hours in
    // total, next is 24; the extra entry of StepValueRows holds 0, so the curve drops to the
    // baseline.
    if (total < kSteps) canvas.LineTo(end, kPlotBottom - Round(steps.I[next] / m * 100.0));
    x = end;
  }
}

// The curve is drawn in per unit and m scales only the axis labels, so a shape of a type above 1
// keeps the same outline and just gets other figures beside it.
QString TLoadBitmap::DrawShape(PaintSurface& canvas, const ShapeRow& shape) const {
  // 1-2.
  const double m = shape.shapeType > 1 ? shape.peakAmps : 1.0;
  Clear(canvas, 0, 0, kShapeWidth, 140);
  SolidPen(canvas);
  Line(canvas, 34, kPlotTop, 34, kPlotBottom);
  ShapeTitle(canvas, shape.title);
  // 3.
  for (int y = kPlotTop; y <= kPlotBottom; y += 10) {
    const double value = m * (kPlotBottom - y) / 100.0;
    TextOnTick(canvas, 0, y, m != 1.0 ? core::FormatNumber(value, 0) : ShortestText(value));
    Line(canvas, 30, y, 35, y);
  }
  // 4.
  HourGrid(canvas);
  // 5. The curve in per unit, steps of no duration included.
  int x = kPlotLeft;
  double total = 0.0, loadSum = 0.0;
  for (int k = 0; k < kSteps; ++k) {
    const int y = kPlotBottom - Round(shape.I[k] * 100.0);
    const int end = x + Round(shape.T[k] * kPixelsPerHour);
    Line(canvas, x, y, end, y);
    total += shape.T[k];
    const int next = k + 1;
    // ShapeRow has 24 entries, without the spare one of StepValueRows, so next is checked before
    // it is used as an index.
    if (total < kSteps && next < kSteps) canvas.LineTo(end, kPlotBottom - Round(shape.I[next] * 100.0));
    // 12 hours at 1.0 and 12 at 0.5 sum to 18, and 18 / 24 gives a load factor of 0.75. A shape
    // shorter than a day is still divided by 24, as if its remaining hours were at 0.
    loadSum += shape.T[k] * shape.I[k];
    x = end;
  }
  // 6.
  return core::FormatNumber(loadSum / std::max(24.0, total), 2);
}

void TLoadBitmap::DrawThumbnail(PaintSurface& canvas, const ShapeRow& shape) const {
  constexpr int kBottom = 105;
  // 1-2.
  const double m = shape.shapeType > 1 ? shape.peakAmps : 1.0;
  Clear(canvas, 0, 0, 139, 139);
  SolidPen(canvas);
  Line(canvas, 34, 5, 34, kBottom);
  SmallFont(canvas);
  canvas.Brush().style = platform::ui::BrushStyle::Clear;
  // 3.
  for (int y = 5; y <= kBottom; y += 10) {
    TextOnTick(canvas, 2, y, ShortestText((kBottom - y) / 100.0 * m));
    Line(canvas, 30, y, 35, y);
  }
  // 4. A value that is no number ends the picture where it stands.
  int x = kPlotLeft;
  double total = 0.0;
  // Steps after a full day are left out here, while DrawShape goes through all 24.
  for (int k = 0; k < kSteps && total < kSteps; ++k) {
    if (!std::isfinite(shape.T[k]) || !std::isfinite(shape.I[k])) return;
    const int y = kBottom - Round(shape.I[k] * 100.0);
    const int end = x + Round(shape.T[k] * kPortionWidth / kSteps);
    Line(canvas, x, y, end, y);
    total += shape.T[k];
    const int next = k + 1;
    if (total < kSteps && next < kSteps) {
      // The riser needs the next step's value one pass early, so that value is checked before it
      // is rounded.
      if (!std::isfinite(shape.I[next])) return;
      canvas.LineTo(end, kBottom - Round(shape.I[next] * 100.0));
    }
    x = end;
  }
  // 5.
  Line(canvas, kPlotLeft, kBottom, 111, kBottom);
  canvas.Polyline({{0, 114}, {0, 0}, {111, 0}, {111, 114}, {0, 114}});
}

PictureBox TLoadBitmap::DrawLoadTitle(PaintSurface& canvas, const QString& title) const {
  TitleFont(canvas);
  Clear(canvas, 0, 0, 540, 18);
  // Measured once the title font is set, because both the centring and the returned box depend on
  // this width.
  const int width = canvas.TextWidth(title);
  const int x = (540 - width) / 2;
  canvas.TextOut(x, 1, title);
  const PictureBox box{x, 1, x + width, canvas.TextHeight(title)};
  // 4. The portion labels' font.
  canvas.Font().color = Qt::black;
  canvas.Font().style = platform::ui::FontRegular;
  canvas.Font().size = 10;
  return box;
}

LoadCurveDrawn TLoadBitmap::DrawLoadCurve(PaintSurface& canvas, const LoadCurveView& view) const {
  LoadCurveDrawn drawn;
  const int count = static_cast<int>(view.portions.size());
  const int first = std::max(0, view.firstVisible);
  // No more than seven portions are shown, the size of portionBoxes. With 10 portions, first = 2
  // gives last = 8, and first = 5 gives 9, the end of the curve.
  const int last = std::min(count - 1, count > kMaxVisiblePortions - 1 ? first + kMaxVisiblePortions - 1 : count - 1);
  // A curve without a largest factor is drawn at its own factors.
  const double b = view.largestFactor > 0.0 ? view.largestFactor : 1.0;
  // 1-2.
  drawn.titleBox = DrawLoadTitle(canvas, view.title);
  Clear(canvas, 35, 19, view.rightEdge, 140);
  canvas.Brush().style = platform::ui::BrushStyle::Clear;
  // 3-4.
  QDate date = view.startDate;
  const bool dateLabels = view.historicalAxis && date.isValid();
  drawn.portionBoxes.front().left = kPlotLeft;
  drawn.portionBoxes.front().top = kPlotTop;
  // 5. Outside the historical axis the scale is per unit from the start, so
  // a shape in amperes drawn first is never divided by 0.
  double d = 1.0;
  if (view.historicalAxis) {
    d = 0.01;
    if (view.peaksFromPortions)
      for (int p = first; p <= last; ++p)
        if (view.portions[p].shapeType > 1) d = std::max(d, view.portions[p].peak);
  }
  // 6.
  int x0 = kPlotLeft;
  float loadSum = 0.0f;
  double hours = 0.0;
  for (int p = first; p <= last; ++p) {
    const CurvePortion& portion = view.portions[p];
    const bool selected = p == view.highlighted;
    SolidPen(canvas, selected ? Qt::red : Qt::black, selected ? 2 : 1);
    const double s = portion.scalingFactor;
    double o = portion.peak;
    if (portion.shapeType <= 1) {
      o = 1.0;
      d = 1.0;
    }
    if (dateLabels) {
      TextCentredOn(canvas, x0 + 38, 121, date.toString(QStringLiteral("MM/dd/yyyy")));
      date = date.addDays(1);
    } else {
      TextCentredOn(canvas, x0 + 37, 121, QStringLiteral("Portion ") + QString::number(p + 1));
    }
    // With I = 0.8, o = 400, d = 800, s = 1 and b = 2 the height is 0.8 * 0.5 * 100 * 0.5 = 20
    // pixels, so y = 100.
    const auto yOf = [&](int k) { return kPlotBottom - Round(portion.I[k] * o / d * 100.0 * s / b); };
    int x = x0;
    double total = 0.0;
    for (int k = 0; k < kSteps && total < kSteps; ++k) {
      // A step without duration ends the portion. Its total then stays below 24, and xEnd falls
      // back to the nominal width of 74 pixels.
      if (portion.T[k] == 0.0) break;
      const int y = yOf(k);
      const int end = x + Round(portion.T[k] * kPortionWidth / kSteps);
      Line(canvas, x, y, end, y);
      total += portion.T[k];
      loadSum += static_cast<float>(portion.T[k] * portion.I[k] * s / b);
      if (total < kSteps && k < kSteps - 1) canvas.LineTo(end, yOf(k + 1));
      x = end;
    }
    const int xEnd = total >= kSteps ? x : x0 + static_cast<int>(kPortionWidth);
    SolidPen(canvas);
    canvas.Pen().style = PenStyle::Dot;
    Line(canvas, xEnd, 130, xEnd - 1, kPlotTop);
    canvas.Pen().style = PenStyle::Solid;
    // Boxes count from the first visible portion, so box 0 belongs to portions[first]. The right
    // edge is known only once the steps are drawn, and the next box starts from it.
    PictureBox& box = drawn.portionBoxes[p - first];
    box.right = xEnd - 1;
    box.bottom = 130;
    if (p < last) drawn.portionBoxes[p - first + 1] = {xEnd + 1, kPlotTop, 0, 0};
    x0 = xEnd;
    // Each visible portion counts as a full day, even when its steps end early. A sum of 2000 or
    // more is replaced by these hours below and so reads as a factor of 1.
    hours += kSteps;
  }
  // 7.
  SolidPen(canvas);
  Line(canvas, kPlotLeft, kPlotBottom, 540, kPlotBottom);
  // 8.
  drawn.loadFactorText =
      hours > 0.0 ? core::FormatNumber((loadSum >= 2000.0f ? hours : loadSum) / hours, 2) : QStringLiteral("0.0");
  // 9.
  DrawValueAxis(canvas, d, view.historicalAxis);
  return drawn;
}

double GetHeatSourceMaximum(const std::vector<CurvePortion>& portions) {
  double maximum = 0.1;
  for (const CurvePortion& portion : portions)
    for (int k = 0; k < kSteps; ++k)
      if (portion.T[k] != 0.0) maximum = std::max(maximum, portion.I[k]);
  return maximum;
}

}  // namespace velcor::loads
