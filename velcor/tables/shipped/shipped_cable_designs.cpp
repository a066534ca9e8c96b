// The single designs of the shipped library, one of each cable kind. Each design is a construction that the
// named standard specifies, with the dimensions that manufacturers' data
// sheets give for it (rounded to 0.1 mm); where a standard gives a minimum or
// a nominal thickness, the nominal one is used.
//
// Diameters follow the engine's reading: SKINEUDI is the diameter over the
// concentric or skid wires, WIARMDIA over the armour wires, SHEATHDI over the
// sheath; a corrugated sheath gives its inner and outer radii, whose sum is
// its mean diameter. Material constants that a code selects (resistivities,
// tan delta, permittivity) are left to the engine's IEC 60287 tables; only a
// custom layer carries its own.
#include "velcor/tables/shipped/shipped_cable_designs.h"

#include "platform/xbase/table.h"
#include "velcor/tables/apollo_table.h"
#include "velcor/tables/cable_catalogues.h"
#include "velcor/tables/db_base_table_cables.h"
#include "velcor/tables/xbase_table_cables.h"
#include "velcor/tables/shipped/shipped_design_start.h"
#include "velcor/tables/shipped/shipped_cable_ranges.h"

namespace velcor::tables {
namespace {

// 1x240 mm² Al, 8.7/15 kV XLPE, copper wire screen 25 mm², PE sheath
// (IEC 60502-2: insulation 4.5 mm for 8.7/15 kV, sheath 0.035 D + 1.0).
void MediumVoltageSingleCore(TDBBaseTableCables& t) {
  StartDesign(t, "MV240AL", "1x240 mm2 Al XLPE 8.7/15 kV Cu wire screen 25 mm2 PE",
              "IEC 60502-2; conductor IEC 60228 class 2 compacted");
  t.SetInstall(4);   // extruded
  t.SetCondMat(2);   // aluminium
  t.SetCondCon(2);   // compacted round
  t.SetDryImpr(2);
  t.SetInstyp(12);   // XLPE
  t.SetSkidCon(1);   // copper screen wires
  t.SetSknroundwi(1);
  t.SetSheaMat(0);
  t.SetJackMat(4);   // polyethylene
  t.SetInsushi(2);   // extruded semi-conducting screen
  t.SetNumbCon(1);
  t.SetConArea(mm2(240.0));
  t.SetConDiam(mm(18.0));
  t.SetConshdi(mm(19.6));  // 0.8 mm conductor screen
  t.SetInsthic(mm(4.5));
  t.SetInsudia(mm(28.6));
  t.SetInshidi(mm(30.6));  // 1.0 mm insulation screen
  t.SetMeshith(mm(1.0));
  t.SetInsshth(mm(1.0));
  t.SetSknewidi(mm(0.9));  // 40 x 0.9 mm = 25.4 mm²
  t.SetSknewinu(40);
  t.SetSknewile(mm(320.0));
  t.SetSkineudi(mm(32.4));
  t.SetJackthi(mm(2.5));
  t.SetJackdia(mm(38.4));  // over a 0.5 mm copper and swelling tape layer
  t.SetOverDiam(mm(38.4));
  t.SetVoltage(kV(15.0));
  t.SetSsTemp(90);
  t.SetTrTemp(105);
  t.Post();
}

// 3x150 mm² Cu, 6.35/11 kV XLPE, copper tape screened cores, PVC bedding,
// galvanised steel wire armour 2.5 mm, PVC oversheath (BS 6622, IEC 60502-2:
// insulation 3.4 mm; laid-up diameter 2.155 times the core diameter).
void ThreeCoreArmoured(TDBBaseTableCables& t) {
  StartDesign(t, "3C150CU", "3x150 mm2 Cu XLPE 6.35/11 kV Cu tape SWA PVC",
              "BS 6622 / IEC 60502-2; steel wire armour 2.5 mm");
  t.SetInstall(4);
  t.SetCondMat(1);   // copper
  t.SetCondCon(2);
  t.SetDryImpr(2);
  t.SetInstyp(12);
  t.SetSkidCon(0);
  t.SetSheaMat(0);
  t.SetArmRein(1);   // steel wires, touching
  t.SetArmBed(-1);   // extruded PVC bedding: a custom layer
  t.SetArmBedCNam(QStringLiteral("PVC bedding"));
  t.SetRhb(6.0);     // IEC 60287-2-1: PVC above 3 kV, K.m/W
  // The PVC oversheath over the armour is its serving: an armoured cable has
  // no jacket, and JACKDIA is the diameter over the bedding.
  t.SetArmServ(-1);
  t.SetArmSrvCNam(QStringLiteral("PVC oversheath"));
  t.SetRhas(6.0);    // IEC 60287-2-1: PVC above 3 kV, K.m/W
  t.SetInsushi(3);   // copper screen tape
  t.SetNumbCon(3);
  t.SetConArea(mm2(150.0));
  t.SetConDiam(mm(14.2));
  t.SetConshdi(mm(15.4));  // 0.6 mm conductor screen
  // Screened round cores carry their insulation in INSSHTH (insulation and
  // screen, as the cable editor stores it) and leave INSTHIC at 0, so that the
  // engine takes the thickness between conductors as twice that of one core.
  t.SetInsthic(0.0);
  t.SetInsudia(mm(22.2));
  t.SetInshidi(mm(23.4));   // 0.6 mm semi-conducting insulation screen
  t.SetMeshith(mm(0.1));    // copper tape screen
  t.SetInsshth(mm(4.1));    // 3.4 mm insulation, 0.6 mm semi-conducting screen, 0.1 mm copper tape
  t.SetConspac(mm(23.6));   // core diameter: CONSHDI + 2 INSSHTH; cores touching
  t.SetCentrdis(mm(23.6));
  t.SetRadcirc(mm(21.3));   // circle round the conductors: (laid-up diameter - 2 INSSHTH) / 2
  t.SetCircirdi(mm(50.9));  // laid up: 2.155 x 23.6
  t.SetArmbedth(mm(1.6));
  t.SetJackdia(mm(54.1));   // over the bedding: 50.9 + 2 x 1.6
  t.SetArmwirdi(mm(2.5));
  t.SetArmwirnu(68);
  t.SetArmwirle(mm(600.0));
  t.SetWiarmdia(mm(59.1));  // over the armour: 54.1 + 2 x 2.5
  t.SetArmserth(mm(2.9));
  t.SetOverDiam(mm(64.9));  // over the serving: 59.1 + 2 x 2.9
  t.SetVoltage(kV(11.0));
  t.SetSsTemp(90);
  t.SetTrTemp(105);
  t.Post();
}

// 1x1000 mm² Cu segmental (Milliken), 76/132 kV XLPE, corrugated aluminium
// sheath, PE jacket (IEC 60840 type-tested construction; insulation 18 mm).
void HighVoltageSheathed(TDBBaseTableCables& t) {
  StartDesign(t, "HV1000CU", "1x1000 mm2 Cu XLPE 76/132 kV corrugated Al sheath PE",
              "IEC 60840; Milliken conductor, 2.0 mm corrugated aluminium sheath");
  t.SetInstall(4);
  t.SetCondMat(1);
  t.SetCondCon(9);   // segmental
  t.SetDryImpr(2);
  t.SetInstyp(12);
  t.SetSkidCon(0);
  t.SetSheaMat(1);   // aluminium
  t.SetCorrug(2);    // corrugated
  t.SetJackMat(4);
  t.SetInsushi(2);
  t.SetNumbCon(1);
  t.SetConArea(mm2(1000.0));
  t.SetConDiam(mm(38.3));
  t.SetConshdi(mm(41.3));  // 1.5 mm conductor screen with binder
  t.SetInsthic(mm(18.0));
  t.SetInsudia(mm(77.3));
  t.SetInshidi(mm(79.3));  // 1.0 mm insulation screen, then 1.6 mm of swelling tapes
  t.SetMeshith(mm(1.0));
  t.SetInsshth(mm(1.0));
  t.SetShethic(mm(2.0));
  t.SetShinrad(mm(41.25));  // troughs over 82.5 mm
  t.SetShoutrad(mm(47.25));  // crests 94.5 mm
  t.SetSheathdi(mm(90.5));   // mean 88.5 mm plus the thickness
  t.SetJackthi(mm(4.5));
  t.SetJackdia(mm(103.5));
  t.SetOverDiam(mm(103.5));
  t.SetVoltage(kV(132.0));
  t.SetSsTemp(90);
  t.SetTrTemp(105);
  t.Post();
}

// 3 x 1000 kcmil (506.7 mm²) Cu compact segmental, 138 kV high-pressure
// fluid-filled paper pipe-type cable, two D-shaped bronze skid wires, cores
// cradled in the pipe (AEIC CS2: insulation 10.8 mm at 138 kV). The pipe and
// its coating belong to each execution.
void PipeType(TDBBaseTableCables& t) {
  StartDesign(t, "HPFF138", "3x1000 kcmil Cu paper HPFF 138 kV pipe type",
              "AEIC CS2; bronze skid wires, cradled cores");
  t.SetInstall(1);   // pipe type
  t.SetCondMat(1);
  t.SetCondCon(3);   // four segments
  t.SetDryImpr(1);   // dried and impregnated
  t.SetInstyp(4);    // HPOF pipe type
  t.SetSkidCon(2);   // brass or bronze
  t.SetSknroundwi(1);
  t.SetSheaMat(0);
  t.SetInsushi(2);
  t.SetPipConfi(2);  // cradled
  t.SetNumbCon(3);
  t.SetConArea(mm2(506.7));
  t.SetConDiam(mm(29.3));
  t.SetConshdi(mm(30.3));  // carbon black paper
  t.SetInsthic(mm(10.8));
  t.SetInsudia(mm(51.9));
  t.SetInshidi(mm(52.5));
  t.SetMeshith(mm(0.3));
  t.SetInsshth(mm(0.3));
  t.SetSknewidi(mm(2.5));
  t.SetSknewinu(2);
  t.SetSknewile(mm(40.0));
  t.SetSkineudi(mm(57.5));  // over the skid wires: the core's outer diameter
  t.SetVoltage(kV(138.0));
  t.SetSsTemp(85);
  t.SetTrTemp(105);
  t.Post();
}

// 1/0 AWG (53.5 mm²) Al compressed, 15 kV TR-XLPE 175 mil (4.45 mm, 100 %
// level), full concentric neutral of 16 x #14 AWG (1.63 mm) copper wires,
// encapsulating LLDPE jacket 50 mil (ICEA S-94-649 / AEIC CS8, URD cable).
void ConcentricNeutral(TDBBaseTableCables& t) {
  StartDesign(t, "URD1-0AL", "1/0 AWG Al TR-XLPE 15 kV full concentric neutral LLDPE",
              "ICEA S-94-649; 16 x #14 AWG copper neutral wires");
  t.SetInstall(3);   // concentric neutral
  t.SetCondMat(2);
  t.SetCondCon(2);
  t.SetDryImpr(2);
  t.SetInstyp(12);
  t.SetSkidCon(1);
  t.SetSknroundwi(1);
  t.SetSheaMat(0);
  t.SetJackMat(4);
  t.SetInsushi(2);
  t.SetNumbCon(1);
  t.SetConArea(mm2(53.5));
  t.SetConDiam(mm(8.5));
  t.SetConshdi(mm(9.7));
  t.SetInsthic(mm(4.45));
  t.SetInsudia(mm(18.6));
  t.SetInshidi(mm(20.4));  // 0.9 mm insulation shield
  t.SetMeshith(mm(0.9));
  t.SetInsshth(mm(0.9));
  t.SetSknewidi(mm(1.63));
  t.SetSknewinu(16);
  t.SetSknewile(mm(200.0));
  t.SetSkineudi(mm(23.7));
  t.SetJackthi(mm(1.3));
  t.SetJackdia(mm(26.3));
  t.SetOverDiam(mm(26.3));
  t.SetVoltage(kV(15.0));
  t.SetSsTemp(90);
  t.SetTrTemp(130);  // ICEA emergency rating
  t.Post();
}

}  // namespace

void AppendShippedCableDesigns(TDBBaseTableCables& table, const QString& folder) {
  MediumVoltageSingleCore(table);
  ThreeCoreArmoured(table);
  HighVoltageSheathed(table);
  PipeType(table);
  ConcentricNeutral(table);
  AppendShippedCableRanges(table, folder);
}

QStringList ShippedCableIds() {
  return QStringList{QStringLiteral("MV240AL"), QStringLiteral("3C150CU"), QStringLiteral("HV1000CU"), QStringLiteral("HPFF138"),
          QStringLiteral("URD1-0AL")} +
         ShippedCableRangeIds();
}

void WriteShippedCableTables(const QString& folder) {
  platform::xbase::Table::Create((folder + QStringLiteral("CABLES.DBF")).toStdString(), DbfFields(CablesCatalogue()));
  // The empty template the execution window fills for the finite-element
  // library, and its first copy, which a common installation's user folders
  // take from the program folder before any such run.
  for (const char* name : {"STUDCAB.TMPCAP", "STUDCAB.DBF"})
    platform::xbase::Table::Create((folder + QString::fromLatin1(name)).toStdString(), DbfFields(StudCabCatalogue()));
  ApolloTable file;
  file.DatabaseName = folder;
  file.TableName = QStringLiteral("CABLES.DBF");
  TDBXBaseTableCables cables;
  cables.SetXBaseApolloTableConnect(&file);
  cables.SetExclusive(true);
  cables.Open();
  AppendShippedCableDesigns(cables, folder);
  cables.Close();
}

}  // namespace velcor::tables
