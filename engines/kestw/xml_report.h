#pragma once
// The tag-structured report of a case (IC1 = 99) in XMLREPORT_KEST.TXT: the
// electrical quantities that no other step computes, then one KEST_REPORT
// block per case with them and the values the other steps keep for it.

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// Per design, kept until a later case computes the design again.
struct DesignElectricalQuantities {
  double conductorStress = 0, insulationStress = 0;  // kV/mm
  double insulationResistance20 = 0, insulationResistance90 = 0;
  double reductionFactor = 0;
  double chargingCurrent = 0;  // A/km
  double chargingPower = 0;    // kVA/km, three-phase
  double surgeImpedance = 0;   // ohm
  double R20s = 0;             // screen parts at 20 deg C in parallel, ohm/m
};

// Per installed cable.
struct CableElectricalQuantities {
  double voltageDrop = 0;  // V per A and km
  double positiveReal = 0, positiveImaginary = 0;  // ohm/km; the negative sequence is the same
  double zeroReal = 0, zeroImaginary = 0;
  double inducedCurrent = 0;  // A
  // At the operating temperatures, ohm/m: sheath, tapes, wires, armour, and the screen's combination.
  double Rs = 0, Rt = 0, Rw = 0, Ra = 0, Rcomb = 0;
};

// Part of the run state (SteadyStateRun).
struct XmlReportState {
  FirstTouchTable<DesignElectricalQuantities, kMaxDesigns + 1> DESIGN_QUANTITIES{};
  PerCable<CableElectricalQuantities> CABLE_QUANTITIES{};
};

// Both are called once per case with IC1 = 99, in this order, after the
// short-circuit element table; frequency is the case's system frequency.
void ELECTRICAL_QUANTITIES(SteadyStateRun& run, double frequency);
void WRITE_XML_REPORT(SteadyStateRun& run);

}  // namespace engines::kestw
