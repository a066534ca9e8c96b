#pragma once
// The losses of every metallic part of the solved network as the thermal
// calculation takes them: lambda1 (sheaths, concentric neutrals, reinforcing
// tapes) and lambda2 (armour and steel pipes) over each cable's conductor
// loss, and the standing voltage of single-point bonded cables.

#include "engines/kestw/installation.h"
#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;

struct StandingVoltage {
  double magnitude = 0;  // V/m
  double angle = 0;      // deg
};

// Part of the run state (SteadyStateRun).
struct NetworkLossFactorState {
  PerCable<StandingVoltage> STANDING_VOLTAGE{};  // written only for single-point bonded cables
};

// Reads the solution, resistances, losses and filament currents of the last
// solution; writes lambda1 and lambda2 of every installed cable. A cable
// whose conductor carries no loss gets 0 for both.
void NETWORK_LOSS_FACTORS(SteadyStateRun& run, PerCable<double>& lambda1, PerCable<double>& lambda2);

// The radial eddy-current factor of a sheath of resistance Rs (ohm/m),
// resistivity rho (ohm.m) and thickness t (m) at angular frequency omega, with
// sheath current Is over conductor current Ic of resistance Rc.
double RadialEddyFactor(double Rs, double rho, double t, double omega, Complex Is, Complex Ic, double Rc);

}  // namespace engines::kestw
