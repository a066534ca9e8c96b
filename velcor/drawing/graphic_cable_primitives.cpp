// The circles, core circles, sector conductors and wire rings of the cable
// picture, with the highlight of the selected layer and the one selected
// dimension: extension lines down to the foot of the draw area and an arrow
// across them.

#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/paint_surface.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/ui/dimension_drawing.h"
#include "velcor/core/units.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::drawing {
namespace {

constexpr int kExtensionLineFoot = 19;  // above the bottom of the draw area
// The arrow runs 27 - 19 = 8 pixels above the feet of the extension lines, so the lines reach past
// it.
constexpr int kArrowHeight = 27;
constexpr int kRoundWires = 1;
// DrawWireRing puts this in place of the caller's count when the wires touch, because their
// spacing then follows from the wire size.
constexpr int kTouchingWireCount = 90;

// A pixel value: rounded to one decimal, then everything from the point on dropped.
int Trunc1(double value) {
  // 12.96 becomes "13.0" and gives 13, while 12.94 becomes "12.9" and gives 12. The rounding step
  // keeps a product such as 49.9999999 from losing a whole pixel. Negative values are cut towards
  // zero, so offsets to the left and right of a centre stay equal.
  const QString text = core::FormatNumber(value, 1);
  const int point = text.indexOf(QLatin1Char('.'));
  return (point < 0 ? text : text.left(point)).toInt();
}

double RoundTo1(double value) { return core::FormatNumber(value, 1).toDouble(); }

// The angle loses its fraction here: 5.45 degrees is drawn at 5. Code that needs the exact angle
// calls core::DegreesToRadians directly.
double Radians(double degrees) { return core::DegreesToRadians(Trunc1(degrees)); }

// The first two are compared with SelectedDimension and the third with layer keys, character by
// character.
const QString kDiameter = QStringLiteral("DIAM");
const QString kThickness = QStringLiteral("TH");
const QString kConductor = QStringLiteral("COND");

}  // namespace

// The offset is cut to whole pixels before x0 is added. As y grows downwards on the screen, angles
// run clockwise from the right: 90 is straight below the centre.
int TGraphicCable::PolarToX(int x0, double angle, double radius) const {
  return x0 + Trunc1(std::cos(Radians(angle)) * radius);
}

int TGraphicCable::PolarToY(int y0, double angle, double radius) const {
  return y0 + Trunc1(std::sin(Radians(angle)) * radius);
}

// Hatches over a circle that is already filled. The brush colour is put back, but the style is
// left Solid whatever it was before.
void TGraphicCable::HatchCircle(int x, int y, int radius) {
  const QColor kept = Canvas->Brush().color;
  Canvas->Brush().color = Qt::black;
  Canvas->Brush().style = platform::ui::BrushStyle::DiagonalCross;
  Canvas->Ellipse(x - radius, y - radius, x + radius, y + radius);
  Canvas->Brush().style = platform::ui::BrushStyle::Solid;
  Canvas->Brush().color = kept;
}

// Leaves the pen in the dimension colour with width 1; callers that go on drawing outlines have to
// set it back.
void TGraphicCable::ExtensionLine(int x, int fromY) {
  Canvas->Pen().color = GetColour(CableColour::DimensionColour);
  Canvas->Pen().width = 1;
  Canvas->MoveTo(x, fromY);
  Canvas->LineTo(x, DrawArea.bottom - kExtensionLineFoot);
}

// The brush is saved around the shared drawing routine so that the next layer is still filled with
// its own colour. The pen is not restored but left in the dimension colour.
void TGraphicCable::DimensionArrow(int fromX, int toX) {
  const platform::ui::CanvasBrush brush = Canvas->Brush();
  Canvas->Pen().color = GetColour(CableColour::DimensionColour);
  Canvas->Pen().width = 1;
  core::DrawHorizontalDimension(fromX + 1, toX, DrawArea.bottom - kArrowHeight, 0, QString(), *Canvas);
  Canvas->Brush() = brush;
  Canvas->Pen().color = GetColour(CableColour::DimensionColour);
}

