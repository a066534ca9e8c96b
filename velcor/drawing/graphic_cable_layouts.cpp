// The three layouts of the cable picture: single-core (also a three-core
// pipe-type cable, whose cores lie loose in the pipe), three-core with round
// conductors and three-core with sector-shaped conductors. Every layer has a
// fixed schematic size and is drawn filled, from the outermost inwards.

#include "platform/ui/paint_surface.h"
#include "velcor/core/record_layout.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::drawing {
namespace {

// Layout numbers tell the layer methods whether to draw one circle or three. The sector cable
// draws with the three-core number although its diameters come from
// ComputeSingleCoreDrawDiameters.
constexpr int kSingleCoreLayout = 1;
constexpr int kThreeCoreLayout = 2;
constexpr int kWiresInsideSheath = 6;  // INSTALL
// Value held by SlcShTh and SlcConc when the sheath or the wires go round each core separately.
// Any other value is treated as one common layer, and the code itself writes kCommon for that.
constexpr int kOwnPerCore = 1;         // SLCSHTH, SLCCONC
constexpr int kCommon = 2;
constexpr double kPipeSkidInset = 0.7;

// Used just to pick the legend key of the armour. Whether wires are drawn is decided separately by
// HasArmourWires.
bool IsTapeArmour(int armour) { return armour == -4 || armour == 3 || armour == -2 || armour == 6; }

}  // namespace

// p is the running outer diameter. Each layer present adds its fixed growth and stores the sum,
// while an absent layer stays at zero and takes no room. A round conductor with shield, insulation
// and screen gives 1.0, 1.3, 2.55 and 2.9.
void TGraphicCable::ComputeSingleCoreDrawDiameters() {
  Draw = {};
  const bool sector = IsSectorShaped();
  // For sector conductors 1.8 covers the whole group of cores, so the conductor shield and
  // insulation steps below are skipped and their diameters stay zero.
  double p = sector ? 1.8 : 1.0;
  Draw.ConductorDrawDiameter = p;
  if (HasConductorShield() && !sector) Draw.ConductorShieldDrawDiameter = p += 0.3;
  if (!sector) Draw.InsulationDrawDiameter = p += 1.25;
  // Screen and belt share one field and one step, so a cable with both still grows by 0.35 once.
  if (HasInsulationScreen() || IsBeltedCable()) Draw.InsulationScreenDrawDiameter = p += 0.35;
  auto wires = [&] {
    if (!HasSkid()) return;
    // The inner edge has to be saved before p grows, because the wire ring needs both edges. From
    // p = 2.9, flat straps give a ring from 2.9 to 3.3 and other wires one from 2.9 to 4.2.
    const double inner = p;
    p += Read(CableRecord, design::SknRoundWi) == kFlatStraps ? 0.4 : 1.3;
    SetSkidRingDiameters(p, inner);
  };
  auto sheathAndTape = [&] {
    if (HasSheath()) Draw.SheathDrawDiameter = p += 0.75;
    if (HasSheathTape()) Draw.SheathTapeDrawDiameter = p += 0.35;
  };
  // Whichever group runs first gets the smaller diameters, so this choice decides whether the
  // wires lie inside or outside the sheath and its tape.
  if (Read(CableRecord, design::Install) == kWiresInsideSheath) {
    wires();
    sheathAndTape();
  } else {
    sheathAndTape();
    wires();
  }
  if (sector && HasOversheath()) Draw.OversheathDrawDiameter = p += 0.5;
  // Armour and jacket exclude each other: a cable with armour gets no jacket diameter.
  // DrawOuterLayers makes the same choice, and the two must stay in step.
  if (HasArmour()) {
    if (HasArmourBedding()) Draw.ArmourBeddingDrawDiameter = p += 0.65;
    SetArmourRingDiameters(p + 1.3, p);
    p += 1.3;
    if (HasArmourServing()) Draw.ArmourServingDrawDiameter = p += 0.65;
  } else if (HasJacket()) {
    Draw.JacketDrawDiameter = p += 0.5;
  }
}

