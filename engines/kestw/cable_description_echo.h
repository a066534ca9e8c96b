#pragma once
// The "CABLE DESCRIPTION" of a cable type in SSTATE.TAB: its kind, the layers
// from the conductor outwards, its special constants, installation, duct and
// bonding, in the engine's words for constructions.

#include <string>

namespace engines::kestw {

struct SteadyStateRun;
struct ConstructionRepeatMarks;

// Part of the run state (SteadyStateRun): the installation text of the last
// type echoed, which a type with an unknown installation kind keeps.
struct CableDescriptionState {
  std::string INSTALLATION_TEXT;
};

// Whether the types of this reading are echoed: the first pass of a case with
// the cable echo asked (IC1 >= 2), outside optimiser runs and network studies.
bool CableDescriptionWanted(const SteadyStateRun& run, const ConstructionRepeatMarks& repeat);

// Writes the echo of type t, whose construction and parameters are complete.
void WRITE_CABLE_DESCRIPTION(SteadyStateRun& run, int t);

// The armour permeability constants (record M14) as read, when IC1 is 2.
void WRITE_ARMOUR_PERMEABILITY_LINES(SteadyStateRun& run, int t);

}  // namespace engines::kestw
