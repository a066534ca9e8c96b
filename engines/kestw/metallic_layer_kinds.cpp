/*
 * Sorts armour flags into tapes and wires, magnetic or not, and maps flags to material indices by
 * pure functions that keep no state; no flag counts as both tape and wires.
 */
#include "engines/kestw/metallic_layer_kinds.h"

namespace engines::kestw {

bool IsArmourTape(int armour) { return armour == 6 || armour == 3 || armour == -4 || armour == -2; }
bool IsNonMagneticArmourTape(int armour) { return armour == 6 || armour == -4; }
bool IsArmourWires(int armour) {
  return armour == 1 || armour == 2 || armour == 4 || armour == 5 || armour == -1 || armour == -3;
}
bool IsNonMagneticArmourWires(int armour) { return armour == 4 || armour == 5 || armour == -1; }

int ArmourTapeMaterial(int armour) {
  if (armour < 0) return armour;
  return armour == 6 ? kAluminiumTape : kSteelArmour;
}

int ArmourWireMaterial(int armour) {
  if (armour < 0) return armour;
  if (armour == 4) return kCopperTapesOrWires;
  if (armour == 5) return kStainlessSteelWires;
  return kSteelArmour;
}

// The lower bound keeps 0 and negative multiples of 11 unchanged: 33 gives 3, while 0 and 77 stay
// as they are.
int WireMaterial(int wires) { return wires % 11 == 0 && wires >= 11 && wires <= 66 ? wires / 11 : wires; }

}  // namespace engines::kestw
