#include "engines/kestw/xml_report.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

// Its own namespace: the unity build joins this file with others that keep like-named helpers.
namespace xml_report {


size_t At(int index) { return static_cast<size_t>(index); }

// The width of an element's value.
constexpr int kValueWidth = 13;

// An element's whole line, " <TAG> ", its value's field, "  </TAG>" and the
// line end, made when the program is compiled for the tags it names; the
// report copies it and edits the value into its field.
template <std::size_t N>
struct ElementTag {
  constexpr ElementTag(const char (&tag)[N]) {
    std::size_t n = 0;
    for (char ch : {' ', '<'}) line[n++] = ch;
    for (std::size_t i = 0; i + 1 < N; ++i) line[n++] = tag[i];
    for (char ch : {'>', ' '}) line[n++] = ch;
    for (int i = 0; i < kValueWidth; ++i) line[n++] = ' ';
    for (char ch : {' ', ' ', '<', '/'}) line[n++] = ch;
    for (std::size_t i = 0; i + 1 < N; ++i) line[n++] = tag[i];
    for (char ch : {'>', '\r', '\n'}) line[n++] = ch;
  }
  static constexpr std::size_t kFieldEnd = N + 3 + kValueWidth;
  constexpr std::string_view Open() const { return {line, N + 3}; }
  constexpr std::string_view Close() const { return {line + kFieldEnd, N + 4}; }
  char line[2 * N + 9 + kValueWidth]{};
};

// A section tag alone on its line, " <tag>" and the line end.
template <std::size_t N>
struct SectionTag {
  constexpr SectionTag(const char (&tag)[N]) {
    std::size_t n = 0;
    for (char ch : {' ', '<'}) line[n++] = ch;
    for (std::size_t i = 0; i + 1 < N; ++i) line[n++] = tag[i];
    for (char ch : {'>', '\r', '\n'}) line[n++] = ch;
  }
  char line[N + 4]{};
};

// Each element is edited into a copy of its line, written as one record: a case writes hundreds.
class XmlWriter {
 public:
  void Empty() { out_.WriteEndedRecord("\r\n"); }
  // A section tag alone on its line.
  template <SectionTag T>
  void Tag() {
    out_.WriteEndedRecord({T.line, sizeof T.line});
  }
  // " </tag>" of a section opened with Tag<T>.
  template <SectionTag T>
  void ClosingTag() {
    static constexpr auto kLine = [] {
      std::array<char, sizeof T.line + 1> line{' ', '<', '/'};
      for (std::size_t i = 2; i < sizeof T.line; ++i) line[i + 1] = T.line[i];
      return line;
    }();
    out_.WriteEndedRecord({kLine.data(), kLine.size()});
  }
  // The element templates only name their line: the writing is one routine
  // for all, so that a case's hundreds of elements stay small code.
  template <ElementTag T>
  void Fixed(double value, int decimals = 5) {
    FixedElement({T.line, sizeof T.line}, T.kFieldEnd, value, decimals);
  }
  // A short-circuit figure that cannot be computed fills its field with
  // asterisks, which the readers of the report take as missing.
  template <ElementTag T>
  void Fixed(const ShortCircuitFigure& value, double scale, int decimals = 5) {
    if (value) return Fixed<T>(*value / scale, decimals);
    std::fill_n(out_.WriteEndedRecordInPlace({T.line, sizeof T.line}) + T.kFieldEnd - kValueWidth, kValueWidth, '*');
  }
  template <ElementTag T>
  void Exponent(double value) {
    ExponentElement({T.line, sizeof T.line}, T.kFieldEnd, value);
  }
  // An integer's line has a field of its own width.
  template <ElementTag T, int Width = 2>
  void Integer(int value) {
    static constexpr auto kLine = [] {
      std::array<char, T.Open().size() + Width + T.Close().size() + 2> line{};
      std::size_t n = 0;
      for (char ch : T.Open()) line[n++] = ch;
      for (int i = 0; i < Width; ++i) line[n++] = ' ';
      for (char ch : T.Close()) line[n++] = ch;
      line[n++] = '\r';
      line[n++] = '\n';
      return line;
    }();
    IntegerElement({kLine.data(), kLine.size()}, T.Open().size() + Width, value, Width);
  }
  template <ElementTag T>
  void Complex(double real, const char* sign, double imaginary) {
    ComplexElement(T.Open(), T.Close(), real, sign, imaginary);
  }
  // (E); the number line; (E).
  template <ElementTag T>
  void NumberHead(int number) {
    Empty();
    Integer<T>(number);
    Empty();
  }

