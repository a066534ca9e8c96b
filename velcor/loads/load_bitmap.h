#pragma once
// The small pictures of load shapes and load curves: a shape as a staircase
// of its 24 steps, a load or heat-source curve as its day portions side by
// side, each scaled by its factor relative to the curve's largest factor.
// The operations keep no state: they draw on the surface they are given
// from the values they are given, and hand back what the caller shows
// beside the picture (load factor texts, hit boxes).

#include <QtCore/QDate>
#include <QtCore/QString>
#include <array>
#include <vector>

namespace platform::ui {
class PaintSurface;
}

namespace velcor::tables {
class TDBBaseTableShapeWin;
}

namespace velcor::loads {

inline constexpr int kSteps = 24;
inline constexpr int kMaxVisiblePortions = 7;

// A shape row as the pictures read it: per-unit values of the shape's peak.
struct ShapeRow {
  QString title;
  int shapeType = 1;
  double peakAmps = 0.0;
  std::array<double, kSteps> T{};
  std::array<double, kSteps> I{};
};

// The current row of a shape table.
ShapeRow ReadShapeRow(const tables::TDBBaseTableShapeWin& table);

// The shape editor's working values: row 0 the durations, row 1 the values
// as shown; entry 24 of each row stays 0.
struct StepValueRows {
  std::array<double, kSteps + 1> T{};
  std::array<double, kSteps + 1> I{};
};

// One portion of a load or heat-source curve.
struct CurvePortion {
  double scalingFactor = 1.0;
  int shapeType = 1;
  double peak = 1.0;  // amperes of a historical-load shape (SHAPETYPE above 1)
  std::array<double, kSteps> T{};
  std::array<double, kSteps> I{};
};

// A box of a picture: left, top, right, bottom.
struct PictureBox {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PictureBox&) const = default;
};

// What a load-curve picture shows.
struct LoadCurveView {
  QString title;
  std::vector<CurvePortion> portions;
  int firstVisible = 0;
  int highlighted = -1;        // index in `portions` drawn in red, -1 none
  double largestFactor = 1.0;  // the factor the portions are drawn relative to
  int rightEdge = 540;         // of the picture
  // Historical-load mode with the navigator's historical date shown: the
  // axis is in amperes of the largest peak of the visible portions
  // (`peaksFromPortions`), and with `startDate` valid each portion is
  // labelled with its date instead of "Portion n".
  bool historicalAxis = false;
  bool peaksFromPortions = true;
  QDate startDate;
};

// What the load-curve picture hands back to its window.
struct LoadCurveDrawn {
  std::array<PictureBox, kMaxVisiblePortions> portionBoxes{};
  PictureBox titleBox;
  QString loadFactorText;
};

class TLoadBitmap {
 public:
  // The value axis at x = 34 from y = 20 (maximum) to 120 (0), eleven
  // labelled ticks; whole numbers when `wholeAmperes`, else two decimals.
  void DrawValueAxis(platform::ui::PaintSurface& canvas, double maximum, bool wholeAmperes = false) const;
  // The shape editor's curve, step `highlighted` red (-1 none); with
  // `realValues` the axis runs to the largest value shown.
  void DrawEditedShape(platform::ui::PaintSurface& canvas, const StepValueRows& steps, int highlighted,
                       bool realValues, const QString& title, bool wholeAmperes = false) const;
  // A stored shape; returns its load factor text.
  QString DrawShape(platform::ui::PaintSurface& canvas, const ShapeRow& shape) const;
  // The 139 x 139 thumbnail of a library shape.
  void DrawThumbnail(platform::ui::PaintSurface& canvas, const ShapeRow& shape) const;
  // The curve's title, centred in 540 pixels; returns its box.
  PictureBox DrawLoadTitle(platform::ui::PaintSurface& canvas, const QString& title) const;
  LoadCurveDrawn DrawLoadCurve(platform::ui::PaintSurface& canvas, const LoadCurveView& view) const;
};

// The largest value of a heat source's portions over the steps that last,
// at least 0.1 (the scale of a heat-source curve).
double GetHeatSourceMaximum(const std::vector<CurvePortion>& portions);

// A load or heat-source curve over the time axis of a transient graph: its
// portions one day each from the portion covering the axis start, repeating.
struct CurveOnGraph {
  std::vector<CurvePortion> portions;  // empty for the no-load-change entry
  bool load = true;                    // black; a heat source is red
  double xmin = 0.0, xmax = 0.0;       // the graph's time axis, hours
  // Network edition loads start each day at their peak step, or at the event
  // hour in the dynamic-rating editions (-1: none).
  bool networkEdition = false;
  int eventHour = -1;
};

// The curve's largest scaling factor, 1.0 without portions.
double LargestScalingFactor(const std::vector<CurvePortion>& portions);

// Draws `curve` into the plot rectangle; returns its largest scaling factor.
double DrawCurveOnGraph(platform::ui::PaintSurface& canvas, int left, const CurveOnGraph& curve, int bottom, int right,
                        int top);

extern TLoadBitmap LoadBitmap;

}  // namespace velcor::loads
