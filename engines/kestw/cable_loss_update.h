#pragma once
// The conductor resistance and the metallic loss factors of one installed cable
// at its current temperatures, as each iteration refreshes them when the
// temperatures moved (closed-form route; the network replaces the factors).

#include "engines/kestw/installation.h"

namespace engines::kestw {

struct SteadyStateRun;

// R (1 + ys + yp) of the cable's conductor at the given temperature, into CABLE_WORK.
void UPDATE_CONDUCTOR_RESISTANCE(SteadyStateRun& run, int cable, double temperature);

// Does a screen resistance take the non-magnetic armour in?
enum class ScreenArmour { joined, leftOut };

// The screen resistance of a type at the screen and armour temperatures: sheath,
// reinforcing tapes, non-magnetic armour and concentric wires in parallel (ohm/m; 0 = none).
// The armour step leaves the armour out: it shares the current with the rest.
double SCREEN_RESISTANCE_AT(SteadyStateRun& run, int type, double screenTemperature, double armourTemperature,
                            ScreenArmour armourPart = ScreenArmour::joined);

// Does the type take a sheath loss factor / an armour loss factor in the closed-form route?
bool TakesSheathLossFactor(SteadyStateRun& run, int type);
bool TakesArmourLossFactor(SteadyStateRun& run, int type);

// lambda1 at the cable's sheath temperature into CABLE_WORK.
void UPDATE_SHEATH_LOSS_FACTOR(SteadyStateRun& run, int cable);
// lambda2 (and the lambda1 correction of armour sharing the screen current) at
// the cable's armour temperature; 1 when the armour routine refused (the case ends).
int UPDATE_ARMOUR_LOSS_FACTOR(SteadyStateRun& run, int cable);

// Network route: every cable's lambda1 and lambda2 from the metallic network
// solved at the cables' present currents and temperatures (a solution that
// cannot run keeps the factors). 1 when the case must stop.
int UPDATE_NETWORK_LOSS_FACTORS(SteadyStateRun& run);
// The same solution into lambda1 and lambda2 by cable (they come in with the
// cables' present factors), the cables' own values untouched.
int NETWORK_LOSS_FACTORS_AT_PRESENT(SteadyStateRun& run, PerCable<double>& lambda1, PerCable<double>& lambda2);

}  // namespace engines::kestw