 private:
  [[gnu::noinline]] void FixedElement(std::string_view line, std::size_t fieldEnd, double value, int decimals) {
    char* end = out_.WriteEndedRecordInPlace(line) + fieldEnd;
    if (decimals == 5) common::PutFixedField<kValueWidth, 5>(end, value);
    else common::PutFixed(end, value, kValueWidth, decimals);
  }
  [[gnu::noinline]] void ExponentElement(std::string_view line, std::size_t fieldEnd, double value) {
    common::PutExponentField<kValueWidth, 5>(out_.WriteEndedRecordInPlace(line) + fieldEnd, value);
  }
  [[gnu::noinline]] void IntegerElement(std::string_view line, std::size_t fieldEnd, int value, int width) {
    common::PutInteger(out_.WriteEndedRecordInPlace(line) + fieldEnd, value, width);
  }
  [[gnu::noinline]] void ComplexElement(std::string_view open, std::string_view close, double real, const char* sign,
                                        double imaginary) {
    std::string& line = Open(open);
    common::AppendFixed(line, real, kValueWidth, 5);
    line.append(sign);
    common::AppendFixed(line, imaginary, kValueWidth, 5);
    Close(close);
  }

  std::string& Open(std::string_view open) {
    line_ = &out_.BeginRecord();
    return line_->append(open);
  }
  void Close(std::string_view close) {
    line_->append(close);
    out_.EndRecord();
  }

  common::Channel& out_ = common::ChannelOf(unit::kXmlReport);
  std::string* line_ = nullptr;  // the record being built
};

class CaseReport {
 public:
  explicit CaseReport(SteadyStateRun& run)
      : run_(run), cables_(run.CaseGeneralData.NCAB), designs_(run.CaseGeneralData.NTYPES) {}

  void Write() {
    out_.Empty();
    out_.Tag<"KEST_REPORT">();
    out_.Empty();
    out_.Tag<"CORRESPONDENCE_TABLE">();
    out_.Empty();
    for (int t = 1; t <= designs_; ++t) {
      out_.Tag<"CORRESPONDENCE">();
      out_.Integer<"CABLE_TYPE_NO">(t);
      for (int k = 1; k <= cables_; ++k)
        if (TypeOf(k) == t) out_.Integer<"CABLE_NO">(k);
      out_.Tag<"/CORRESPONDENCE">();
      out_.Empty();
    }
    out_.Empty();
    out_.Tag<"/CORRESPONDENCE_TABLE">();
    out_.Empty();
    out_.Tag<"electrical_parameters">();
    out_.Tag<"resistances_ac_dc">();
    PerCableBlocks(&CaseReport::Resistances);
    out_.Empty();
    out_.Tag<"/resistances_ac_dc">();
    out_.Empty();
    out_.Tag<"losses_conductor_dielectric_sheath_armour_per_phase_total_per_cable">();
    out_.Empty();
    PerCableBlocks(&CaseReport::Losses);
    out_.Empty();
    out_.Tag<"/losses_conductor_dielectric_sheath_armour_per_phase_total_per_cable">();
    out_.Empty();
    out_.Tag<"capacitance_inductance_impedance">();
    PerCableBlocks(&CaseReport::Impedances);
    out_.Empty();
    out_.Tag<"/capacitance_inductance_impedance">();
    out_.Empty();
    out_.Tag<"other">();
    out_.Empty();
    for (int t = 1; t <= designs_; ++t) {
      out_.NumberHead<"CABLE_TYPE">(t);
      DesignOther(t);
    }
    PerCableBlocks(&CaseReport::CableOther);
    out_.Empty();
    out_.Tag<"/other">();
    out_.Tag<"short_circuit_current">();
    PerCableBlocks(&CaseReport::ShortCircuit);
    out_.Empty();
    out_.Tag<"/short_circuit_current">();
    out_.Empty();
    out_.Tag<"/electrical_parameters">();
    out_.Empty();
    out_.Tag<"normal_operation_report">();
    out_.Empty();
    out_.Tag<"IEC287-1-1">();
    PerCableBlocks(&CaseReport::Standard1);
    out_.Empty();
    out_.Tag<"/IEC287-1-1">();
    out_.Empty();
    out_.Tag<"IEC287-2-1">();
    for (int t = 1; t <= designs_; ++t) {
      out_.NumberHead<"CABLE_TYPE">(t);
      InternalThermal(t);
    }
    WriteInstallationSections();
    out_.Empty();
    out_.Tag<"/IEC287-2-1">();
    out_.Empty();
    out_.Tag<"/normal_operation_report">();
    out_.Empty();
    out_.Tag<"SHEATH_SHORT_CIRCUIT_CURREMT">();
    PerCableBlocks(&CaseReport::SheathShortCircuit);
    out_.Empty();
    out_.Tag<"/SHEATH_SHORT_CIRCUIT_CURREMT">();
    out_.Empty();
    out_.Tag<"/KEST_REPORT">();
  }

