#include "engines/kestw/short_circuit_rating.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "engines/common/record_format.h"
#include "engines/common/run_messages.h"
#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/metallic_layer_data.h"
#include "engines/kestw/metallic_layer_kinds.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr double kScPi = 3.1416;
constexpr double kScResistivityUnit = 1.0e-8;  // ohm.m, of the tables and the deck
constexpr double kScHeatUnit = 1.0e6;          // J/(K.m3), of the tables
constexpr double kScAreaToMm2 = 1.0e6;
constexpr double kScLengthToMm = 1000.0;
constexpr double kScDefaultLimit = 250.0;      // deg C
constexpr double kScUserMediumSigma = 2.0;     // 1e6 J/(K.m3)

// beta (K), electrical resistivity (1e-8 ohm.m), volumetric specific heat (1e6 J/(K.m3)).
struct ScMetal {
  double beta, rho, sigma;
};
constexpr ScMetal kScCopper{234.5, 1.7241, 3.45};
constexpr ScMetal kScAluminium{228, 2.8264, 2.5};
constexpr ScMetal kScLead{230, 21.4, 1.45};
constexpr ScMetal kScSteel{202, 13.8, 3.8};
constexpr ScMetal kScBronze{313, 3.5, 3.4};
constexpr ScMetal kScZinc{234.5, 6.11, 3.45};
constexpr ScMetal kScStainlessSteel{202, 70, 3.8};

// By material index from 1.
constexpr ScMetal kScConductorMetals[] = {kScCopper, kScAluminium, kScLead, kScSteel, kScBronze, kScZinc, kScStainlessSteel};
constexpr ScMetal kScNeutralMetals[] = {kScCopper, kScBronze, kScZinc, kScStainlessSteel};
constexpr ScMetal kScSheathMetals[] = {kScAluminium, kScLead, kScLead, kScAluminium, kScCopper, kScCopper};
constexpr ScMetal kScTapeMetals[] = {kScCopper, kScBronze, kScZinc, kScStainlessSteel, kScSteel};
constexpr ScMetal kScArmourMetals[] = {kScSteel, kScSteel, kScSteel, kScCopper, kScStainlessSteel, kScAluminium};

// Thermal resistivity (K.m/W), volumetric specific heat (1e6 J/(K.m3)) and temperature limit (deg C).
struct ScMedium {
  double rho, sigma, limit;
};
constexpr ScMedium kScInsulations[] = {
    {6.0, 2.0, 250}, {5.0, 2.0, 250}, {5.0, 2.0, 250}, {5.0, 2.0, 250}, {5.5, 2.0, 250}, {6.5, 2.0, 250}, {6.0, 2.0, 250},
    {5.0, 2.0, 220}, {5.0, 2.0, 250}, {6.0, 1.7, 140}, {3.5, 2.4, 250}, {3.5, 2.4, 250}, {3.5, 2.0, 250}, {6.5, 2.0, 250},
};
constexpr ScMedium kScCoverings[] = {
    {6.0, 2.0, 200}, {6.0, 2.0, 350}, {5.5, 2.0, 220}, {3.5, 2.4, 250},
    {6.0, 1.7, 200}, {5.0, 2.0, 250}, {5.0, 2.0, 200}, {4.5, 2.0, 200},
};
constexpr int kScPvcCovering = 5;
constexpr double kScPvcJacketLowVoltage = 35000;  // V: up to it a PVC jacket takes rho 5.0
constexpr double kScPvcJacketLowVoltageRho = 5.0;

// The element as the rating takes it: S in mm2, delta in mm, n wires (0 for a layer).
struct ScElementData {
  int materialIndex = 0;  // negative: the user's material
  const ScMetal* table = nullptr;
  size_t tableSize = 0;
  double S = 0, delta = 0;
  int wires = 0;
  bool keepsBetaAndS = false;
};

double ScWireArea(double diameterMm) { return kScPi * diameterMm * diameterMm / 4; }

template <size_t N>
void UseScTable(ScElementData& e, const ScMetal (&table)[N]) {
  e.table = table;
  e.tableSize = N;
}