// Works in two stages. Up to CoreCentreRadius p is the diameter of one core; from
// CoresDrawDiameter on it is the diameter of the whole cable, and the common layers grow from
// there.
void TGraphicCable::ComputeThreeCoreDrawDiameters() {
  Draw = {};
  double p = 0.4;
  Draw.ConductorDrawDiameter = p;
  Draw.ConductorShieldDrawDiameter = p += 0.25;
  Draw.InsulationDrawDiameter = p += 0.45;
  if (HasInsulationScreen()) Draw.InsulationScreenDrawDiameter = p += 0.25;
  // At most one layer can go round each core, and the sheath is tried first. Choosing it writes
  // the wires back to common in CableRecord, and the other branch does the reverse. The record is
  // really changed, and the tests further down and in the drawing methods read the new values.
  if (HasSheath() && IsScreenType2() && Read(CableRecord, design::SlcShTh) == kOwnPerCore) {
    Write(CableRecord, design::SlcConc, kCommon);
    Draw.SheathDrawDiameter = p += 0.35;
  } else if (HasSkid() && IsScreenType2() && Read(CableRecord, design::SlcConc) == kOwnPerCore) {
    Write(CableRecord, design::SlcShTh, kCommon);
    const double outer = p + (Read(CableRecord, design::SknRoundWi) == kFlatStraps ? 0.4 : 0.7);
    SetSkidRingDiameters(outer, p);
    p = outer;
  }
  // Distance from the cable centre to each core centre. Twice this radius plus one core diameter p
  // equals the CoresDrawDiameter set next, so the surrounding circle just reaches the outer edge
  // of the cores.
  Draw.CoreCentreRadius = p / 2 + p / 2 * kThreeCoreExcess;
  Draw.CoresDrawDiameter = p = 2 * p + p * kThreeCoreExcess;

  if (IsBeltedCable()) Draw.InsulationScreenDrawDiameter = p += 0.65;
  if (HasSheath() && Read(CableRecord, design::SlcShTh) != kOwnPerCore) Draw.SheathDrawDiameter = p += 0.5;
  if (HasSheathTape()) Draw.SheathTapeDrawDiameter = p += 0.5;
  // Wires already placed round each core are left out here. The common ring is 1.0 wide for straps
  // and round wires alike, unlike the per-core ring above.
  if (HasSkid() && Read(CableRecord, design::SlcConc) != kOwnPerCore) {
    SetSkidRingDiameters(p + 1.0, p);
    p += 1.0;
  }
  if (HasOversheath()) Draw.OversheathDrawDiameter = p += 0.5;
  if (HasArmour()) {
    if (HasArmourBedding()) Draw.ArmourBeddingDrawDiameter = p += 0.65;
    SetArmourRingDiameters(p + 1.0, p);
    p += 1.0;
    if (HasArmourServing()) Draw.ArmourServingDrawDiameter = p += 0.65;
  } else if (HasJacket()) {
    Draw.JacketDrawDiameter = p += 0.5;
  }
}

// Both arrangement fields are set to common first, because DrawOuterLayers skips a sheath or wires
// marked as per core. The diameters must be computed before anything is drawn.
void TGraphicCable::DrawSingleCoreCable() {
  Write(CableRecord, design::SlcConc, kCommon);
  Write(CableRecord, design::SlcShTh, kCommon);
  ComputeSingleCoreDrawDiameters();
  DrawOuterLayers(kSingleCoreLayout);
  if (HasInsulationScreen()) DrawInsulationScreen(kSingleCoreLayout, QStringLiteral("INSUSHI"));
  DrawInsulation(kSingleCoreLayout);
  if (HasConductorShield()) DrawConductorShield(kSingleCoreLayout);
  DrawConductor(kSingleCoreLayout);
}

// Common layers come first, then the filler, then the cores from their outer layer to the
// conductor. Since every shape is filled, a later one covers the middle of an earlier one, and
// changing the order would hide the inner layers.
void TGraphicCable::DrawThreeCoreCable() {
  ComputeThreeCoreDrawDiameters();
  DrawOuterLayers(kThreeCoreLayout);
  if (IsBeltedCable()) DrawInsulationScreen(kThreeCoreLayout, QStringLiteral("BELTINSU"));
  DrawCoreFiller();
  // The wires are tested first here but the sheath first in ComputeThreeCoreDrawDiameters. The
  // result agrees, because that method has already set the losing field to common.
  if (HasSkid() && IsScreenType2() && Read(CableRecord, design::SlcConc) == kOwnPerCore) {
    DrawSkid(kThreeCoreLayout);
  } else if (HasSheath() && IsScreenType2() && Read(CableRecord, design::SlcShTh) == kOwnPerCore) {
    DrawSheath(kThreeCoreLayout);
  }
  if (HasInsulationScreen()) DrawInsulationScreen(kThreeCoreLayout, QStringLiteral("INSUSHI"));
  DrawInsulation(kThreeCoreLayout);
  if (HasConductorShield()) DrawConductorShield(kThreeCoreLayout);
  DrawConductor(kThreeCoreLayout);
}