 private:
  using CableBlock = void (CaseReport::*)(int);

  int TypeOf(int k) const { return run_.CABLE_TYPE[At(k)]; }
  const DesignFlags& Flags(int k) const { return FlagsOfType(run_, TypeOf(k)); }
  bool InDuct(int k) const { return Flags(k)[kFlagDuct] != 0; }
  int Control(ControlItem item) const { return run_.CONTROL_FLAGS[item]; }
  const ConductorConstants& Conductor(int t) const { return run_.CONDUCTOR_CONSTANTS[At(t)]; }
  const MetallicResistances& Metallic(int t) const { return run_.METALLIC_RESISTANCES[At(t)]; }
  const CableParameters& Parameters(int t) const { return run_.CABLE_PARAMETERS[At(t)]; }
  const CableConstruction& Construction(int t) const { return run_.CABLE_CONSTRUCTION[At(t)]; }
  const ReportXmlValues& Kept(int k) const { return run_.REPORT_XML_VALUES[At(k)]; }
  const CableElectricalQuantities& Quantities(int k) const { return run_.CABLE_QUANTITIES[At(k)]; }
  const CableResult& Result(int k) const { return run_.CABLE_RESULTS[At(k)]; }

  // "CABLE_NO" blocks of the cables that pass the filter.
  template <typename Filter>
  void CableBlocks(CableBlock block, Filter filter) {
    for (int k = 1; k <= cables_; ++k) {
      if (!filter(k)) continue;
      out_.NumberHead<"CABLE_NO">(k);
      (this->*block)(k);
    }
  }
  void PerCableBlocks(CableBlock block) {
    CableBlocks(block, [](int) { return true; });
  }

  void Resistances(int k) {
    const int t = TypeOf(k);
    const DesignFlags& flags = Flags(k);
    const MetallicResistances& m = Metallic(t);
    const CableElectricalQuantities& q = Quantities(k);
    out_.Fixed<"RDC20_COND">(Conductor(t).R20 * 1000);
    out_.Fixed<"RDCMAX_COND">(Kept(k).R * 1000);
    out_.Fixed<"RAC20_COND">(Conductor(t).acR20 * 1000);
    out_.Fixed<"RACMAX_COND">(Kept(k).acResistance * 1000);
    out_.Fixed<"RS20_SHEATH">(m.sheathReport.R20 * 1000);
    out_.Fixed<"RSMAX_SHEATH">(q.Rs * 1000);
    if (flags[kFlagReinforcingTape] != 0) {
      out_.Fixed<"RS20_TAPE">(m.tapesReport.R20 * 1000);
      out_.Fixed<"RSMAX_TAPE">(q.Rt * 1000);
    }
    if (flags[kFlagConcentricWires] != 0) {
      out_.Fixed<"RS20_CONCWIRE">(m.wiresReport.R20 * 1000);
      out_.Fixed<"RSMAX_CONCWIRE">(q.Rw * 1000);
    }
    if (flags[kFlagArmour] != 0) {
      out_.Fixed<"RS20_ARMOUR">(m.armourReport.R20 * 1000);
      out_.Fixed<"RSMAX_ARMOUR">(q.Ra * 1000);
    }
  }

