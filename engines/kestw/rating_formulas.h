#pragma once
// The closed-form pieces of the steady-state rating (IEC 60287-1-1 and
// IEC 60287-2-1): loss-load factor, dielectric loss and its rise, the
// ampacity from the allowed rise, the losses and layer temperatures of a
// cable, the mutual heating of the other cables, an external heat source and
// the earth surface of a non-isothermal surface. None of them reads a file.

#include "engines/kestw/first_touch_table.h"
#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

template <typename T>
using PerType = FirstTouchTable<T, kMaxCableTypes + 1>;

// Conductor counts of the thermal circuit: c1 = c2 = n, but single-core cables
// of one circuit in a shared duct or pipe (flag 23 set, n = 1, flag 4 = 3) have
// c1 = 1 and c2 = 3, as the heat of all three flows through the surroundings.
struct ConductorCounts {
  double c1;
  double c2;
};
ConductorCounts ConductorCountsOf(SteadyStateRun& run, int type, int conductors);

// k LF + (1 - k) LF^2.
double LossLoadFactorOf(double loadFactor, double coefficient);
// Per cable, with k the type's given coefficient (flag 24 = -1) or 0.3.
void LOSS_LOAD_FACTOR(SteadyStateRun& run, const PerCable<int>& cableType, int cableCount, const PerCable<double>& loadFactor,
                      const PerType<double>& coefficient, PerCable<double>& lossLoadFactor);

// Wd = 2 pi f C U0^2 tan delta of type t, from the phase-to-phase voltage (V),
// the conductor and insulation diameters and the given constants; stores Wd,
// tan delta, epsilon and C (nF/m) in the type's CABLE_PARAMETERS.
void DIELECTRIC_LOSS(SteadyStateRun& run, int type, double voltage, double conductorDiameter, double insulationDiameter,
                     double givenLossFactor, double givenPermittivity);

// Wd (0.5 T1 + c1 (T2 + T3) + c2 T4); the shared-duct counts only outside the metallic network.
void DIELECTRIC_RISE(SteadyStateRun& run, int type, double T1, double T2, double T3, double T4, int conductors, double Wd,
                     double& rise);

// I^2 of the cable from the rise its conductor may reach; 1.0 when there is no room.
void AMPACITY_FROM_RISES(SteadyStateRun& run, double conductorTemperature, double ambient, double dielectricRise, double externalRise,
                         double lambda1, double lambda2, int conductors, double T1, double T2, double T3,
                         double T4w, double R, double criticalTemperature, double nu, int type, double& I2);

struct CableLosses {
  double conductor = 0;  // Wc
  double sheath = 0;     // Ws
  double armour = 0;     // Wa
  double total = 0;      // n (Wc + Ws + Wa + Wd)
};
void LOSS_SUMS(int conductors, double Wd, double I2, double R, double lambda1, double lambda2,
               CableLosses& losses);

// Thermal resistances of one cable for its layer temperatures.
struct ThermalCircuit {
  double T1 = 0, T2 = 0, T3 = 0;
  double T4 = 0;   // external
  double T4d = 0;  // duct wall of the type
  double T4w = 0;  // loss-load weighted external
  double T4a = 0;  // between cable and duct
};
struct LayerTemperatureSet {
  double outerCovering = 0;  // under the outer covering
  double sheath = 0;
  double middle = 0;         // mean duct air, or of the bedding
  double conductor = 0;
  double ductSurface = 0;    // outer surface of the duct
};
void LAYER_TEMPERATURES(SteadyStateRun& run, int type, const ThermalCircuit& thermal, const CableLosses& losses, double ambient,
                        double Wd, int conductors, double externalRise, double criticalTemperature, double nu,
                        LayerTemperatureSet& temperatures);

// (0.5 Wd + Wc) T1 + V + theta_b, V = n (Wc + Ws + Wd) T2 for temperature option 3.
void CONDUCTOR_TEMPERATURE(int type, int temperatureOption, double T1, double T2, double Wc, double Ws, double Wd,
                           int conductors, double beddingTemperature, double& temperature);

// What the other cables of the case give off, per cable.
struct CableHeatSources {
  const PerCable<double>& R;
  const PerCable<double>& I2;
  const PerCable<double>& lambda1;
  const PerCable<double>& lambda2;
  const PerCable<double>& lossLoadFactor;
  const PerType<int>& conductors;
  const PerType<double>& Wd;
};
// Rise at cable k from every other cable through its image in the earth surface.
void MUTUAL_HEATING_RISE(SteadyStateRun& run, int k, int cableCount, const CableHeatSources& sources, double soilResistivity,
                         double backfillTerm, double nu, double& rise);

struct HeatSourceResult {
  double heat = 0;               // W/m
  double thermalResistance = 0;  // K.m/W
  PerCable<double> rise{};       // K
  PerCable<double> equivalentResistivity{};  // K.m/W; kinds 5 and 6 only
};
// The external heat source of kind 1..6 (control item 9) of the case record.
void HEAT_SOURCE_RISE(SteadyStateRun& run, int kind, int cableCount, double ambient, double backfillValue,
                      const PerType<double>& T4, const PerType<double>& externalDiameter, HeatSourceResult& result);

// h of the earth surface (W/m2.K) from the air and surface temperatures;
// correctionFlag is set to 0 where the table holds no value (no correction).
void SURFACE_HEAT_TRANSFER(double airTemperature, double surfaceTemperature, double& h, int& correctionFlag);
// theta_c - rho W ln(2 L / D) / 2 pi.
void SURFACE_TEMPERATURE(double soilResistivity, double heat, double temperature, double length,
                         double diameter, double& surfaceTemperature);

}  // namespace engines::kestw