// The missing element's code, or 0 when the type has it.
int ScMissingCode(int element, const DesignFlags& flags) {
  switch (element) {
    case kScNeutral: return WireMaterial(flags[kFlagConcentricWires]) == 0 ? kScNeutralMissing : 0;
    case kScSheath: return flags[kFlagSheathMaterial] == 0 ? kScSheathMissing : 0;
    case kScTapes: return flags[kFlagReinforcingTape] == 0 ? kScTapesMissing : 0;
    case kScArmour: return flags[kFlagArmour] == 0 ? kScArmourMissing : 0;
    default: return 0;
  }
}

std::optional<ScElementData> ScElementOf(int element, const CableConstruction& c, const MetallicLayerData& m, const DesignFlags& flags) {
  ScElementData e;
  switch (element) {
    case kScConductor:
      e.materialIndex = flags[kFlagConductorMaterial];
      UseScTable(e, kScConductorMetals);
      e.S = c.CONAREA * kScAreaToMm2;
      break;
    case kScNeutral:
      e.materialIndex = WireMaterial(flags[kFlagConcentricWires]);
      UseScTable(e, kScNeutralMetals);
      e.delta = c.SKNEWIDI * kScLengthToMm;
      e.S = ScWireArea(e.delta);
      e.wires = c.SKNEWINU;
      e.keepsBetaAndS = true;
      break;
    case kScSheath:
      e.materialIndex = WireMaterial(flags[kFlagSheathMaterial]);
      UseScTable(e, kScSheathMetals);
      e.S = m.sheathArea * kScAreaToMm2;
      e.delta = c.SHETHIC * kScLengthToMm;
      e.keepsBetaAndS = true;
      break;
    case kScTapes:
      e.materialIndex = flags[kFlagReinforcingTape];
      UseScTable(e, kScTapeMetals);
      e.S = m.tapeArea * kScAreaToMm2;
      e.delta = m.tapeThickness * kScLengthToMm;
      break;
    case kScArmour:
      e.materialIndex = flags[kFlagArmour];
      UseScTable(e, kScArmourMetals);
      if (IsArmourWires(flags[kFlagArmour])) {
        e.delta = c.ARMWIRDI * kScLengthToMm;
        e.S = ScWireArea(e.delta);
        e.wires = c.ARMWIRNU;
      } else {
        e.S = c.TAPARMAR * kScAreaToMm2;
        e.delta = c.TAPARMDI > 0 ? c.TAPARMAR / (kScPi * c.TAPARMDI) * kScLengthToMm : 0;
      }
      break;
    default:
      return std::nullopt;  // no element the rating knows
  }
  return e;
}

// The element's metal in SI units (ohm.m, J/(K.m3)); none for an index beyond its table.
std::optional<ScMetal> ScMetalOf(const ScElementData& e, double userResistivity) {
  if (e.materialIndex < 0) return ScMetal{kScCopper.beta, userResistivity * kScResistivityUnit, kScCopper.sigma * kScHeatUnit};
  if (e.materialIndex < 1 || static_cast<size_t>(e.materialIndex) > e.tableSize) return std::nullopt;
  const ScMetal& t = e.table[e.materialIndex - 1];
  return ScMetal{t.beta, t.rho * kScResistivityUnit, t.sigma * kScHeatUnit};
}

// A medium around the element in SI units (K.m/W, J/(K.m3)).
struct ScMediumValues {
  double rho = 0, sigma = 0;
};

// A medium's temperature limit; none for a user's value, which sets no limit.
using ScLimit = std::optional<double>;

struct ScMedia {
  ScMediumValues insulation, outer;
  ScLimit insulationLimit, outerLimit, servingLimit;
};

