/*
 * Checks the construction data of one cable type and refuses the first value that is out of range
 * or contradicts another. A short-lived TypeCheck holds references to the run, the type's
 * construction record and its flags, and Run takes the steps in a fixed order: single values,
 * custom materials, lengths, voltage, layer order, coverings, lay lengths. A step that returns 0
 * passes control on, and any other result ends the chain at once, so one call reports at most one
 * refusal. Later steps rely on what earlier ones have established, such as lengths that are not
 * negative.
 */
#include "engines/kestw/construction_checks.h"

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

// Keeps references only, so the run must outlive it.
class TypeCheck {
 public:
  TypeCheck(SteadyStateRun& run, int type)
      : run_(run), type_(type), c_(run.CABLE_CONSTRUCTION[static_cast<size_t>(type)]), flags_(FlagsOfType(run, type)) {}

  int Run() {
    const int insulation = flags_[kFlagInsulation];
    // Negative kinds pass: -1 marks a custom insulation, whose RHI is checked with the custom
    // materials.
    if (insulation == 0 || insulation > kLastInsulationKind)
      return Refuse("INSULATION KIND (DESIGN FLAG 6) " + std::to_string(insulation) + " IS NOT ONE OF 1 TO 14");
    // Written as a negated comparison so that a value that is not a number is refused too; the
    // diameter tests below do the same.
    if (!(c_.CONAREA > 0)) return Refuse("CONDUCTOR AREA " + RefusedValueText(c_.CONAREA) + " IS NOT ABOVE 0");
    // The count divides pi in the skin coefficient of peripheral strands, so 0 must not get that
    // far. Other designs do not use it and may leave it at 0.
    if (TakesSegmentCount() && run_.NSEGMENTS <= 0)
      return Refuse("NUMBER OF CONDUCTOR SEGMENTS " + std::to_string(run_.NSEGMENTS) + " IS NOT ABOVE 0");
    // The insulation must have some thickness, so equal diameters are refused here, while the
    // layer check further on lets equal neighbours pass.
    if (!(c_.INSUDIA > c_.CONSHDI))
      return Refuse("INSULATION DIAMETER " + RefusedValueText(c_.INSUDIA) + " IS NOT ABOVE THE CONDUCTOR'S " + RefusedValueText(c_.CONSHDI));
    if (!(c_.OVERDIAM > 0)) return Refuse("OVERALL DIAMETER " + RefusedValueText(c_.OVERDIAM) + " IS NOT ABOVE 0");
    if (int refused = CheckCustomMaterials()) return refused;
    if (int refused = CheckLengths()) return refused;
    if (int refused = CheckVoltage()) return refused;
    if (int refused = CheckLayersGrowOutward()) return refused;
    if (int refused = CheckCoverings()) return refused;
    return CheckHelicalLayers();
  }

 private:
  int Refuse(const std::string& what) { return RefuseData(run_, "CABLE TYPE " + std::to_string(type_) + ": " + what); }