// The cores are drawn as one group, so the single-core diameters serve here and no insulation or
// conductor shield is drawn. Both arrangement fields are forced to common so that sheath and wires
// become circles round the whole group.
void TGraphicCable::DrawSectorCable() {
  Write(CableRecord, design::SlcConc, kCommon);
  Write(CableRecord, design::SlcShTh, kCommon);
  ComputeSingleCoreDrawDiameters();
  DrawOuterLayers(kThreeCoreLayout);
  if (HasInsulationScreen() || IsBeltedCable()) {
    // When both are present the insulation screen gives the key, and the belt is not drawn as a
    // separate layer.
    DrawInsulationScreen(kThreeCoreLayout, HasInsulationScreen() ? QStringLiteral("INSUSHI") : QStringLiteral("BELTINSU"));
  }
  DrawConductor(kThreeCoreLayout);
}

// Paints the common layers from the largest diameter down. Per-core sheaths and wires are left to
// DrawThreeCoreCable, which must draw them after the filler or it would cover them.
void TGraphicCable::DrawOuterLayers(int layout) {
  if (HasArmour()) {
    if (HasArmourServing()) DrawArmourServing();
    DrawArmour();
    if (HasArmourBedding()) DrawArmourBedding();
  } else if (HasJacket()) {
    DrawJacket();
  }
  if (HasOversheath()) DrawOversheath();
  auto wires = [&] {
    if (HasSkid() && Read(CableRecord, design::SlcConc) != kOwnPerCore) DrawSkid(layout);
  };
  auto tapeAndSheath = [&] {
    if (HasSheathTape()) DrawSheathTape();
    if (HasSheath() && Read(CableRecord, design::SlcShTh) != kOwnPerCore) DrawSheath(layout);
  };
  // With wires inside the sheath, the larger tape and sheath circles have to be painted first, or
  // they would cover the wires.
  if (layout == kSingleCoreLayout && Read(CableRecord, design::Install) == kWiresInsideSheath) {
    tapeAndSheath();
    wires();
  } else {
    wires();
    tapeAndSheath();
  }
}

// Sets the canvas state that the next shape is drawn with, so each layer method calls it before
// drawing. It also undoes a pen width or clear brush left by earlier drawing.
void TGraphicCable::FillWith(CableColour which) {
  Canvas->Pen().width = 1;
  Canvas->Brush().color = LayerColour(which);
  Canvas->Brush().style = platform::ui::BrushStyle::Solid;
}

void TGraphicCable::DrawConductor(int layout) {
  FillWith(CableColour::ConductorColour);
  const QString key = QStringLiteral("COND");
  if (layout == kSingleCoreLayout) {
    DrawLayerCircle(key, Draw.ConductorDrawDiameter);
  } else if (IsSectorShaped()) {
    DrawSectorConductors(key, Draw.ConductorDrawDiameter);
  } else {
    DrawThreeCoreLayer(key, false, Draw.ConductorDrawDiameter);
  }
}

void TGraphicCable::DrawConductorShield(int layout) {
  FillWith(CableColour::ConductorShieldColour);
  const QString key = QStringLiteral("CONDSHLD");
  if (layout == kSingleCoreLayout) {
    DrawLayerCircle(key, Draw.ConductorShieldDrawDiameter);
  } else if (!IsSectorShaped()) {
    DrawThreeCoreLayer(key, false, Draw.ConductorShieldDrawDiameter);
  }
}

// The key prefix follows the layout, 1 for a single core and 3 for three cores. Sector conductors
// draw nothing here.
void TGraphicCable::DrawInsulation(int layout) {
  FillWith(CableColour::InsulationColour);
  if (layout == kSingleCoreLayout) {
    DrawLayerCircle(QStringLiteral("1\\INSU"), Draw.InsulationDrawDiameter);
  } else if (!IsSectorShaped()) {
    DrawThreeCoreLayer(QStringLiteral("3\\INSU"), false, Draw.InsulationDrawDiameter);
  }
}

