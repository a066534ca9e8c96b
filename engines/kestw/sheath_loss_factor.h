#pragma once
// Loss factor lambda1 of the metallic screen of a cable (sheath, copper screen,
// concentric neutral, reinforcing tapes, or these in parallel): the screen
// losses over the conductor losses, split into the circulating part lambda1'
// and the eddy-current part lambda1'' (IEC 60287-1-1, 2.3), by bonding
// arrangement. The metallic network replaces these factors where a case
// solves it; this is the closed-form route.
//
// Per-cable arrays are indexed 1..3 (index 0 unused): 1 the outer cable of the
// lagging phase, 2 the centre cable, 3 the outer cable of the leading phase.
// Where one value serves all three cables only element 1 is set.

#include <array>
#include <vector>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

using PhaseValues = std::array<double, 4>;

// lambda0, Delta1 and Delta2 of one position of the eddy-current formula.
struct EddyPositionTerms {
  double lambda0 = 0;
  double delta1 = 0;
  double delta2 = 0;
};
enum EddyPosition { kTrefoilPosition = 0, kLaggingPosition = 1, kCentrePosition = 2, kLeadingPosition = 3 };

// Per-design terms: those that depend on the geometry only are computed in
// mode 1 and reused in mode 2; the rest is kept for the reports.
struct SheathLossTerms {
  double crossBondingFactor = 0;  // ((p + q - 2)/(p + q + 1))^2
  double diameterToSpacing = 0;   // d/(2s)
  double sheathResistivity = 0;   // ohm.m
  double beta1 = 0;
  double gs = 1;
  double beta1Term = 0;          // (beta1 t)^4/12
  double threeCoreGeometry = 0;  // (2c/d)^2, or ((2r1 + t)/d)^2 for sector cores
  double tapeArmourFactor = 1;   // steel tape armour of a three-core cable
  double pipeFactor = 1;
  // Report values.
  double m = 0;
  std::array<EddyPositionTerms, 4> positions{};
  double millikenM = 0, millikenN = 0, millikenXm = 0, millikenF = 0;
};

// Part of the run state (SteadyStateRun).
struct SheathLossFactorState {
  FirstTouchTable<SheathLossTerms, kMaxDesigns + 1> SHEATH_LOSS_TERMS{};  // designs 1..400
};

// Resistances of the screen elements (ohm/m); 0 for an element that is absent.
struct ScreenResistances {
  double sheath = 0;
  double second = 0;
  double third = 0;
};

// Geometry of the screen and of the cables around it (m, m^2).
struct ScreenGeometry {
  double meanDiameter = 0;         // d
  double thickness = 0;            // t of the sheath
  double spacing = 0;              // s, axial spacing of the cables
  double coreToCentre = 0;         // c, conductor axis to cable centre
  double insulationThickness = 0;  // between the cores of a three-core cable
  double sectorRadius = 0;         // r1
  double tapeArmourDiameter = 0;   // dA, mean
  double tapeArmourArea = 0;
};

// What the caller gives beside resistances and geometry.
struct SheathLossInputs {
  double conductorResistance = 0;  // R, AC at the operating temperature
  double reactance = 0;            // X of the design (ohm/m)
  double frequency = 0;
  double userResistivity = 0;      // of a custom sheath
  double longestRatio = 0;         // q, minor-section length ratios
  double longerRatio = 0;          // p
  double userPermeability = 0;     // of the tape armour, with flag 18 = -1
  double currentRatio = 0;         // k, used when the spacing is below 1e-5
  int phase = 0;                   // 1, 2 or 3
};

struct SheathLossFactors {
  PhaseValues circulating{};  // lambda1'
  PhaseValues eddy{};         // lambda1''
  double lambda1 = 0;
  double largestCirculating = 0;
  double centreRatio = 1.0;  // heating of the centre cable against the outer ones
};

// Mode 1 computes the design's geometric terms, mode 2 reuses them.
// pipeFactor is the given pipe factor and comes back as the one used.
SheathLossFactors SHEATH_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, const ScreenResistances& resistances,
                                     const ScreenGeometry& geometry, const SheathLossInputs& inputs,
                                     double& pipeFactor);

PhaseValues CIRCULATING_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, const ScreenResistances& resistances, double reactance,
                                    double conductorResistance, double frequency, double longestRatio,
                                    double longerRatio, double& pipeFactor);

PhaseValues EDDY_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, double frequency, double conductorResistance,
                             double screenResistance, const ScreenGeometry& geometry, double userResistivity,
                             double userPipeFactor, double reactance, double userPermeability);

enum class Formation { Triangular = 1, Flat = 2 };
// Scales lambda1'' of a four-segment conductor (Milliken conductor) by F.
void MILLIKEN_EDDY_FACTOR(Formation formation, double screenResistance, double reactance, double frequency,
                          PhaseValues& eddy, double& M, double& N, double& Xm, double& F);

}  // namespace engines::kestw