  // The custom constants of "D5PC.TXT" against the ranges the cable library's
  // material window allows (resistivities in the deck's 1e-8 ohm.m).
  int CheckCustomMaterials() {
    const CustomMaterials& m = c_.materials;
    constexpr double kAlpha = 9.99999, kUnit = 1.0e-8;
    // Each row pairs a constant with the flag condition under which the design uses it. A constant
    // that is not in use is never tested, so values left over in its field refuse nothing.
    struct Constant {
      bool given;
      const char* name;
      double value, low, high;
    };
    // Custom wire constants count only when the layer kind lies in this range, there is at least
    // one wire and the flag is -1 or -11.
    const bool wires = c_.METLAYERS >= kNoWiresNoArmour && c_.METLAYERS <= kWiresAndArmourTape && c_.SKNEWINU > 0 &&
                       (flags_[kFlagConcentricWires] == -1 || flags_[kFlagConcentricWires] == -11);
    const bool armour = c_.HasArmour() && flags_[kFlagArmour] < 0;
    const Constant constants[] = {
        {flags_[kFlagConductorMaterial] == -1, "RHC", m.RHC / kUnit, 0.0, 21.0},
        {flags_[kFlagConductorMaterial] == -1, "ALFAC", m.ALFAC, 0.0, kAlpha},
        {flags_[kFlagInsulation] == -1, "RHI", m.RHI, -9.99, 9.99},
        {flags_[kFlagReinforcingTape] == -1, "RHT", m.RHT / kUnit, -9.9999, 99.9999},
        {flags_[kFlagReinforcingTape] == -1, "ALFAT", m.ALFAT, 0.0, kAlpha},
        {flags_[kFlagSheathMaterial] < 0, "RHS", m.RHS / kUnit, -9.999, 99.999},
        {flags_[kFlagSheathMaterial] < 0, "ALFAS", m.ALFAS, 0.0, kAlpha},
        {flags_[kFlagJacket] == -1, "RHJ", m.RHJ, -9.99, 9.99},
        {flags_[kFlagArmourBedding] == -1, "RHB", m.RHB, -9.99, 9.99},
        {wires, "RHK", m.RHK / kUnit, 0.0, 9.9999},
        {wires, "ALFAK", m.ALFAK, 0.0, kAlpha},
        {armour, "RHA", m.RHA / kUnit, -9.9999, 99.9999},
        {armour, "ALFAA", m.ALFAA, 0.0, kAlpha},
        {flags_[kFlagServing] == -1, "RHAS", m.RHAS, -9.99, 9.99},
        {flags_[kFlagDuct] < 0, "RHD", m.RHD, 0.5, 12.0},
        {flags_[kFlagLossLoadOption] == -1, "LOSS-LOAD COEFFICIENT", c_.LLFCOEF, 0.0, 1.0},
    };
    for (const Constant& k : constants)
      if (k.given)
        if (int refused = RefuseOutsideRange(run_, "CABLE TYPE " + std::to_string(type_) + ": D5PC.TXT " + k.name,
                                             k.value, k.low, k.high))
          return refused;
    return 0;
  }

  // Every length of D3PC.TXT, of a layer the design has or not (the report and
  // the XML report show them all), lies between 0 and 100 m; a sheath
  // diameter of 1e30 of a cable without a sheath was echoed as rated.
  int CheckLengths() {
    // A bound on plausibility only; how the diameters stand to each other is left to
    // CheckLayersGrowOutward.
    constexpr double kLongest = 100.0;  // m
    const struct {
      const char* name;
      double value;
    } lengths[] = {
        {"CONDIAM", c_.CONDIAM},   {"CONSHDI", c_.CONSHDI},   {"CONSPAC", c_.CONSPAC},   {"CONINDI", c_.CONINDI},
        {"CONEQDI", c_.CONEQDI},   {"CENTRDIS", c_.CENTRDIS}, {"RADCIRC", c_.RADCIRC},   {"INSUDIA", c_.INSUDIA},
        {"INSHIDI", c_.INSHIDI},   {"INSBETW", c_.INSBETW},   {"INSTOSH", c_.INSTOSH},   {"INSSCRT", c_.INSSCRT},
        {"CORESDI", c_.CORESDI},   {"SHEATHDI", c_.SHEATHDI}, {"SHETHIC", c_.SHETHIC},   {"TAPBIND", c_.TAPBIND},
        {"TAPBINTH", c_.TAPBINTH}, {"LAYLENG", c_.LAYLENG},   {"JACKDIA", c_.JACKDIA},   {"JACKTHI", c_.JACKTHI},
        {"ARMBEDTH", c_.ARMBEDTH}, {"ARMSERTH", c_.ARMSERTH}, {"SKINEUDI", c_.SKINEUDI}, {"SKNEWIDI", c_.SKNEWIDI},
        {"SKNEWILE", c_.SKNEWILE}, {"WIARMDIA", c_.WIARMDIA}, {"ARMWIRDI", c_.ARMWIRDI}, {"ARMWIRLE", c_.ARMWIRLE},
        {"TAPARMDI", c_.TAPARMDI}, {"OVERDIAM", c_.OVERDIAM}, {"DUPIINDI", c_.DUPIINDI}, {"DUPIOTDI", c_.DUPIOTDI},
    };
    for (const auto& length : lengths)
      if (int refused = RefuseOutsideRange(run_, "CABLE TYPE " + std::to_string(type_) + ": D3PC.TXT " + length.name,
                                           length.value, 0.0, kLongest))
        return refused;
    // -1 marks tapes without a lay length.
    return RefuseOutsideRange(run_, "CABLE TYPE " + std::to_string(type_) + ": D3PC.TXT TAPBINWI", c_.TAPBINWI, -1.0,
                              kLongest);
  }