// ThicknessEdgePending is true while no outer edge has been marked. The first call marks the edge
// and remembers its x for the arrow; further calls do nothing until CloseThicknessDimension sets
// the flag again.
void TGraphicCable::StartThicknessDimension(int leftEdge) {
  if (!ThicknessEdgePending) return;
  ExtensionLine(leftEdge, CentreY);
  ThicknessStartX = leftEdge;
  ThicknessEdgePending = false;
}

// The first layer drawn inside the selected one closes its thickness.
void TGraphicCable::CloseThicknessDimension(int leftEdge, int fromY) {
  // Nothing is closed before an outer edge exists. With the outer edge at x = 100 and the next
  // circle's edge at 112, the arrow spans 100 to 112; setting the flag again then keeps circles
  // further in from adding more arrows.
  if (SelectedDimension != kThickness || ThicknessEdgePending) return;
  ExtensionLine(leftEdge, fromY);
  DimensionArrow(ThicknessStartX, leftEdge);
  ThicknessEdgePending = true;
}

// Draws one layer around the cable centre with the brush the caller has set. Layers have to come
// from the outside in: each circle covers the middle of the one before, and the thickness
// dimension relies on the next circle being the inner edge.
void TGraphicCable::DrawLayerCircle(const QString& key, double diameter) {
  const int a = Trunc1(Scale * diameter / 2);
  Canvas->Ellipse(CentreX - a, CentreY - a, CentreX + a, CentreY + a);
  // A circle without a key must not count as selected, which it would if SelectedLayer were empty
  // too.
  if (!key.isEmpty() && key == SelectedLayer) {
    HatchCircle(CentreX, CentreY, a);
    Canvas->Pen().color = GetColour(CableColour::DimensionColour);
    Canvas->Pen().width = 1;
    if (SelectedDimension == kDiameter) {
      ExtensionLine(CentreX - a, CentreY);
      // A sector-shaped conductor is measured from the left edge to the cable centre, half the
      // circle, instead of across all of it.
      if (key == kConductor && IsSectorShaped()) {
        ExtensionLine(CentreX, CentreY);
        DimensionArrow(CentreX - a, CentreX);
      } else {
        ExtensionLine(CentreX + a, CentreY);
        DimensionArrow(CentreX - a, CentreX + a);
      }
    } else if (SelectedDimension == kThickness) {
      // The conductor's arrow lies inside its own circle, 4 pixels in from each side, and does not
      // wait for an inner layer to close it.
      if (key == kConductor) {
        const platform::ui::CanvasBrush brush = Canvas->Brush();
        core::DrawHorizontalDimension(CentreX - a + 4, CentreX + a - 4, CentreY, 0, QString(), *Canvas);
        Canvas->Brush() = brush;
      } else {
        StartThicknessDimension(CentreX - a);
      }
    }
  } else {
    CloseThicknessDimension(CentreX - a, CentreY);
  }
  Canvas->Pen().color = Qt::black;
  if (DetailsShown) AddLegendLine(key, CentreX, CentreY, a);
}

// Draws one circle around a core centre and returns its radius in pixels. Single wires come
// through here too, with an empty key, so that neither the highlight nor the dimensions apply to
// them.
int TGraphicCable::DrawCoreCircle(int x, int y, const QString& key, double diameter) {
  const int r = Trunc1(Scale * diameter / 2);
  Canvas->Ellipse(x - r, y - r, x + r, y + r);
  const QColor penColour = Canvas->Pen().color;
  // A line from the cable centre to this core's centre, drawn with the conductor whichever layer
  // is selected.
  if (SelectedDimension == QLatin1String("3\\rR") && key == kConductor) {
    Canvas->Pen().color = GetColour(CableColour::DimensionColour);
    Canvas->MoveTo(CentreX, CentreY);
    Canvas->LineTo(x, y);
  }
  if (IsThreeCore() && !IsPipeType() && !key.isEmpty()) {
    if (key != SelectedLayer) {
      CloseThicknessDimension(x - r, y);
    } else {
      HatchCircle(x, y, r);
      Canvas->Pen().color = GetColour(CableColour::DimensionColour);
      if (SelectedDimension == kDiameter) {
        ExtensionLine(x - r, y);
        ExtensionLine(x + r, y);
        DimensionArrow(x - r, x + r);
        // Clearing the selection marks the dimension as done, so circles drawn later do not repeat
        // it.
        SelectedDimension.clear();
      } else if (SelectedDimension == kThickness) {
        if (key == kConductor) {
          ExtensionLine(x - r + 4, y);
          ExtensionLine(x + r - 4, y);
          DimensionArrow(x - r + 4, x + r - 4);
          SelectedDimension.clear();
        } else if (ThicknessEdgePending) {
          // Same bookkeeping as StartThicknessDimension, but the line starts at the height of this
          // core and not at the cable centre.
          ExtensionLine(x - r, y);
          ThicknessStartX = x - r;
          ThicknessEdgePending = false;
        }
      }
    }
  }
  Canvas->Pen().color = penColour;
  return r;
}

