// Each range walks the conductor areas of its standard. The conductor
// diameter comes from the size table (CNXLDEF.DBF, IEC 60228 class 2
// compacted or segmental), the conductor screen, insulation, insulation
// screen, bedding, armour wire and oversheath from the rule file "XLPE.DEF"
// (IEC 60502-1/-2 thicknesses, IEC 60840 and IEC 62067 insulation), as the
// cable window's default-dimension button takes them; what no rule gives
// (metal screens, sheaths, swelling tapes) is what makers' data sheets give
// for the construction.
#include "velcor/tables/shipped/shipped_cable_ranges.h"

#include <QtCore/QByteArray>
#include <cmath>
#include <vector>

#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/shipped/shipped_design_start.h"
#include "velcor/tables/shipped/shipped_dimension_rules.h"

namespace velcor::tables {
namespace {

constexpr int kCopper = 1;
constexpr int kAluminium = 2;
constexpr double kPi = 3.1416;

// Diameters to 0.1 mm, as data sheets give them.
double Tenth(double millimetres) { return std::round(millimetres * 10.0) / 10.0; }

const char* MetalName(int material) { return material == kCopper ? "Cu" : "Al"; }

QByteArray AreaKey(double area) { return QByteArray::number(static_cast<int>(area)).rightJustified(3, '0'); }

struct Voltage {
  double kv;         // phase to phase, as the record and the INSU rule take it
  const char* text;  // U0/U
};

QByteArray MediumVoltageId(const Voltage& v, int material, double area) {
  return "MV" + QByteArray::number(static_cast<int>(v.kv)) + QByteArray(MetalName(material)).toUpper() + AreaKey(area);
}
QByteArray ThreeCoreId(double area) { return "3C20CU" + AreaKey(area); }

// The semiconducting layers over a conductor of `area` mm² and `diameter`
// mm: conductor screen, insulation at `kv`, insulation screen.
struct Core {
  double conductor, conductorScreen, insulationThickness, insulation, screenThickness, screen;
};

Core ExtrudedCore(ShippedDimensionRules& rules, double area, double diameter, double kv) {
  Core c{};
  c.conductor = diameter;
  c.conductorScreen = Tenth(diameter + 2.0 * rules.Rule(QStringLiteral("CONSHDI"), area));
  c.insulationThickness = rules.Rule(QStringLiteral("INSU"), kv, area);
  c.insulation = c.conductorScreen + 2.0 * c.insulationThickness;
  c.screenThickness = rules.Rule(QStringLiteral("INSUSHI"), c.insulation);
  c.screen = c.insulation + 2.0 * c.screenThickness;
  return c;
}

void SetExtrudedCore(TDBBaseTableCables& t, const Core& c, int material, double area, double kv) {
  t.SetInstall(4);
  t.SetCondMat(material);
  t.SetDryImpr(2);
  t.SetInstyp(12);  // XLPE
  t.SetConArea(mm2(area));
  t.SetConDiam(mm(c.conductor));
  t.SetConshdi(mm(c.conductorScreen));
  t.SetVoltage(kV(kv));
  t.SetSsTemp(90);
  t.SetTrTemp(105);
}

// Copper wire screen of makers' MV ranges: 16 mm² up to 150 mm², 25 mm² up
// to 400 mm², 35 mm² above; 0.8 mm wires.
int ScreenArea(double area) { return area <= 150 ? 16 : area <= 400 ? 25 : 35; }

// 1 x A mm² Cu or Al, XLPE, copper wire screen, PE oversheath (IEC 60502-2).
void MediumVoltageSingleCore(TDBBaseTableCables& t, ShippedDimensionRules& rules, const Voltage& v, int material,
                             double area) {
  const QByteArray id = MediumVoltageId(v, material, area);
  const int screenArea = ScreenArea(area);
  const QByteArray title = QByteArray("1x") + QByteArray::number(area) + " mm2 " + MetalName(material) + " XLPE " +
                           v.text + " kV Cu wire screen " + QByteArray::number(screenArea) + " mm2 PE";
  StartDesign(t, id.constData(), title.constData(),
              "IEC 60502-2; conductor IEC 60228 class 2 compacted; dimensions XLPE.DEF and CNXLDEF.DBF");
  const Core c = ExtrudedCore(rules, area, rules.ConductorDiameter(area, 2), v.kv);
  SetExtrudedCore(t, c, material, area, v.kv);
  t.SetCondCon(2);  // compacted round
  t.SetNumbCon(1);
  t.SetInsthic(mm(c.insulationThickness));
  t.SetInsudia(mm(c.insulation));
  t.SetInsushi(2);
  t.SetInshidi(mm(c.screen));
  t.SetMeshith(mm(c.screenThickness));
  t.SetInsshth(mm(c.screenThickness));
  constexpr double wire = 0.8;
  const int wires = static_cast<int>(std::ceil(screenArea / (kPi * wire * wire / 4.0)));
  t.SetSkidCon(1);  // copper screen wires
  t.SetSknroundwi(1);
  t.SetSknewidi(mm(wire));
  t.SetSknewinu(wires);
  t.SetSknewile(mm(Tenth(8.0 * c.screen)));
  const double overWires = c.screen + 2.0 * wire;
  t.SetSkineudi(mm(overWires));
  const double jacket = rules.Rule(QStringLiteral("JACKET"), overWires);
  t.SetJackMat(4);  // polyethylene
  t.SetJackthi(mm(jacket));
  t.SetJackdia(mm(overWires + 2.0 * jacket));
  t.SetOverDiam(mm(overWires + 2.0 * jacket));
  t.Post();
}

// Three screened cores laid up, the sheath or armour over the assembly.
struct LaidUp {
  double core, assembly;
};

// Over each core's semiconducting screen a copper tape of 0.1 mm: the
// engine's screening factor of three-core cables takes MESHITH as the metal.
LaidUp ScreenedCores(TDBBaseTableCables& t, const Core& c) {
  // INSSHTH holds insulation and screens, INSTHIC stays 0 (see the 3C150CU design).
  constexpr double tape = 0.1;
  const double overScreen = c.insulationThickness + c.screenThickness + tape;
  LaidUp l{};
  l.core = c.conductorScreen + 2.0 * overScreen;
  l.assembly = Tenth(2.0 * (l.core + 0.1547 * l.core / 2.0));
  t.SetNumbCon(3);
  t.SetInsthic(0.0);
  t.SetInsudia(mm(c.insulation));
  t.SetInshidi(mm(c.screen));
  t.SetMeshith(mm(tape));
  t.SetInsshth(mm(overScreen));
  t.SetConspac(mm(l.core));
  t.SetCentrdis(mm(l.core));
  t.SetRadcirc(mm((l.assembly - 2.0 * overScreen) / 2.0));
  t.SetCircirdi(mm(l.assembly));
  return l;
}

// 3 x A mm² Cu, 12/20 kV XLPE, copper tape screened cores, PVC bedding,
// galvanised steel wire armour, PVC oversheath (IEC 60502-2).
void MediumVoltageThreeCoreArmoured(TDBBaseTableCables& t, ShippedDimensionRules& rules, double area) {
  const QByteArray id = ThreeCoreId(area);
  const QByteArray title = "3x" + QByteArray::number(area) + " mm2 Cu XLPE 12/20 kV Cu tape SWA PVC";
  StartDesign(t, id.constData(), title.constData(),
              "IEC 60502-2; steel wire armour; dimensions XLPE.DEF and CNXLDEF.DBF");
  const Core c = ExtrudedCore(rules, area, rules.ConductorDiameter(area, 2), 20.0);
  SetExtrudedCore(t, c, kCopper, area, 20.0);
  t.SetCondCon(2);
  t.SetInsushi(3);  // copper tape screen
  const LaidUp l = ScreenedCores(t, c);
  const double bedding = rules.Rule(QStringLiteral("BEDTHW"), l.assembly);
  t.SetArmBed(-1);  // extruded PVC bedding: a custom layer
  t.SetArmBedCNam(QStringLiteral("PVC bedding"));
  t.SetRhb(6.0);    // IEC 60287-2-1: PVC above 3 kV, K.m/W
  t.SetArmbedth(mm(bedding));
  const double underArmour = l.assembly + 2.0 * bedding;
  t.SetJackdia(mm(underArmour));  // an armoured cable's JACKDIA is over its bedding
  const double wire = rules.Rule(QStringLiteral("ARMTHW"), underArmour);
  t.SetArmRein(1);  // steel wires, touching
  t.SetArmwirdi(mm(wire));
  t.SetArmwirnu(static_cast<int>(kPi * underArmour / wire));
  t.SetArmwirle(mm(Tenth(10.0 * underArmour)));
  const double overArmour = underArmour + 2.0 * wire;
  t.SetWiarmdia(mm(overArmour));
  // The PVC oversheath over the armour is its serving; an armoured cable has no jacket.
  const double serving = rules.Rule(QStringLiteral("JACKET"), overArmour);
  t.SetArmServ(-1);
  t.SetArmSrvCNam(QStringLiteral("PVC oversheath"));
  t.SetRhas(6.0);  // IEC 60287-2-1: PVC above 3 kV, K.m/W
  t.SetArmserth(mm(serving));
  t.SetOverDiam(mm(overArmour + 2.0 * serving));
  t.Post();
}

enum class Sheath { CorrugatedAluminium, Lead };

// 1 x A mm² Cu XLPE high-voltage cable: compacted round up to 800 mm²,
// Milliken segments above; 1.5 mm of swelling tapes under a corrugated
// aluminium sheath (IEC 60840, IEC 62067) or a lead alloy sheath; PE oversheath.
void HighVoltageSingleCore(TDBBaseTableCables& t, ShippedDimensionRules& rules, const char* id, const Voltage& v,
                           double area, Sheath sheath) {
  const bool aluminium = sheath == Sheath::CorrugatedAluminium;
  const QByteArray title = "1x" + QByteArray::number(area) + " mm2 Cu XLPE " + v.text + " kV " +
                           (aluminium ? "corrugated Al sheath PE" : "lead sheath PE");
  const QByteArray comments = QByteArray(v.kv > 170 ? "IEC 62067" : "IEC 60840") +
                              (area > 800 ? "; Milliken conductor" : "; compacted conductor") +
                              "; dimensions XLPE.DEF and CNXLDEF.DBF";
  StartDesign(t, id, title.constData(), comments.constData());
  const Core c = ExtrudedCore(rules, area, rules.ConductorDiameter(area, 2), v.kv);
  SetExtrudedCore(t, c, kCopper, area, v.kv);
  t.SetCondCon(area > 800 ? 9 : 2);
  t.SetNumbCon(1);
  t.SetInsthic(mm(c.insulationThickness));
  t.SetInsudia(mm(c.insulation));
  t.SetInsushi(2);
  t.SetInshidi(mm(c.screen));
  t.SetMeshith(mm(c.screenThickness));
  t.SetInsshth(mm(c.screenThickness));
  t.SetSkidCon(0);
  const double underSheath = c.screen + 2.0 * 1.5;
  double overSheath = 0.0;
  if (aluminium) {
    const double thickness = underSheath < 85.0 ? 2.0 : underSheath < 110.0 ? 2.2 : 2.5;
    constexpr double depth = 6.0;  // radial depth of the corrugation
    t.SetSheaMat(1);
    t.SetCorrug(2);
    t.SetShethic(mm(thickness));
    t.SetShinrad(mm(underSheath / 2.0));
    t.SetShoutrad(mm(underSheath / 2.0 + depth));
    t.SetSheathdi(mm(underSheath + depth + thickness));  // mean diameter plus the thickness
    overSheath = underSheath + 2.0 * depth;               // over the crests
  } else {
    const double thickness = underSheath < 80.0 ? 2.8 : underSheath < 100.0 ? 3.0 : 3.2;
    t.SetSheaMat(2);
    t.SetShethic(mm(thickness));
    overSheath = underSheath + 2.0 * thickness;
    t.SetSheathdi(mm(overSheath));
  }
  const double jacket = rules.Rule(QStringLiteral("JACKET"), overSheath);
  t.SetJackMat(4);
  t.SetJackthi(mm(jacket));
  t.SetJackdia(mm(overSheath + 2.0 * jacket));
  t.SetOverDiam(mm(overSheath + 2.0 * jacket));
  t.Post();
}

// 3 x 185 mm² Cu, 8.7/15 kV (12 kV system) mass-impregnated paper, screened
// (H-type) cores, lead sheath over the laid-up cores, PVC oversheath
// (IEC 60055-2: paper 3.4 mm, lead 2.3 mm). No rule file covers paper cores.
void PaperInsulatedThreeCore(TDBBaseTableCables& t, ShippedDimensionRules& rules) {
  StartDesign(t, "PILC185CU", "3x185 mm2 Cu paper (PILC) 8.7/15 kV H-type lead sheath PVC",
              "IEC 60055-2; mass-impregnated paper, screened cores, lead sheath");
  Core c{};
  c.conductor = rules.ConductorDiameter(185, 2);
  c.conductorScreen = c.conductor + 2.0 * 0.2;  // carbon paper
  c.insulationThickness = 3.4;
  c.insulation = c.conductorScreen + 2.0 * c.insulationThickness;
  c.screenThickness = 0.2;  // metallised paper
  c.screen = c.insulation + 2.0 * c.screenThickness;
  t.SetInstall(5);
  t.SetCondMat(kCopper);
  t.SetCondCon(2);
  t.SetDryImpr(1);  // dried and impregnated
  t.SetInstyp(1);   // paper, solid type
  t.SetConArea(mm2(185));
  t.SetConDiam(mm(c.conductor));
  t.SetConshdi(mm(c.conductorScreen));
  t.SetInsushi(3);
  const LaidUp l = ScreenedCores(t, c);
  constexpr double lead = 2.3;
  t.SetSheaMat(2);
  t.SetShethic(mm(lead));
  const double overSheath = l.assembly + 2.0 * lead;
  t.SetSheathdi(mm(overSheath));
  const double jacket = rules.Rule(QStringLiteral("JACKET"), overSheath);
  t.SetJackMat(5);
  t.SetJackthi(mm(jacket));
  t.SetJackdia(mm(overSheath + 2.0 * jacket));
  t.SetOverDiam(mm(overSheath + 2.0 * jacket));
  t.SetVoltage(kV(15.0));
  t.SetSsTemp(65);  // belted and screened paper cables up to 18/30 kV
  t.SetTrTemp(80);
  t.Post();
}

const std::vector<double>& MediumVoltageAreas() {
  static const std::vector<double> areas = {95, 120, 150, 185, 240, 300, 400, 500, 630};
  return areas;
}
const std::vector<double>& ThreeCoreAreas() {
  static const std::vector<double> areas = {95, 120, 150, 185, 240, 300};
  return areas;
}
const std::vector<double>& HighVoltageAreas() {
  static const std::vector<double> areas = {630, 800, 1000, 1200, 1600, 2000};
  return areas;
}
const std::vector<double>& ExtraHighVoltageAreas() {
  static const std::vector<double> areas = {1600, 2500};
  return areas;
}
const Voltage kMediumVoltages[] = {{20.0, "12/20"}, {15.0, "8.7/15"}};
const Voltage k132{132.0, "76/132"};
const Voltage k220{220.0, "127/220"};

QByteArray HighVoltageId(Sheath sheath, double area) {
  return (sheath == Sheath::CorrugatedAluminium ? "HVAL" : "HVPB") + QByteArray::number(static_cast<int>(area));
}
QByteArray ExtraHighVoltageId(double area) { return "EHV" + QByteArray::number(static_cast<int>(area)); }

}  // namespace

void AppendShippedCableRanges(TDBBaseTableCables& table, const QString& folder) {
  ShippedDimensionRules rules(folder, QStringLiteral("XLPE.DEF"), QStringLiteral("CNXLDEF.DBF"));
  for (const Voltage& v : kMediumVoltages)
    for (int material : {kCopper, kAluminium})
      for (double area : MediumVoltageAreas()) MediumVoltageSingleCore(table, rules, v, material, area);
  for (double area : ThreeCoreAreas()) MediumVoltageThreeCoreArmoured(table, rules, area);
  for (Sheath sheath : {Sheath::CorrugatedAluminium, Sheath::Lead})
    for (double area : HighVoltageAreas())
      HighVoltageSingleCore(table, rules, HighVoltageId(sheath, area).constData(), k132, area, sheath);
  for (double area : ExtraHighVoltageAreas())
    HighVoltageSingleCore(table, rules, ExtraHighVoltageId(area).constData(), k220, area,
                          Sheath::CorrugatedAluminium);
  PaperInsulatedThreeCore(table, rules);
}

QStringList ShippedCableRangeIds() {
  QStringList ids;
  for (const Voltage& v : kMediumVoltages)
    for (int material : {kCopper, kAluminium})
      for (double area : MediumVoltageAreas())
        ids << QString::fromLatin1(MediumVoltageId(v, material, area));
  for (double area : ThreeCoreAreas()) ids << QString::fromLatin1(ThreeCoreId(area));
  for (Sheath sheath : {Sheath::CorrugatedAluminium, Sheath::Lead})
    for (double area : HighVoltageAreas()) ids << QString::fromLatin1(HighVoltageId(sheath, area));
  for (double area : ExtraHighVoltageAreas()) ids << QString::fromLatin1(ExtraHighVoltageId(area));
  ids << QStringLiteral("PILC185CU");
  return ids;
}

}  // namespace velcor::tables
