// The cables of the installation drawing: duct filling and snapping into
// ducts, every arrangement of cables in a duct or pipe, the frames of
// selected, beacon, highlighted and hottest cables, and the rectangles and
// positions texts written back into the cable table.
#include <algorithm>
#include <cmath>

#include "platform/ui/canvas.h"
#include "platform/ui/string_table.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_diameters.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/drawing/drawing_basics.h"
#include "velcor/drawing/graphic_installation.h"
#include "velcor/drawing/cable_drawing_parts.h"
#include "velcor/drawing/cable_group_geometry.h"
#include "velcor/drawing/cable_marks.h"
#include "velcor/drawing/riser_pole_caption.h"
#include "velcor/drawing/installation_drawing.h"
#include "velcor/execution/cable_table_walk.h"

namespace velcor::drawing {
namespace {

using core::ItemAsFloat;
using core::ItemAsInteger;
using core::ItemAsText;
using platform::ui::BrushStyle;
using platform::ui::PaintSurface;
using platform::ui::PenStyle;

constexpr double kTrefoilFactor = 0.1547;
const QColor& kGrey = kCableGrey;
const QColor& kSilver = kCableSilver;
const QColor& kOlive = kCableOlive;
const QColor& kMaroon = kCableMaroon;
const QColor& kRed = kCableRed;
const QColor& kBlue = kCableBlue;
const QColor& kYellow = kCableYellow;
const QColor& kGreen = kCableGreen;

struct Point {
  double x, y;
};

// The absolute value, about 0.866, with 0.5 for the sine below. The formulas that use them write
// the signs themselves.
double Cos210() { return std::fabs(std::cos(core::DegreesToRadians(210))); }
double Sin210() { return std::fabs(std::sin(core::DegreesToRadians(210))); }

// Does one pass over the cable table. Run sets base_, id_, layout_ and designIndex_ for the
// current cable, and the helpers read them, so none of these may be called before that. Changes go
// into the working copy cables_ and reach the painter only through PublishCables.
class CableDrawing : private CableFieldAccess {
 public:
  CableDrawing(TGraphicInstallation& painter, bool fullPaint)
      : p_(painter), canvas_(*painter.Canvas), fullPaint_(fullPaint), f_(core::MeterToFootFactor()) {}
  void Run();

 private:
  bool Selected() const { return Integer(cable::Selected) == 1; }
  int PerDuct() const { return Integer(cable::CablesPerPhase); }
  // Compares with exactly 1.0, and only under unequal loading. Such cables get a blue pen, unless
  // they are selected.
  bool Reference() const { return p_.UnequallyLoaded && Real(cable::RefFrac) == 1.0; }
  QVariantList Layers() const { return execution::LayerTableOf(p_.GeneralData); }
  void WriteLayers(const QVariantList& layers) {
    // A record without a layer item is left alone instead of being extended.
    if (general::LayerTable < p_.GeneralData.size()) Write(p_.GeneralData, general::LayerTable, layers);
  }
  void PublishCables() {
    if (general::CableTable < p_.GeneralData.size()) Write(p_.GeneralData, general::CableTable, cables_);
  }
  void CopyLayerBox(const QVariantList& row);
  double SpecificDuctInside() const;

  void AssignLayerDucts(double& m);
  void FillFreeDuct();
  void SnapIntoDuct(double m);
  void DrawPermutePhaseText(double x, double y);
  void DrawCable(double m, double x, double y);
  PixelRect DrawGroupInOneDuct(double m, double N, double x, double y);
  PixelRect DrawThreeCableGroup(double m, double N, double x, double y);
  void DrawMarks(const PixelRect& rect, double N);
  void DrawPermuteLimits();

  // The drawing family.
  PixelRect Disc(const QColor& colour, Point c, double d) {
    return p_.DrawCircle(colour, BrushStyle::Solid, c.x, c.y, d);
  }
  void Conductor(bool outline, Point c, double d) {
    // The pen colour is saved because the blue or black outline applies to this disc alone.
    const QColor pen = canvas_.Pen().color;
    canvas_.Pen().color = outline ? kBlue : QColor(Qt::black);
    Disc(kOlive, c, d);
    canvas_.Pen().color = pen;
  }
  PixelRect DrawSingleCable(double d, double y, double x);
  PixelRect DrawCablePair(double d, Point a, Point b, double groupY, double groupX);
  void DrawTrefoil(bool outline, double d, Point c1, Point c2, Point c3);
  void DrawThreeCoreCable(bool outline, double spacing, double d, Point c1, Point c2, Point c3, Point centre,
                          bool labelled);
  void DrawThreeCoreTrefoil(bool outline, double spacing, double d, double y, double x);
  void DrawSectorCable(bool outline, double d, double y, double x, bool labelled);
  void DrawSectorTrefoil(bool outline, double d, double y, double x);
  void DrawCableDuct(const QString& layout, double bundle, double bottomY, double centreX);
  void DrawLabel(double y, double x, bool groupAmpacity, bool phases);
  void DrawRiserPoleNote(double cableDiameter);
  // Turns drawing units back into stored units, with three decimals. Callers join the "x,y" pairs
  // with a bar into one PhasePositions text.
  QString PositionText(Point c) const {
    const double g = core::FootToMeterFactor();
    return core::FormatNumber(g * c.x, 3) + QLatin1Char(',') + core::FormatNumber(g * c.y, 3);
  }