  void Losses(int k) {
    const CableResult& r = Result(k);
    out_.Fixed<"LOSSES_COND">(r.Wc);
    out_.Fixed<"LOSSES_DIEL">(Parameters(TypeOf(k)).dielectricLoss);
    out_.Fixed<"LOSSES_SHEATH">(r.Ws);
    out_.Fixed<"LOSSES_ARMOUR">(r.Wa);
    out_.Fixed<"LOSSES_TOTAL">(r.Wt);
  }

  void Impedances(int k) {
    const int t = TypeOf(k);
    const CableElectricalQuantities& q = Quantities(k);
    out_.Fixed<"CAP_CABLE">(Parameters(t).capacitance);
    out_.Fixed<"IND_COND">(Conductor(t).inductance);
    out_.Fixed<"REACT_COND">(Conductor(t).reactance / 1000);
    out_.Fixed<"IND_SHEATH">(Metallic(t).sheathInductance);
    out_.Fixed<"REACT_SHEATH">(Metallic(t).sheathReactance / 1000);
    out_.Complex<"IMPED_POS">(q.positiveReal, " + j", q.positiveImaginary);
    out_.Complex<"IMPED_NEG">(q.positiveReal, " - j", q.positiveImaginary);
    out_.Complex<"IMPED_ZERO">(q.zeroReal, " + j", q.zeroImaginary);
    out_.Fixed<"IMPED_SURGE">(run_.DESIGN_QUANTITIES[At(t)].surgeImpedance);
  }

  void DesignOther(int t) {
    const DesignElectricalQuantities& q = run_.DESIGN_QUANTITIES[At(t)];
    out_.Fixed<"DIEL_STRESS_CONDSURF">(q.conductorStress);
    out_.Fixed<"DIEL_STRESS_INSSURF">(q.insulationStress);
    out_.Fixed<"INSRES_20">(q.insulationResistance20);
    out_.Fixed<"INSRES_90">(q.insulationResistance90);
    out_.Fixed<"RED_FACTOR">(q.reductionFactor);
    out_.Fixed<"CHARGE_CAP_3PHASE">(q.chargingPower);
    out_.Fixed<"CHARGE_CURRENT">(q.chargingCurrent);
  }

  void CableOther(int k) {
    out_.Fixed<"VOLT_DROP">(Quantities(k).voltageDrop);
    out_.Fixed<"VOLT_INDUCED">(run_.STANDING_VOLTAGE[At(k)].magnitude * 1000);
    out_.Fixed<"CURRENT_INDUCED">(Quantities(k).inducedCurrent);
  }

  void ShortCircuit(int k) {
    const ShortCircuitTableEntry& e = run_.SHORT_CIRCUIT_TABLE[At(k)];
    out_.Fixed<"SHRTCIR_COND">(e.conductorCurrent, 1000);
    out_.Fixed<"SHRTCIR_SCREEN">(e.screenCurrent, 1000);
    out_.Fixed<"SHRTCIR_ARMOUR">(e.armourCurrent, 1000);
    out_.Fixed<"SHRTCIR_TIME">(run_.SHORT_CIRCUIT_TABLE_TIME);
  }

  template <ElementTag Lambda0, ElementTag Delta1, ElementTag Delta2>
  void EddyTerms(const EddyPositionTerms& terms) {
    out_.Exponent<Lambda0>(terms.lambda0);
    out_.Exponent<Delta1>(terms.delta1);
    out_.Exponent<Delta2>(terms.delta2);
  }

