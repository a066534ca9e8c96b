/*
 * Fills the construction record of each cable type in a case, in passes that may be repeated.
 * READ_CABLE_CONSTRUCTION takes one type at a time: geometry first, then custom materials, then
 * layer data and derived parameters, and last the optional description. Flags and values already
 * read decide which records come next, so the geometry must precede the materials.
 * SKIP_CABLE_CONSTRUCTION runs the same two readers into throwaway objects, which moves the deck
 * on after an early end.
 */
#include "engines/kestw/cable_construction.h"

#include <algorithm>

#include "engines/common/channel.h"
#include "engines/common/list_read.h"
#include "engines/common/record_format.h"
#include "engines/common/run_time_error.h"
#include "engines/kestw/cable_description_echo.h"
#include "engines/kestw/cable_flags.h"
#include "engines/kestw/cable_type_parameters.h"
#include "engines/kestw/case_record.h"
#include "engines/kestw/conductor_resistance.h"
#include "engines/kestw/duct_fill.h"
#include "engines/kestw/file_set.h"
#include "engines/kestw/metallic_layer_data.h"
#include "engines/kestw/network_shared_values.h"
#include "engines/kestw/scratch_line.h"
#include "engines/kestw/design_kinds.h"
#include "engines/kestw/steady_state_run.h"

namespace engines::kestw {


// For wires the mean is the outer diameter less one wire diameter. For tapes the cross-section
// divided by the circumference gives the thickness: TAPARMDI 0.1 m and TAPARMAR 0.000314 m2 give
// about 0.001 m and a mean of 0.099 m. Without such armour the result is 0.
double CableConstruction::ArmourMeanDiameter() const {
  if (METLAYERS == kWiresAndArmourWires || METLAYERS == kArmourWiresOnly) return WIARMDIA - ARMWIRDI;
  if ((METLAYERS == kWiresAndArmourTape || METLAYERS == kArmourTapeOnly) && TAPARMDI > 0)
    return TAPARMDI - TAPARMAR / (3.1416 * TAPARMDI);
  return 0;
}

// Arrangement 3 needs a wire count as well, because its armour record is read only when SKNEWINU
// is at least 1 and ARMWIRNU otherwise stays 0.
bool CableConstruction::HasArmour() const {
  return METLAYERS == kWiresAndArmourTape || METLAYERS == kArmourWiresOnly || METLAYERS == kArmourTapeOnly ||
         (METLAYERS == kWiresAndArmourWires && ARMWIRNU > 0);
}

namespace {

constexpr int kTitleWidth = ConstructionTitle::kWidth;
constexpr double kDeckResistivityUnit = 1.0e-8;  // ohm.m

// The records of one file of the construction: from the deck with a copy to
// its scratch file on the first reading, from the scratch file on a repeat.
class ConstructionRecords {
 public:
  // A copy_ of 0 marks a repeat pass, in which nothing is written back.
  ConstructionRecords(int deckUnit, int copyUnit, bool firstReading)
      : source_(firstReading ? deckUnit : copyUnit), copy_(firstReading ? copyUnit : 0) {}

  bool FromDeck() const { return copy_ != 0; }
  int SourceUnit() const { return source_; }

  template <typename... Values>
  void Read(Values&... values) {
    common::ReadList(source_, values...);
  }
  // The copy's text is made only should a repeat pass read it.
  template <typename... Values>
  void Copy(const Values&... values) {
    if (!FromDeck()) return;
    // The values are captured by copy, since callers may change them after this call:
    // ReadResistivity rescales its value before the deferred text may be made.
    common::WriteDeferredRecord(copy_, [... kept = values](std::string& out) {
      ScratchLine line;
      (line << ... << kept);
      out += line.Str();
    });
  }
  template <typename... Values>
  void ReadAndCopy(Values&... values) {
    Read(values...);
    Copy(values...);
  }
  // A text record of the deck, read as 60 characters and not copied.
  std::string ReadText() {
    common::Channel& channel = common::ChannelOf(source_);
    std::string record;
    if (!channel.ReadRecord(record)) common::StopOnReadError(channel, common::ReadStatus::EndOfFile);
    return common::FormatText(record, kTitleWidth);
  }

