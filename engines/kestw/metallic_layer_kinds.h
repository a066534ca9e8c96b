#pragma once
// What the armour and wire flags of a design say about its metallic layers, and
// which entry of the metallic-material table each one takes. The type parameters
// and the per-iteration loss updates both ask, so they ask here.

namespace engines::kestw {

// Material indices of the metallic-material table.
constexpr int kCopperTapesOrWires = 1;
constexpr int kStainlessSteelWires = 4;
constexpr int kSteelArmour = 5;
constexpr int kAluminiumTape = 6;

bool IsArmourTape(int armour);
bool IsNonMagneticArmourTape(int armour);
bool IsArmourWires(int armour);
bool IsNonMagneticArmourWires(int armour);

// Material of armour tapes or wires; a negative (custom) flag is its own material.
int ArmourTapeMaterial(int armour);
int ArmourWireMaterial(int armour);
// Wire flags 11, 22, ... 66 name materials 1..6; others are the material itself.
int WireMaterial(int wires);

}  // namespace engines::kestw
