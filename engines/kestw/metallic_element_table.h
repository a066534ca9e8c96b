#pragma once
// The elements of the metallic-parts network of a case: every conductor,
// concentric neutral, sheath, reinforcing tape, armour and steel pipe as an
// infinitely long conductor parallel to the cables, in the order conductors,
// neutrals, sheaths, tapes, armour, pipes, then by cable and core. The
// impedances and the network equations read and complete the table.

#include <string>
#include <vector>

#include "engines/kestw/installation.h"
#include "engines/kestw/network_system.h"

namespace engines::kestw {

struct SteadyStateRun;

inline constexpr int kElementCountDoesNotTally = 26006;

// In table order: the impedance routines rely on it.
enum ElementKind { kConductorElement, kNeutralElement, kSheathElement, kTapeElement, kArmourElement, kPipeElement };

// "cond    ", "cneut   ", "cyl     ", "tape    ", "arm     ", "pipe    ".
std::string ElementKindText(ElementKind kind);

struct MetallicElement {
  ElementKind kind = kConductorElement;
  int cable = 0;    // for a pipe, the cable found for it
  int circuit = 0;
  double x = 0, y = 0;  // m
  double R20 = 0;       // ohm/m
  double alpha = 0;     // 1/K
  int equation = 0;     // the equation whose row holds the element's current
};

// A group of elements of one kind of a cable: first element number (0 none) and size.
struct ElementGroup {
  int first = 0;
  int count = 0;
};

struct CableElements {
  ElementGroup conductors, neutrals, sheaths, tapes, armour;
};

// A cable's group of elements of one kind; none for pipes, which belong to circuits.
const ElementGroup* GroupOfKind(const CableElements& groups, ElementKind kind);

// Part of the run state (SteadyStateRun).
struct MetallicElementState {
  std::vector<MetallicElement> METALLIC_ELEMENTS;  // 1..ELEMENT_COUNT; slot 0 unused
  int ELEMENT_COUNT = 0;                           // N
  PerCable<CableElements> CABLE_ELEMENTS{};
  FirstTouchTable<ElementGroup, kMaxCircuits + 1> CIRCUIT_PIPE_ELEMENTS{};
};

// The installed cables and the circuits of the case, within their tables.
int NetworkCableCount(const SteadyStateRun& run);
int NetworkCircuitCount(const SteadyStateRun& run);

// The pipes of a circuit in the network: 0, 1 or 3 as the installation gives
// them; a circuit without a cable of the case has none.
int NetworkPipeCount(const SteadyStateRun& run, int circuit);

// Dimension n = 2 (N + 4 M) of the complex system of the case.
int NetworkDimension(const SteadyStateRun& run);

// Builds the element table of the case. The element count that the cable types
// and pipes require must match the elements built, and the system must fit
// the network's capacity; otherwise 26006 is reported: the engine ends, or in
// a network study the case, and 1 is returned. 0 when the table is built.
int CHECK_METALLIC_ELEMENTS(SteadyStateRun& run);

}  // namespace engines::kestw