  void Standard1(int k) {
    const int t = TypeOf(k);
    const ReportXmlValues& kept = Kept(k);
    const CableParameters& p = Parameters(t);
    const CableConstruction& c = Construction(t);
    const SheathLossTerms& s = run_.SHEATH_LOSS_TERMS[At(t)];
    out_.Exponent<"RDC20_COND">(Conductor(t).R20);
    out_.Exponent<"RDCMAX_COND">(kept.R);
    out_.Exponent<"RACMAX_COND">(kept.acResistance);
    out_.Exponent<"Ks">(Conductor(t).ks);
    out_.Exponent<"Kp">(Conductor(t).kp);
    out_.Exponent<"Ys">(kept.ys);
    out_.Exponent<"Yp">(kept.yp);
    out_.Exponent<"DIAM_COND">(c.CONDIAM);
    out_.Exponent<"DIST_COND">(c.CENTRDIS);
    out_.Exponent<"CAP_CABLE">(p.capacitance * 1e-9);
    out_.Exponent<"TANDELTA_INS">(p.lossFactor);
    out_.Exponent<"EPS_INS">(p.permittivity);
    out_.Exponent<"LOSSES_DIEL">(p.dielectricLoss);
    out_.Exponent<"LOSSFACT_SHEATH">(kept.lambda1);
    out_.Exponent<"LOSSFACT_SH_CIRC">(run_.CABLE_WORK[At(k)].circulatingLambda1);
    out_.Exponent<"LOSSFACT_SH_EDDY">(run_.CABLE_WORK[At(k)].eddyLambda1);
    out_.Exponent<"RSMAX_SHEATH">(Quantities(k).Rs);
    out_.Exponent<"GS_SHEATH">(s.gs);
    out_.Exponent<"BETA1_SHEATH">(s.beta1);
    out_.Exponent<"RESTIVTY_SHEATH">(s.sheathResistivity);
    out_.Exponent<"DIAM_SHEATH">(c.SHEATHDI);
    out_.Exponent<"THICK_SHEATH">(c.SHETHIC);
    out_.Exponent<"COEFF_M_SHEATH">(s.m);
    EddyTerms<"LAMBD0_TRIPL_SH", "DELT1_TRIPL_SH", "DELT2_TRIPL_SH">(s.positions[kTrefoilPosition]);
    EddyTerms<"LAMBD0_CENT_SH", "DELT1_CENT_SH", "DELT2_CENT_SH">(s.positions[kCentrePosition]);
    EddyTerms<"LAMBD0_LEAD_SH", "DELT1_LEAD_SH", "DELT2_LEAD_SH">(s.positions[kLeadingPosition]);
    EddyTerms<"LAMBD0_LAG_SH", "DELT1_LAG_SH", "DELT2_LAG_SH">(s.positions[kLaggingPosition]);
    out_.Exponent<"DS_MEAN_SHEATH">(p.screenMeanDiameter);
    out_.Exponent<"REACT_SHEATH">(Metallic(t).sheathReactance * 1e-6);
    out_.Exponent<"M_COEFF_SEGMTL">(s.millikenM);
    out_.Exponent<"N_COEFF_SEGMTL">(s.millikenN);
    out_.Exponent<"XM_COEFF_SEGMTL">(s.millikenXm);
    out_.Exponent<"F_COEFF_SEGMTL">(s.millikenF);
  }

  void InternalThermal(int t) {
    const InsulationThermalData& insulation = run_.INSULATION_THERMAL_DATA[At(t)];
    const CableParameters& p = Parameters(t);
    out_.Fixed<"T1_INSUL">(insulation.T1);
    out_.Fixed<"t1_INSUL">(Construction(t).InsulationThickness());
    out_.Fixed<"RO_INSUL">(insulation.resistivity);
    out_.Fixed<"RO_JACKET">(p.jacket.resistivity);
    out_.Fixed<"RO_BEDD">(p.bedding.resistivity);
    out_.Fixed<"RO_SERV">(p.servingLayer.resistivity);
    out_.Fixed<"t3_JACKET">(p.jacket.thickness);
    out_.Fixed<"t3_BEDD">(p.bedding.thickness);
    out_.Fixed<"t3_SERV">(p.servingLayer.thickness);
    out_.Fixed<"T3_JACKET">(p.jacket.thermalResistance);
    out_.Fixed<"T2_BEDD">(p.bedding.thermalResistance);
    out_.Fixed<"T3_SERV">(p.servingLayer.thermalResistance);
  }

