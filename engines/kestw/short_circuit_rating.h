#pragma once
// The short-circuit rating of one metallic element of a cable type (IEC 60949):
// the adiabatic and the permissible non-adiabatic currents that heat it from
// an initial to a final temperature in a given time, or the final temperature
// that a given current reaches. Units: deg C, s, A.

#include <optional>
#include <string>

#include "engines/kestw/case_record.h"
#include "engines/kestw/first_touch_table.h"

namespace engines::kestw {

struct SteadyStateRun;

// Element codes (design flag 29).
enum ShortCircuitElement {
  kScConductor = 1,
  kScNeutral = 2,
  kScSheath = 3,
  kScTapes = 4,
  kScArmour = 5,
};

// Kinds of rating.
enum ShortCircuitKind {
  kScCurrentForTime = 1,      // currents up to the final temperature
  kScTemperatureForTime = 2,  // final temperature of a given current
};

// Codes of an element that is missing or lacks its outer medium.
inline constexpr int kScNeutralMissing = 41000;
inline constexpr int kScSheathMissing = 41001;
inline constexpr int kScTapesMissing = 41002;
inline constexpr int kScArmourMissing = 41003;
inline constexpr int kScConstructionIncomplete = 41004;

inline constexpr int kScStatusWidth = 10;

// The custom constants of the type that the rating may read: the element's
// electrical resistivity in 1e-8 ohm.m as the deck gives it, and the thermal
// resistivities (K.m/W) of insulation and coverings. 0 where not custom.
struct ShortCircuitUserValues {
  double elementResistivity = 0;
  double insulation = 0, bedding = 0, jacket = 0, serving = 0;
};

struct ShortCircuitElementRating {
  // In: above 0 the final temperature to rate for (kind 1), else the material
  // limit is taken and written back; out for kind 2: the final temperature.
  double finalTemperature = 0;
  double initialTemperature = 0;
  // Kind 1: the adiabatic current. Kind 2: the adiabatic-equivalent current of one element or wire.
  double adiabaticCurrent = 0;
  // Kind 1 out: the permissible non-adiabatic current. Kind 2 in: the given current.
  double current = 0;
  std::string status = std::string(kScStatusWidth, ' ');  // blanks, or "ERROR" reported
  // False when nothing was rated: the element is missing or lacks its outer
  // medium, or its material or a medium is none the tables know; the outputs
  // are then untouched.
  bool rated = false;
  // False when the element was rated but is already above the final
  // temperature it may reach (kind 1): no current heats it there. Its figures
  // are then 0 and are shown as not computable; the case goes on. Any other
  // figure is given as the formula gives it: one that is no number or too
  // large for its field (constants no material has, a duration of 0, a rise
  // beyond any real number) fails the run's results check.
  bool computable = true;
};

// A rating's figure, or none where it cannot be computed.
using ShortCircuitFigure = std::optional<double>;

// Kept per type for the XML report: K of the element rated last; β (K) and S
// (mm2) of a neutral or sheath of a table material.
struct ShortCircuitTypeValues {
  double K = 0, S = 0, beta = 0;
};

// Part of the run state (SteadyStateRun).
struct ShortCircuitRatingState {
  FirstTouchTable<ShortCircuitTypeValues, kMaxCableTypes + 1> SHORT_CIRCUIT_TYPE_VALUES{};  // types 1..400
};

// Rates element `element` of cable type `type` (rated voltage in V) for a
// short circuit of `duration` s. A missing element or outer medium is reported
// with its code and status "ERROR" unless the run prints the element table
// (IC1 = 99), which asks silently. Always returns 0: the case goes on.
int SHORT_CIRCUIT_ELEMENT_RATING(SteadyStateRun& run, int kind, int element, double duration, int type, double voltage,
                                 const ShortCircuitUserValues& user, ShortCircuitElementRating& rating);

}  // namespace engines::kestw
