#include "engines/kestw/short_circuit_rating.h"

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
constexpr double kResistivityUnit = 1.0e-8;  // ohm.m, of the tables and the deck
constexpr double kHeatUnit = 1.0e6;           // J/(K.m3), of the tables
constexpr double kAreaToMm2 = 1.0e6;
constexpr double kLengthToMm = 1000.0;
constexpr double kDefaultLimit = 250.0;     // deg C
constexpr double kUserMediumSigma = 2.0;    // 1e6 J/(K.m3)
constexpr int kElementTablePrint = 99;

// beta (K), electrical resistivity (1e-8 ohm.m), volumetric specific heat (1e6 J/(K.m3)).
struct Metal {
  double beta, rho, sigma;
};
constexpr Metal kCopper{234.5, 1.7241, 3.45};
constexpr Metal kAluminium{228, 2.8264, 2.5};
constexpr Metal kLead{230, 21.4, 1.45};
constexpr Metal kSteel{202, 13.8, 3.8};
constexpr Metal kBronze{313, 3.5, 3.4};
constexpr Metal kZinc{234.5, 6.11, 3.45};
constexpr Metal kStainlessSteel{202, 70, 3.8};

// By material index from 1.
constexpr Metal kConductorMetals[] = {kCopper, kAluminium, kLead, kSteel, kBronze, kZinc, kStainlessSteel};
constexpr Metal kNeutralMetals[] = {kCopper, kBronze, kZinc, kStainlessSteel};
constexpr Metal kSheathMetals[] = {kAluminium, kLead, kLead, kAluminium, kCopper, kCopper};
constexpr Metal kTapeMetals[] = {kCopper, kBronze, kZinc, kStainlessSteel, kSteel};
constexpr Metal kArmourMetals[] = {kSteel, kSteel, kSteel, kCopper, kStainlessSteel, kAluminium};

// Thermal resistivity (K.m/W), volumetric specific heat (1e6 J/(K.m3)) and temperature limit (deg C).
struct Medium {
  double rho, sigma, limit;
};
constexpr Medium kInsulations[] = {
    {6.0, 2.0, 250}, {5.0, 2.0, 250}, {5.0, 2.0, 250}, {5.0, 2.0, 250}, {5.5, 2.0, 250}, {6.5, 2.0, 250}, {6.0, 2.0, 250},
    {5.0, 2.0, 220}, {5.0, 2.0, 250}, {6.0, 1.7, 140}, {3.5, 2.4, 250}, {3.5, 2.4, 250}, {3.5, 2.0, 250}, {6.5, 2.0, 250},
};
constexpr Medium kCoverings[] = {
    {6.0, 2.0, 200}, {6.0, 2.0, 350}, {5.5, 2.0, 220}, {3.5, 2.4, 250},
    {6.0, 1.7, 200}, {5.0, 2.0, 250}, {5.0, 2.0, 200}, {4.5, 2.0, 200},
};
constexpr int kPvcCovering = 5;
constexpr double kPvcJacketLowVoltage = 35000;  // V: up to it a PVC jacket takes rho 5.0
constexpr double kPvcJacketLowVoltageRho = 5.0;

// The element as the rating takes it: S in mm2, delta in mm, n wires (0 for a layer).
struct Element {
  int materialIndex = 0;  // negative: the user's material
  const Metal* table = nullptr;
  size_t tableSize = 0;
  double S = 0, delta = 0;
  int wires = 0;
  bool keepsBetaAndS = false;
};

double WireArea(double diameterMm) { return kScPi * diameterMm * diameterMm / 4; }

template <size_t N>
void UseTable(Element& e, const Metal (&table)[N]) {
  e.table = table;
  e.tableSize = N;
}

// The missing element's code, or 0 when the type has it.
int MissingCode(int element, const DesignFlags& flags) {
  switch (element) {
    case kScNeutral: return WireMaterial(flags[kFlagConcentricWires]) == 0 ? kScNeutralMissing : 0;
    case kScSheath: return flags[kFlagSheathMaterial] == 0 ? kScSheathMissing : 0;
    case kScTapes: return flags[kFlagReinforcingTape] == 0 ? kScTapesMissing : 0;
    case kScArmour: return flags[kFlagArmour] == 0 ? kScArmourMissing : 0;
    default: return 0;
  }
}

