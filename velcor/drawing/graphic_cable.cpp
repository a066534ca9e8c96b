/*
 * Paints one cable design as a schematic cross-section with its legend, and keeps the record,
 * modes and colours the painting depends on. Paint chooses a layout from the core count and
 * conductor shape, runs the diameter walk unless results are shown, and then draws the legend
 * lines. A record has to be set first, and the mode and detail options in force decide how much
 * legend follows. Colour lookups for layers double as the count of choices still open in the
 * record, which each paint starts again from zero.
 */
#include "velcor/drawing/graphic_cable.h"

#include <stdexcept>

#include "platform/ui/paint_surface.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/core/variant_items.h"

namespace velcor::drawing {
namespace {

// The value a record item holds while its choice is still open; it differs from 0, which stands
// for an absent layer in most of the layer tests.
constexpr int kMaterialNotChosen = 99;

// The record item that chooses a layer's material, or -1.
int MaterialItemOf(CableColour which) {
  switch (which) {
    case CableColour::ConductorColour: return design::CondMat;
    case CableColour::InsulationColour: return design::InsTyp;
    case CableColour::InsulationScreenColour: return design::InsuShi;
    case CableColour::SheathColour: return design::SheaMat;
    case CableColour::SheathTapeColour: return design::TapInPip;
    case CableColour::OversheathColour: return design::OverSheath;
    // Ring and wires share one item here, as they do for the armour, so both take the background
    // colour together while the material is open.
    case CableColour::SkidColour:
    case CableColour::SkidWireColour: return design::SkidCon;
    case CableColour::ArmourBeddingColour: return design::ArmBed;
    case CableColour::ArmourColour:
    case CableColour::ArmourWireColour: return design::ArmRein;
    case CableColour::ArmourServingColour: return design::ArmServ;
    case CableColour::JacketColour: return design::JackMat;
    default: return -1;
  }
}

}  // namespace

TGraphicCable::TGraphicCable(platform::ui::PaintSurface* canvas) : Canvas(canvas) {
  SetDesignMode();
  SetDefaultColours();
  ResetLegend();
}

void TGraphicCable::SetCableRecord(const QVariantList& record) {
  // Thicknesses derived from the former record must not survive, so the layer entries shrink to a
  // placeholder that the diameter walk skips.
  LayerList = QVariantList{QVariant(QVariantList{QStringLiteral("init")})};
  CableRecord = record;
  core::RequireItems(CableRecord, kCableRecordSize);
}

void TGraphicCable::SetCentre(int x, int y) {
  CentreX = x;
  CentreY = y;
}

void TGraphicCable::SetDrawArea(int left, int top, int right, int bottom) { DrawArea = {left, top, right, bottom}; }

void TGraphicCable::SetSelectedDimension(const QString& key) {
  ThicknessEdgePending = true;
  SelectedDimension = key;
  SelectedDimensionForLegend = key;
}

void TGraphicCable::ShowDetails(bool editDimensions) {
  DetailsShown = true;
  // Worked out at this call only: setting or clearing property editing afterwards does not change
  // MaterialMode until details are shown again.
  MaterialMode = !editDimensions && !PropertyEditing;
}

void TGraphicCable::SetDesignMode() {
  // The two mode flags are set as a pair, so exactly one of them is true.
  DesignMode = true;
  ResultsMode = false;
}

void TGraphicCable::SetResultsMode() {
  DesignMode = false;
  ResultsMode = true;
}

// A scale of exactly 20 is enough. In results mode the answer is false at any scale.
bool TGraphicCable::IsLegendShown() const { return Scale >= 20 && DesignMode; }

void TGraphicCable::SetDefaultColours() {
  // GetColour and SetColour index this array by the enum's value, so the rows must stay in the
  // order of CableColour, one for each of its 23 names.
  Colours = {
      QColor(0xFF, 0x00, 0x00),  // missing value: red
      QColor(0x00, 0x00, 0x00),  // legend text: black
      QColor(0x00, 0x00, 0xFF),  // editable text: blue
      QColor(0xFF, 0x00, 0x00),  // highlight: red
      QColor(0xFF, 0x00, 0x00),  // dimension: red
      QColor(0x00, 0x00, 0x00),  // leader line: black
      QColor(0xFF, 0xFF, 0xFF),  // background: white
      QColor(0x00, 0x00, 0x00),  // core filler: black
      QColor(0x80, 0x80, 0x00),  // conductor: olive
      QColor(0x00, 0xFF, 0x00),  // conductor shield: lime
      QColor(0xC0, 0xC0, 0xC0),  // insulation: silver
      QColor(0x80, 0x80, 0x80),  // insulation screen: grey
      QColor(0x00, 0x80, 0x00),  // sheath: green
      QColor(0x00, 0x00, 0x80),  // sheath tape: navy
      QColor(0x00, 0x80, 0x80),  // oversheath: teal
      QColor(0x00, 0xFF, 0xFF),  // skid ring: aqua
      QColor(0x00, 0x00, 0xFF),  // skid wires: blue
      QColor(0x00, 0x00, 0xFF),  // flat straps: blue
      QColor(0x80, 0x00, 0x00),  // armour bedding: maroon
      QColor(0xFF, 0x00, 0xFF),  // armour ring: fuchsia
      QColor(0xFF, 0x00, 0x00),  // armour wires: red
      QColor(0x80, 0x00, 0x80),  // armour serving: purple
      QColor(0x80, 0x80, 0x80),  // jacket: grey
  };
}

void TGraphicCable::SetColour(CableColour which, const QColor& colour) { Colours[static_cast<int>(which)] = colour; }

QColor TGraphicCable::GetColour(CableColour which) const { return Colours[static_cast<int>(which)]; }

QColor TGraphicCable::LayerColour(CableColour which) {
  QColor colour = GetColour(which);
  const int item = MaterialItemOf(which);
  // Counting happens at each lookup, not once per layer. Drawing code that only needs the plain
  // setting should use GetColour, which leaves the counters alone.
  if (item >= 0 && RecordInteger(item) == kMaterialNotChosen) {
    colour = GetColour(CableColour::BackgroundColour);
    ++MissingItemCount;
    ++UndefinedLayerCount;
  }
  // A conductor needs both its material and its construction.
  if (which == CableColour::ConductorColour && Read(CableRecord, design::CondCon) == kMaterialNotChosen) {
    // An open construction is counted but does not change the colour. A conductor with neither
    // material nor construction chosen adds two to both counters.
    ++MissingItemCount;
    ++UndefinedLayerCount;
  }
  return colour;
}

void TGraphicCable::SetSkidRingDiameters(double outer, double inner) {
  Draw.SkidRingOuterDiameter = outer;
  Draw.SkidRingInnerDiameter = inner;
}

void TGraphicCable::SetArmourRingDiameters(double outer, double inner) {
  Draw.ArmourRingOuterDiameter = outer;
  Draw.ArmourRingInnerDiameter = inner;
}

int TGraphicCable::RecordInteger(int item) const { return core::ItemAsInteger(core::ItemAt(CableRecord, item)); }

bool TGraphicCable::IsThreeCore() const { return core::IsThreeCoreCable(0, CableRecord, QString()); }

bool TGraphicCable::IsPipeType() const { return core::IsPipeTypeCable(0, CableRecord, QString()); }

bool TGraphicCable::IsSectorShaped() const { return core::IsSectorShapedConductor(0, CableRecord, QString()); }

bool TGraphicCable::IsScreenType2() const { return core::IsThreeCoreScreenType2Cable(0, CableRecord, QString()); }

void TGraphicCable::DrawBackground() {
  Canvas->Pen().color = Qt::black;
  Canvas->Pen().style = platform::ui::PenStyle::Solid;
  Canvas->Pen().width = 1;
  Canvas->Brush().color = GetColour(CableColour::BackgroundColour);
  Canvas->Brush().style = platform::ui::BrushStyle::Solid;
  Canvas->Rectangle(DrawArea.left, DrawArea.top, DrawArea.right, DrawArea.bottom);
}

void TGraphicCable::FillBackground() {
  // The pen is left as it was, since this fill has no outline, unlike the bordered rectangle of
  // DrawBackground.
  Canvas->Brush().color = GetColour(CableColour::BackgroundColour);
  Canvas->Brush().style = platform::ui::BrushStyle::Solid;
  Canvas->FillRect(DrawArea.left, DrawArea.top, DrawArea.right, DrawArea.bottom);
}

void TGraphicCable::Paint() {
  // Checked before any state changes, so a refused paint leaves the previous legend and counts in
  // place.
  if (CableRecord.size() < kCableRecordSize) throw std::logic_error("cable painter: no cable record to paint");
  Painted = false;
  ResetLegend();
  MissingItemCount = 0;
  UndefinedLayerCount = 0;
  DrawBackground();

  const int cores = Read(CableRecord, design::NumbCon);
  // A three-core pipe-type cable takes the single-core layout, so this test must come before the
  // plain three-core one. A record that fits neither branch gets no cross-section.
  if (cores == 1 || (IsThreeCore() && IsPipeType())) {
    DrawSingleCoreCable();
  } else if (IsThreeCore()) {
    if (IsSectorShaped()) {
      DrawSectorCable();
    } else {
      DrawThreeCoreCable();
    }
  }

  // The walk goes over the legend lines of the layers, so it must follow the drawing above. In
  // results mode it is skipped and the entries keep their earlier dimensions.
  if (!ResultsMode) ComputeLayerDiameters(false);
  for (const char* key : {"VOLTAGE", "CONDAREA", "EMERGENCIES_TEMP"}) AddLegendLine(QString::fromLatin1(key), 0, 0, 0);

  // Lines are drawn from the last to the first, the voltage line ahead of
  // the temperature line that follows it.
  auto drawLines = [this](int from, int to) {
    const int voltage = FindLegendLine(QStringLiteral("VOLTAGE"));
    const int temperature = FindLegendLine(QStringLiteral("EMERGENCIES_TEMP"));
    for (int i = from; i >= to; --i) {
      if (i == voltage && temperature >= to && temperature <= from) continue;
      if (i == temperature && voltage >= to && voltage <= from) DrawLegendLine(voltage);
      DrawLegendLine(i);
    }
  };
  if (!DetailsShown) {
    drawLines(LegendLines.size() - 1, 0);
    // Without details the paint ends here and Painted stays false.
    return;
  }
  const QVariantList outermost = LegendLines.first().toList();
  // The legend column starts 5 units right of the outermost circle: a centre at 200 with radius
  // 120 puts it at 325.
  LegendColumnX = Read(outermost, legend_line::CentreX) + Read(outermost, legend_line::Radius) + 5;
  const int keptRowY = LegendRowY;
  drawLines(LegendLines.size() - 1, 0);

  if (IsLegendShown()) {
    // Remembered so that the second pass draws just the lines added below, not those already on
    // the canvas.
    const int firstAdded = LegendLines.size();
    if (IsSectorShaped()) {
      AddLegendLine(QStringLiteral("SS\\RD"), 0, 0, 0);
    } else if (IsThreeCore() && !IsPipeType()) {
      AddLegendLine(QStringLiteral("3\\rR"), 0, 0, 0);
    }
    if (IsPipeType()) {
      const int overall = FindLayer(QStringLiteral("OVERALL"));
      if (overall >= 0) {
        QVariantList entry = LayerList[overall].toList();
        // A pipe-type cable shows no overall diameter, so an entry left from before is zeroed
        // instead of getting a legend line.
        Write(entry, cable_layer::OuterDiameter, 0.0);
        Write(entry, cable_layer::Gap, 0.0);
        LayerList[overall] = entry;
      }
    } else {
      AddLegendLine(QStringLiteral("OVERALL"), 0, 0, 0);
      const int overall = FindLayer(QStringLiteral("OVERALL"));
      QVariantList entry = LayerList[overall].toList();
      // Filled from the record only while still zero. This gap is the whole difference in
      // diameter, not one side of it: 0.080 overall on a walked 0.076 gives 0.004, which the next
      // walk adds to whatever diameter it reaches.
      if (Read(entry, cable_layer::OuterDiameter) == 0) {
        const double overallDiameter = Read(CableRecord, design::OverDiam);
        Write(entry, cable_layer::OuterDiameter, overallDiameter);
        Write(entry, cable_layer::Gap, overallDiameter - RunningDiameter);
        LayerList[overall] = entry;
      }
    }
    drawLines(LegendLines.size() - 1, firstAdded);
  } else if (ResultsMode) {
    // Result texts have no fallback, so a missing source stops the paint instead of showing empty
    // figures.
    if (!ResultSource) throw std::logic_error("cable painter: results shown without the cable design window's results");
    const int rowHeight = Canvas->TextHeight(QStringLiteral("X"));
    LegendRowY -= rowHeight;
    QVariantList outermostLine = LegendLines.first().toList();
    if (IsPipeType()) {
      DrawResultText(QStringLiteral("PIPELOSS"), outermostLine, ResultSource->GetResultItem(4),
                     ResultSource->GetResultItem(9));
      LegendRowY += 2 * rowHeight;
    }
    DrawResultText(QStringLiteral("TOTALLOSSES"), outermostLine, ResultSource->GetResultItem(6), 0);
    LegendRowY += 2 * rowHeight;
    DrawResultText(QStringLiteral("EXTDUCT_TEM"), outermostLine, ResultSource->GetResultItem(10), 0);
  }
  // The row moved while the texts were placed; restoring it lets the next paint start at the same
  // legend top.
  LegendRowY = keptRowY;
  Painted = true;
}

}  // namespace velcor::drawing