// Draws the same layer on all three cores: top, lower right, lower left. The caller's brush colour
// is set again before the second and third core, since drawing wires can leave another colour in
// the brush.
void TGraphicCable::DrawThreeCoreLayer(const QString& key, bool withWires, double diameter) {
  // Only the last core, the lower-left one, draws the dimension.
  const QString keptDimension = SelectedDimension;
  SelectedDimension.clear();
  const QColor brushColour = Canvas->Brush().color;

  const int c = Trunc1(Scale * Draw.CoreCentreRadius);
  const int topRadius = DrawCoreCircle(CentreX, CentreY - c, key, diameter);
  if (withWires) DrawSkidWires(CentreX, CentreY - c);
  if (DetailsShown) AddLegendLine(key, CentreX, CentreY - c, topRadius);

  // The cores sit 120 degrees apart on one circle. If Scale * CoreCentreRadius is 100, the top
  // core is 100 pixels above the centre and the lower two are 86 to the side and 50 below.
  const double angle = core::DegreesToRadians(210);
  const int e = Trunc1(Scale * std::abs(std::cos(angle)) * Draw.CoreCentreRadius);
  const int f = Trunc1(Scale * std::abs(std::sin(angle)) * Draw.CoreCentreRadius);
  Canvas->Brush().color = brushColour;
  DrawCoreCircle(CentreX + e, CentreY + f, key, diameter);
  if (withWires) DrawSkidWires(CentreX + e, CentreY + f);

  // The dimension comes back just before the third core. If that core draws it, DrawCoreCircle
  // clears it for good; otherwise it stays selected for the layers that follow.
  if (!keptDimension.isEmpty()) SelectedDimension = keptDimension;
  Canvas->Brush().color = brushColour;
  DrawCoreCircle(CentreX - e, CentreY + f, key, diameter);
  if (withWires) DrawSkidWires(CentreX - e, CentreY + f);
  // For flat straps, the leader line of DrawLayLengthPointer is to start at the centre of the
  // lower-left core.
  if (withWires && Read(CableRecord, design::SknRoundWi) == kFlatStraps) {
    LayPictureAnchorX = CentreX - e;
    LayPictureAnchorY = CentreY + f;
  }

  // Spans the centres of the two lower cores, 2 * e pixels, and is drawn once, with the conductor
  // layer.
  if (key == kConductor && SelectedDimension == QLatin1String("AXIAL_SPACING")) {
    ExtensionLine(CentreX - e, CentreY + f);
    ExtensionLine(CentreX + e, CentreY + f);
    DimensionArrow(CentreX - e, CentreX + e);
    Canvas->Pen().color = Qt::black;
    SelectedDimension.clear();
  }
}

