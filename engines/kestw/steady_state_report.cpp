#include "engines/kestw/steady_state_report.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_parameters.h"
#include "engines/kestw/cable_without_room.h"
#include "engines/kestw/circuit_letters.h"
#include "engines/kestw/circuit_phases.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/run_control.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


namespace {

using common::FormattedRecord;

constexpr double kFeetPerMetre = 3.28084;
constexpr double kMetresPerKiloFoot = 304.8;  // per metre -> per 1000 ft
constexpr int kTitleWidth = 60;

void ReportLine(std::string_view text) { common::WriteRecord(unit::kReport, text); }
void ReportLine(const FormattedRecord& record) { ReportLine(record.Str()); }
void EmptyLines(int count) {
  for (int i = 0; i < count; ++i) ReportLine("");
}
void ListRecord(int list, const FormattedRecord& record) {
  common::WriteRecord(unit::kReportList1 + list - 1, record.Str());
}

// A line of alternating blank and dash runs, blanks first.
template <int... Runs>
std::string_view RunsOfDashes() {
  static constexpr auto kLine = [] {
    std::array<char, (Runs + ... + 0)> line{};
    std::size_t n = 0;
    bool dashes = false;
    for (int run : {Runs...}) {
      for (int i = 0; i < run; ++i) line[n++] = dashes ? '-' : ' ';
      dashes = !dashes;
    }
    return line;
  }();
  return {kLine.data(), kLine.size()};
}

bool Metric(SteadyStateRun& run) { return run.METRIC_FLAG == 1; }
bool NetworkSolved(SteadyStateRun& run) { return run.CONTROL_FLAGS[kIcMetallicNetwork] == 1; }
// Lengths and per-length values as the report shows them.
double PerLength(SteadyStateRun& run, double perMetre) { return Metric(run) ? perMetre : perMetre * kMetresPerKiloFoot; }
double Length(SteadyStateRun& run, double metres) { return Metric(run) ? metres : metres * kFeetPerMetre; }

const auto& FlagsOf(SteadyStateRun& run, size_t cable) { return run.DESIGN_FLAGS[static_cast<size_t>(run.CABLE_TYPE[cable])]; }

void WriteInterferenceTemperatures(const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  EmptyLines(2);
  ReportLine(FormattedRecord().X(10).Text("INTERFERENCE TEMPERATURE AT CABLE SURFACE"));
  ReportLine(FormattedRecord().X(10).Text("DUE TO EXTERNAL HEAT SOURCE"));
  ReportLine(FormattedRecord().X(10).Text("CABLE  CABLE INTERFERENCE"));
  ReportLine(FormattedRecord().X(10).Text("  NO    TEMPERATURE (C)"));
  EmptyLines(1);
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k)
    ReportLine(FormattedRecord().X(10).I(static_cast<long long>(k), 4).F(cables[k].interferenceTemperature, 14, 1));
}

void WriteSummaryPrintLines(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const auto& cable = run.CABLE_CONSTRUCTION[static_cast<size_t>(run.CABLE_TYPE[k])];
    common::WriteRecord(unit::kSummaryPrint, FormattedRecord()
                                                 .I(run.CCT_NO[k], 2)
                                                 .X(1)
                                                 .F(cable.OVERDIAM / 2.0, 5, 2)
                                                 .X(1)
                                                 .F(run.XL[k], 6, 3)
                                                 .X(1)
                                                 .F(run.YL[k], 6, 3)
                                                 .X(1)
                                                 .F(cables[k].current, 5, 0)
                                                 .X(1)
                                                 .F(cables[k].conductorTemperature, 5, 0)
                                                 .X(1)
                                                 .A(run.PHASE_ID[k], 3)
                                                 .Str());
  }
}

void WriteGeometricFactor(const SteadyStateReportCase& rc) {
  if (rc.mode <= 2 || rc.backfillFactor == 0.0) return;
  EmptyLines(1);
  ReportLine(FormattedRecord().X(10).Text("GEOMETRIC FACTOR:").F(rc.backfillFactor, 10, 2));
}