void TGraphicCable::DrawInsulationScreen(int layout, const QString& key) {
  FillWith(CableColour::InsulationScreenColour);
  // InsuShi above 1 puts a screen round each round core; 1 or less gives a single circle of the
  // stored diameter.
  if (layout == kThreeCoreLayout && !IsSectorShaped() && Read(CableRecord, design::InsuShi) > 1) {
    DrawThreeCoreLayer(key, false, Draw.InsulationScreenDrawDiameter);
  } else {
    DrawLayerCircle(key, Draw.InsulationScreenDrawDiameter);
  }
}

void TGraphicCable::DrawSheath(int layout) {
  FillWith(CableColour::SheathColour);
  if (layout == kThreeCoreLayout && Read(CableRecord, design::SlcShTh) == kOwnPerCore) {
    DrawThreeCoreLayer(QStringLiteral("SLCSHTH"), false, Draw.SheathDrawDiameter);
  } else {
    DrawLayerCircle(QStringLiteral("SHEAMAT"), Draw.SheathDrawDiameter);
  }
}

void TGraphicCable::DrawSheathTape() {
  FillWith(CableColour::SheathTapeColour);
  DrawLayerCircle(QStringLiteral("TAPINPIP"), Draw.SheathTapeDrawDiameter);
}

void TGraphicCable::DrawSkid(int layout) {
  FillWith(CableColour::SkidColour);
  if (layout == kThreeCoreLayout && Read(CableRecord, design::SlcConc) == kOwnPerCore) {
    // Returns before DrawSkidWires, because that ring is centred on the whole cable and not on a
    // core.
    DrawThreeCoreLayer(QStringLiteral("SLCCONC"), true, Draw.SkidRingOuterDiameter);
    return;
  }
  // Skid wires of a pipe-type cable lie half a wire further in.
  const double inset = IsPipeType() ? kPipeSkidInset : 0.0;
  // The inset shrinks just the coloured circle behind the wires. DrawSkidWires still gets the full
  // ring and is told separately that the cable is pipe-type.
  DrawLayerCircle(QStringLiteral("SKIDCON"), Draw.SkidRingOuterDiameter - inset);
  DrawSkidWires(CentreX, CentreY);
}

void TGraphicCable::DrawSkidWires(int x, int y) {
  DrawWireRing(x, y, Draw.SkidRingInnerDiameter, Draw.SkidRingOuterDiameter, Read(CableRecord, design::SkNeWiNu),
               LayerColour(CableColour::SkidWireColour), false, IsPipeType());
}

void TGraphicCable::DrawOversheath() {
  FillWith(CableColour::OversheathColour);
  DrawLayerCircle(QStringLiteral("OVERSHEATH"), Draw.OversheathDrawDiameter);
}

void TGraphicCable::DrawArmourBedding() {
  FillWith(CableColour::ArmourBeddingColour);
  DrawLayerCircle(QStringLiteral("ARMBED"), Draw.ArmourBeddingDrawDiameter);
}

void TGraphicCable::DrawArmour() {
  FillWith(CableColour::ArmourColour);
  const bool tapes = IsTapeArmour(Read(CableRecord, design::ArmRein));
  // The filled circle must come before the wires, which would otherwise disappear under it. Codes
  // -4, -2, 3 and 6 give the tape key, any other code the wire key.
  DrawLayerCircle(tapes ? QStringLiteral("ARMREIN_T") : QStringLiteral("ARMREIN_W"), Draw.ArmourRingOuterDiameter);
  if (HasArmourWires()) DrawArmourWires();
}

void TGraphicCable::DrawArmourWires() {
  DrawWireRing(CentreX, CentreY, Draw.ArmourRingInnerDiameter, Draw.ArmourRingOuterDiameter,
               Read(CableRecord, design::ArmWirNu), LayerColour(CableColour::ArmourWireColour),
               Read(CableRecord, design::ArmRein) == 1, false);
}

void TGraphicCable::DrawArmourServing() {
  FillWith(CableColour::ArmourServingColour);
  DrawLayerCircle(QStringLiteral("ARMSERV"), Draw.ArmourServingDrawDiameter);
}

void TGraphicCable::DrawJacket() {
  FillWith(CableColour::JacketColour);
  DrawLayerCircle(QStringLiteral("JACKMAT"), Draw.JacketDrawDiameter);
}

// Colours the gaps between the cores. It has to be drawn before any core layer, since its circle
// encloses all three cores.
void TGraphicCable::DrawCoreFiller() {
  FillWith(CableColour::CoreFillerColour);
  DrawLayerCircle(QString(), Draw.CoresDrawDiameter);
}

}  // namespace velcor::drawing
