// Which legend part a click falls on, and a changed layer diameter carried
// outwards through the layers outside it.

#include <cmath>

#include "velcor/core/record_layout.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::drawing {
namespace {


// Answers clicks on the drawn legend and keeps the diameters consistent. The hit tests read
// rectangles that the drawing code stored as four consecutive integers in each legend or property
// record, edges included, so they depend on an earlier drawing pass. HitTestLines does the shared
// search, and the public methods choose the rectangle and the display mode in which it counts.
// PropagateOuterDiameters works on the same legend lines, which run from the outermost layer at
// the front to the innermost at the back, and updates both LayerList and CableRecord.
bool Holds(const QVariantList& record, int left, int x, int y) {
  const int l = core::ItemAsInteger(core::ItemAt(record, left));
  const int t = core::ItemAsInteger(core::ItemAt(record, left + legend_line::RectTop));
  const int r = core::ItemAsInteger(core::ItemAt(record, left + legend_line::RectRight));
  const int b = core::ItemAsInteger(core::ItemAt(record, left + legend_line::RectBottom));
  return l <= x && x <= r && t <= y && y <= b;
}

bool AnyLine(const QVariantList&) { return true; }

bool VoltageOrAreaLine(const QVariantList& line) {
  const QString key = Read(line, legend_line::Key);
  return key == QLatin1String("VOLTAGE") || key == QLatin1String("CONDAREA");
}

// The record item that holds the outer diameter of a layer, or -1.
int DiameterItemOf(const QString& key, int screen) {
  if (key == QLatin1String("CONDSHLD")) return design::ConShDi;
  if (key == QLatin1String("1\\INSU")) return design::InsuDia;
  // With InsuShi 0 there is no shield diameter to keep in the record, so just the layer entry is
  // updated.
  if (key == QLatin1String("INSUSHI")) return screen != 0 ? int(design::InsHiDi) : -1;
  if (key == QLatin1String("SHEAMAT")) return design::SheathDi;
  if (key == QLatin1String("TAPINPIP")) return design::TapBind;
  if (key == QLatin1String("SKIDCON")) return design::SkiNeuDi;
  if (key == QLatin1String("ARMBED") || key == QLatin1String("JACKMAT")) return design::JackDia;
  if (key == QLatin1String("ARMREIN_W")) return design::WiArmDia;
  if (key == QLatin1String("ARMREIN_T")) return design::TapArmDi;
  return -1;
}

}  // namespace

// Returns the index of the first match in list order, or -1. The size test must stay first,
// because the filter and Holds read items by position.
int TGraphicCable::HitTestLines(int x, int y, int firstItem, bool (*wanted)(const QVariantList& line)) const {
  for (int i = 0; i < LegendLines.size(); ++i) {
    const QVariantList line = LegendLines[i].toList();
    if (line.size() >= legend_line::kSize && wanted(line) && Holds(line, firstItem, x, y)) return i;
  }
  return -1;
}

int TGraphicCable::HitTestLegendLine(int x, int y) const {
  return Painted && MaterialMode ? HitTestLines(x, y, legend_line::LayerNameRect, AnyLine) : -1;
}

// Unlike the layer tests, this one works in each display mode, as the foot line is drawn in all of
// them.
int TGraphicCable::HitTestVoltageOrAreaLine(int x, int y) const {
  return HitTestLines(x, y, legend_line::LayerNameRect, VoltageOrAreaLine);
}

int TGraphicCable::HitTestLegendMaterial(int x, int y) const {
  return Painted && (MaterialMode || PropertyEditing) ? HitTestLines(x, y, legend_line::MaterialNameRect, AnyLine)
                                                        : -1;
}

// DrawMaterialText also stores the label of the OVERALL line as a thickness rectangle, so a click
// on that label is found here.
int TGraphicCable::HitTestThicknessText(int x, int y) const {
  return Painted && !MaterialMode ? HitTestLines(x, y, legend_line::ThicknessRect, AnyLine) : -1;
}

int TGraphicCable::HitTestDiameterText(int x, int y) const {
  return Painted && !MaterialMode ? HitTestLines(x, y, legend_line::DiameterRect, AnyLine) : -1;
}

int TGraphicCable::HitTestWireCountText(int x, int y) const {
  return Painted && !MaterialMode ? HitTestLines(x, y, legend_line::WireCountRect, AnyLine) : -1;
}

int TGraphicCable::HitTestWireGaugeText(int x, int y) const {
  return Painted && !MaterialMode ? HitTestLines(x, y, legend_line::WireGaugeRect, AnyLine) : -1;
}

// The index refers to PropertyTextRects, not to LegendLines; DrawPropertyParts adds one record per
// drawn property name.
int TGraphicCable::HitTestPropertyText(int x, int y) const {
  for (int i = 0; i < PropertyTextRects.size(); ++i) {
    const QVariantList record = PropertyTextRects[i].toList();
    if (record.size() >= property_rect::kSize && Holds(record, property_rect::Rect, x, y)) return i;
  }
  return -1;
}

void TGraphicCable::PropagateOuterDiameters(const QString& key) {
  auto keyOf = [this](int line) { return Read(LegendLines[line].toList(), legend_line::Key); };
  // Counting down moves outwards. An unknown key gives a negative start, and nothing happens.
  for (int c = FindLegendLine(key); c >= 0; --c) {
    const QString lineKey = keyOf(c);
    if (lineKey.isEmpty() || lineKey == QLatin1String("OVERALL") || lineKey == QLatin1String("VOLTAGE") ||
        lineKey == QLatin1String("CONDAREA")) {
      continue;
    }
    const int layer = FindLayer(lineKey);
    if (layer < 0 || c == 0) return;
    const double D = Read(LayerList[layer].toList(), cable_layer::OuterDiameter);
    // The core filler line between the cores and the common layers has no key.
    int outer = c - 1;
    if (keyOf(outer).isEmpty()) outer = c - 2;
    if (outer < 0) return;
    const QString outerKey = keyOf(outer);
    const int outerLayer = FindLayer(outerKey);
    if (outerLayer < 0) continue;
    QVariantList entry = LayerList[outerLayer].toList();
    const double t = Read(entry, cable_layer::Thickness);
    const double g = Read(entry, cable_layer::Gap);
    const double stored = Read(entry, cable_layer::OuterDiameter);
    // A layer that already fits is left alone, but the walk goes on, since a layer further out may
    // still be off.
    if (std::abs(D + 2 * t + 2 * std::abs(g) - stored) < kLengthTolerance) continue;
    // Thickness and gap count on both sides: 0.020 inside, 0.002 thick with a gap of 0.0005 gives
    // 0.025. The next round reads this value back from LayerList as its own inner diameter.
    const double moved = D + 2 * t + 2 * g;
    Write(entry, cable_layer::OuterDiameter, moved);
    LayerList[outerLayer] = entry;
    const int item = DiameterItemOf(outerKey, Read(CableRecord, design::InsuShi));
    if (item >= 0) Write(CableRecord, RealItem{item}, moved);
  }
}

}  // namespace velcor::drawing