// The design temperatures are shown when load steps are wanted and field 12 of
// the first cable's installation record is set.
bool ShowsDesignTemperatures(SteadyStateRun& run, const SteadyStateReportCase& rc) {
  const double field12 = rc.mode == kUnequalMode ? run.MAX_DESIGN_TEMP[1] : run.EXTRA_VALUE[1];
  return rc.loadStepsWanted != 0 && field12 != 0.0;
}

void WriteConvergence(SteadyStateRun& run, const SteadyStateReportCase& rc) {
  const bool converged = rc.iterationCount < rc.maxIterations;
  const bool dryOutPass = rc.passFlag == 1;
  if (converged) {
    if (dryOutPass) {
      ReportLine("1");
      EmptyLines(1);
    } else {
      EmptyLines(2);
    }
    ReportLine(FormattedRecord().X(5).Text("SOLUTION CONVERGED AFTER").I(rc.iterationCount, 5).X(2).Text("ITERATIONS"));
    WriteGeometricFactor(rc);
  }
  if (dryOutPass) {
    EmptyLines(2);
    ReportLine(FormattedRecord().X(5).A(rc.runTitle, kTitleWidth));
    ReportLine(FormattedRecord().X(5).A(rc.caseTitle, kTitleWidth));
  }
  if (rc.mode < 3 && rc.loadStepsWanted != 0) {
    EmptyLines(1);
    ReportLine(FormattedRecord().X(10).Text("PERCENTAGE OF TEMPERATURE: ").I(run.CABLE_TAG[1], 3).Text("%"));
  }
  if (!converged) {
    EmptyLines(2);
    ReportLine(FormattedRecord().X(5).Text("FINAL CONVERGENCE VALUES ARE:"));
    ReportLine(FormattedRecord().X(5).Text("TEMPERATURE CONVERGENCE =").F(rc.lastTemperatureChange, 9, 5));
    ReportLine(FormattedRecord().X(5).Text("AMPACITY CONVERGENCE =").F(rc.lastAmpacityChange, 9, 5));
    ReportLine("1");
    EmptyLines(1);
    ReportLine(FormattedRecord().X(5).Text("SOLUTION DID NOT CONVERGE. RESULTS FROM LAST ITERATION PRINTED"));
    WriteGeometricFactor(rc);
    ReportWarningCode(run, kIterationLimitReached);
    NameCableLeftWithoutRoom(run);
  }
}

// With the metallic network the current of a circuit is that of its phase-A single cores:
// of a circuit whose letters give no sequence, the one that carries A by place (by its
// label none did, and the circuit showed 0 A).
void SumCircuitCurrents(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  if (!NetworkSolved(run) || rc.mode == kCurrentMode) return;
  for (size_t c = 1; c <= static_cast<size_t>(rc.circuitCount); ++c) run.CIRCUIT_CURRENT[c] = 0.0;
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const bool phaseA = NetworkPhaseOf(run, static_cast<int>(k)) == 0;
    if (phaseA && FlagsOf(run, k)[kFlagCoreArrangement] != 2) run.CIRCUIT_CURRENT[static_cast<size_t>(run.CCT_NO[k])] += cables[k].current;
  }
}

void WriteCircuitTable(SteadyStateRun& run, const SteadyStateReportCase& rc) {
  EmptyLines(1);
  ReportLine(FormattedRecord().X(5).Text("CIRCUIT NO").X(12).Text("CURRENT PER CIRCUIT"));
  ReportLine(FormattedRecord().X(33).Text("(AMPS)"));
  for (size_t c = 1; c <= static_cast<size_t>(rc.circuitCount); ++c)
    ReportLine(FormattedRecord().X(8).I(static_cast<long long>(c), 2).X(20).F(run.CIRCUIT_CURRENT[c], 8, 0));
  EmptyLines(1);
}

