#include "engines/kestw/construction_checks.h"

#include <charconv>
#include <string>

#include "engines/kestw/cable_construction.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/metallic_layer_kinds.h"
#include "engines/kestw/status_records.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {

namespace {

constexpr int kLastInsulationKind = 14;
constexpr double kNoJacketDiameter = 1e-6;  // m: a jacket diameter at most this has no jacket

std::string Number(double value) {
  char buffer[32];
  return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

class TypeCheck {
 public:
  TypeCheck(SteadyStateRun& run, int type)
      : run_(run), type_(type), c_(run.CABLE_CONSTRUCTION[static_cast<size_t>(type)]), flags_(FlagsOfType(run, type)) {}

  int Run() {
    const int insulation = flags_[kFlagInsulation];
    if (insulation == 0 || insulation > kLastInsulationKind)
      return Refuse("INSULATION KIND (DESIGN FLAG 6) " + std::to_string(insulation) + " IS NOT ONE OF 1 TO 14");
    if (!(c_.CONAREA > 0)) return Refuse("CONDUCTOR AREA " + Number(c_.CONAREA) + " IS NOT ABOVE 0");
    if (TakesSegmentCount() && run_.NSEGMENTS <= 0)
      return Refuse("NUMBER OF CONDUCTOR SEGMENTS " + std::to_string(run_.NSEGMENTS) + " IS NOT ABOVE 0");
    if (!(c_.INSUDIA > c_.CONSHDI))
      return Refuse("INSULATION DIAMETER " + Number(c_.INSUDIA) + " IS NOT ABOVE THE CONDUCTOR'S " + Number(c_.CONSHDI));
    if (!(c_.OVERDIAM > 0)) return Refuse("OVERALL DIAMETER " + Number(c_.OVERDIAM) + " IS NOT ABOVE 0");
    if (int refused = CheckCoverings()) return refused;
    return CheckHelicalLayers();
  }

 private:
  int Refuse(const std::string& what) { return RefuseData(run_, "CABLE TYPE " + std::to_string(type_) + ": " + what); }

  // ks of an aluminium conductor of segments with peripheral strands.
  bool TakesSegmentCount() const {
    return flags_[kFlagSkinProximityGiven] != -1 && flags_[kFlagConductorMaterial] == kAluminiumConductor &&
           flags_[kFlagConductorConstruction] == kSegmentalPeripheralStrands;
  }

  int CheckCoverings() {
    if (flags_[kFlagJacket] != 0) {
      if (c_.JACKDIA <= kNoJacketDiameter && c_.JACKTHI > 0)
        return Refuse("JACKET DIAMETER " + Number(c_.JACKDIA) + " UNDER A JACKET " + Number(c_.JACKTHI) + " THICK");
      if (c_.JACKDIA > kNoJacketDiameter && !(c_.JACKDIA - 2.0 * c_.JACKTHI > 0))
        return Refuse("JACKET THICKNESS " + Number(c_.JACKTHI) + " IS NOT BELOW HALF THE JACKET DIAMETER " +
                      Number(c_.JACKDIA));
    }
    if (flags_[kFlagArmourBedding] != 0 && !(c_.JACKDIA - 2.0 * c_.ARMBEDTH > 0))
      return Refuse("ARMOUR BEDDING THICKNESS " + Number(c_.ARMBEDTH) + " IS NOT BELOW HALF THE JACKET DIAMETER " +
                    Number(c_.JACKDIA));
    return 0;
  }

  // Tapes, wires and armour wires laid helically: their resistance divides by the lay length.
  int CheckHelicalLayers() {
    const bool tapes = flags_[kFlagReinforcingTape] != 0 || flags_[kFlagSheathMaterial] == 3;
    if (tapes && c_.TAPBINWI != -1) {
      if (int refused = CheckHelical("REINFORCING TAPES", c_.LAYLENG, c_.TAPENUM)) return refused;
    }
    if (flags_[kFlagConcentricWires] != 0) {
      if (int refused = CheckHelical("CONCENTRIC WIRES", c_.SKNEWILE, c_.SKNEWINU)) return refused;
    }
    if (IsArmourWires(flags_[kFlagArmour])) return CheckHelical("ARMOUR WIRES", c_.ARMWIRLE, c_.ARMWIRNU);
    return 0;
  }

  int CheckHelical(const std::string& layer, double layLength, int count) {
    if (count > 0 && layLength == 0) return Refuse("LAY LENGTH OF THE " + layer + " IS 0");
    return 0;
  }

  SteadyStateRun& run_;
  int type_;
  const CableConstruction& c_;
  const DesignFlags& flags_;
};

}  // namespace

int CHECK_TYPE_CONSTRUCTION(SteadyStateRun& run, int type) { return TypeCheck(run, type).Run(); }

}  // namespace engines::kestw