  void InAirProtected(int k) {
    const int t = TypeOf(k);
    out_.Fixed<"T4_AIR">(Result(k).T4);
    out_.Fixed<"h_T4_AIR">(run_.AIR_H[At(t)]);
    out_.Fixed<"Z_T4_AIR">(run_.AIR_Z[At(t)]);
    out_.Fixed<"E_T4_AIR">(run_.AIR_E[At(t)]);
    out_.Fixed<"DELTA_THETAs_T4_AIR">(Result(k).T4);
    out_.Fixed<"kA_T4_AIR">(run_.AIR_KA[At(t)]);
    out_.Fixed<"AMP_AIR">(Result(k).current, 1);
  }

  void InAirSolar(int k) {
    out_.Fixed<"AMP_AIR">(Result(k).current, 1);
    out_.Fixed<"T4_AIR">(Result(k).T4);
    out_.Fixed<"SIGMA_SURF">(run_.AIR_ABSORPTION);
    out_.Fixed<"H_SOLAR">(run_.AIR_SOLAR);
  }

  // u = 2L/De of a buried cable, De over its duct when it has one.
  double DepthRatio(int k) const {
    const CableConstruction& c = Construction(TypeOf(k));
    const double De = InDuct(k) && c.DUPIOTDI > 0 ? c.DUPIOTDI : c.OVERDIAM;
    return De > 0 ? 2 * run_.YL[At(k)] / De : 0;
  }

  void Buried(int k) {
    out_.Fixed<"AMP_BURIED">(Result(k).current, 1);
    out_.Fixed<"T4_BURIED">(Result(k).T4);
    out_.Fixed<"L_BURIED">(run_.YL[At(k)]);
    out_.Fixed<"U_BURIED">(DepthRatio(k));
  }

  void Duct(int k) {
    const int t = TypeOf(k);
    const DuctConstants& d = run_.DUCT_CONSTANTS[At(t)];
    const CableConstruction& c = Construction(t);
    if (Flags(k)[kFlagInstallation] < 5) out_.Fixed<"T4AIR_DUCT">(run_.CABLE_WORK[At(k)].T4a);
    else out_.Fixed<"T4OIL_PIPE">(run_.CABLE_WORK[At(k)].T4a);
    out_.Fixed<"T4DUCT_DUCT">(Parameters(t).ductWall);
    out_.Fixed<"U_DUCT">(d.U);
    out_.Fixed<"V_DUCT">(d.V100);
    out_.Fixed<"Y_DUCT">(d.Y1000);
    out_.Fixed<"THETAM_DUCT">(run_.DUCT_AIR_MEAN_TEMPERATURE[At(k)]);
    out_.Fixed<"D0_DUCT">(c.DUPIINDI);
    out_.Fixed<"Dd_DUCT">(c.DUPIOTDI);
    out_.Fixed<"RO_DUCT">(Parameters(t).duct.resistivity);
  }

  // T4 outside the duct: the cable's T4 less the medium in the duct and its wall.
  void DuctResult(int k) {
    const double T4 = Result(k).T4;
    out_.Fixed<"T4EXT_DUCT">(T4 - run_.CABLE_WORK[At(k)].T4a - Parameters(TypeOf(k)).ductWall);
    out_.Fixed<"T4TOTAL_DUCT">(T4);
    out_.Fixed<"AMP_DUCT">(Result(k).current, 1);
  }

  void DuctBank(int k) {
    DuctResult(k);
    out_.Empty();
    const BackfillFormulaValues& b = run_.BACKFILL_FORMULA_VALUES;
    out_.Fixed<"RO_BANK">(run_.CaseGeneralData.REPORT_RHOB);
    out_.Fixed<"RO_SOIL">(run_.CaseGeneralData.REPORT_RHOS);
    out_.Integer<"NCABLE_BANK", 4>(cables_);
    out_.Fixed<"U_BANK">(b.u);
    out_.Fixed<"Lg_BANK">(b.depth);
    out_.Fixed<"Rb_BANK">(b.rb);
    out_.Fixed<"XSHORT_BANK">(b.x);
    out_.Fixed<"YLONG_BANK">(b.y);
  }