  // The cable voltage window takes 0.001 to 999.99 kV; 0 is a cable without
  // dielectric loss. One of 2 147 483 648 V heated the conductor to 5e8 degC.
  int CheckVoltage() {
    // The field is in volts, so this is 1000 kV, just above the window's 999.99 kV.
    constexpr double kHighest = 1.0e6;  // V
    return RefuseOutsideRange(run_, "CABLE TYPE " + std::to_string(type_) + ": D3PC.TXT VOLTAGE", c_.VOLTAGE, 0.0,
                              kHighest);
  }

  struct Layer {
    const char* name;
    double diameter;  // m; 0 when the deck gives none
  };

  // Every layer lies over the ones inside it: the core's diameters grow
  // outward, the metallic layers and the jacket lie over the core, and the
  // overall diameter holds them all. A diameter over the insulation screen of
  // 1 m inside a 45 mm jacket used to be rated as given.
  int CheckLayersGrowOutward() {
    const Layer core[] = {{"CONDUCTOR", c_.CONDIAM},
                          {"CONDUCTOR SCREEN", c_.CONSHDI},
                          {"INSULATION", c_.INSUDIA},
                          {"INSULATION SCREEN", c_.INSHIDI}};
    // The outermost core layer given so far. Layers of diameter 0 are skipped without resetting
    // it, so a gap does not break the chain: a conductor of 0.040 m, no conductor screen and
    // insulation of 0.038 m is still refused, against the conductor.
    const Layer* outerCore = nullptr;
    for (const Layer& layer : core) {
      if (!(layer.diameter > 0)) continue;
      if (outerCore && layer.diameter < outerCore->diameter) return RefuseInside(*outerCore, layer);
      outerCore = &layer;
    }
    // Any wire material counts here, not just the custom ones, since the diameter matters for all
    // of them.
    const bool wires = c_.METLAYERS >= kNoWiresNoArmour && c_.METLAYERS <= kWiresAndArmourTape && c_.SKNEWINU > 0 &&
                       flags_[kFlagConcentricWires] != 0;
    // Armour keeps its diameter in one of two fields, by wires or tapes; reading the other would
    // compare a size that does not belong to the design.
    const bool armourWires = c_.METLAYERS == kWiresAndArmourWires || c_.METLAYERS == kArmourWiresOnly;
    // A layer the design does not have is entered as 0 and skipped below, whatever diameter its
    // field still holds.
    const Layer overCore[] = {
        {"SHEATH", flags_[kFlagSheathMaterial] != 0 ? c_.SHEATHDI : 0.0},
        {"REINFORCING TAPES", flags_[kFlagReinforcingTape] != 0 ? c_.TAPBIND : 0.0},
        {"CONCENTRIC WIRES", wires ? c_.SKINEUDI : 0.0},
        {"ARMOUR", c_.HasArmour() ? (armourWires ? c_.WIARMDIA : c_.TAPARMDI) : 0.0},
        {"JACKET", flags_[kFlagJacket] != 0 && c_.JACKDIA > kNoJacketDiameter ? c_.JACKDIA : 0.0},
    };
    const Layer overall{"OVERALL", c_.OVERDIAM};
    // These layers are compared with the core and with the overall diameter, not with each other,
    // so their order in the list sets only which refusal comes first.
    for (const Layer& layer : overCore) {
      if (!(layer.diameter > 0)) continue;
      if (outerCore && layer.diameter < outerCore->diameter) return RefuseInside(*outerCore, layer);
      if (layer.diameter > overall.diameter) return RefuseInside(layer, overall);
    }
    // Needed for a design with none of the layers above, whose core would otherwise never meet the
    // overall diameter.
    if (outerCore && outerCore->diameter > overall.diameter) return RefuseInside(*outerCore, overall);
    return 0;
  }