void WriteSummaryTable(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  const bool currentsGiven = rc.mode == kCurrentMode;
  EmptyLines(2);
  FormattedRecord heading;
  heading.X(5).Text("CABLE NO").X(2).Text("PHASE").X(2).Text("X LOCATION").X(2).Text("Y LOCATION");
  if (currentsGiven)
    heading.X(4).Text("AMPACITY").X(5).Text("COND. TEMP.");
  else
    heading.X(3).Text("COND. TEMP.").X(4).Text("AMPACITY");
  ReportLine(heading);
  if (Metric(run)) {
    if (currentsGiven)
      ReportLine(FormattedRecord().X(25).Text("(M)").X(9).Text("(M)").X(8).Text("(AMPS)").X(9).Text("(DEG.C)"));
    else
      ReportLine(FormattedRecord().X(25).Text("(M)").X(9).Text("(M)").X(8).Text("(DEG.C)").X(8).Text("(AMPS)"));
  } else if (currentsGiven) {
    ReportLine(FormattedRecord().X(26).Text("Ft ").X(9).Text(" Ft").X(8).Text("(AMPS)").X(7).Text("(DEG.C)"));
  } else {
    ReportLine(FormattedRecord().X(18).Text(" Ft").X(9).Text(" Ft").X(8).Text("(AMPS)").X(7).Text("(DEG.C)"));
  }
  EmptyLines(1);
  const int afterNumber = Metric(run) ? 6 : 7;
  const int beforeLast = Metric(run) ? 7 : 6;
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const auto& cable = cables[k];
    const double first = currentsGiven ? cable.current : cable.conductorTemperature;
    const double last = currentsGiven ? cable.conductorTemperature : cable.current;
    ReportLine(FormattedRecord()
                   .X(5)
                   .I(static_cast<long long>(k), 5)
                   .X(afterNumber)
                   .A(run.PHASE_ID[k], 3)
                   .X(2)
                   .F(Length(run, run.XL[k]), 8, 2)
                   .X(4)
                   .F(Length(run, run.YL[k]), 8, 2)
                   .X(5)
                   .F(first, 8, 0)
                   .X(beforeLast)
                   .F(last, 8, 0));
  }
  EmptyLines(1);
  if (Metric(run) || NetworkSolved(run)) WriteCircuitTable(run, rc);
}

void WriteDetailedHeader(SteadyStateRun& run, bool designTemperatures) {
  const char* unitText = Metric(run) ? "(OHMS/M)" : "(OHMS/KFT)";
  EmptyLines(3);
  FormattedRecord first;
  if (!designTemperatures) {
    if (Metric(run))
      first.X(2).Text("CABLE").X(7).Text("CONDUCTOR").X(10).Text("DC");
    else
      first.X(2).Text("CABLE     CONDUCTOR").X(12).Text("DC");
  } else {
    if (Metric(run))
      first.X(2).Text("CABLE").X(7).Text("CONDUCTOR").X(6).Text("MAX. DESIGN");
    else
      first.X(2).Text("CABLE  CONDUCTOR").X(11).Text("MAX. DESIGN");
    first.X(1).Text("%OVER DESIGN").X(5).Text("DC");
  }
  ReportLine(first.X(20).Text("AC/DC").X(15).Text("PHASE"));
  if (designTemperatures) {
    ReportLine(FormattedRecord()
                   .X(3)
                   .Text("NO   TEMPERATURE AMPACITY TEMPERATURE TEMPERATURE  ")
                   .Text("RESISTANCE   YCS    YCP   RATIO")
                   .Text("   YS     YA     ID"));
    ReportLine(FormattedRecord().X(10).Text("(DEG C)     (A)").X(30).Text(unitText));
  } else {
    ReportLine(FormattedRecord()
                   .X(3)
                   .Text("NO   TEMPERATURE AMPACITY RESISTANCE   YCS    YCP")
                   .X(3)
                   .Text("RATIO")
                   .Text("   YS     YA     ID"));
    ReportLine(FormattedRecord().X(10).Text("(DEG C)     (A)     ").Text(unitText));
  }
  // The resistance underline is two dashes longer for the longer unit.
  if (Metric(run))
    ReportLine(RunsOfDashes<3, 2, 4, 8, 4, 5, 5, 6, 5, 3, 4, 3, 3, 5, 3, 2, 5, 2, 3, 5>());
  else
    ReportLine(RunsOfDashes<3, 2, 4, 8, 4, 5, 4, 8, 4, 3, 4, 3, 3, 5, 3, 2, 5, 2, 3, 5>());
  EmptyLines(1);
}