std::optional<Element> ElementOf(int element, const CableConstruction& c, const MetallicLayerData& m, const DesignFlags& flags) {
  Element e;
  switch (element) {
    case kScConductor:
      e.materialIndex = flags[kFlagConductorMaterial];
      UseTable(e, kConductorMetals);
      e.S = c.CONAREA * kAreaToMm2;
      break;
    case kScNeutral:
      e.materialIndex = WireMaterial(flags[kFlagConcentricWires]);
      UseTable(e, kNeutralMetals);
      e.delta = c.SKNEWIDI * kLengthToMm;
      e.S = WireArea(e.delta);
      e.wires = c.SKNEWINU;
      e.keepsBetaAndS = true;
      break;
    case kScSheath:
      e.materialIndex = WireMaterial(flags[kFlagSheathMaterial]);
      UseTable(e, kSheathMetals);
      e.S = m.sheathArea * kAreaToMm2;
      e.delta = c.SHETHIC * kLengthToMm;
      e.keepsBetaAndS = true;
      break;
    case kScTapes:
      e.materialIndex = flags[kFlagReinforcingTape];
      UseTable(e, kTapeMetals);
      e.S = m.tapeArea * kAreaToMm2;
      e.delta = m.tapeThickness * kLengthToMm;
      break;
    case kScArmour:
      e.materialIndex = flags[kFlagArmour];
      UseTable(e, kArmourMetals);
      if (IsArmourWires(flags[kFlagArmour])) {
        e.delta = c.ARMWIRDI * kLengthToMm;
        e.S = WireArea(e.delta);
        e.wires = c.ARMWIRNU;
      } else {
        e.S = c.TAPARMAR * kAreaToMm2;
        e.delta = c.TAPARMDI > 0 ? c.TAPARMAR / (kScPi * c.TAPARMDI) * kLengthToMm : 0;
      }
      break;
    default:
      return std::nullopt;  // no element the rating knows
  }
  return e;
}

// The element's metal in SI units (ohm.m, J/(K.m3)); none for an index beyond its table.
std::optional<Metal> MetalOf(const Element& e, double userResistivity) {
  if (e.materialIndex < 0) return Metal{kCopper.beta, userResistivity * kResistivityUnit, kCopper.sigma * kHeatUnit};
  if (e.materialIndex < 1 || static_cast<size_t>(e.materialIndex) > e.tableSize) return std::nullopt;
  const Metal& t = e.table[e.materialIndex - 1];
  return Metal{t.beta, t.rho * kResistivityUnit, t.sigma * kHeatUnit};
}

// A medium around the element in SI units (K.m/W, J/(K.m3)).
struct MediumValues {
  double rho = 0, sigma = 0;
};

struct Media {
  MediumValues insulation, outer;
  double limit = kDefaultLimit;
};

// A covering by its code: a table entry sets the limit; -1 is the user's value. False for a code beyond the table.
bool TakeCovering(int code, double userRho, Media& media, MediumValues* into, double pvcRho = 0) {
  MediumValues value;
  if (code == -1) {
    value = {userRho, kUserMediumSigma * kHeatUnit};
  } else if (code >= 1 && code <= static_cast<int>(std::size(kCoverings))) {
    const Medium& covering = kCoverings[code - 1];
    value = {code == kPvcCovering && pvcRho > 0 ? pvcRho : covering.rho, covering.sigma * kHeatUnit};
    media.limit = covering.limit;
  } else if (code > static_cast<int>(std::size(kCoverings))) {
    return false;
  } else {
    return true;  // none
  }
  if (into) *into = value;
  return true;
}

// Insulation, bedding, serving and jacket in this order: the last table entry
// taken sets the limit. None when a code is beyond its table.
std::optional<Media> MediaOf(const DesignFlags& flags, double voltage, const ShortCircuitUserValues& user) {
  Media media;
  const int insulation = flags[kFlagInsulation];
  if (insulation <= 0) {
    media.insulation = {user.insulation, kUserMediumSigma * kHeatUnit};
  } else if (insulation <= static_cast<int>(std::size(kInsulations))) {
    const Medium& i = kInsulations[insulation - 1];
    media.insulation = {i.rho, i.sigma * kHeatUnit};
    media.limit = i.limit;
  } else {
    return std::nullopt;
  }
  if (!TakeCovering(flags[kFlagArmourBedding], user.bedding, media, &media.outer)) return std::nullopt;
  if (!TakeCovering(flags[kFlagServing], user.serving, media, nullptr)) return std::nullopt;
  const int jacket = flags[kFlagJacket];
  if ((flags[kFlagArmour] == 0 && jacket > 0) || jacket == -1) {
    const double pvcRho = voltage <= kPvcJacketLowVoltage ? kPvcJacketLowVoltageRho : 0;
    if (!TakeCovering(jacket, user.jacket, media, &media.outer, pvcRho)) return std::nullopt;
  }
  return media;
}

