#pragma once
// The parameter step of a cable type, run right after its construction is
// read: spacing, conductor constants, dielectric loss, insulation thermal
// resistance, the resistance and reactance of the metallic screen, the
// coverings and the closed-form sheath and armour loss factors, kept in
// CABLE_PARAMETERS.

namespace engines::kestw {

struct SteadyStateRun;

// 0, or 1 when a routine it calls refused the type's data (the case ends).
int DERIVE_CABLE_PARAMETERS(SteadyStateRun& run, int type);

// Mean of the reactances of the cross-bonding sections, weighted by their lengths.
double CrossBondedReactance(SteadyStateRun& run, int type, double frequency, double sheathDiameter);

}  // namespace engines::kestw