void WriteDetailedTable(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  const bool designTemperatures = ShowsDesignTemperatures(run, rc);
  WriteDetailedHeader(run, designTemperatures);
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const auto& cable = cables[k];
    const double theta = cable.conductorTemperature;
    const auto f = ConductorFactorsAt(run, k, rc.frequency, theta);
    auto& xml = run.REPORT_XML_VALUES[k];
    xml.R = f.R;
    xml.acRatio = 1.0 + f.ys + f.yp;
    xml.ys = f.ys;
    xml.yp = f.yp;
    xml.lambda1 = cable.lambda1;
    xml.lambda2 = cable.lambda2;

    ListRecord(1, FormattedRecord().Text("*,").F(cable.current * rc.cyclicFactor, 11, 0).Text(",").F(theta, 10, 1).Text(
                      ",*,*"));

    FormattedRecord line;
    line.I(static_cast<long long>(k), 4).F(theta, 10, 1).F(cable.current, 11, 0);
    if (designTemperatures) {
      const double design = run.MAX_DESIGN_TEMP[k];
      const double over = design != 0.0 ? (theta / design - 1.0) * 100.0 : 0.0;
      line.F(design, 10, 0).F(over, 13, 0).X(4).E(PerLength(run, f.R), 12, 4);
    } else {
      line.E(PerLength(run, f.R), 14, 4);
    }
    line.F(f.ys, 7, 3).F(f.yp, 7, 3).F(xml.acRatio, 7, 3).F(cable.lambda1, 7, 3).F(cable.lambda2, 7, 3);
    ReportLine(line.X(3).A(run.PHASE_ID[k], 3));
  }
}

void WriteAcResistanceTable(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  EmptyLines(1);
  ReportLine(FormattedRecord()
                 .X(2)
                 .Text("CABLE ")
                 .X(5)
                 .Text(Metric(run) ? "CONDUCTOR AC RESISTANCE (OHMS/M)" : "CONDUCTOR AC RESISTANCE (OHMS/KFT)")
                 .X(3)
                 .Text("AT ATTAINED TEMPERATURE "));
  ReportLine(FormattedRecord().X(4).Text("NO").X(7).Text("SKIN EFFECT ONLY ").X(10).Text("TOTAL AC RESISTANCE"));
  ReportLine(RunsOfDashes<2, 5, 6, 18, 10, 18>());
  EmptyLines(1);
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const auto f = ConductorFactorsAt(run, k, rc.frequency, cables[k].conductorTemperature);
    auto& xml = run.REPORT_XML_VALUES[k];
    xml.skinResistance = f.R * (1.0 + f.ys);
    xml.acResistance = f.R * (1.0 + f.ys + f.yp);
    // The main program reads only the first block; these show as "0." and "0.0".
    ListRecord(1, FormattedRecord().Text("*,").F(xml.skinResistance, 11, 0).Text(",").F(xml.acResistance, 10, 1).Text(
                      ",*,*"));
    ReportLine(FormattedRecord()
                   .I(static_cast<long long>(k), 4)
                   .X(10)
                   .E(PerLength(run, xml.skinResistance), 13, 4)
                   .X(15)
                   .E(PerLength(run, xml.acResistance), 13, 4));
  }
}