// The diameter given is that of the insulation circle; the conductor circle gets two thirds of it,
// so 30 gives 20. The insulation is drawn first so that the conductor lies on top and can close
// its thickness dimension.
void TGraphicCable::DrawSectorConductors(const QString& key, double diameter) {
  Canvas->Brush().color = LayerColour(CableColour::InsulationColour);
  DrawLayerCircle(QStringLiteral("3\\INSU"), diameter);
  Canvas->Brush().color = LayerColour(CableColour::ConductorColour);
  DrawLayerCircle(key, 2 * diameter / 3);

  // Three radii cut the conductor circle into its sectors.
  const bool screened = HasInsulationScreen();
  auto cutLines = [this](double radius) {
    // On the screen these point straight down, to the upper left and to the upper right.
    for (int theta : {90, 210, 330}) {
      const double rad = core::DegreesToRadians(theta);
      Canvas->MoveTo(CentreX, CentreY);
      Canvas->LineTo(CentreX + Trunc1(std::cos(rad) * radius), CentreY + Trunc1(std::sin(rad) * radius));
    }
  };
  double R = 2 * diameter / 3 * Scale / 2;
  Canvas->Pen().width = screened ? 3 : 2;
  Canvas->Pen().color = GetColour(CableColour::InsulationColour);
  cutLines(R);
  if (screened) {
    Canvas->Pen().width = 1;
    Canvas->Pen().color = Qt::black;
    // R now belongs to the insulation screen, and the dimensions below are measured with this
    // value instead of the conductor's radius.
    R = Scale * Draw.InsulationScreenDrawDiameter / 2;
    cutLines(R);
  }

  const bool across = SelectedDimension == QLatin1String("RADIUS_CIRCUMSCRIBING_BY_2");
  const bool axial = SelectedDimension == QLatin1String("AXIAL_SPACING");
  if (across || axial) {
    Canvas->Pen().color = GetColour(CableColour::DimensionColour);
    Canvas->Pen().width = 1;
    // The first dimension spans the full circle, from CentreX - R to CentreX + R. The second spans
    // two points halfway out in the lower sectors: with R = 100 they lie 43 pixels to either side
    // and 25 below the centre.
    const double divisor = across ? 1 : 2;
    const double first = core::DegreesToRadians(across ? 180 : 210);
    const double second = core::DegreesToRadians(across ? 180 : 330);
    const int x1 = CentreX + Trunc1(std::cos(first) * R / divisor);
    const int y1 = CentreY - Trunc1(std::sin(first) * R / divisor);
    const int x2 = across ? CentreX - Trunc1(std::cos(second) * R) : CentreX + Trunc1(std::cos(second) * R / divisor);
    const int y2 = CentreY - Trunc1(std::sin(second) * R / divisor);
    ExtensionLine(x1, y1);
    ExtensionLine(x2, y2);
    DimensionArrow(x1, x2);
    SelectedDimension.clear();
  }
  Canvas->Pen().width = 1;
  Canvas->Pen().color = Qt::black;
}

void TGraphicCable::DrawWireAt(int x, int y, double angle, double centreRadius, double wireDiameter,
                               const QColor& colour) {
  const int wx = PolarToX(x, angle, centreRadius);
  const int wy = PolarToY(y, angle, centreRadius);
  Canvas->Pen().width = 1;
  Canvas->Brush().color = colour;
  Canvas->Brush().style = platform::ui::BrushStyle::Solid;
  // Where the last wire meets the first, the wire is already there.
  if (const auto* pixels = dynamic_cast<const platform::ui::Canvas*>(Canvas)) {
    // Only a Canvas can be asked for its pixels; on other surfaces the wire is drawn in any case.
    if (pixels->Pixel(wx, wy).rgb() == colour.rgb()) return;
  }
  DrawCoreCircle(wx, wy, QString(), wireDiameter);
}

void TGraphicCable::DrawFlatStrap(int x, int y, double angle, double innerRadius, double outerRadius,
                                  double sectorAngle) {
  Canvas->Pen().color = GetColour(CableColour::FlatStrapColour);
  const int half = static_cast<int>(std::nearbyint(sectorAngle / 4 + 0.5));
  auto line = [&](double radius1, double angle1, double radius2, double angle2) {
    Canvas->MoveTo(PolarToX(x, angle1, radius1), PolarToY(y, angle1, radius1));
    Canvas->LineTo(PolarToX(x, angle2, radius2), PolarToY(y, angle2, radius2));
  };
  for (int m = half; m > 0; m -= 2) {
    line(outerRadius, angle - m, innerRadius, angle - m);
    line(outerRadius, angle + m, innerRadius, angle + m);
  }
  // Steps from the outer radius inwards and stops before passing the inner one: a strap 5 pixels
  // thick gets lines at 0, 2 and 4.
  for (int m = 0; outerRadius - innerRadius >= m; m += 2) {
    line(outerRadius - m, angle - half, outerRadius - m, angle + half);
  }
  Canvas->Pen().color = Qt::black;
}

