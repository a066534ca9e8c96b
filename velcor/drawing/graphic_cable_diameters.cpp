// The real dimensions behind the schematic picture: which layers a record
// has, and the walk from the conductor outwards that gives every drawn layer
// its thickness, the diameter over it and the gap under it.

#include <cmath>

#include "velcor/core/cable_materials.h"
#include "velcor/core/number_format.h"
#include "velcor/core/record_layout.h"
#include "velcor/drawing/graphic_cable.h"

namespace velcor::drawing {
namespace {

const double kSqrt3 = std::sqrt(3.0);

// Spacing is the distance between core centres, equal to the core diameter when the cores touch. A
// spacing of 0.030 gives 2 * (0.030 + 0.015 * 0.1547) = 0.064641 over all three.
double ThreeCoreDiameter(double spacing) { return 2 * (spacing + spacing / 2 * kThreeCoreExcess); }

}  // namespace

bool TGraphicCable::HasHollowConductor() const {
  const int construction = Read(CableRecord, design::CondCon);
  // Construction 4 is hollow in any installation, while 3 and 5 are so only when Install is 2.
  return construction == 4 || ((construction == 3 || construction == 5) && Read(CableRecord, design::Install) == 2);
}

bool TGraphicCable::HasConductorShield() const { return Read(CableRecord, design::ConductorShield) == 1; }

bool TGraphicCable::HasInsulationScreen() const { return Read(CableRecord, design::InsuShi) > 1; }

bool TGraphicCable::IsBeltedCable() const {
  // Uses the opposite side of the threshold in HasInsulationScreen, so a cable is never both
  // screened and belted.
  return Read(CableRecord, design::InsuShi) <= 1 && IsThreeCore() && !IsPipeType();
}

// A material still open is 99, not 0, so the layer counts as present and is drawn in the
// background colour. The same holds for the other tests against 0.
bool TGraphicCable::HasSheath() const { return Read(CableRecord, design::SheaMat) != 0 && !IsPipeType(); }

bool TGraphicCable::HasSheathTape() const {
  // A tape needs something to lie with: a sheath, or the pipe-type construction, which HasSheath
  // itself rules out.
  return Read(CableRecord, design::TapInPip) != 0 && (HasSheath() || IsPipeType());
}

bool TGraphicCable::HasPipeSheathTape() const { return Read(CableRecord, design::TapInPip) != 0 && IsPipeType(); }

bool TGraphicCable::HasSkid() const { return Read(CableRecord, design::SkidCon) != 0; }

bool TGraphicCable::HasOversheath() const {
  return Read(CableRecord, design::OverSheath) != 0 && IsThreeCore() && !IsPipeType();
}

bool TGraphicCable::HasArmourBedding() const {
  // Bedding, armour and serving all drop out when Install is 1, whatever their own items hold.
  return Read(CableRecord, design::ArmBed) != 0 && Read(CableRecord, design::Install) != 1;
}

bool TGraphicCable::HasArmour() const {
  return Read(CableRecord, design::ArmRein) != 0 && Read(CableRecord, design::Install) != 1;
}

bool TGraphicCable::HasArmourWires() const {
  switch (Read(CableRecord, design::ArmRein)) {
    case -4: case 3: case -2: case 6: return false;  // tapes and TECK armour
    // An item of 0, no armour at all, also lands here, so the answer tells wires from tapes only
    // where HasArmour is true.
    default: return true;
  }
}

bool TGraphicCable::HasArmourServing() const {
  return Read(CableRecord, design::ArmServ) != 0 && Read(CableRecord, design::Install) != 1;
}

bool TGraphicCable::HasJacket() const { return Read(CableRecord, design::JackMat) != 0 && !IsPipeType(); }

// A common sheath over round cores or a single core; the material decides the rest.
bool TGraphicCable::IsCommonSheathOfRoundCores() const {
  // Only three-core cables can fail the first part; for any other cable SlcShTh alone decides.
  return !(IsThreeCore() && (IsPipeType() || IsSectorShaped())) && Read(CableRecord, design::SlcShTh) == 2;
}

bool TGraphicCable::IsCorrugatedSheathAllowed() const {
  const int material = Read(CableRecord, design::SheaMat);
  return IsCommonSheathOfRoundCores() && (material == -1 || material == 1 || material == 4);
}

bool TGraphicCable::HasSheathConstructionChoice() const {
  const int material = Read(CableRecord, design::SheaMat);
  // Material 2 has a choice of construction but is not among those allowed a corrugated sheath.
  return IsCommonSheathOfRoundCores() && (material == -1 || material == 1 || material == 2 || material == 4);
}

void TGraphicCable::ComputeLayerDiameters(bool writeBack) {
  // A reference, not a copy: values the walk writes to CableRecord, such as ConSpac and RadCirc,
  // are seen by the layers handled after it.
  const QVariantList& record = CableRecord;
  // The diameter over everything walked so far. Each layer starts from it and leaves its own outer
  // diameter in it, so the inner layers must come first.
  double D = 0;
  // A record item the walk writes only on a save.
  auto save = [&](RealItem item, double value) {
    // Some items bypass this helper and change on any walk: ConSpac, RadCirc, JackThi and DcResis.
    if (writeBack) Write(CableRecord, item, value);
  };
  // A derived thickness is kept only when positive.
  auto storePositive = [](QVariantList& entry, double& T) {
    // A record diameter smaller than what lies beneath gives a negative value. It becomes zero and
    // the entry is left alone, so the layer adds nothing to the diameter.
    if (T > 0) {
      Write(entry, cable_layer::Thickness, T);
    } else {
      T = 0;
    }
  };
  // Diameter of a layer over a conductor or core given as its record
  // diameter; the thickness is derived once and kept in the entry after.
  auto overDiameter = [&](QVariantList& entry, double& T, double O) {
    // Zero marks a thickness not yet derived. With D at 0.020 and a record diameter of 0.030, T
    // becomes 0.005. If the layers inside later grow to 0.022, T stays and the diameter moves to
    // 0.032.
    if (T == 0) {
      T = (O - D) / 2;
      storePositive(entry, T);
      Write(entry, cable_layer::Gap, 0.0);
    }
    D += 2 * T;
    Write(entry, cable_layer::OuterDiameter, D);
  };
  // The gap under a layer of record diameter O and thickness T.
  auto gapUnder = [&](double O, double T) { return O > D ? (O - D) / 2 - T : 0.0; };
  // T and G count once on each side. With D 0.050, record diameter 0.053 and T 0.0005, gapUnder
  // gives 0.0015 - 0.0005 = 0.001, and this step lands on 0.053 again.
  auto withGap = [&](QVariantList& entry, double T, double G) {
    D += 2 * T + 2 * G;
    Write(entry, cable_layer::OuterDiameter, D);
    Write(entry, cable_layer::Gap, G);
  };
  const bool sector = IsSectorShaped();
  // What the insulation of a round core sits on; the insulation and belt steps both subtract it
  // from the spacing.
  const double coreUnderInsulation =
      HasConductorShield() ? Read(record, design::ConShDi) : Read(record, design::ConDiam);

  // Legend lines run from the outermost layer to the conductor, so counting down walks outwards.
  for (int line = LegendLines.size() - 1; line >= 0; --line) {
    const QString key = Read(LegendLines[line].toList(), legend_line::Key);
    const int index = FindLayer(key);
    if (index < 0 || key == QLatin1String("init")) continue;
    QVariantList entry = LayerList[index].toList();
    // The items read and written below need a full-size entry; shorter ones are passed over.
    if (entry.size() < cable_layer::kSize) continue;
    double T = Read(entry, cable_layer::Thickness);
    double G = Read(entry, cable_layer::Gap);

    if (key == QLatin1String("COND")) {
      D = sector ? Read(record, design::ConEqDi) : Read(record, design::ConDiam);
      // For the conductor the thickness item carries the inner diameter of a hollow conductor, or
      // zero for a solid one.
      Write(entry, cable_layer::Thickness, HasHollowConductor() ? Read(record, design::ConInDi) : 0.0);
      Write(entry, cable_layer::OuterDiameter, D);
    } else if (key == QLatin1String("CONDSHLD")) {
      overDiameter(entry, T, Read(record, design::ConShDi));
      save(design::ConShDi, D);
    } else if (key == QLatin1String("1\\INSU")) {
      overDiameter(entry, T, Read(record, design::InsuDia));
      save(design::InsuDia, D);
    } else if (key == QLatin1String("SKIDCON")) {
      overDiameter(entry, T, Read(record, design::SkiNeuDi));
      Write(entry, cable_layer::Width, Read(record, design::SknStrapLg));
      Write(entry, cable_layer::LayLength, Read(record, design::SkNeWiLe));
      Write(entry, cable_layer::Count, Read(record, design::SkNeWiNu));
      save(design::SkiNeuDi, D);
    } else if (key == QLatin1String("ARMSERV")) {
      if (T == 0) {
        // The record gives a thickness but no diameter for the serving, so there is no gap to
        // derive and nothing to save.
        T = Read(record, design::ArmSerTh);
        Write(entry, cable_layer::Thickness, T);
        Write(entry, cable_layer::Gap, 0.0);
      }
      D += 2 * T;
      Write(entry, cable_layer::OuterDiameter, D);
    } else if (key == QLatin1String("TAPINPIP")) {
      if (T == 0) {
        const double O = Read(record, design::TapBind);
        // Thickness and diameter are both recorded here, so any room left between them becomes the
        // gap. Once T is nonzero the entry's own T and G are used instead of the record.
        T = Read(record, design::TapBinTh);
        Write(entry, cable_layer::Thickness, T);
        G = gapUnder(O, T);
      }
      withGap(entry, T, G);
      Write(entry, cable_layer::Width, Read(record, design::TapBinWi));
      Write(entry, cable_layer::LayLength, Read(record, design::LayLeng));
      Write(entry, cable_layer::Count, Read(record, design::TapeNum));
      save(design::TapBind, D);
    } else if (key == QLatin1String("OVERSHEATH")) {
      if (T == 0) {
        const double O = Read(record, design::OvShetDi);
        T = Read(record, design::OvSheth);
        Write(entry, cable_layer::Thickness, T);
        G = gapUnder(O, T);
      }
      withGap(entry, T, G);
      save(design::OvShetDi, D);
    } else if (key == QLatin1String("ARMBED")) {
      if (T == 0) {
        const double O = Read(record, design::JackDia);
        // The bedding fills all the room up to the recorded diameter, and ArmBedTh serves only
        // when that diameter leaves none. Either way the gap comes out as zero.
        T = O > D ? (O - D) / 2 : Read(record, design::ArmBedTh);
        Write(entry, cable_layer::Thickness, T);
        G = gapUnder(O, T);
      }
      withGap(entry, T, G);
      // JackDia also belongs to the jacket, so on a save with both layers the outer one leaves the
      // final value.
      save(design::JackDia, D);
    } else if (key == QLatin1String("ARMREIN_W") || key == QLatin1String("ARMREIN_T")) {
      const bool wires = key == QLatin1String("ARMREIN_W");
      if (T == 0) {
        const double O = Read(record, wires ? design::WiArmDia : design::TapArmDi);
        // Wires and tapes keep their diameters in separate items, but both take the whole room as
        // thickness, which leaves no gap at first.
        T = (O - D) / 2;
        storePositive(entry, T);
        G = gapUnder(O, T);
      }
      withGap(entry, T, G);
      const int wireCount = Read(record, design::ArmWirNu);
      if (wires) {
        Write(entry, cable_layer::Count, wireCount);
      } else {
        // ArmWirNu serves wires and tapes alike. For tapes a count up to 3 is kept and a larger
        // one, say 40, is stored as 0.
        Write(entry, cable_layer::TapeWireCount, wireCount <= 3 ? wireCount : 0);
        Write(entry, cable_layer::TapeArea, Read(record, design::TapArmAr));
      }
      Write(entry, cable_layer::LayLength, Read(record, design::ArmWirLe));
      save(wires ? design::WiArmDia : design::TapArmDi, D);
    } else if (key == QLatin1String("JACKMAT")) {
      if (T == 0) {
        const double O = Read(record, design::JackDia);
        T = Read(record, design::JackThi);
        // With D 0.060 and a recorded 0.068, a thickness of 0.003 leaves a gap of 0.001, while a
        // thickness of zero takes the full 0.004. A diameter that leaves no room keeps the
        // recorded thickness and has no gap.
        if (O > D) {
          if (T == 0) {
            T = (O - D) / 2;
            Write(CableRecord, design::JackThi, T);  // also without a save
            G = 0;
          } else {
            G = (O - D) / 2 - T;
          }
        } else {
          G = 0;
        }
        Write(entry, cable_layer::Thickness, T);
      }
      withGap(entry, T, G);
      save(design::JackDia, D);
    } else if (key == QLatin1String("3\\INSU")) {
      const double S = Read(record, design::ConSpac);
      const double A = Read(record, design::InsThic);
      const double B = Read(record, design::ConEqDi);
      // Sheaths and wires take up spacing only when they lie on each core, which is what the value
      // 1 selects; each counts on both sides.
      const double coreSheaths = Read(record, design::SlcShTh) == 1 ? 2 * Read(record, design::SheThic) : 0.0;
      const double coreWires = Read(record, design::SlcConc) == 1 ? 2 * Read(record, design::SkNeWiDi) : 0.0;
      const bool screened = Read(record, design::InsuShi) > 1;
      // The spacing part of a sector conductor, from its equivalent diameter B.
      // ComputeCoreDiameter repeats this expression with the same rounded pi, so the two must
      // change together.
      const double P = 3 * B / 2 / 3.1416;
      double screenedSectorD = 0;
      if (screened) {
        const double C = Read(record, design::MeShiTh);
        if (!sector) {
          const double E = Read(record, design::InsShTh);
          // What the spacing has left after the conductor, E on both sides, and any core sheaths
          // and wires.
          const double Q = S - D - 2 * E - coreSheaths - coreWires;
          if (std::abs(Q) < kLengthTolerance) {
            // Nothing left over means E already reaches the full spacing, so it covers the screen
            // as well and C comes off to leave the insulation.
            T = E - C;
          } else if (E == 0 || C == 0) {
            // With S 0.030, D 0.018, E 0.001, C zero and no core sheaths or wires, Q is 0.010 and
            // T is 0.005.
            T = Q / 2;
          } else {
            T = (E - C) - Q / 2;
          }
        } else {
          T = A / 2;
          Write(CableRecord, design::ConSpac, kSqrt3 * P + 2 * T + 2 * C);
          Write(CableRecord, design::RadCirc, kSqrt3 * B / 2 + (2 / kSqrt3) * (T + C));
          screenedSectorD = 2 * ((2 / kSqrt3) * T + kSqrt3 * B / 2) + 2 * T;
        }
      } else if (!sector) {
        // Half of what the spacing leaves beside the core: 0.030 over a core of 0.020 gives 0.005.
        T = (S - coreUnderInsulation) / 2;
      } else {
        // With B 0.020 and A 0.010, T is 0.005, ConSpac becomes 0.02654 and RadCirc 0.023094. They
        // are written without a save too, because the outer layers read them in this same walk.
        T = A / 2;
        Write(CableRecord, design::ConSpac, kSqrt3 * P + A);
        Write(CableRecord, design::RadCirc, kSqrt3 * B / 2 + (2 / kSqrt3) * T);
      }
      storePositive(entry, T);
      Write(entry, cable_layer::Gap, 0.0);
      // A screened round core keeps D over that one core, so the screen can still be added to it.
      // Without a screen D moves on to the circle round all three.
      if (screened) {
        D = sector ? screenedSectorD : D + 2 * T;
      } else {
        D = sector ? 2 * Read(CableRecord, design::RadCirc) : ThreeCoreDiameter(Read(CableRecord, design::ConSpac));
      }
      Write(entry, cable_layer::OuterDiameter, D);
    } else if (key == QLatin1String("BELTINSU")) {
      const double W = Read(record, design::CInsShTh);
      double O = 0;
      if (sector) {
        // W covers the core's own insulation and the belt together, so the core's share comes off
        // first. For round cores W 0.008, spacing 0.030 and core 0.020 leave a belt of 0.003.
        T = W - Read(record, design::InsThic) / 2;
        O = 2 * Read(record, design::RadCirc);
      } else {
        const double spacing = Read(record, design::ConSpac);
        T = W - (spacing - coreUnderInsulation) / 2;
        O = ThreeCoreDiameter(spacing);
      }
      // When the core insulation already reaches W there is no belt, and D stays at the circle
      // round the cores.
      if (T < 0) T = 0;
      D = 2 * T + O;
      Write(entry, cable_layer::Thickness, T);
      Write(entry, cable_layer::OuterDiameter, D);
      Write(entry, cable_layer::Gap, (D - O) / 2 - T);
    } else if (key == QLatin1String("INSUSHI")) {
      // These cables have the screen's diameter in the record. The remaining ones, screened with
      // several cores, have only its thickness.
      if (Read(record, design::Install) == 1 || Read(record, design::InsuShi) < 2 ||
          Read(record, design::NumbCon) == 1) {
        overDiameter(entry, T, Read(record, design::InsHiDi));
        save(design::InsHiDi, D);
      } else {
        T = Read(record, design::MeShiTh);
        // With neither a sheath nor wires on the single cores, the screen is the last layer of a
        // core, so D steps out to the whole assembly here. Otherwise it stays on one core, and
        // SLCSHTH or SLCCONC makes that step.
        if (Read(record, design::SlcShTh) == 2 && Read(record, design::SlcConc) == 2) {
          D = sector ? 2 * Read(record, design::RadCirc) + Read(record, design::InsThic) + 2 * T
                     : ThreeCoreDiameter(Read(record, design::ConSpac));
        } else {
          D += 2 * T;
        }
        Write(entry, cable_layer::Thickness, T);
        Write(entry, cable_layer::OuterDiameter, D);
        Write(entry, cable_layer::Gap, 0.0);
      }
    } else if (key == QLatin1String("SHEAMAT")) {
      const int construction = Read(record, design::Corrug);
      // A corrugated setting counts only where the material and the layout allow it; otherwise the
      // sheath is treated as a plain one.
      const bool corrugated = construction == 2 && IsCorrugatedSheathAllowed();
      const bool longitudinal = construction == 3;
      double O = 0;
      if (T != 0) {
        // On later walks the corrugated and longitudinal forms read the record again, so an edited
        // radius or height takes effect, while a plain sheath keeps its entry's thickness.
        if (corrugated) {
          T = Read(record, design::ShOutRad);
          O = 2 * T;
        } else if (longitudinal) {
          T = Read(record, design::CorrugHgt);
        }
      } else {
        if (corrugated) {
          T = Read(record, design::ShOutRad);
          O = 2 * T;
          Write(entry, cable_layer::SheathInnerRadius, Read(record, design::ShInRad));
          Write(entry, cable_layer::SheathOuterRadius, Read(record, design::ShOutRad));
          // The outer radius includes everything inside, so half of D comes off: radius 0.035 over
          // D 0.060 leaves 0.005. The gap from O 0.070 is then zero.
          T -= D / 2;
        } else if (longitudinal) {
          T = Read(record, design::CorrugHgt);
          // The outer diameter is built from the corrugation height, so this form starts with no
          // gap.
          O = 2 * T + D;
          Write(entry, cable_layer::CorrugationHeight, Read(record, design::CorrugHgt));
          Write(entry, cable_layer::TapeOverlap, Read(record, design::TapOverlap));
          Write(entry, cable_layer::TapeWidth, Read(record, design::TapWidth));
          Write(entry, cable_layer::TapeThickness, Read(record, design::TapTh));
          Write(entry, cable_layer::AccumulationFactor, Read(record, design::AccFactor));
        } else {
          O = Read(record, design::SheathDi);
          T = Read(record, design::SheThic);
        }
        Write(entry, cable_layer::Thickness, T);
        G = gapUnder(O, T);
      }
      // The tape's resistance follows the diameter under it, so it is
      // recomputed at every walk, not only the first.
      if (longitudinal) {
        // D must still be the diameter under the tape here, so this has to stay ahead of the step
        // that adds the sheath.
        const double resistance = core::CorrugatedShieldDcResistance(
            Read(record, design::SheaMat), static_cast<float>(Read(record, design::AccFactor)),
            static_cast<float>(Read(record, design::CorrugHgt)), static_cast<float>(Read(record, design::TapOverlap)),
            static_cast<float>(Read(record, design::TapTh)), static_cast<float>(D));
        Write(CableRecord, design::DcResis, core::FormatNumber(resistance, 6).toDouble());
      }
      // A corrugated sheath keeps its recorded outer diameter however the layers inside change;
      // the other forms move outwards with them.
      D = corrugated ? O : D + 2 * T + 2 * G;
      Write(entry, cable_layer::OuterDiameter, D);
      if (corrugated) {
        // Each construction has its own record item, and this one holds a radius, hence the half.
        save(design::ShOutRad, D / 2);
      } else if (longitudinal) {
        save(design::DOvlcShld, D);
      } else {
        save(design::SheathDi, D);
      }
      Write(entry, cable_layer::Gap, G);
    } else if (key == QLatin1String("SLCSHTH")) {
      T = Read(record, design::SheThic);
      // The spacing already includes the sheath on each core, so T is not added again; D becomes
      // the circle round the three cores.
      D = ThreeCoreDiameter(Read(record, design::ConSpac));
      Write(entry, cable_layer::Thickness, T);
      Write(entry, cable_layer::OuterDiameter, D);
      Write(entry, cable_layer::Gap, 0.0);
      // The item holds the diameter over one sheathed core, which for touching cores is the
      // spacing, not the walked D.
      save(design::SheathDi, Read(record, design::ConSpac));
    } else if (key == QLatin1String("SLCCONC")) {
      // The wire diameter only fills the entry. The outer diameter follows from the spacing, as
      // for the core sheaths.
      if (T == 0) Write(entry, cable_layer::Thickness, Read(record, design::SkNeWiDi));
      D = ThreeCoreDiameter(Read(record, design::ConSpac));
      Write(entry, cable_layer::OuterDiameter, D);
      Write(entry, cable_layer::Gap, 0.0);
      Write(entry, cable_layer::LayLength, Read(record, design::SkNeWiLe));
      Write(entry, cable_layer::Count, Read(record, design::SkNeWiNu));
      save(design::SkiNeuDi, Read(record, design::ConSpac));
    } else {
      continue;  // voltage, area and temperature lines
    }
    // The entry was edited as a copy, so without this step the layer's new values would be lost.
    LayerList[index] = entry;
  }

  const int overall = FindLayer(QStringLiteral("OVERALL"));
  if (overall >= 0) {
    QVariantList entry = LayerList[overall].toList();
    if (entry.size() >= cable_layer::kSize) {
      // The gap here is a full difference in diameter, as Paint stores it, so it is added once and
      // not doubled.
      const double diameter = D + Read(entry, cable_layer::Gap);
      Write(entry, cable_layer::OuterDiameter, diameter);
      LayerList[overall] = entry;
      save(design::OverDiam, diameter);
    }
  }
  // Kept for Paint, which measures the first overall gap from it.
  RunningDiameter = D;
}

double TGraphicCable::ComputeCoreDiameter(bool sheathButtonDown, bool skidButtonDown) const {
  auto thicknessOf = [this](const QString& key) {
    // The index is not checked, so each use below first makes sure that the layer has an entry.
    return Read(LayerList[FindLayer(key)].toList(), cable_layer::Thickness);
  };
  const bool sector = IsSectorShaped();
  double d = 0;
  if (sector) {
    d = Read(CableRecord, design::ConEqDi);
  } else {
    d = Read(CableRecord, design::ConDiam);
    const double shield = Read(CableRecord, design::ConShDi);
    // A shield diameter no larger than the conductor is ignored, so the starting diameter never
    // shrinks.
    if (HasConductorShield() && shield > d && FindLayer(QStringLiteral("CONDSHLD")) >= 0) d = shield;
  }
  const QString insulation = QStringLiteral("3\\INSU");
  if (FindLegendLine(insulation) >= 0 && FindLayer(insulation) >= 0) {
    const double t = thicknessOf(insulation);
    // For a sector core the spacing formula replaces d: an equivalent diameter of 0.020 with
    // insulation of 0.005 gives 0.02654, the ConSpac of an unscreened core.
    d = sector ? kSqrt3 * (3 * d / 2 / 3.1416) + 2 * t : d + 2 * t;
  }
  const QString screen = QStringLiteral("INSUSHI");
  if (FindLegendLine(screen) >= 0 && Read(CableRecord, design::InsuShi) >= 2 && FindLayer(screen) >= 0) {
    d += 2 * thicknessOf(screen);
  }
  // Counts only a sheath on the single cores, and only with the window's button down. A common
  // sheath lies outside the core, so it is left out.
  if (sheathButtonDown && Read(CableRecord, design::SlcShTh) == 1 && FindLayer(QStringLiteral("SLCSHTH")) >= 0) {
    d += 2 * thicknessOf(QStringLiteral("SLCSHTH"));
  }
  if (skidButtonDown && Read(CableRecord, design::SlcConc) == 1 && FindLayer(QStringLiteral("SLCCONC")) >= 0) {
    d += 2 * thicknessOf(QStringLiteral("SLCCONC"));
  }
  return d;
}

}  // namespace velcor::drawing