// A covering by its code: a table entry brings its limit; -1 is the user's value. False for a code beyond the table.
bool TakeScCovering(int code, double userRho, ScMediumValues* into, ScLimit& limit, double pvcRho = 0) {
  ScMediumValues value;
  if (code == -1) {
    value = {userRho, kScUserMediumSigma * kScHeatUnit};
    limit.reset();
  } else if (code >= 1 && code <= static_cast<int>(std::size(kScCoverings))) {
    const ScMedium& covering = kScCoverings[code - 1];
    value = {code == kScPvcCovering && pvcRho > 0 ? pvcRho : covering.rho, covering.sigma * kScHeatUnit};
    limit = covering.limit;
  } else if (code > static_cast<int>(std::size(kScCoverings))) {
    return false;
  } else {
    return true;  // none
  }
  if (into) *into = value;
  return true;
}

// Insulation, bedding, serving and jacket; the jacket, when taken, replaces
// the bedding as the medium outside the element. None when a code is beyond its table.
std::optional<ScMedia> ScMediaOf(const DesignFlags& flags, double voltage, const ShortCircuitUserValues& user) {
  ScMedia media;
  const int insulation = flags[kFlagInsulation];
  if (insulation <= 0) {
    media.insulation = {user.insulation, kScUserMediumSigma * kScHeatUnit};
  } else if (insulation <= static_cast<int>(std::size(kScInsulations))) {
    const ScMedium& i = kScInsulations[insulation - 1];
    media.insulation = {i.rho, i.sigma * kScHeatUnit};
    media.insulationLimit = i.limit;
  } else {
    return std::nullopt;
  }
  if (!TakeScCovering(flags[kFlagArmourBedding], user.bedding, &media.outer, media.outerLimit)) return std::nullopt;
  if (!TakeScCovering(flags[kFlagServing], user.serving, nullptr, media.servingLimit)) return std::nullopt;
  const int jacket = flags[kFlagJacket];
  if ((flags[kFlagArmour] == 0 && jacket > 0) || jacket == -1) {
    const double pvcRho = voltage <= kScPvcJacketLowVoltage ? kScPvcJacketLowVoltageRho : 0;
    if (!TakeScCovering(jacket, user.jacket, &media.outer, media.outerLimit, pvcRho)) return std::nullopt;
  }
  return media;
}

// The final temperature the element may reach: the lowest limit of the
// materials it touches. The conductor touches only its insulation; a metallic
// layer lies between the insulation and the medium outside it, and armour
// also under the serving. Without a table limit, 250 deg C.
double ScLimitOf(int element, const ScMedia& media) {
  ScLimit limit = media.insulationLimit;
  const auto touch = [&limit](const ScLimit& other) {
    if (other) limit = limit ? std::min(*limit, *other) : *other;
  };
  if (element != kScConductor) touch(media.outerLimit);
  if (element == kScArmour) touch(media.servingLimit);
  return limit.value_or(kScDefaultLimit);
}

double ScConductorEpsilon(const ScMedia& media, const ScMetal& metal, int insulation, double t, double S) {
  const double ratio = media.insulation.sigma / media.insulation.rho;
  const double X = 2464 * std::sqrt(ratio) / metal.sigma;
  const double Y = 1.22 * ratio / metal.sigma;
  const double F = insulation == 2 || insulation == 4 ? 1.0 : 0.7;
  return std::sqrt(1 + F * X * std::sqrt(t / S) + F * F * Y * (t / S));
}

double ScThinLayerEpsilon(const ScMedia& media, const ScMetal& metal, double deltaMm, double t) {
  const double M = 0.7 * (std::sqrt(media.insulation.sigma / media.insulation.rho) + std::sqrt(media.outer.sigma / media.outer.rho)) /
                   (2 * metal.sigma * deltaMm * 0.001);
  const double x = M * std::sqrt(t);
  return 1 + 0.61 * x - 0.069 * x * x + 0.0043 * x * x * x;
}

const char* ScMissingLine(int code) {
  switch (code) {
    case kScNeutralMissing: return "  NO CONC. NEUTRAL PRESENT BUT REQUESTED";
    case kScSheathMissing: return "  NO SHEATH PRESENT BUT REQUESTED";
    case kScTapesMissing: return "  NO TAPE PRESENT BUT REQUESTED";
    default: return "  NO ARMOUR PRESENT BUT REQUESTED";
  }
}