  // The outer layer is named first as the one too small; swapped arguments would turn the message
  // round.
  int RefuseInside(const Layer& inner, const Layer& outer) {
    return Refuse(std::string(outer.name) + " DIAMETER " + RefusedValueText(outer.diameter) + " IS BELOW THE " +
                  inner.name + " DIAMETER " + RefusedValueText(inner.diameter) + " INSIDE IT");
  }

  // ks of an aluminium conductor of segments with peripheral strands.
  bool TakesSegmentCount() const {
    // User-given coefficients bypass the default skin coefficient, and so the segment count.
    return flags_[kFlagSkinProximityGiven] != -1 && flags_[kFlagConductorMaterial] == kAluminiumConductor &&
           flags_[kFlagConductorConstruction] == kSegmentalPeripheralStrands;
  }

  int CheckCoverings() {
    if (flags_[kFlagJacket] != 0) {
      // A jacket may be flagged with neither diameter nor thickness; a thickness without a
      // diameter is a contradiction.
      if (c_.JACKDIA <= kNoJacketDiameter && c_.JACKTHI > 0)
        return Refuse("JACKET DIAMETER " + RefusedValueText(c_.JACKDIA) + " UNDER A JACKET " + RefusedValueText(c_.JACKTHI) + " THICK");
      // The diameter under the jacket must stay above 0: 0.050 m with a thickness of 0.024 m
      // leaves 0.002 m and passes, while 0.025 m leaves nothing and is refused.
      if (c_.JACKDIA > kNoJacketDiameter && !(c_.JACKDIA - 2.0 * c_.JACKTHI > 0))
        return Refuse("JACKET THICKNESS " + RefusedValueText(c_.JACKTHI) + " IS NOT BELOW HALF THE JACKET DIAMETER " +
                      RefusedValueText(c_.JACKDIA));
    }
    // The bedding is measured from JACKDIA whether or not the jacket flag is set, so a design with
    // bedding needs that diameter above 0.
    if (flags_[kFlagArmourBedding] != 0 && !(c_.JACKDIA - 2.0 * c_.ARMBEDTH > 0))
      return Refuse("ARMOUR BEDDING THICKNESS " + RefusedValueText(c_.ARMBEDTH) + " IS NOT BELOW HALF THE JACKET DIAMETER " +
                    RefusedValueText(c_.JACKDIA));
    return 0;
  }

  // Tapes, wires and armour wires laid helically: their resistance divides by the lay length.
  int CheckHelicalLayers() {
    // Sheath material 3 uses the tape fields as well, so it needs their lay length even without
    // reinforcing tapes.
    const bool tapes = flags_[kFlagReinforcingTape] != 0 || flags_[kFlagSheathMaterial] == 3;
    // A width of -1 marks tapes without a lay length, for which a 0 is no error.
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
    // A count of 0 means there is no such layer, so its lay length is not looked at. Comparing
    // with 0 is enough because CheckLengths has already tested these lengths against a lower limit
    // of 0.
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
