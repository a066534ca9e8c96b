/*
 * Works out the default thicknesses and diameters of a cable record from the conductor outwards,
 * using a size table, a rule table and fixed formulas. A running diameter d, in metres, passes
 * from step to step: a layer finds its thickness at the present d, stores it in the record and
 * widens d for the layer above. The steps are also tied through the record, where later ones read
 * items that earlier ones wrote, so the order in Apply matters. Pipe type cables skip the sheath
 * and the armour, and no overall diameter is written for them.
 */
#include "velcor/libraries/default_dimensions.h"

#include <algorithm>
#include <cmath>

#include "velcor/core/cable_materials.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/libraries/corrugated_shield_formulas.h"
#include "velcor/tables/program_folder_tables.h"

namespace velcor::libraries {
namespace {

constexpr double kMilsPerMetre = 39.37008 * 1000.0;
constexpr double kMetresPerMil = 0.0254 / 1000.0;
// Rounded to four decimals; the wire count, tape area and sector radius are all based on this
// value, so a longer one would shift stored results slightly.
constexpr double kPi = 3.1416;
const double kRoot3 = std::sqrt(3.0);

// The CDIAM column of a conductor construction for a cable kind; 0 where the
// table has no diameter for it and CONDIAM stays as it is.
int DiameterColumn(int construction, int install) {
  switch (construction) {
    case 1: return install == 1 ? 1 : install != 2 ? 3 : 0;
    case 2: case 6: case 7: return install == 2 ? 1 : 2;
    case 3: case 4: case 5: return install == 1 ? 3 : 2;
    case 8: return install > 2 ? 1 : 0;
    default: return 0;
  }
}

}  // namespace

QString DefaultRuleFileName(int install) {
  switch (install) {
    case 1: return QStringLiteral("PIPE.DEF");
    case 2: return QStringLiteral("LPOF.DEF");
    case 4: return QStringLiteral("XLPE.DEF");
    default: return QStringLiteral("CONC.DEF");
  }
}

core::WiredService<DefaultDimensionTables>& DefaultDimensionTablesService() {
  static core::WiredService<DefaultDimensionTables> service("default cable dimension tables");
  return service;
}

// Keeps references to the record and the rule table, so both must outlive this object, and every
// step changes the caller's record in place.
DefaultCableDimensions::DefaultCableDimensions(QVariantList& record, tables::TDBBaseTableDefaultCableDim& rules,
                                               MessageSink message)
    : record_(record), rules_(rules), message_(std::move(message)) {}

void DefaultCableDimensions::Apply(tables::TDBBaseTableSizeDef& sizes, bool armourWires) {
  double d = 0.0;
  DefaultConductorDimensions(sizes);
  DefaultConductorShield(d);
  DefaultInsulation(d);
  DefaultSheath(d);
  DefaultReinforcingTape(d);
  DefaultSkidWires(d);
  DefaultArmourAndJacket(d, armourWires);
}

double DefaultCableDimensions::GetDefaultDimension(const QString& code, double x, double y) {
  return tables::EvaluateDimensionRule(rules_, code, x, y, message_);
}

// Returns the value it was given, so a caller can store an item and carry on with the number in
// one expression.
double DefaultCableDimensions::SetRecordItem(RealItem item, double value) {
  Write(record_, item, value);
  return value;
}

void DefaultCableDimensions::DefaultConductorDimensions(tables::TDBBaseTableSizeDef& sizes) {
  // The area is held in square metres and the table is searched in square millimetres: 0.0005
  // becomes 500. When no row is found, the conductor items keep what they had.
  if (!tables::GoToNearestSizeRow(sizes, Item(design::ConArea) * 1000000.0)) return;
  // Column 0 means no diameter for this construction, as for construction 1 with INSTALL 2, and
  // skips the write. Table values are millimetres.
  if (const int column = DiameterColumn(Item(design::CondCon), Item(design::Install)))
    SetRecordItem(design::ConDiam, sizes.GetCdiam(column) / 1000.0);
  SetRecordItem(design::SkNeWiDi, sizes.GetSkwirdi() / 1000.0);
  Write(record_, design::SkNeWiNu, sizes.GetSkwirnu());
}

void DefaultCableDimensions::DefaultConductorShield(double& d) {
  const int construction = Item(design::CondCon);
  // Construction 4 has an inner diameter for every cable kind, 3 and 5 only when INSTALL is 2.
  if (construction == 4 || ((construction == 3 || construction == 5) && Item(design::Install) == 2))
    d = SetRecordItem(design::ConInDi, GetDefaultDimension(QStringLiteral("HOLLOW"), 0));
  if (construction != 6) {
    // Without a shield the shield diameter is set to the conductor diameter, so the insulation
    // step can build on ConShDi in both cases.
    if (Item(design::ConductorShield) == 0)
      SetRecordItem(design::ConShDi, Item(design::ConDiam));
    else
      d = SetRecordItem(design::ConShDi,
                        Item(design::ConDiam) +
                            2.0 * GetDefaultDimension(QStringLiteral("CONSHDI"), Item(design::ConArea) * 1000000.0));
    return;
  }
  // For construction 6 the table diameter is kept as the equivalent diameter and ConDiam is
  // cleared, so it has to be read before the zero is written. RadCirc and ConSpac are starting
  // values that the three core branch of DefaultInsulation replaces.
  const double equivalent = SetRecordItem(design::ConEqDi, Item(design::ConDiam));
  SetRecordItem(design::ConDiam, 0.0);
  SetRecordItem(design::RadCirc, equivalent);
  SetRecordItem(design::ConSpac, equivalent);
}

void DefaultCableDimensions::DefaultInsulation(double& d) {
  const double t = GetDefaultDimension(QStringLiteral("INSU"), Item(design::Voltage) * 0.001,
                                       Item(design::ConArea) * 1000000.0);
  const bool sector = Item(design::CondCon) == 6;
  const int screen = Item(design::InsuShi);
  // Insulation goes on both sides of a round core: 0.030 over the shield with t = 0.010 gives
  // 0.050. Without a screen InsHiDi simply equals InsuDia.
  if (Item(design::NumbCon) == 1 || IsPipeType()) {
    d = SetRecordItem(design::InsuDia, Item(design::ConShDi) + 2.0 * t);
    if (screen != 0)
      d = SetRecordItem(design::InsHiDi, d + 2.0 * RuleOverDiameter(QStringLiteral("INSUSHI"), d));
    else
      SetRecordItem(design::InsHiDi, d);
    return;
  }
  if (Item(design::NumbCon) != 3) return;
  // The diameter over one insulated core, used further down as the key for the screen thickness. A
  // sector core starts from its equivalent diameter instead of ConShDi.
  double e = Item(design::ConShDi) + 2.0 * t;
  if (sector) {
    SetRecordItem(design::InsThic, 2.0 * t);
    e = Item(design::ConEqDi) + 2.0 * t;
  }
  // The sector's circumscribing radius from its equivalent diameter.
  const double sectorT = Item(design::InsThic);
  const double sectorE = Item(design::ConEqDi);
  const double sectorR = 3.0 * sectorE / 2.0 / kPi;
  // Screen 0 stores t and screen 1 stores 2t in CInsShTh. Higher values take the path below, where
  // the screen has a thickness of its own.
  if (screen <= 1) {
    const double f = screen == 1 ? 2.0 : 1.0;
    SetRecordItem(design::CInsShTh, f * t);
    if (!sector) {
      const double s = SetRecordItem(design::ConSpac, Item(design::ConShDi) + Item(design::CInsShTh));
      // Three touching circles of diameter s fit in a circle of about 2.1547 s, and 0.1547 is the
      // part beyond 2 s. With s = 0.04 this is 0.0862, to which f * t is added.
      d = 2.0 * (s + 0.1547 * s / 2.0) + f * t;
      return;
    }
    SetRecordItem(design::ConSpac, kRoot3 * sectorR + sectorT);
    const double radius = SetRecordItem(design::RadCirc, kRoot3 * sectorE / 2.0 + (2.0 / kRoot3) * sectorT / 2.0);
    // InsThic is 2t here, so the gap is CInsShTh less t: nothing for screen 0, t for screen 1. The
    // lower limit keeps a rounding remainder from making it negative.
    const double gap = std::max(Item(design::CInsShTh) - sectorT / 2.0, 0.0);
    d = 2.0 * radius + 2.0 * gap;
    return;
  }
  const double s = SetRecordItem(design::MeShiTh, RuleOverDiameter(QStringLiteral("INSUSHI"), e));
  // Two screens lie between neighbouring sector conductors, hence 2 s in the spacing, but only one
  // on the way out to the circumscribing circle.
  if (sector) {
    SetRecordItem(design::ConSpac, kRoot3 * sectorR + sectorT + 2.0 * s);
    d = 2.0 * SetRecordItem(design::RadCirc, kRoot3 * sectorE / 2.0 + (2.0 / kRoot3) * (sectorT / 2.0 + s));
    return;
  }
  // Must be stored before the sheath thickness is asked for, because DefaultSheathThickness can
  // recover t as InsShTh less MeShiTh.
  SetRecordItem(design::InsShTh, t + s);
  double core = Item(design::ConShDi) + 2.0 * Item(design::InsShTh);
  // With SlcShTh at 1 the sheath is laid round each core, so it widens the core before the three
  // are put together; DefaultSheath then returns without adding another.
  if (Item(design::SlcShTh) == 1 && Item(design::SheaMat) != 0) {
    core += 2.0 * SetRecordItem(design::SheThic, DefaultSheathThickness(core));
    SetRecordItem(design::SheathDi, core);
  }
  if (Item(design::SlcConc) == 1 && Item(design::SkidCon) != 0)
    core = SetRecordItem(design::SkiNeuDi, core + 2.0 * Item(design::SkNeWiDi));
  SetRecordItem(design::ConSpac, core);
  d = 2.0 * (core + 0.1547 * core / 2.0);
}

void DefaultCableDimensions::DefaultSheath(double& d) {
  if (Item(design::SheaMat) == 0 || IsPipeType() || Item(design::SlcShTh) == 1) return;
  // Zero makes the thickness function fall back on InsuDia where it needs a diameter.
  const double t = SetRecordItem(design::SheThic, DefaultSheathThickness(0.0));
  switch (Item(design::Corrug)) {
    // The corrugated wall takes up twice its thickness in radius: d = 0.060 and t = 0.002 give
    // radii 0.030 and 0.034, and d becomes 0.068.
    case 2:
      SetRecordItem(design::ShInRad, d / 2.0);
      SetRecordItem(design::ShOutRad, d / 2.0 + 2.0 * t);
      d += 4.0 * t;
      return;
    case 3: {
      // A corrugated tape shield with the layer editor's defaults.
      namespace shield = corrugated_shield;
      const double height = SetRecordItem(design::CorrugHgt, shield::kDefaultCorrugationHeight);
      const double overlap = SetRecordItem(design::TapOverlap, shield::kDefaultTapeOverlap);
      SetRecordItem(design::TapWidth, shield::TapeWidthFromOverlap(static_cast<float>(d), static_cast<float>(overlap),
                                                                   static_cast<float>(height)));
      const double tape = SetRecordItem(design::TapTh, shield::kDefaultTapeThickness);
      const double factor = SetRecordItem(design::AccFactor, shield::kDefaultAccumulationFactor);
      SetRecordItem(design::DOvlcShld, shield::DiameterOverShield(static_cast<float>(d), static_cast<float>(height)));
      SetRecordItem(design::DcResis,
                    core::CorrugatedShieldDcResistance(Item(design::SheaMat), static_cast<float>(factor),
                                                       static_cast<float>(height), static_cast<float>(overlap),
                                                       static_cast<float>(tape), static_cast<float>(d)));
      // Widened last, since the formulas above take the diameter under the shield.
      d += 2.0 * height;
      return;
    }
    default:
      d = SetRecordItem(design::SheathDi, d + 2.0 * t);
  }
}

void DefaultCableDimensions::DefaultReinforcingTape(double& d) {
  if (Item(design::TapInPip) == 0) return;
  const double thickness = SetRecordItem(design::TapBinTh, GetDefaultDimension(QStringLiteral("REINFTH"), 0));
  SetRecordItem(design::TapBinWi, GetDefaultDimension(QStringLiteral("REINFWID"), 0));
  Write(record_, design::TapeNum, 2);
  // The lay length uses the diameter under the tape, so it comes before d is widened.
  SetRecordItem(design::LayLeng, 1.3 * d);
  d = SetRecordItem(design::TapBind, d + 2.0 * thickness);
}

void DefaultCableDimensions::DefaultSkidWires(double& d) {
  // Clears the wire size and count that DefaultConductorDimensions copied from the size table, as
  // the cable has no such wires.
  if (Item(design::SkidCon) == 0) {
    SetRecordItem(design::SkNeWiDi, 0.0);
    Write(record_, design::SkNeWiNu, 0);
    return;
  }
  // Pipe type gets a fixed lay and its wire diameter from the SKID rule, replacing the size
  // table's; other kinds use eight diameters and keep the table's wire.
  SetRecordItem(design::SkNeWiLe, IsPipeType() ? 0.0762 : 8.0 * d);
  if (IsPipeType()) SetRecordItem(design::SkNeWiDi, GetDefaultDimension(QStringLiteral("SKID"), 0));
  // With SlcConc at 1 the wires belong to the single cores, where DefaultInsulation can count
  // them, so d stays as it is.
  if (Item(design::SlcConc) != 1) d = SetRecordItem(design::SkiNeuDi, d + 2.0 * Item(design::SkNeWiDi));
}

void DefaultCableDimensions::DefaultArmourAndJacket(double& d, bool armourWires) {
  if (IsPipeType()) return;
  if (Item(design::ArmRein) != 0) {
    const QString kind = armourWires ? QStringLiteral("W") : QStringLiteral("T");
    if (Item(design::ArmBed) != 0) {
      // The suffix picks the rule for wire or tape armour, BEDTHW or BEDTHT. JackDia holds the
      // diameter over the bedding here, and over the jacket when there is no armour.
      const double bedding = RuleOverDiameter(QStringLiteral("BEDTH") + kind, d);
      d = SetRecordItem(design::JackDia, d + 2.0 * bedding);
      SetRecordItem(design::ArmBedTh, bedding);
    }
    if (armourWires) {
      const double wire = SetRecordItem(design::ArmWirDi, RuleOverDiameter(QStringLiteral("ARMTHW"), d));
      SetRecordItem(design::ArmWirLe, 1.3 * d);
      // The count as one decimal, cut at the point: 39.27 is 39 wires.
      const int count = wire > 0.0 ? QString::number(kPi * d / wire, 'f', 1).section(u'.', 0, 0).toInt() : 0;
      Write(record_, design::ArmWirNu, count);
      d = SetRecordItem(design::WiArmDia, d + 2.0 * wire);
    } else {
      const double tape = RuleOverDiameter(QStringLiteral("ARMTHT"), d);
      const double inner = d / 2.0;
      const double outer = inner + tape;
      // The tape is treated as a closed ring: d = 0.050 with 0.001 of tape gives about 0.00016
      // square metres.
      SetRecordItem(design::TapArmAr, (outer * outer - inner * inner) * kPi);
      Write(record_, design::ArmWirNu, 1);
      d = SetRecordItem(design::TapArmDi, 2.0 * outer);
    }
    if (Item(design::ArmServ) != 0) {
      const double serving = SetRecordItem(design::ArmSerTh, RuleOverDiameter(QStringLiteral("SERVTH"), d));
      d += 2.0 * serving;
    }
  } else if (Item(design::JackMat) != 0) {
    const double jacket = RuleOverDiameter(QStringLiteral("JACKET"), d);
    d = SetRecordItem(design::JackDia, d + 2.0 * jacket);
    SetRecordItem(design::JackThi, jacket);
  }
  SetRecordItem(design::OverDiam, d);
}

// Works in mils and returns metres. The insulation thickness comes either from a diameter or from
// items DefaultInsulation has stored, so that step must have run.
double DefaultCableDimensions::DefaultSheathThickness(double x) const {
  const double conductor = Item(design::ConDiam) * kMilsPerMetre;
  const double shield = Item(design::ConShDi);
  double a = 0.0;
  double b = 0.0;
  if (Item(design::NumbCon) == 1 || core::IsThreeCoreScreenType2Cable(0, record_, QString())) {
    const double t = ((x > 0.0 ? x : Item(design::InsuDia)) - shield) / 2.0 * kMilsPerMetre;
    a = 2.0 * t + conductor + 16.0 + 200.0 + 60.0;
    b = (2.0 * t + conductor + 16.0 + 200.0) * 1.03;
  } else {
    double t = 0.0;
    if (Item(design::InsuShi) <= 1)
      t = (Item(design::ConSpac) - shield) / 2.0;
    else if (Item(design::NumbCon) == 3 && !IsPipeType())
      t = Item(design::InsShTh) - Item(design::MeShiTh);
    else
      t = Item(design::InsShTh);
    t *= kMilsPerMetre;
    // 2.155 is the rounded circle factor for three cores and 4.31 is twice that, applied to the
    // insulation on both sides.
    a = 2.155 * conductor + 4.31 * t + 207.0 + 40.0 + 60.0;
    b = (2.155 * conductor + 4.31 * t + 207.0 + 40.0) * 1.03;
  }
  // a adds 60 mils to the same base that b raises by 3 percent, so b wins once the base exceeds
  // 2000 mils. A base of 1500 gives 1560, and 0.04 * 1560 + 13 is 75.4 mils, or 0.0019 m.
  const double m = a > b ? a : b;
  const int material = Item(design::SheaMat);
  double thickness = 0.0;
  if (material == 1 || material == 4)
    thickness = Item(design::Corrug) == 2 ? 0.0165 * m + 19.9 : 0.04 * m + 13.0;
  else
    thickness = std::max(0.027 * m + 73.0, 110.0);
  return thickness * kMetresPerMil;
}

}  // namespace velcor::libraries