// Places wires or straps between two circles. All sizes are turned into pixels first: scaled
// diameters of 100 and 110 give q = 50, r = 55 and wires w = 5 pixels thick.
void TGraphicCable::DrawWireRing(int x, int y, double innerDiameter, double outerDiameter, int count,
                                 const QColor& colour, bool touching, bool pipeType) {
  if (count <= 0) return;
  const int n = touching ? kTouchingWireCount : count;
  const double q = RoundTo1(Scale * innerDiameter) / 2;
  const double r = RoundTo1(Scale * outerDiameter) / 2;
  const double w = r - q;
  const double s = w / 2;
  // Half a wire over the distance to its centre is the tangent of half the angle the wire takes
  // up. Here g = 2.5 / 52.5, about 0.048, which makes delta about 5.45 degrees.
  const double g = s / (q + s);
  // Twice the arc tangent of g, by the first two terms of its series.
  double delta = (g - g * g * g / 3) * 2 * 180 / 3.1416;

  const double keptScale = Scale;
  // The sizes are already in pixels, and DrawCoreCircle would scale them a second time. Each way
  // out from here on has to put the old Scale back.
  Scale = 1;
  // Normally the wires are centred in the ring, at 52.5 in the example; for a pipe type they are
  // centred on the inner circle, at 50.
  const double centreRadius = pipeType ? r - 2 * s : r - s;
  if (touching && delta / Scale * (n - 1) < 360) {
    for (int k = 1; k <= n; ++k) {
      const double angle = k * delta;
      DrawWireAt(x, y, angle, centreRadius, w, colour);
      if (angle >= 360) break;
    }
    Scale = keptScale;
    return;
  }
  // Separate wires share the full turn, but never closer than touching. In the example 36 wires
  // stand 10 degrees apart, while 100 would need 3.6, so the spacing stays 5.45 and fewer are
  // drawn.
  if (!touching && 360.0 / n > delta) delta = 360.0 / n;
  const bool round = Read(CableRecord, design::SknRoundWi) == kRoundWires;
  // The small allowance lets the step at 360 degrees count despite rounding; it falls on the first
  // wire again.
  for (int k = 0; k * delta <= 360 + 1e-9; ++k) {
    if (round) {
      DrawWireAt(x, y, k * delta, centreRadius, w, colour);
    } else {
      DrawFlatStrap(x, y, k * delta, q, r, delta);
    }
  }
  Scale = keptScale;
}

// For LENGTH_OF_LAY the picture alone is drawn, at the given place. Other keys ignore x and y: the
// picture goes to the upper left, and a leader line joins it to the anchor.
void TGraphicCable::DrawLayLengthPointer(const QImage& picture, const QString& key, int x, int y) {
  if (key == QLatin1String("LENGTH_OF_LAY")) {
    Canvas->Draw(x, y + 15, picture);
    return;
  }
  const int left = CentreX - 3 * (CentreX / 4);
  const int top = CentreY - CentreY / 2;
  Canvas->Draw(left, top, picture);
  Canvas->Pen().width = 1;
  const QColor leader = GetColour(CableColour::LeaderLineColour);
  Canvas->Pen().color = leader;
  const int ax = LayPictureAnchorX;
  const int ay = LayPictureAnchorY;
  // These four pixels make a 2 x 2 dot at the anchor; above a scale of 20 the next five complete
  // it to 3 x 3.
  for (const auto& [dx, dy] : {std::pair{0, 0}, {0, -1}, {-1, 0}, {-1, -1}}) Canvas->SetPixel(ax + dx, ay + dy, leader);
  if (Scale > 20) {
    for (const auto& [dx, dy] : {std::pair{0, 1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}}) {
      Canvas->SetPixel(ax + dx, ay + dy, leader);
    }
  }
  // The leader runs level from the anchor to below the picture's middle, then vertically to its
  // lower edge.
  const int middle = left + picture.width() / 2;
  Canvas->MoveTo(ax, ay);
  Canvas->LineTo(middle, ay);
  Canvas->LineTo(middle, top + picture.height());
}

}  // namespace velcor::drawing