void WriteLossesTable(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  const char* unitText = Metric(run) ? "(W/M)" : "(W/KFT)";
  EmptyLines(2);
  ReportLine(FormattedRecord()
                 .X(10)
                 .Text(Metric(run) ? "CABLE   CURRENT DEPENDENT LOSSES(W/M)" : "CABLE   CURRENT DEPENDENT LOSSES(W/KFT)")
                 .X(1)
                 .Text("DIELECTRIC  TOTAL LOSSES"));
  ReportLine(FormattedRecord().X(11).Text("NO     CONDUCTOR  SHEATH/  ARMOUR/").X(6).Text("LOSS").X(9).Text("IN CABLE"));
  ReportLine(FormattedRecord().X(29).Text("SHIELD").X(4).Text("PIPE ").X(7).Text(unitText).X(7).Text(unitText));
  ReportLine(RunsOfDashes<11, 2, 5, 9, 2, 6, 4, 4, 9, 3, 9, 3>());
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const auto& cable = cables[k];
    const auto& flags = FlagsOf(run, k);
    const double Wd = run.CABLE_PARAMETERS[static_cast<size_t>(run.CABLE_TYPE[k])].dielectricLoss;
    // One cable stands for the three single cores of its duct on the closed-form route.
    const bool standsForThree = HasDuct(flags) && IsTouchingSingleCore(flags) && !NetworkSolved(run);
    const double total = standsForThree ? 3.0 * cable.Wt : cable.Wt;
    ReportLine(FormattedRecord()
                   .I(static_cast<long long>(k), 13)
                   .X(3)
                   .F(PerLength(run, cable.Wc), 9, 2)
                   .F(PerLength(run, cable.Ws), 9, 2)
                   .F(PerLength(run, cable.Wa), 9, 2)
                   .F(PerLength(run, Wd), 12, 2)
                   .F(PerLength(run, total), 13, 2));
    ListRecord(2, FormattedRecord()
                      .F(cable.Wc, 13, 6)
                      .Text(",")
                      .F(cable.Ws, 13, 6)
                      .Text(",")
                      .F(cable.Wa, 13, 6)
                      .Text(",")
                      .F(Wd, 16, 6)
                      .Text(",")
                      .F(total, 17, 6));
  }
}

void WriteThermalResistanceExplanation() {
  ReportLine("1");
  EmptyLines(2);
  ReportLine(FormattedRecord().X(10).Text("CABLE  RESISTANCES IN THE THERMAL CIRCUIT").Text("((C/W)/M)"));
  EmptyLines(1);
  const auto at10 = [](std::string_view text) { ReportLine(FormattedRecord().X(10).Text(text)); };
  const auto at15 = [](std::string_view text) { ReportLine(FormattedRecord().X(15).Text(text)); };
  at10("T1 = INSULATION THERMAL RESISTANCE");
  EmptyLines(1);
  at10("T2 = JACKET THERMAL RESISTANCE");
  at15("INCLUDING ARMOUR BEDDING THERMAL RESISTANCE");
  at15("OR THERMAL RESISTANCE OF PIPE FILLING MEDIUM");
  at15("IN PIPE TYPE CABLES");
  at15("OR THERMAL RESISTANCE OF FILLERS AND ARMOUR BEDDING ");
  at15("IN TYPE SL CABLES");
  EmptyLines(1);
  at10("T3 = ARMOUR SERVING THERMAL RESISTANCE");
  at15("OR PIPE COATING THERMAL RESISTANCE");
  at15("IN PIPE TYPE CABLES");
  EmptyLines(1);
  at10("T4 = EXTERNAL THERMAL RESISTANCE ");
  at15("AT UNITY DAILY LOAD FACTOR");
  EmptyLines(1);
  at10("T4P= EXTERNAL THERMAL RESISTANCE");
  at15("AT SPECIFIED DAILY LOAD FACTOR");
  EmptyLines(1);
  at15("FOR CABLES IN AIR, T4P = T4");
  at15("FOR CABLES IN DUCTS, T4 AND T4P INCLUDE");
  at15("THE THERMAL RESISTANCES OF THE DUCT WALL");
  at15("AND THE DUCT FILLING MEDIUM");
  EmptyLines(2);
}

