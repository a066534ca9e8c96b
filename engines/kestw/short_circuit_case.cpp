#include "engines/kestw/short_circuit_case.h"

#include <array>
#include <string>

#include "engines/common/channel.h"
#include "engines/common/record_format.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/iteration_state.h"
#include "engines/kestw/short_circuit_rating.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"
#include "engines/kestw/used_slots.h"

namespace engines::kestw {

namespace {

using common::FormattedRecord;

constexpr int kScLabelWidth = 60;
constexpr double kScTableDuration = 10.0;  // s, when SCTIME gives none
constexpr int kScCaseEnds = 1;

// The labels of a kind's printed lines.
struct ScRunLabels {
  const char* title;
  const char* second;  // adiabatic current (kind 1), given current (kind 2)
  const char* third;   // permissible current (kind 1)
};
constexpr const char* kScFinalLabel = "   FINAL SHORT CIRCUIT TEMPERATURE";
constexpr const char* kScInitialLabel = "   INITIAL SHORT CIRCUIT TEMPERATURE";
constexpr ScRunLabels kScCurrentLabels{"    CALCULATE SHORT CIRCUIT CURRENT FOR TIME =", "     ADIABATIC SHORT CIRCUIT CURRENT",
                                   "     PERMISSIBLE (NON ADIABATIC) SHORT CIRCUIT CURRENT"};
constexpr ScRunLabels kScTemperatureLabels{"    CALCULATE SHORT CIRCUIT TEMPERATURE FOR TIME =", "   GIVEN SHORT CIRCUIT CURRENT", ""};

void ScReportLine(SteadyStateRun& run, std::string_view text) { common::WriteRecord(run.REPORT_UNIT, text); }

constexpr int kScValueWidth = 8;

// A figure that cannot be computed fills its field with asterisks, as a figure
// too wide for it does: the readers of the report take it as missing.
void ScValueLine(SteadyStateRun& run, const char* label, const ShortCircuitFigure& value, const char* unit) {
  FormattedRecord line;
  line.A(label, kScLabelWidth);
  if (value) line.F(*value, kScValueWidth, 0);
  else line.Text(std::string(kScValueWidth, '*'));
  ScReportLine(run, line.A(unit, 3).Str());
}

// The rating's figure where it could be computed.
ShortCircuitFigure ScFigure(const ShortCircuitElementRating& rating, double value) {
  return rating.computable ? ShortCircuitFigure(value) : std::nullopt;
}

// The custom constants of the type that the rating of the element may read.
ShortCircuitUserValues ScUserValuesOf(SteadyStateRun& run, int type, int element) {
  const DesignFlags& flags = FlagsOfType(run, type);
  const StoredCustomConstants& stored = run.STORED_CUSTOM_CONSTANTS[type];
  ShortCircuitUserValues user;
  switch (element) {
    case kScConductor: user.elementResistivity = flags[kFlagConductorMaterial] == -1 ? stored.conductor : 0; break;
    // Custom wires and sheaths come as -1 or, for the SL kinds, -11.
    case kScNeutral: user.elementResistivity = flags[kFlagConcentricWires] < 0 ? stored.wires : 0; break;
    case kScSheath: user.elementResistivity = flags[kFlagSheathMaterial] < 0 ? stored.sheath : 0; break;
    case kScTapes: user.elementResistivity = flags[kFlagReinforcingTape] == -1 ? stored.tape : 0; break;
    case kScArmour: user.elementResistivity = flags[kFlagArmour] < 0 ? stored.armour : 0; break;
    default: break;
  }
  user.insulation = flags[kFlagInsulation] == -1 ? stored.insulation : 0;
  user.bedding = flags[kFlagArmourBedding] == -1 ? stored.bedding : 0;
  user.jacket = flags[kFlagJacket] == -1 ? stored.jacket : 0;
  user.serving = flags[kFlagServing] == -1 ? stored.serving : 0;
  return user;
}

// The element's steady-state temperature: the conductor's, the armour's, else the sheath's.
double ScElementTemperature(SteadyStateRun& run, int cable, int element) {
  if (element == kScConductor) return run.COND_TEMP[cable];
  if (element == kScArmour) return run.CABLE_WORK[cable].armourTemperature;
  return run.CABLE_WORK[cable].sheathTemperature;
}

int RateScElement(SteadyStateRun& run, int kind, int element, double duration, int cable, ShortCircuitElementRating& rating) {
  const int type = run.CABLE_TYPE[cable];
  return SHORT_CIRCUIT_ELEMENT_RATING(run, kind, element, duration, type, run.CABLE_CONSTRUCTION[type].VOLTAGE,
                                      ScUserValuesOf(run, type, element), rating);
}

int ShortCircuitRun(SteadyStateRun& run, int ncab) {
  const int kind = run.CaseGeneralData.SCKIND;
  const double duration = run.CaseGeneralData.SCTIME;
  const ScRunLabels& labels = kind == kScCurrentForTime ? kScCurrentLabels : kScTemperatureLabels;
  ScReportLine(run, "");
  ScReportLine(run, "        RESULTS OF SHORT CIRCUIT CALCULATIONS");
  ScReportLine(run, "");
  ScReportLine(run, FormattedRecord().A(labels.title, kScLabelWidth).F(duration, 8, 3).Text(" s ").Str());
  for (int cable = 1; cable <= ncab; ++cable) {
    ScReportLine(run, FormattedRecord().Text("                  CABLE NO. ").I(cable, 3).Str());
    const int element = FlagsOfType(run, run.CABLE_TYPE[cable])[kFlagShortCircuitElement];
    ShortCircuitElementRating rating;
    rating.initialTemperature = run.SC_START_TEMP[cable] != 0 ? run.SC_START_TEMP[cable] : ScElementTemperature(run, cable, element);
    if (kind == kScCurrentForTime) rating.finalTemperature = run.SC_VALUE[cable];
    else rating.current = run.SC_VALUE[cable];
    if (RateScElement(run, kind, element, duration, cable, rating) == kScCaseEnds) return kScCaseEnds;
    // A missing element has been reported; one the tables cannot rate has no lines either.
    if (!rating.rated) continue;
    ScValueLine(run, kScInitialLabel, rating.initialTemperature, " C ");
    if (kind == kScCurrentForTime) {
      ScValueLine(run, kScFinalLabel, rating.finalTemperature, " C ");
      ScValueLine(run, labels.second, ScFigure(rating, rating.adiabaticCurrent), " A ");
      ScValueLine(run, labels.third, ScFigure(rating, rating.current), " A ");
    } else {
      ScValueLine(run, labels.second, rating.current, " A ");
      ScValueLine(run, kScFinalLabel, ScFigure(rating, rating.finalTemperature), " C ");
    }
  }
  return 0;
}

// The screen the element table rates: the neutral, else the sheath of a bonded
// type, else the tapes; 0 for none.
int ScScreenElementOf(const DesignFlags& flags) {
  if (flags[kFlagConcentricWires] != 0) return kScNeutral;
  if (flags[kFlagBonding] != 0) return kScSheath;
  if (flags[kFlagReinforcingTape] != 0) return kScTapes;
  return 0;
}

void ScElementTable(SteadyStateRun& run, int ncab) {
  const double duration = run.CaseGeneralData.SCTIME > 0 ? run.CaseGeneralData.SCTIME : kScTableDuration;
  run.SHORT_CIRCUIT_TABLE_TIME = duration;
  ClearUsedSlots(run.SHORT_CIRCUIT_TABLE, run.SHORT_CIRCUIT_TABLE_IN_USE, ncab);
  for (int pass = 1; pass <= 3; ++pass) {
    for (int cable = 1; cable <= ncab; ++cable) {
      const DesignFlags& flags = FlagsOfType(run, run.CABLE_TYPE[cable]);
      int element = kScConductor;
      if (pass == 2) element = ScScreenElementOf(flags);
      if (pass == 3) element = flags[kFlagArmour] != 0 ? kScArmour : 0;
      if (element == 0) continue;
      ShortCircuitElementRating rating;
      rating.initialTemperature = ScElementTemperature(run, cable, element);
      RateScElement(run, kScCurrentForTime, element, duration, cable, rating);
      if (!rating.rated) continue;
      ShortCircuitTableEntry& entry = run.SHORT_CIRCUIT_TABLE[cable];
      if (element == kScConductor) {
        entry.conductorCurrent = ScFigure(rating, rating.current);
        continue;
      }
      (element == kScArmour ? entry.armourCurrent : entry.screenCurrent) = ScFigure(rating, rating.current);
      entry.initialTemperature = rating.initialTemperature;
      entry.finalTemperature = rating.finalTemperature;
    }
  }
}

}  // namespace

int RATE_CASE_SHORT_CIRCUITS(SteadyStateRun& run) {
  const int ncab = run.CaseGeneralData.NCAB;
  const int kind = run.CaseGeneralData.SCKIND;
  if ((kind == kScCurrentForTime || kind == kScTemperatureForTime) && ShortCircuitRun(run, ncab) == kScCaseEnds) return kScCaseEnds;
  if (run.CONTROL_FLAGS[kIcPrintFlag] == kDeckWriterPrintFlag) ScElementTable(run, ncab);
  return 0;
}

}  // namespace engines::kestw