 private:
  int source_;
  int copy_;
};

// Runs after the raw conductor and insulation values were copied to scratch, so a repeat pass
// adjusts the deck's figures afresh and not figures already adjusted.
void AdjustConductorGeometry(CableConstruction& c, const std::array<int, kDesignFlags + 1>& flags) {
  // 0.5774 is 1 / sqrt(3), the distance from the centre of an equilateral triangle to its corners
  // per unit of side; a CONSPAC of 0.05 m gives about 0.0289 m. A sector conductor replaces this
  // value below.
  if (flags[kFlagCoreArrangement] == 2) c.CENTRDIS = 0.5774 * c.CONSPAC;
  if (flags[kFlagConductorConstruction] == 6) {
    // A sector-shaped conductor is taken as its equivalent round conductor.
    c.CONDIAM = c.CONSHDI = c.CONEQDI;
    // With CONEQDI 0.02, INSBETW 0.012 and no INSTOSH, the insulation is 0.006 thick and INSUDIA
    // becomes 0.032.
    c.INSUDIA = 2.0 * c.ConductorToSheathInsulation() + c.CONEQDI;
    c.INSHIDI = c.INSUDIA + 2.0 * c.INSSCRT;
    c.CENTRDIS = 0.55 * c.RADCIRC + 0.29 * c.INSBETW;
  }
}

void ReadConstructionRecords(SteadyStateRun& run, ConstructionRecords& d3, CableConstruction& c,
                             const std::array<int, kDesignFlags + 1>& flags) {
  // Both text records stay out of the scratch copy, so a repeat pass must not ask for them.
  if (d3.FromDeck()) {
    c.CABTITLE = d3.ReadText();
    d3.ReadText();
  }
  int segments = 0;
  double strandRatio = 0;
  d3.ReadAndCopy(c.NUMBCON, c.CONAREA, c.CONDIAM, c.CONSHDI, c.CONSPAC, c.CONINDI, c.CONEQDI, c.CENTRDIS,
                 c.RADCIRC, segments, strandRatio, c.RDCINC);
  // These two belong to the run and not to the type: the last type read sets them.
  run.NSEGMENTS = segments;
  run.BRATIO = strandRatio;
  d3.ReadAndCopy(c.VOLTAGE, c.INSUDIA, c.INSHIDI, c.INSBETW, c.INSTOSH, c.INSSCRT, c.CORESDI);
  AdjustConductorGeometry(c, flags);

  double unused1 = 0, unused2 = 0;
  // Read and copied in two steps so that the copy holds the TAPBIND filled in between, which needs
  // the INSHIDI of the record before.
  d3.Read(c.SHEATHDI, c.SHETHIC, c.TAPBIND, c.TAPBINTH, c.TAPBINWI, c.LAYLENG, c.TAPENUM, unused1, unused2);
  // The tapes of a pipe-type cable lie over the insulation screen.
  if (IsPipeType(flags) && c.TAPBIND == 0) c.TAPBIND = c.INSHIDI;
  d3.Copy(c.SHEATHDI, c.SHETHIC, c.TAPBIND, c.TAPBINTH, c.TAPBINWI, c.LAYLENG, c.TAPENUM, unused1, unused2);

  d3.ReadAndCopy(c.JACKDIA, c.JACKTHI, c.ARMBEDTH, c.ARMSERTH);
  d3.ReadAndCopy(c.METLAYERS);

  // METLAYERS selects the records that follow. Arrangements 1 to 4 have a wire record, and 3 and 4
  // have an armour record only if that one gives at least one wire; a wrong test here would take
  // the next record for another one.
  bool wires = c.METLAYERS >= kNoWiresNoArmour && c.METLAYERS <= kWiresAndArmourTape;
  if (wires) d3.ReadAndCopy(c.SKINEUDI, c.SKNEWIDI, c.SKNEWILE, c.SKNEWINU);
  if (c.METLAYERS == kArmourWiresOnly || (c.METLAYERS == kWiresAndArmourWires && c.SKNEWINU >= 1))
    d3.ReadAndCopy(c.WIARMDIA, c.ARMWIRDI, c.ARMWIRLE, c.ARMWIRNU);
  if (c.METLAYERS == kArmourTapeOnly || (c.METLAYERS == kWiresAndArmourTape && c.SKNEWINU >= 1))
    d3.ReadAndCopy(c.TAPARMDI, c.TAPARMAR, c.TAPE_LAY_CODE);

  d3.ReadAndCopy(c.OVERDIAM, c.DUPIINDI, c.DUPIOTDI);
}

// An electrical resistivity record: the copy and the deck values keep the
// deck's unit of 1e-8 ohm.m.
void ReadResistivity(ConstructionRecords& d5, double& resistivity, double& alpha, double& deckResistivity,
                     double& deckAlpha) {
  d5.ReadAndCopy(resistivity, alpha);
  // Taken before the scaling: a deck value of 1.7 is stored as 1.7 and used as 1.7e-8 ohm.m.
  deckResistivity = resistivity;
  deckAlpha = alpha;
  resistivity *= kDeckResistivityUnit;
}

void ReadCrossBondingSections(ConstructionRecords& d5, CustomMaterials& m) {
  d5.ReadAndCopy(m.SECTIONS);
  // Checked before the loop, because the two arrays hold ten entries and a negative count would
  // turn into a huge unsigned one.
  if (m.SECTIONS < 0 || m.SECTIONS > kMaxCrossBondingSections)
    common::StopOnFileError(d5.SourceUnit(), common::ChannelOf(d5.SourceUnit()).Path(),
                            "cross-bonding section count outside 0.." + std::to_string(kMaxCrossBondingSections));
  for (size_t i = 0; i < static_cast<size_t>(m.SECTIONS); ++i)
    d5.ReadAndCopy(m.SECTION_LENGTH[i], m.SECTION_SPACING[i]);
}

// Reads the type's custom constants; deck gets them as the deck gives them.
void ReadCustomMaterials(ConstructionRecords& d5, CableConstruction& c,
                         const std::array<int, kDesignFlags + 1>& flags, StoredCustomConstants& deck) {
  // Nothing but its place identifies a record here, so the tests must match what the deck
  // contains, in this order.
  CustomMaterials& m = c.materials;
  if (flags[kFlagConductorMaterial] == -1) ReadResistivity(d5, m.RHC, m.ALFAC, deck.conductor, deck.conductorAlpha);
  if (flags[kFlagSkinProximityGiven] == -1) d5.ReadAndCopy(m.AKS, m.AKP);
  if (flags[kFlagPipeFactor] == -1) d5.ReadAndCopy(m.PIPFAC);
  if (flags[kFlagDielectricConstants] == -1) d5.ReadAndCopy(m.TAND);
  else if (flags[kFlagDielectricConstants] == -2) d5.ReadAndCopy(m.EPS);
  else if (flags[kFlagDielectricConstants] == -3) d5.ReadAndCopy(m.TAND, m.EPS);
  if (flags[kFlagInsulation] == -1) d5.ReadAndCopy(m.RHI);
  if (flags[kFlagReinforcingTape] == -1) ReadResistivity(d5, m.RHT, m.ALFAT, deck.tape, deck.tapeAlpha);
  if (flags[kFlagSheathMaterial] < 0) ReadResistivity(d5, m.RHS, m.ALFAS, deck.sheath, deck.sheathAlpha);
  if (flags[kFlagCrossBondingSections] == -1) d5.ReadAndCopy(m.RATIOLONGEST, m.RATIOLONGER);
  if (flags[kFlagSheathLossOption] < 0) ReadCrossBondingSections(d5, m);
  if (flags[kFlagJacket] == -1) d5.ReadAndCopy(m.RHJ);
  if (flags[kFlagArmourBedding] == -1) d5.ReadAndCopy(m.RHB);
  bool wires = c.METLAYERS >= kNoWiresNoArmour && c.METLAYERS <= kWiresAndArmourTape && c.SKNEWINU > 0;
  if (wires && (flags[kFlagConcentricWires] == -1 || flags[kFlagConcentricWires] == -11)) ReadResistivity(d5, m.RHK, m.ALFAK, deck.wires, deck.wiresAlpha);
  if (c.HasArmour() && flags[kFlagArmour] < 0) {
    ReadResistivity(d5, m.RHA, m.ALFAA, deck.armour, deck.armourAlpha);
    if (flags[kFlagArmourMagneticData] == -1) d5.ReadAndCopy(m.AME, m.AMT, m.GAMMA);
  }
  if (flags[kFlagServing] == -1) d5.ReadAndCopy(m.RHAS);
  if (flags[kFlagDuct] < 0) d5.ReadAndCopy(m.RHD);
  if (flags[kFlagLossLoadOption] == -1) d5.ReadAndCopy(c.LLFCOEF);
  if (flags[kFlagUnused27] == -1) {
    double unused = 0;
    d5.ReadAndCopy(unused);
  }
}

}  // namespace

int READ_CABLE_CONSTRUCTION(SteadyStateRun& run, int typeCount, const ConstructionRepeatMarks& repeat) {
  bool first = repeat.FirstReading();
  ConstructionRecords d3(unit::kConstruction, unit::kConstructionCopy, first);
  ConstructionRecords d5(unit::kMaterials, unit::kMaterialsCopy, first);
  if (typeCount < 0 || typeCount > kMaxDesigns)
    common::StopOnFileError(unit::kConstruction, "D3PC.TXT",
                            "number of cable types outside 0.." + std::to_string(kMaxDesigns));
  START_METALLIC_LAYER_DATA(run);
  const bool echo = CableDescriptionWanted(run, repeat);
  for (int t = 1; t <= typeCount; ++t) {
    // Everything of the type is rebuilt on every pass but its title, which only the deck holds.
    CableConstruction& c = run.CABLE_CONSTRUCTION[static_cast<size_t>(t)];
    const ConstructionTitle title = c.CABTITLE;
    c = CableConstruction{};
    if (!first) c.CABTITLE = title;
    const auto& flags = FlagsOfType(run, t);
    ReadConstructionRecords(run, d3, c, flags);
    StoredCustomConstants deck;
    ReadCustomMaterials(d5, c, flags, deck);
    // A repeat pass leaves the stored constants of the first reading alone. ReadResistivity has
    // already filled the electrical ones; the thermal ones added here are not rescaled.
    if (first) {
      const CustomMaterials& m = c.materials;
      deck.insulation = m.RHI;
      deck.jacket = m.RHJ;
      deck.bedding = m.RHB;
      deck.serving = m.RHAS;
      run.STORED_CUSTOM_CONSTANTS[static_cast<size_t>(t)] = deck;
    }
    if (c.HasArmour() && flags[kFlagArmour] < 0 && flags[kFlagArmourMagneticData] == -1)
      WRITE_ARMOUR_PERMEABILITY_LINES(run, t);
    SET_NETWORK_CONSTANTS(run);
    SET_METALLIC_LAYER_DATA(run, t);
    // Type t has been read in full by now, so skipping starts at t + 1; a repeat pass reads the
    // scratch copies and has no deck records to skip.
    if (DERIVE_CABLE_PARAMETERS(run, t) == 1) {
      // The next case of a network study starts at its own records.
      if (first) SKIP_CABLE_CONSTRUCTION(run, t + 1, typeCount);
      return 1;
    }
    // Comes after the parameter step because the serving line shows a diameter from
    // run.CABLE_PARAMETERS.
    if (echo) WRITE_CABLE_DESCRIPTION(run, t);
  }
  SET_DUCT_FILL_DIAMETERS(run, run.CaseGeneralData.NCAB);
  return 0;
}

void SKIP_CABLE_CONSTRUCTION(SteadyStateRun& run, int fromType, int typeCount) {
  ConstructionRecords d3(unit::kConstruction, unit::kConstructionCopy, true);
  ConstructionRecords d5(unit::kMaterials, unit::kMaterialsCopy, true);
  // ReadConstructionRecords overwrites these two for each type it reads, even a dropped one, so
  // they are put back at the end.
  const int nsegments = run.NSEGMENTS;
  const double bratio = run.BRATIO;
  for (int t = std::max(fromType, 1); t <= typeCount && t <= kMaxDesigns; ++t) {
    // A fresh object for each type, so that a wire count of one type cannot select records of the
    // next.
    CableConstruction dropped;
    StoredCustomConstants deck;
    const auto& flags = FlagsOfType(run, t);
    ReadConstructionRecords(run, d3, dropped, flags);
    ReadCustomMaterials(d5, dropped, flags, deck);
  }
  run.NSEGMENTS = nsegments;
  run.BRATIO = bratio;
}

}  // namespace engines::kestw
