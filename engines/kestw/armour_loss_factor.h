#pragma once
// Loss factor lambda2 of the armour, reinforcement or steel pipe of a cable
// (IEC 60287-1-1, 2.4): the losses there over the conductor losses. Armour
// that shares the screen current also corrects the screen's lambda1.

#include <vector>

#include "engines/kestw/cable_flags.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

// Per-design geometric terms, computed in mode 1 and reused in mode 2.
struct ArmourLossTerms {
  double B1Squared = 0, B2 = 0;  // magnetic armour wires of single-core cables
  double wireGeometry = 0;       // (2c/dA)^2 of three-core wire armour
  double tapeDiameter = 0, tapeDelta = 0, tapeK2 = 0, tapeS2 = 0;
  double pipeSpacing = 0, pipeInnerDiameter = 0;
  double pipeResistance = 0, pipeGeometry = 0;  // non-magnetic pipe
};

// Part of the run state (SteadyStateRun).
struct ArmourLossFactorState {
  FirstTouchTable<ArmourLossTerms, kMaxDesigns + 1> ARMOUR_LOSS_TERMS{};  // designs 1..400
};

// Geometry of the armour or pipe and of the cables (m, m^2).
struct ArmourGeometry {
  double meanDiameter = 0;  // dA
  double wireDiameter = 0;  // df
  double layLength = 0;     // L
  int wireCount = 0;        // n
  double spacing = 0;       // S, axial spacing of the cables
  double coreToCentre = 0;  // c
  double sectorRadius = 0;  // r1
  double tapeArea = 0;      // cross-section of the armour tape
  double pipeInnerDiameter = 0;
  double pipeOuterDiameter = 0;
};

struct ArmourLossInputs {
  double frequency = 0;
  double conductorResistance = 0;  // R, AC at the operating temperature
  double temperature = 0;          // of the armour
  double sheathResistance = 0;     // Rs
  double sheathReactance = 0;      // X
  double slSheathLoss = 0;         // lambda1 of the core sheaths of an SL-type cable
  double currentRatio = 0;         // k, used when the spacing is below 1e-5
  double furtherScreen = 0;        // a further screen element in parallel, 0 = none
  double userResistivity = 0;      // custom armour
  double userAlpha = 0;
  double userLongitudinalPermeability = 0;  // also the tape permeability
  double userTransversePermeability = 0;
  double userAngularDelay = 0;  // gamma, radians
};

// Selects the formula by cable type, cores and armour kind. cablesPerPhase
// below 1 is raised to 1 (it cancels out of the factors); screenLossFactor
// (lambda1) is corrected where the armour shares the screen current; the armour
// resistance at the armour temperature comes back for wire armour. Returns 0.
int ARMOUR_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, const ArmourGeometry& geometry, const ArmourLossInputs& inputs,
                       int& cablesPerPhase, double& screenLossFactor, double& lambda2, double& armourResistance);

double PIPE_LOSS_FACTOR(SteadyStateRun& run, int mode, int design, double frequency, double conductorResistance, double spacing,
                        double pipeInnerDiameter, double pipeOuterDiameter);
// Single-core cables with magnetic armour wires (IEC 60287-1-1, 2.4.1).
void MAGNETIC_ARMOUR_LOSS(SteadyStateRun& run, int mode, int design, double armourResistance, const ArmourGeometry& geometry,
                          const ArmourLossInputs& inputs, int cablesPerPhase, double& screenLossFactor,
                          double& lambda2);
double WIRE_ARMOUR_LOSS(SteadyStateRun& run, int mode, int design, double frequency, double conductorResistance,
                        double armourResistance, double coreToCentre, double armourDiameter);
double TAPE_ARMOUR_LOSS(SteadyStateRun& run, int mode, int design, double tapeArea, double armourDiameter, double spacing,
                        double conductorResistance, double frequency, double userPermeability);
// Non-magnetic armour in parallel with the screen.
void SHARED_ARMOUR_LOSS(double armourResistance, double sheathResistance,
                        double spacing, double currentRatio, double& screenLossFactor, double& lambda2);

}  // namespace engines::kestw