void WriteThermalResistanceTable(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  WriteThermalResistanceExplanation();
  const bool withCapacitances = run.CONTROL_FLAGS[kIcTransientOption] == 1;
  if (withCapacitances) {
    ReportLine(FormattedRecord().X(1).Text("CABLE"));
    ReportLine(FormattedRecord()
                   .X(1)
                   .Text("NO")
                   .X(6)
                   .Text("T1")
                   .X(6)
                   .Text("T2")
                   .X(6)
                   .Text("T3")
                   .X(6)
                   .Text("T4")
                   .X(6)
                   .Text("T4P")
                   .X(5)
                   .Text("CAP1")
                   .X(4)
                   .Text("CAP2")
                   .X(4)
                   .Text("CAP3")
                   .X(4)
                   .Text("CAP4"));
    // The blanks after the last underline are not written.
    ReportLine(RunsOfDashes<1, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 4, 4, 4, 4, 4, 4, 4, 4, 4>());
  } else {
    ReportLine(FormattedRecord().X(10).Text("CABLE"));
    ReportLine(
        FormattedRecord().X(11).Text("NO").X(6).Text("T1").X(6).Text("T2").X(6).Text("T3").X(6).Text("T4").X(6).Text(
            "T4P"));
    ReportLine(RunsOfDashes<11, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 3>());
  }
  EmptyLines(1);
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const auto& cable = cables[k];
    const auto& design = run.CABLE_PARAMETERS[static_cast<size_t>(run.CABLE_TYPE[k])];
    auto& xml = run.REPORT_XML_VALUES[k];
    xml.T1 = design.T1;
    xml.T2 = cable.T2;
    xml.T3 = design.serving;
    xml.T4 = cable.T4;
    xml.T4P = cable.T4P;
    FormattedRecord line;
    line.I(static_cast<long long>(k), withCapacitances ? 3 : 13).X(1);
    for (double T : {xml.T1, xml.T2, xml.T3, xml.T4, xml.T4P}) line.F(T, 8, 3);
    if (withCapacitances) {
      line.X(1);
      for (double C : cable.capacitance) line.F(C, 8, 1);
    }
    ReportLine(line);
  }
}

void WriteTemperatureTable(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  ReportLine("1");
  EmptyLines(2);
  ReportLine(FormattedRecord().X(10).Text("CABLE  CALCULATED TEMPERATURES (DEG C)"));
  ReportLine(FormattedRecord().X(10).Text(" NO").X(6).Text("CONDUCTOR  SHEATH/  ARMOUR/          EXTERIOR/"));
  ReportLine(FormattedRecord().X(30).Text("SHIELD    PIPE OR JACKET     DUCT"));
  ReportLine(RunsOfDashes<11, 2, 6, 9, 2, 6, 4, 12, 3, 8>());
  EmptyLines(1);
  for (size_t k = 1; k <= static_cast<size_t>(rc.cableCount); ++k) {
    const auto& cable = cables[k];
    auto& xml = run.REPORT_XML_VALUES[k];
    xml.conductorTemperature = cable.conductorTemperature;
    xml.sheathTemperature = cable.sheathTemperature;
    xml.armourTemperature = cable.armourTemperature;
    xml.exteriorTemperature = cable.exteriorTemperature;
    ReportLine(FormattedRecord()
                   .I(static_cast<long long>(k), 13)
                   .F(cable.conductorTemperature, 10, 1)
                   .X(2)
                   .F(cable.sheathTemperature, 10, 1)
                   .X(1)
                   .F(cable.armourTemperature, 9, 1)
                   .X(7)
                   .F(cable.exteriorTemperature, 9, 1));
    ListRecord(3, FormattedRecord()
                      .Text("*")
                      .Text(",")
                      .F(cable.conductorTemperature, 10, 1)
                      .Text(",")
                      .F(cable.sheathTemperature, 10, 1)
                      .Text(",")
                      .F(cable.armourTemperature, 9, 1)
                      .Text(",")
                      .F(cable.exteriorTemperature, 9, 1));
  }
}

}  // namespace

void WRITE_STEADY_STATE_REPORT(SteadyStateRun& run, const SteadyStateReportCase& rc, const PerCable<CableResult>& cables) {
  const int P = rc.printLevel;
  if (run.CONTROL_FLAGS[kIcHeatSource] >= 1 && P >= 6 && P != 9) WriteInterferenceTemperatures(rc, cables);
  WriteSummaryPrintLines(run, rc, cables);
  WriteConvergence(run, rc);
  SumCircuitCurrents(run, rc, cables);
  if (P == 9 || P < 2) {
    WriteSummaryTable(run, rc, cables);
    return;
  }
  WriteDetailedTable(run, rc, cables);
  WriteAcResistanceTable(run, rc, cables);
  if (NetworkSolved(run)) WriteCircuitTable(run, rc);
  if (P >= 3) WriteLossesTable(run, rc, cables);
  if (P >= 4) WriteThermalResistanceTable(run, rc, cables);
  if (P >= 5) WriteTemperatureTable(run, rc, cables);
}

}  // namespace engines::kestw