// The code goes to the warning file and, in a network study, to the case's
// status record; otherwise the console shows the lines.
void ReportScElementError(SteadyStateRun& run, int code, std::initializer_list<const char*> lines, ShortCircuitElementRating& rating) {
  ReportWarningCode(run, code);
  rating.status = common::FormatText(kStatusError, kScStatusWidth);
  if (InNetworkStudy(run)) return;
  for (const char* line : lines) common::WriteConsoleLine(line);
}

}  // namespace

int SHORT_CIRCUIT_ELEMENT_RATING(SteadyStateRun& run, int kind, int element, double duration, int type, double voltage,
                                 const ShortCircuitUserValues& user, ShortCircuitElementRating& rating) {
  rating.status = std::string(kScStatusWidth, ' ');
  rating.rated = false;
  const bool elementTable = run.CONTROL_FLAGS[kIcPrintFlag] == kDeckWriterPrintFlag;
  const DesignFlags& flags = FlagsOfType(run, type);
  if (const int missing = ScMissingCode(element, flags); missing != 0) {
    if (!elementTable) ReportScElementError(run, missing, {ScMissingLine(missing)}, rating);
    return 0;
  }
  const std::optional<ScElementData> e = ScElementOf(element, run.CABLE_CONSTRUCTION[type], run.METALLIC_LAYER_DATA[type], flags);
  if (!e) return 0;
  const std::optional<ScMetal> metal = ScMetalOf(*e, user.elementResistivity);
  if (!metal) return 0;
  ShortCircuitTypeValues& kept = run.SHORT_CIRCUIT_TYPE_VALUES[type];
  if (e->keepsBetaAndS && e->materialIndex > 0) {
    kept.beta = metal->beta;
    kept.S = e->S;
  }
  const std::optional<ScMedia> media = ScMediaOf(flags, voltage, user);
  if (!media) return 0;

  const double t = duration;
  double epsilon = 1;
  if (element == kScConductor) {
    epsilon = ScConductorEpsilon(*media, *metal, flags[kFlagInsulation], t, e->S);
  } else {
    if (media->outer.sigma == 0 || media->outer.rho == 0) {
      if (!elementTable)
        ReportScElementError(run, kScConstructionIncomplete, {"  CABLE CONSTRUCTION NOT COMPLETE", "  MISSING EITHER JACKET OR SERVING"},
                           rating);
      return 0;
    }
    epsilon = ScThinLayerEpsilon(*media, *metal, e->delta, t);
  }

  const double beta = metal->beta;
  const double K = std::sqrt(metal->sigma * (beta + 20) * 1.0e-12 / metal->rho);
  kept.K = K;
  if (rating.finalTemperature <= 0) rating.finalTemperature = ScLimitOf(element, *media);
  // Wires are rated one by one; the layer carries n times the current of one.
  const bool wires = element == kScNeutral || (element == kScArmour && IsArmourWires(flags[kFlagArmour]));
  const double n = e->wires;
  const double theta = rating.initialTemperature;
  rating.rated = true;
  if (kind == kScCurrentForTime) {
    const double adiabatic = K * e->S * std::sqrt(std::log((rating.finalTemperature + beta) / (theta + beta)) / t);
    const double scale = wires ? n : 1.0;
    // Only an element above the temperature it may reach, of constants that
    // give real figures, has no current to show; any other figure is written.
    const bool aboveFinal = theta > rating.finalTemperature && rating.finalTemperature + beta > 0;
    rating.computable = !(aboveFinal && std::isfinite(K * epsilon));
    rating.adiabaticCurrent = rating.computable ? scale * adiabatic : 0;
    rating.current = rating.computable ? scale * epsilon * adiabatic : 0;
  } else {
    double Ia = rating.current / epsilon;
    if (wires && n > 0) Ia /= n;
    rating.adiabaticCurrent = Ia;
    rating.finalTemperature = (theta + beta) * std::exp(Ia * Ia * t / (K * K * e->S * e->S)) - beta;
  }
  return 0;
}

}  // namespace engines::kestw