  // A section of cables: opened, its blocks, an empty line unless told otherwise, closed.
  template <SectionTag T, typename Filter>
  void Section(bool holds, CableBlock block, Filter filter, bool emptyBeforeClose = true) {
    out_.Empty();
    out_.Tag<T>();
    if (holds) CableBlocks(block, filter);
    if (emptyBeforeClose) out_.Empty();
    out_.ClosingTag<T>();
  }

  void WriteInstallationSections() {
    const bool inAir = Control(kIcInAir) > 0;
    const int solar = Control(kIcSolarHeating);
    const double rhos = run_.CaseGeneralData.REPORT_RHOS, rhob = run_.CaseGeneralData.REPORT_RHOB;
    const auto all = [](int) { return true; };
    const auto inDuct = [this](int k) { return InDuct(k); };
    const auto noDuct = [this](int k) { return !InDuct(k); };
    // The protected in-air blocks open with the design number.
    out_.Empty();
    out_.Tag<"IEC287-2-1_CABLES_IN_AIR_PROTECTED_FROM_SUN">();
    if (solar == 1 && inAir)
      for (int k = 1; k <= cables_; ++k) {
        out_.NumberHead<"CABLE_TYPE">(TypeOf(k));
        InAirProtected(k);
      }
    out_.Tag<"/IEC287-2-1_CABLES_IN_AIR_PROTECTED_FROM_SUN">();
    Section<"IEC287-2-1_CABLES_IN_AIR_EXPOSED_TO_SUN">(solar == 2 && inAir, &CaseReport::InAirSolar, all);
    Section<"IEC287-2-1_DIRECTLY_BURIED_CABLES">(!inAir, &CaseReport::Buried, noDuct);
    Section<"IEC287-2-1_CABLES_IN_DUCTS">(true, &CaseReport::Duct, inDuct);
    Section<"IEC287-2-1_CABLES_IN_DUCTS_IN_AIR_SHADED">(inAir && solar == 1, &CaseReport::DuctResult, inDuct);
    Section<"IEC287-2-1_CABLES_IN_DUCTS_IN_AIR_NOT_SHADED">(inAir && solar == 2, &CaseReport::DuctResult, inDuct);
    Section<"IEC287-2-1_CABLES_IN_DUCTS_BURIED_IN_SOIL">(!inAir && (rhos == rhob || rhob == 0), &CaseReport::DuctResult,
            inDuct);
    Section<"IEC287-2-1_CABLES_IN_DUCTS_BURIED_IN_CONCRETE">(rhob != 0 && !inAir && rhos != rhob, &CaseReport::DuctBank,
            inDuct);
  }

  void SheathShortCircuit(int k) {
    const ShortCircuitTypeValues& v = run_.SHORT_CIRCUIT_TYPE_VALUES[At(TypeOf(k))];
    const ShortCircuitTableEntry& e = run_.SHORT_CIRCUIT_TABLE[At(k)];
    out_.Fixed<"K_SHRTCIR">(v.K, 3);
    out_.Fixed<"S_SHRTCIR">(v.S, 3);
    out_.Fixed<"THETA_INI_SHRTCIR">(e.initialTemperature, 2);
    out_.Fixed<"THETA_FIN_SHRTCIR">(e.finalTemperature, 2);
    out_.Fixed<"BETA_SHRTCIR">(v.beta, 3);
    out_.Fixed<"SHRTCIR_CUR_SCREEN">(e.screenCurrent, 1000, 3);
    out_.Fixed<"SHRTCIR_TIME">(run_.SHORT_CIRCUIT_TABLE_TIME);
  }

  SteadyStateRun& run_;
  XmlWriter out_;
  int cables_;
  int designs_;
};

}  // namespace xml_report

void WRITE_XML_REPORT(SteadyStateRun& run) { xml_report::CaseReport(run).Write(); }

}  // namespace engines::kestw