double ConductorEpsilon(const Media& media, const Metal& metal, int insulation, double t, double S) {
  const double ratio = media.insulation.sigma / media.insulation.rho;
  const double X = 2464 * std::sqrt(ratio) / metal.sigma;
  const double Y = 1.22 * ratio / metal.sigma;
  const double F = insulation == 2 || insulation == 4 ? 1.0 : 0.7;
  return std::sqrt(1 + F * X * std::sqrt(t / S) + F * F * Y * (t / S));
}

double ThinLayerEpsilon(const Media& media, const Metal& metal, double deltaMm, double t) {
  const double M = 0.7 * (std::sqrt(media.insulation.sigma / media.insulation.rho) + std::sqrt(media.outer.sigma / media.outer.rho)) /
                   (2 * metal.sigma * deltaMm * 0.001);
  const double x = M * std::sqrt(t);
  return 1 + 0.61 * x - 0.069 * x * x + 0.0043 * x * x * x;
}

const char* MissingLine(int code) {
  switch (code) {
    case kScNeutralMissing: return "  NO CONC. NEUTRAL PRESENT BUT REQUESTED";
    case kScSheathMissing: return "  NO SHEATH PRESENT BUT REQUESTED";
    case kScTapesMissing: return "  NO TAPE PRESENT BUT REQUESTED";
    default: return "  NO ARMOUR PRESENT BUT REQUESTED";
  }
}

// The code goes to the warning file and, in a network study, to the case's
// status record; otherwise the console shows the lines.
void ReportElementError(SteadyStateRun& run, int code, std::initializer_list<const char*> lines, ShortCircuitElementRating& rating) {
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
  const bool elementTable = run.CONTROL_FLAGS[kIcPrintFlag] == kElementTablePrint;
  const DesignFlags& flags = FlagsOfType(run, type);
  if (const int missing = MissingCode(element, flags); missing != 0) {
    if (!elementTable) ReportElementError(run, missing, {MissingLine(missing)}, rating);
    return 0;
  }
  const std::optional<Element> e = ElementOf(element, run.CABLE_CONSTRUCTION[type], run.METALLIC_LAYER_DATA[type], flags);
  if (!e) return 0;
  const std::optional<Metal> metal = MetalOf(*e, user.elementResistivity);
  if (!metal) return 0;
  ShortCircuitTypeValues& kept = run.SHORT_CIRCUIT_TYPE_VALUES[type];
  if (e->keepsBetaAndS && e->materialIndex > 0) {
    kept.beta = metal->beta;
    kept.S = e->S;
  }
  const std::optional<Media> media = MediaOf(flags, voltage, user);
  if (!media) return 0;

  const double t = duration;
  double epsilon = 1;
  if (element == kScConductor) {
    epsilon = ConductorEpsilon(*media, *metal, flags[kFlagInsulation], t, e->S);
  } else {
    if (media->outer.sigma == 0 || media->outer.rho == 0) {
      if (!elementTable)
        ReportElementError(run, kScConstructionIncomplete, {"  CABLE CONSTRUCTION NOT COMPLETE", "  MISSING EITHER JACKET OR SERVING"},
                           rating);
      return 0;
    }
    epsilon = ThinLayerEpsilon(*media, *metal, e->delta, t);
  }

  const double beta = metal->beta;
  const double K = std::sqrt(metal->sigma * (beta + 20) * 1.0e-12 / metal->rho);
  kept.K = K;
  if (rating.finalTemperature <= 0) rating.finalTemperature = media->limit;
  // Wires are rated one by one; the layer carries n times the current of one.
  const bool wires = element == kScNeutral || (element == kScArmour && IsArmourWires(flags[kFlagArmour]));
  const double n = e->wires;
  const double theta = rating.initialTemperature;
  if (kind == kScCurrentForTime) {
    const double adiabatic = K * e->S * std::sqrt(std::log((rating.finalTemperature + beta) / (theta + beta)) / t);
    const double scale = wires ? n : 1.0;
    rating.adiabaticCurrent = scale * adiabatic;
    rating.current = scale * epsilon * adiabatic;
  } else {
    double Ia = rating.current / epsilon;
    if (wires && n > 0) Ia /= n;
    rating.adiabaticCurrent = Ia;
    rating.finalTemperature = (theta + beta) * std::exp(Ia * Ia * t / (K * K * e->S * e->S)) - beta;
  }
  rating.rated = true;
  return 0;
}

}  // namespace engines::kestw
