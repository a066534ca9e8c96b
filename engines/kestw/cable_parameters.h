#pragma once
// The electrical and internal thermal parameters of every cable type of a
// case, derived right after the type's construction is read and recomputed on
// every pass. The losses, the iteration and the reports read them here.

#include <array>

#include "engines/kestw/case_record.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

// A covering of a type as the reports show it.
struct CoveringRecord {
  double resistivity = 0;        // thermal resistivity used, K.m/W
  double thickness = 0;          // m
  double thermalResistance = 0;  // K.m/W
  double outerDiameter = 0;      // m; recorded for the serving only
};

struct CableParameters {
  double reactance = 0;           // X between conductor and metallic screen, ohm/m
  double dielectricLoss = 0;      // Wd per conductor, W/m
  double lossFactor = 0;          // tan delta used
  double permittivity = 0;        // epsilon used
  double capacitance = 0;         // nF/m
  double T1 = 0;                  // insulation, K.m/W
  double insulationResistivity = 0;
  double screenMeanDiameter = 0;  // m
  double screenResistance = 0;    // sheath, tapes, non-magnetic armour and wires in parallel at 70 deg C, ohm/m
  double jacketBedding = 0;       // T2: jacket plus bedding (plus SL filler terms)
  double serving = 0;             // T3: serving, or the pipe coating of pipe-type cables
  double ductWall = 0;            // 0 outside a duct
  double sheathLossFactor = 0;    // lambda1 of the closed-form route
  double armourLossFactor = 0;    // lambda2 of the closed-form route
  CoveringRecord jacket, bedding, servingLayer, pipeCoating, duct;
};

// Part of the run state (SteadyStateRun).
struct CableParametersState {
  FirstTouchTable<CableParameters, kMaxCableTypes + 1> CABLE_PARAMETERS{};  // types 1..400
};

}  // namespace engines::kestw