  TGraphicInstallation& p_;
  PaintSurface& canvas_;
  // Does not switch the drawing off; it only takes part in the first test of AssignLayerDucts.
  const bool fullPaint_;
  const double f_;
  int designIndex_ = -1;
  QString id_;
  QString layout_;
  // Lasts for the whole pass, so the search for the next new cable starts behind the duct given
  // out last.
  int nextReserved_ = 0;
  bool noLayer_ = false;  // a cable without a layer in a multiple duct-bank installation
  bool assignmentChanged_ = false;
  bool rectanglesStored_ = false;
};

// Puts the layer's box into the fields of the single bank, so that code such as DrawMarks can read
// one place for either kind of installation. The size is tested against DuctYPos before the first
// write.
void CableDrawing::CopyLayerBox(const QVariantList& row) {
  QVariantList& g = p_.GeneralData;
  if (g.size() <= general::DuctYPos) return;
  Write(g, general::BankX, ItemAsFloat(row.value(layer::XCentre)));
  Write(g, general::BankDepth, ItemAsFloat(row.value(layer::YCentre)));
  Write(g, general::DuctYPos, ItemAsInteger(row.value(layer::DuctYPos)));
  Write(g, general::BankWidth, ItemAsFloat(row.value(layer::Width)));
  Write(g, general::BankHeight, ItemAsFloat(row.value(layer::Height)));
}

// A result of 0.0 means the cable has no duct size of its own, and callers test for exactly that.
double CableDrawing::SpecificDuctInside() const {
  const int i = p_.FindSpecificData(id_);
  return i == -1 ? 0.0 : ItemAsFloat(execution::EntryItem(p_.SpecificData, i, specific::DuctInsideDiameter));
}

// Prepares the layer, its duct list and the duct diameter for SnapIntoDuct. The value of m is
// replaced only for a standard duct bank; in other cases the caller's general diameter stays.
void CableDrawing::AssignLayerDucts(double& m) {
  noLayer_ = false;
  const int own = Integer(cable::LayerIndex);
  QVariantList layers = Layers();
  // With no reason to assign ducts, the cable's own layer is just made current and its box copied
  // for the later marks.
  if (!((p_.CountSelectedNamedLayers() == 1 && fullPaint_) || p_.DuctReassignRequested || p_.PermuteMode)) {
    p_.DuctReassignRequested = false;
    if (own != -1 && own < layers.size()) {
      p_.CurrentLayer = layers.at(own);
      CopyLayerBox(layers.at(own).toList());
    }
    return;
  }
  // A cable stays with its own layer; one without a layer goes to the selected named one.
  const int w = own != -1 ? own : p_.FindSelectedNamedLayer();
  if (w < 0 || w >= layers.size()) {
    noLayer_ = true;  // keeps its position: no box to take and no duct to go to
    return;
  }
  p_.CurrentLayer = layers.at(w);
  QVariantList row = layers.at(w).toList();
  if (ItemAsText(row.value(layer::Name)) == kNoneEntry) return;
  CopyLayerBox(row);
  const int layerNumber = ItemAsInteger(row.value(layer::Number));
  if (ItemAsInteger(row.value(layer::Type)) != layer::StandardDuctbank) {
    // These layers have no duct positions, so a selected cable is released from its duct. Without
    // an id it also loses its position, and Run then skips it because its depth is 0.
    if (Selected()) {
      if (Text(cable::IdCab) == kNoneEntry) {
        Set(cable::XL, 0.0);
        Set(cable::YL, 0.0);
      }
      Set(cable::DuctNo, -1);
      // Layer numbers count from 1 and LayerIndex from 0, so number 3 is stored as 2.
      if (p_.LibraryPlacement.Active) Set(cable::LayerIndex, layerNumber - 1);
    }
    return;
  }
  m = ItemAsFloat(row.value(layer::DuctbankRecord).toList().value(ductbank::DuctInsideDiameter));
  p_.DuctPositions = row.value(layer::DuctPositions).toList();
  p_.SetDuctPositionCount(static_cast<int>(p_.DuctPositions.size()));
  // A reserved duct already given to an unselected line of a new circuit stays its own.
  const QList<int> held = p_.DuctsOfUnselectedCablesWithoutId();
  // Finds the first free duct that is not held and stops there, whether or not this cable takes
  // it. With duct 0 occupied, 1 held and 2 free, a waiting cable gets 2 and the next search starts
  // at 3.
  for (int i = nextReserved_; i < p_.DuctPositions.size(); ++i) {
    if (ItemAsInteger(p_.DuctPositions.at(i).toList().value(duct::State)) != duct::FreeInLayer || held.contains(i))
      continue;
    const bool awaitsDuct = Text(cable::IdCab) == kNoneEntry ||
                            TGraphicInstallation::IsUnplacedCableWithId(Text(cable::IdCab), own,
                                                                        Integer(cable::DuctNo), Real(cable::YL));
    // Dividing the offset by the field count gives the cable's number, so cables before
    // FillFromCable keep their places. A cable that already has a layer, is not selected or is not
    // waiting takes no duct here.
    if (base_ / kCableFieldCount >= p_.FillFromCable && own == -1 && Selected() && awaitsDuct) {
      Set(cable::DuctNo, i);
      nextReserved_ = i + 1;
      // Makes Run snap this cable and those after it, since the flag is not cleared until the loop
      // has ended.
      p_.DuctReassignRequested = true;
    }
    break;
  }
  if (ItemAsInteger(row.value(layer::ReassignRequest)) == 2) {
    p_.DuctReassignRequested = true;
    // The request is used up once. The reset row goes to the table and to CurrentLayer alike,
    // because SnapIntoDuct starts from CurrentLayer and would otherwise write the old value back.
    Write(row, layer::ReassignRequest, 0);
    layers[w] = row;
    p_.CurrentLayer = row;
    WriteLayers(layers);
  }
}

// Takes the first duct in state 0. SnapIntoDuct, called next by Run, marks it as holding, so the
// following cable finds another one. With no free duct the cable keeps its number.
void CableDrawing::FillFreeDuct() {
  for (int i = 0; i < p_.DuctPositions.size(); ++i) {
    if (ItemAsInteger(p_.DuctPositions.at(i).toList().value(duct::State)) != 0) continue;
    Set(cable::DuctNo, i);
    p_.DuctReassignRequested = true;
    return;
  }
}

// Moves the cable to the position of its DuctNo and records the occupation. DuctPositions, and
// with several banks CurrentLayer, must already belong to this cable's layer; m is the inside
// diameter in stored units.
void CableDrawing::SnapIntoDuct(double m) {
  const int i = Integer(cable::DuctNo);
  // A number beyond the list releases the cable from its duct, while a negative one means it has
  // none.
  if (i >= p_.DuctPositions.size()) {
    Set(cable::DuctNo, -1);
    return;
  }
  if (i < 0) return;
  QVariantList position = p_.DuctPositions.at(i).toList();
  core::RequireItems(position, duct::State + 1);
  const bool hasCable = Text(cable::IdCab) != kNoneEntry;
  Set(cable::XL, Read(position, duct::X));
  if (hasCable) {
    const double bundle = core::GetCableBundleDiameter(designIndex_, p_.CableDesigns, id_, layout_);
    // Depth grows downwards. A duct centre at 1.0, m of 0.15 and a bundle of 0.05 give 1.0 + 0.075
    // - 0.025 = 1.05.
    Set(cable::YL, Read(position, duct::Y) + m / 2 - bundle / 2);  // resting on the duct floor
    Write(position, duct::Value, Real(cable::YL));
  } else {
    // Without an id there is no bundle size to rest on the floor, so the cable takes the duct
    // centre.
    Set(cable::YL, Read(position, duct::Y));
    Write(position, duct::Value, 0.0);
  }
  // With several banks a cable without an id does not mark its duct as holding. That is why
  // AssignLayerDucts also looks at the held ducts and at nextReserved_.
  if (!p_.MultipleDuctbanks || hasCable) Write(position, duct::State, duct::Holding);
  p_.DuctPositions[i] = position;
  if (p_.MultipleDuctbanks) {
    QVariantList row = p_.CurrentLayer.toList();
    const int layerNumber = ItemAsInteger(row.value(layer::Number));
    if (hasCable) Set(cable::LayerIndex, layerNumber - 1);
    QVariantList layers = Layers();
    // The changed positions go into both CurrentLayer and the table, so the next cable of this
    // layer sees the duct as taken. The number is checked because number - 1 is used as an index.
    if (row.size() > layer::DuctPositions && layerNumber >= 1 && layerNumber - 1 < layers.size()) {
      Write(row, layer::DuctPositions, p_.DuctPositions);
      p_.CurrentLayer = row;
      layers[layerNumber - 1] = row;
      WriteLayers(layers);
    }
  }
  assignmentChanged_ = true;
}

void CableDrawing::DrawPermutePhaseText(double x, double y) {
  // Layout "d" has its text at the trefoil centre instead of at the cable's own position.
  if (layout_ == QStringLiteral("d")) {
    x = Real(cable::XTrefoilCentre) * f_;
    y = Real(cable::YTrefoilCentre) * f_;
  }
  if (p_.UnequallyLoaded) canvas_.Font().color = Real(cable::RefFrac) == 1.0 ? kBlue : kRed;
  int py = p_.WorldToPixelY(y);
  // In a bank with positions the text sits at the duct centre, not at the lower point where the
  // cable rests. Without a valid duct no text is written.
  if (p_.HasDuctbankPositions()) {
    const int duct = Integer(cable::DuctNo);
    if (duct == -1 || duct >= p_.DuctPositions.size()) return;
    py = p_.WorldToPixelY(Read(p_.DuctPositions.at(duct).toList(), duct::Y) * f_);
  }
  p_.DrawPhaseText(p_.WorldToPixelX(x), py, Integer(cable::Circuit), Text(cable::PhaseId).toLower(), layout_);
}

// For each cable the duct is settled first and the position read afterwards, so a cable is drawn
// where it has just been snapped. Permute mode replaces the cable pictures with phase texts and
// ends with the limits and a snapshot.
void CableDrawing::Run() {
  p_.LabelRects.clear();
  const QString fontName = canvas_.Font().name;
  if (p_.PermuteMode) SetPermuteTextFont(canvas_, p_.MainFormWidth);
  // Assumed until DrawMarks finds a cable outside its box during library placement.
  p_.AllCablesInside = true;
  canvas_.Pen().style = PenStyle::Solid;
  cables_ = execution::CableTableOf(p_.GeneralData);
  const QVariantList original = cables_;

  for (const int offset : execution::CableOffsets(cables_)) {
    base_ = offset;
    id_ = Text(cable::IdCab);
    layout_ = Text(cable::Layout).toLower();
    designIndex_ = p_.FindCableDesign(id_);
    double m = ItemAsFloat(p_.GeneralData.value(general::DuctInsideDiameter));
    // Comes before the snapping, which needs the duct list, current layer and m set here.
    if (p_.MultipleDuctbanks) AssignLayerDucts(m);
    if (!p_.MultipleDuctbanks && p_.DuctFillingActive && base_ / kCableFieldCount >= p_.FillFromCable) FillFreeDuct();
    if (p_.DuctReassignRequested && !noLayer_) SnapIntoDuct(m);
    // A depth that is not positive means the cable has not been placed, so nothing is drawn.
    if (Real(cable::YL) <= 0) continue;

    const double x = Real(cable::XL) * f_;
    const double y = Real(cable::YL) * f_;
    if (p_.PermuteMode) {
      DrawPermutePhaseText(x, y);
      continue;
    }
    const QColor previousPen = canvas_.Pen().color;
    // Selection goes before reference: a selected reference cable has a yellow pen, and its
    // conductors get the blue outline instead.
    canvas_.Pen().color = Selected() ? kYellow : Reference() ? kBlue : QColor(Qt::black);
    if (id_ == kNoneEntry) {
      if (!p_.MultipleDuctbanks) p_.DrawCrossMark(p_.WorldToPixelX(x), p_.WorldToPixelY(y));
      canvas_.Pen().color = previousPen;
      continue;
    }
    PublishCables();  // the labels read the cable positions
    DrawCable(m, x, y);
    canvas_.Pen().color = previousPen;
  }

  // Both requests hold for a single pass and are cleared after the last cable, not after the first
  // one served.
  p_.DuctFillingActive = false;
  p_.DuctReassignRequested = false;
  canvas_.Pen().color = Qt::black;
  if (p_.PermuteMode) {
    if (p_.IsDuctbankInstallation()) DrawPermuteLimits();
    // Other paint surfaces fail this cast and give no snapshot. It is taken after the limits are
    // drawn, so they are part of the picture.
    if (auto* canvas = dynamic_cast<platform::ui::Canvas*>(&canvas_))
      p_.SnapshotBitmap = canvas->CopyOut(0, 0, p_.AreaRight, p_.AreaBottom);
    canvas_.Font().name = fontName;
  }
  // Drawn symbols store rectangles, so a pass that drew or snapped a cable publishes its copy.
  // Otherwise the table goes back as it was read.
  if (assignmentChanged_ || rectanglesStored_)
    PublishCables();
  else if (general::CableTable < p_.GeneralData.size())
    Write(p_.GeneralData, general::CableTable, original);
}

void CableDrawing::DrawCable(double m, double x, double y) {
  canvas_.Pen().width = 1;
  canvas_.Brush().style = BrushStyle::Solid;
  // Changes only the layout used for this drawing. Six cables take the group branch even though
  // their stored layout may be "s", which DrawThreeCableGroup writes at its end.
  if (PerDuct() == 6) layout_ = QStringLiteral("c");
  const double N = p_.ScaleDiameter(core::GetCableBundleDiameter(designIndex_, p_.CableDesigns, id_, layout_));
  PixelRect rect;
  if (layout_ == QStringLiteral("s") || layout_ == QStringLiteral("d")) {
    // Layouts "s" and "d" may still mean two or four cables in one duct; other counts are drawn as
    // one cable.
    rect = PerDuct() == 2 || PerDuct() == 4 ? DrawGroupInOneDuct(m, N, x, y) : DrawSingleCable(N, y, x);
  } else {
    rect = DrawThreeCableGroup(m, N, x, y);
  }
  DrawMarks(rect, N);
  // The stored order is left, right, top, bottom, which differs from the order of PixelRect.
  // Readers of this field depend on it.
  Set(cable::SymbolRect, QVariantList{rect.left, rect.right, rect.top, rect.bottom});
  rectanglesStored_ = true;
}

// Places two cables side by side on the duct wall, and four as two such pairs. N is the drawn
// cable diameter and m the duct's inside diameter before conversion.
PixelRect CableDrawing::DrawGroupInOneDuct(double m, double N, double x, double y) {
  double yc = y;
  if (p_.HasDuctbankPositions()) {
    const int duct = Integer(cable::DuctNo);
    if (duct >= 0 && duct < p_.DuctPositions.size()) y = yc = Read(p_.DuctPositions.at(duct).toList(), duct::Y) * f_;
  } else if (SpecificDuctInside() != 0) {
    m = SpecificDuctInside();
    // Finds the duct centre from the cable's lowest point. With y 1.0, N 0.2 and a converted
    // inside diameter of 0.6, it is 1.0 + 0.1 - 0.3 = 0.8.
    yc = N / 2 + y - f_ * m / 2;
  }
  const double D = f_ * m;
  const double k = PerDuct() == 2 ? 2.0 : std::sqrt(8.0);
  // The drop from the duct centre at which both cables touch the wall. For D 6 and N 2 it is 2 *
  // cos(asin(0.5)), about 1.73. Cables too large for the duct take D / 4; the test also keeps the
  // asin argument at or below 1.
  const double q = k * N > D ? D / 4 : (D - N) / 2 * std::cos(std::asin(N / (D - N)));
  const Point a{x - N / 2, yc + q};
  const Point b{x + N / 2, yc + q};
  QString text = PositionText(a) + QLatin1Char('|') + PositionText(b);
  PixelRect rect = DrawCablePair(N, a, b, y, x);
  if (PerDuct() == 4) {
    // The upper pair lies exactly one cable diameter higher, and higher means a smaller y.
    const double e = yc + q - N;
    text += QLatin1Char('|') + PositionText({x - N / 2, e}) + QLatin1Char('|') + PositionText({x + N / 2, e});
    // The -1 tells DrawCablePair to leave out the duct and label already drawn with the first
    // pair. Only the top edge of the rectangle changes.
    rect.top = DrawCablePair(N, {x - N / 2, e}, {x + N / 2, e}, -1, x).top;
  }
  Set(cable::PhasePositions, text);
  return rect;
}

// Handles trefoils, cradled rows, three-core and sector cables, and the lower row of six cables. N
// is the diameter of the bundle and R that of a single member; both are in drawing units.
PixelRect CableDrawing::DrawThreeCableGroup(double m, double N, double x, double y) {
  const bool pipeType = core::IsPipeTypeCable(designIndex_, p_.CableDesigns, id_);
  const bool six = PerDuct() == 6;
  const double R = p_.ScaleDiameter(core::GetCableDiameter(designIndex_, p_.CableDesigns, id_,
                                                           layout_ == QStringLiteral("3") ? QStringLiteral("3c") : layout_));
  const double a = R / 2 * kTrefoilFactor + R / 2;
  PixelRect rect = p_.ComputeCircleRect(x, y, N);
  // The duct is painted before the cables so that they lie on top. Six cables pass "s", since "c"
  // would make DrawCableDuct treat it as a pipe.
  if (p_.BuriedDucts || p_.CablesInAir || pipeType || (p_.IsDuctbankInstallation() && !p_.HasDuctbankPositions()))
    DrawCableDuct(six ? QStringLiteral("s") : layout_, N, y + N / 2, x);

  CableGroupPositions group = TrefoilPositions(x, y, R);
  double Z = 0;
  double inside = 0;
  // The trefoil already computed stays, except for six cables and pipe-type cables without a
  // triangular configuration, which lie in a row on the wall.
  if (!(pipeType && !core::IsTriangularPipeConfiguration(designIndex_, p_.CableDesigns, id_)) && !six) {
    // trefoil
  } else {
    group = CradledRowPositions(x, y, R);
    // Z is the wall radius and inside the full inner diameter. Outside a bank with positions Z is
    // 0, unless the cable has its own duct size, which replaces both values.
    Z = p_.HasDuctbankPositions() ? p_.ScaleDiameter(m / 2) : 0;
    inside = p_.ScaleDiameter(m);
    if (SpecificDuctInside() != 0) {
      inside = p_.ScaleDiameter(SpecificDuctInside());
      Z = inside / 2;
    }
    // Six cables are fitted to the wall only if three lie side by side in the duct: with R 0.1
    // they need an inside of at least 0.3.
    if (Z > 0 && (!six || 3 * R <= inside)) LiftOntoPipeWall(group, x, y, N / 2, Z);
    // The bottom edge is kept from the bundle circle, while the other three edges follow the row.
    rect.left = p_.WorldToPixelX(group.left.x - N / 2);
    rect.top = p_.WorldToPixelY(group.left.y - N / 2);
    rect.right = p_.WorldToPixelX(group.right.x + N / 2);
  }
  const Point c1{group.top.x, group.top.y}, c2{group.left.x, group.left.y}, c3{group.right.x, group.right.y};
  const bool outline = Selected() && Reference();
  if (layout_ != QStringLiteral("3")) {
    DrawTrefoil(outline, R, c1, c2, c3);
  } else if (core::IsSectorShapedConductor(designIndex_, p_.CableDesigns, id_)) {
    // When this test holds, one multi-core cable is drawn. Otherwise three whole cables are set in
    // a trefoil, and the rectangle grows to twice the diameter.
    if (p_.IsNotInAirConfiguration48To52()) {
      DrawSectorCable(outline, N, y, x, true);
    } else {
      rect = p_.ComputeCircleRect(x, y, 2 * N);
      DrawSectorTrefoil(outline, N, y, x);
    }
  } else if (p_.IsNotInAirConfiguration48To52()) {
    DrawThreeCoreCable(outline, R, N, c1, c2, c3, {x, y}, true);
  } else {
    rect = p_.ComputeCircleRect(x, y, 2 * N);
    DrawThreeCoreTrefoil(outline, R, N, y, x);
  }
  if (!six) return rect;

  // Six cables in one duct: three more above the first three.
  QString text = PositionText(c1) + QLatin1Char('|') + PositionText(c2) + QLatin1Char('|') + PositionText(c3) +
                 QLatin1Char('|');
  if (!p_.HasDuctbankPositions() && SpecificDuctInside() != 0) inside = p_.ScaleDiameter(SpecificDuctInside());
  // A narrow duct gets the second row straight above the first, a wider one a pair with a single
  // cable on top. With R 1, an inside of 3.5 still stacks the rows and an inside of 4 builds the
  // pyramid.
  if (3.5 * R >= inside) {
    const Point u1{c1.x, c1.y - R}, u2{c2.x, c2.y - R}, u3{c3.x, c3.y - R};
    const bool showResults = p_.ShowResults;
    // DrawTrefoil also writes the label, which the lower row has already done. Results are
    // switched off for the upper row and then set back to their former value.
    p_.ShowResults = false;
    DrawTrefoil(outline, R, u1, u2, u3);
    p_.ShowResults = showResults;
    text += PositionText(u1) + QLatin1Char('|') + PositionText(u2) + QLatin1Char('|') + PositionText(u3);
  } else {
    // With R 1 and c1.y 10, the pair lies at about 8.92 when a wall radius is known and at about
    // 9.15 otherwise.
    const double pair = Z != 0 ? c1.y - R / 2 - a : c1.y - R + R * kTrefoilFactor;
    DrawCablePair(R, {x - R / 2, pair}, {x + R / 2, pair}, -1, x);
    const double top = pair - R + R * kTrefoilFactor;
    rect.top = DrawSingleCable(R, top, x).top;
    text += PositionText({x - R / 2, pair}) + QLatin1Char('|') + PositionText({x + R / 2, pair}) +
            QLatin1Char('|') + PositionText({x, top});
  }
  Set(cable::PhasePositions, text);
  // The stored layout becomes "s", but the next pass turns it into "c" again through the count of
  // six.
  Set(cable::Layout, QStringLiteral("s"));
  return rect;
}

// Takes y before x, unlike the Point-based helpers. For the top one of six cables it draws neither
// duct nor label, because the group has them already.
PixelRect CableDrawing::DrawSingleCable(double d, double y, double x) {
  const bool six = PerDuct() == 6;
  if ((p_.BuriedDucts || p_.CablesInAir || (p_.IsDuctbankInstallation() && !p_.HasDuctbankPositions())) && !six)
    DrawCableDuct(QStringLiteral("s"), d, y + d / 2, x);
  const PixelRect rect = Disc(kGrey, {x, y}, d);
  // The conductor is drawn at 1 / 2.5 of the cable, so a diameter of 5 shows a conductor of 2.
  Conductor(Selected() && Reference(), {x, y}, d / 2.5);
  if (!six) DrawLabel(y, x, false, false);
  return rect;
}

PixelRect CableDrawing::DrawCablePair(double d, Point a, Point b, double groupY, double groupX) {
  // A groupY of -1 marks an additional pair of a group, for which the duct and label are skipped.
  const bool grouped = groupY != -1;
  if ((p_.BuriedDucts || (p_.IsDuctbankInstallation() && !p_.HasDuctbankPositions())) && PerDuct() != 6 && grouped)
    DrawCableDuct(QStringLiteral("s"), d, groupY + d / 2, groupX);
  const PixelRect first = Disc(kGrey, a, d);
  const PixelRect second = Disc(kGrey, b, d);
  const bool outline = Selected() && Reference();
  Conductor(outline, a, d / 2.5);
  Conductor(outline, b, d / 2.5);
  if (grouped) DrawLabel(groupY, groupX, PerDuct() > 1, false);
  return {std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
          std::max(first.bottom, second.bottom)};
}

void CableDrawing::DrawTrefoil(bool outline, double d, Point c1, Point c2, Point c3) {
  for (const Point c : {c1, c2, c3}) {
    Disc(kGrey, c, d);
    Conductor(outline, c, d / 2.5);
  }
  // The label uses the position stored for the whole group, not one of the three centres.
  DrawLabel(Real(cable::YL) * f_, Real(cable::XL) * f_, PerDuct() > 1, true);
}

void CableDrawing::DrawThreeCoreCable(bool outline, double spacing, double d, Point c1, Point c2, Point c3,
                                      Point centre, bool labelled) {
  // The silver disc goes first because the conductors are painted inside it. The spacing is the
  // diameter of one core, and d that of the whole cable.
  Disc(kSilver, centre, d);
  for (const Point c : {c1, c2, c3}) Conductor(outline, c, spacing / 2.5);
  if (labelled) DrawLabel(Real(cable::YL) * f_, Real(cable::XL) * f_, false, false);
}

void CableDrawing::DrawThreeCoreTrefoil(bool outline, double spacing, double d, double y, double x) {
  // The distance from the trefoil centre at which three equal circles touch. For d 2 it is 1.1547;
  // the lower centres then lie 0.866 * 1.1547 = 1 to each side, which is 2 apart, one diameter.
  const double dc = d / 2 + d / 2 * kTrefoilFactor;
  const double sc = spacing / 2 + spacing / 2 * kTrefoilFactor;
  const QColor pen = canvas_.Pen().color;
  const Point centres[] = {{x, y - dc}, {x - Cos210() * dc, y + Sin210() * dc}, {x + Cos210() * dc, y + Sin210() * dc}};
  for (int i = 0; i < 3; ++i) {
    const Point o = centres[i];
    // Only the last cable asks for the label, so the trefoil gets one and no later cable covers
    // it.
    DrawThreeCoreCable(outline, spacing, d, {o.x, o.y - sc}, {o.x - Cos210() * sc, o.y + Sin210() * sc},
                       {o.x + Cos210() * sc, o.y + Sin210() * sc}, o, i == 2);
    canvas_.Pen().color = pen;
  }
}

void CableDrawing::DrawSectorCable(bool outline, double d, double y, double x, bool labelled) {
  Disc(kSilver, {x, y}, d);
  const double core = d / 1.3;
  Disc(kOlive, {x, y}, core);
  const QColor pen = canvas_.Pen().color;
  canvas_.Pen().color = outline ? kBlue : QColor(Qt::black);
  const int cx = p_.WorldToPixelX(x);
  const int cy = p_.WorldToPixelY(y);
  // One line goes straight up and two go down to the sides, 120 degrees apart, which divides the
  // conductor disc into three sectors.
  const Point ends[] = {{x, y - core / 2},
                        {x - core * Cos210() / 2, y + core * Sin210() / 2},
                        {x + core * Cos210() / 2, y + core * Sin210() / 2}};
  for (const Point e : ends) {
    // The start is set again for each line because LineTo moves the current point to its end.
    canvas_.MoveTo(cx, cy);
    canvas_.LineTo(p_.WorldToPixelX(e.x), p_.WorldToPixelY(e.y));
  }
  canvas_.Pen().color = pen;
  if (labelled) DrawLabel(Real(cable::YL) * f_, Real(cable::XL) * f_, false, false);
}

void CableDrawing::DrawSectorTrefoil(bool outline, double d, double y, double x) {
  const double dc = d / 2 + d / 2 * kTrefoilFactor;
  const QColor pen = canvas_.Pen().color;
  const Point centres[] = {{x, y - dc}, {x - Cos210() * dc, y + Sin210() * dc}, {x + Cos210() * dc, y + Sin210() * dc}};
  for (int i = 0; i < 3; ++i) {
    DrawSectorCable(outline, d, centres[i].y, centres[i].x, i == 2);
    canvas_.Pen().color = pen;
  }
}

// Draws the duct so that a bundle with its lowest point at bottomY rests on the floor. It can also
// change data: a cable without specific data gets an entry, so painting may extend SpecificData.
void CableDrawing::DrawCableDuct(const QString& layout, double bundle, double bottomY, double centreX) {
  const QString lower = layout.toLower();
  const bool pipe = lower == QStringLiteral("c") || lower == QStringLiteral("p");
  const bool selected = Selected();
  const double g = core::FootToMeterFactor();
  int i = p_.FindSpecificData(id_);
  if (i == -1) {
    p_.AddMissingSpecificData({id_}, true);
    i = p_.FindSpecificData(id_);
    if (i == -1) return;
    QVariantList entry = p_.SpecificData.at(i).toList();
    if (lower == QStringLiteral("p") || lower == QStringLiteral("c")) {
      const bool p = lower == QStringLiteral("p");
      // The bundle is in drawing units and is converted back for storage. A stored bundle size of
      // 0.1 gives 0.15 inside and 0.16 outside for "p", and 0.3 and 0.31 for "c".
      Write(entry, specific::DuctInsideDiameter, g * bundle * (p ? 1.5 : 3.0));
      Write(entry, specific::DuctOutsideDiameter, g * bundle * (p ? 1.6 : 3.1));
      Write(entry, specific::OverallDiameter, Read(entry, specific::DuctOutsideDiameter));
    } else if (p_.LibraryPlacement.Active) {
      // Library sizes are stored without conversion, because they are used in stored units and go
      // through ScaleDiameter further down.
      Write(entry, specific::DuctInsideDiameter, p_.LibraryPlacement.DuctInsideDiameter);
      Write(entry, specific::DuctOutsideDiameter, p_.LibraryPlacement.DuctOutsideDiameter);
      Write(entry, specific::OverallDiameter, 0.0);
    }
    p_.SpecificData[i] = entry;
  }
  const QVariantList entry = p_.SpecificData.at(i).toList();
  const bool ductbank = p_.IsDuctbankInstallation();
  const bool shown = (pipe || !ductbank || p_.IsStandardDuctbank()) && (!p_.CablesInAir || p_.GetInAirConfiguration() > 80);
  // An installation that would not show a duct by itself still gets one if the entry names a duct
  // construction.
  if (!shown && ItemAsInteger(entry.value(specific::DuctConstruction)) == 0) return;

  const double item18 = ItemAsFloat(entry.value(specific::DuctInsideDiameter));
  const double item19 = ItemAsFloat(entry.value(specific::DuctOutsideDiameter));
  const double item20 = ItemAsFloat(entry.value(specific::OverallDiameter));
  // During placement a selected cable shows the size being placed instead of the one in its entry.
  // Pipes are excluded.
  const bool placing = p_.LibraryPlacement.Active && selected && !pipe;
  double inner, outer;
  // A standard bank has one duct size for all its cables, taken from the general record, and no
  // check is made that the bundle fits.
  if (ductbank && p_.IsStandardDuctbank()) {
    outer = p_.ScaleDiameter(ItemAsFloat(p_.GeneralData.value(general::DuctOutsideDiameter)));
    inner = p_.ScaleDiameter(ItemAsFloat(p_.GeneralData.value(general::DuctInsideDiameter)));
  } else {
    inner = p_.ScaleDiameter(placing ? p_.LibraryPlacement.DuctInsideDiameter : item18);
    // A duct too small for the bundle is not drawn, which also covers a size that is still 0.
    if (inner < bundle) return;
    outer = pipe && item20 >= item19 ? item20 : item19;
    if (p_.LibraryPlacement.Active) outer = placing ? p_.LibraryPlacement.DuctOutsideDiameter : item19;
    outer = p_.ScaleDiameter(outer);
  }
  // Pen and brush are kept as copies and put back at the end, because the caller goes on with the
  // cable's own pen colour.
  const platform::ui::CanvasPen pen = canvas_.Pen();
  const platform::ui::CanvasBrush brush = canvas_.Brush();
  canvas_.Pen().style = PenStyle::Solid;
  canvas_.Pen().color = kGrey;
  // With bottomY 5 and an inner diameter of 2 the centre is at 4, so wall and bundle meet at the
  // bottom.
  const double centreY = bottomY - inner / 2;
  // The outer disc is painted first and the inner one over it, which leaves the wall as a ring.
  p_.DrawCircle(kGrey, BrushStyle::Solid, centreX, centreY, outer);
  p_.DrawCircle(pipe ? kMaroon : ductbank ? QColor(Qt::white) : QColor(Qt::black), BrushStyle::Solid, centreX,
                centreY, inner);
  canvas_.Pen() = pen;
  canvas_.Brush() = brush;
}

// Refreshes the values in the cable's label, draws it and stores it back. The flag groupAmpacity
// chooses the sum for a group over the single value, and phases adds the values of B and C.
void CableDrawing::DrawLabel(double y, double x, bool groupAmpacity, bool phases) {
  if (!p_.ShowResults || p_.NoLabels) return;
  QVariantList label = Field(cable::Label).toList();
  // A label that is missing or too short is replaced by the default, so the items written below
  // exist.
  if (label.size() < kCableLabelSize) label = DefaultCableLabel();
  // A label stays hidden unless all labels are on, the grid is shown, or the cable is selected in
  // selected-only mode. A rectangle at negative coordinates is still added, and Drawn becomes 0.
  if (!p_.AllLabels && (!Selected() || !p_.SelectedLabelsOnly) && !p_.ShowLabelGrid) {
    p_.AddLabelRect(QStringLiteral("-99,-99,-100,-100"));
    Write(label, label::Drawn, 0);
    Set(cable::Label, label);
    return;
  }
  const QVariantList results = Field(cable::Results).toList();
  const float amp = static_cast<float>(ItemAsFloat(results.value(groupAmpacity ? results::AmpacitySum : results::Ampacity)));
  const float temp = static_cast<float>(ItemAsFloat(results.value(results::ConductorTemperature)));
  Write(label, label::AmpA, static_cast<double>(amp));
  Write(label, label::TempA, static_cast<double>(temp));
  // Cleared first, so values from an earlier result cannot remain when B and C are not filled
  // below.
  for (const RealItem item : {label::AmpB, label::TempB, label::AmpC, label::TempC}) Write(label, item, 0.0);
  const QVariantList b = results.value(results::PhaseB).toList();
  const QVariantList c = results.value(results::PhaseC).toList();
  // Both phases must have results; with just one present, B and C stay at 0.
  if (phases && !b.isEmpty() && !c.isEmpty()) {
    Write(label, label::AmpB, ItemAsFloat(b.value(results::Ampacity)));
    Write(label, label::TempB, ItemAsFloat(b.value(results::ConductorTemperature)));
    Write(label, label::AmpC, ItemAsFloat(c.value(results::Ampacity)));
    Write(label, label::TempC, ItemAsFloat(c.value(results::ConductorTemperature)));
  }
  p_.DrawResultLabel(label, Selected(), base_, y, x);
  Set(cable::Label, label);
}

void CableDrawing::DrawMarks(const PixelRect& rect, double N) {
  // Only backfill and duct banks other than the standard kind have a box the cable must stay in.
  // With several banks its fields hold what CopyLayerBox copied for this cable.
  const bool boxed = p_.Backfill || (p_.IsDuctbankInstallation() && !p_.IsStandardDuctbank());
  const QVariantList& g = p_.GeneralData;
  const double width = ItemAsFloat(g.value(general::BankWidth));
  const double height = ItemAsFloat(g.value(general::BankHeight));
  // The record gives the centre, so BankX 0 and a width of 2 put the left edge at -1.
  const double left = ItemAsFloat(g.value(general::BankX)) - width / 2;
  const double top = ItemAsFloat(g.value(general::BankDepth)) - height / 2;
  // Compared in pixels after the transform, so a cable that just touches the border counts as
  // inside.
  const bool outside = rect.left < p_.WorldToPixelX(left * f_) || p_.WorldToPixelX((left + width) * f_) < rect.right ||
                       rect.top < p_.WorldToPixelY(top * f_) || p_.WorldToPixelY((top + height) * f_) < rect.bottom;
  // Tested at zoom 1 only, since an enlarged symbol could cross the border although the real cable
  // fits.
  if (boxed && outside && p_.CableZoom == 1) {
    DrawOutsideBoxCross(canvas_, rect);
    if (p_.LibraryPlacement.Active) p_.AllCablesInside = false;
  } else if (p_.CablesInAir) {
    DrawRiserPoleNote(N);
  }
  if (Integer(cable::Beacon) == 1) DrawCableFrame(canvas_, kGreen, rect, 4);
  const QStringList& h = p_.HighlightList;
  // A missing or unreadable entry converts to 0, and the test for a positive circuit then keeps
  // the frame away. Circuit, id and phase must all agree.
  const int circuit = h.value(highlight::Circuit).toInt();
  if (h.size() > highlight::Phase && circuit > 0 && circuit == Integer(cable::Circuit) &&
      h.value(highlight::CableId) == id_ && h.value(highlight::Phase) == Text(cable::PhaseId))
    DrawCableFrame(canvas_, Qt::black, rect, 4, true);
  // The comparison is exact, so rounding on just one side would lose the frame. Cables that share
  // the highest temperature are all framed.
  if (p_.ShowResults && p_.GetHottestTemperature() == CableConductorTemperature(Field(cable::Results).toList(), PerDuct()))
    DrawCableFrame(canvas_, kRed, rect, 4);
}

void CableDrawing::DrawRiserPoleNote(double cableDiameter) {
  const int configuration = p_.GetInAirConfiguration();
  if (configuration <= 80) return;
  // The caption depends on the first cable of the table, whichever cable is being drawn.
  const int first = execution::CableOffsets(cables_).value(0, 0);
  const int i = p_.FindSpecificData(ItemAsText(cables_.value(first + cable::IdCab)));
  RiserPoleCaptionPlace place;
  place.configuration = configuration;
  // The duct counts as entered once it is at least as wide as the cable. Both sides are scaled, so
  // the zoom applies to each of them.
  place.ductEntered = i != -1 && p_.ScaleDiameter(ItemAsFloat(execution::EntryItem(
                                     p_.SpecificData, i, specific::DuctInsideDiameter))) >= cableDiameter;
  place.drawHeight = p_.DrawHeight;
  place.viewWidth = p_.ViewWidth;
  place.mainWidth = p_.MainFormWidth;
  place.mainHeight = p_.MainFormHeight;
  place.top = p_.OriginPixelY;
  const PixelRect link = drawing::DrawRiserPoleCaption(canvas_, place);
  // An empty link leaves the rectangle alone; Paint has emptied it at the start.
  if (link.right > link.left) p_.HitRects[kRiserPoleDuctPromptHit] = link;
}

void CableDrawing::DrawPermuteLimits() {
  canvas_.Pen().color = Qt::black;
  // Takes a plain function pointer, so the tests passed in must be lambdas without captures. Each
  // matching duct gets a black dot six pixels across.
  auto dots = [this](const QVariantList& positions, bool (*free)(int)) {
    for (const QVariant& entry : positions) {
      const QVariantList position = entry.toList();
      if (!free(ItemAsInteger(position.value(duct::State)))) continue;
      const int px = p_.WorldToPixelX(Read(position, duct::X) * f_);
      const int py = p_.WorldToPixelY(Read(position, duct::Y) * f_);
      canvas_.Brush().color = Qt::black;
      canvas_.Brush().style = BrushStyle::Solid;
      canvas_.Ellipse(px - 3, py - 3, px + 3, py + 3);
    }
  };
  auto limits = [this](const QVariantList& positions) {
    if (positions.isEmpty()) return;
    // The frame runs from the first to the last duct with a margin of 22 pixels, so the list has
    // to start at the upper left and end at the lower right.
    const QVariantList first = positions.first().toList();
    const QVariantList last = positions.last().toList();
    canvas_.Pen().width = 2;
    canvas_.Pen().style = PenStyle::Solid;
    canvas_.Brush().style = BrushStyle::Clear;
    canvas_.Rectangle(p_.WorldToPixelX(Read(first, duct::X) * f_) - 22, p_.WorldToPixelY(Read(first, duct::Y) * f_) - 22,
                      p_.WorldToPixelX(Read(last, duct::X) * f_) + 22, p_.WorldToPixelY(Read(last, duct::Y) * f_) + 22);
  };
  auto box = [this](double left, double top, double width, double height, int penWidth, PenStyle style) {
    canvas_.Pen().width = penWidth;
    canvas_.Pen().style = style;
    canvas_.Brush().style = BrushStyle::Clear;
    canvas_.Rectangle(p_.WorldToPixelX(left * f_), p_.WorldToPixelY(top * f_), p_.WorldToPixelX((left + width) * f_),
                      p_.WorldToPixelY((top + height) * f_));
  };
  if (p_.MultipleDuctbanks) {
    const QVariantList layers = Layers();
    for (const QVariant& entry : layers) {
      const QVariantList row = entry.toList();
      if (ItemAsInteger(row.value(layer::Number)) == 0 || ItemAsText(row.value(layer::Name)) == kNoneEntry) continue;
      const int type = ItemAsInteger(row.value(layer::Type));
      if (type == layer::StandardDuctbank) {
        const QVariantList positions = row.value(layer::DuctPositions).toList();
        // In a layer, a duct in any state but Holding gets a dot, whereas the single bank below
        // requires state 0.
        dots(positions, [](int state) { return state != duct::Holding; });
        limits(positions);
      } else {
        // Layer rows store the left and top edges directly, so no half width is subtracted here as
        // it is for the single box below.
        box(ItemAsFloat(row.value(layer::XLeft)), ItemAsFloat(row.value(layer::YTop)),
            ItemAsFloat(row.value(layer::Width)), ItemAsFloat(row.value(layer::Height)),
            type == layer::NonStandardDuctbank ? 2 : 1,
            type == layer::NonStandardDuctbank ? PenStyle::Solid : PenStyle::DashDot);
      }
    }
  } else if (p_.HasDuctbankPositions()) {
    dots(p_.DuctPositions, [](int state) { return state == 0; });
    limits(p_.DuctPositions);
  } else {
    const QVariantList& g = p_.GeneralData;
    const double width = ItemAsFloat(g.value(general::BankWidth));
    const double height = ItemAsFloat(g.value(general::BankHeight));
    box(ItemAsFloat(g.value(general::BankX)) - width / 2, ItemAsFloat(g.value(general::BankDepth)) - height / 2,
        width, height, 2, PenStyle::Solid);
  }
  // Undoes the wider pen, the dash-dot style and the clear brush, so that later drawing starts
  // from plain settings.
  canvas_.Pen().width = 1;
  canvas_.Pen().style = PenStyle::Solid;
  canvas_.Brush().style = BrushStyle::Solid;
}

}  // namespace

// The argument draw becomes fullPaint_. Cables are painted with either value; it only influences
// whether layer ducts are assigned.
void InstallationDrawing::DrawCables(TGraphicInstallation& painter, bool draw) { CableDrawing(painter, draw).Run(); }

}  // namespace velcor::drawing
