/*
 * Gathers what the deck writers need of one cable design and derives the engine's codes from it.
 * TSimulation::DeckDesign fills a DesignDeckSource from the working record, the window's buttons
 * and the simulation's duct diameters; DesignDuctCode and the member tests then read only that
 * source. ArmourArrangementOf needs just the cable record.
 */
#include "velcor/execution/design_deck_source.h"

#include "velcor/execution/deck_execution_window.h"
#include "velcor/execution/deck_values.h"
#include "velcor/execution/execution_record.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/simulation.h"

namespace velcor::execution {

bool DesignDeckSource::IsPipeType() const { return deck::Integer(deck::Item(cable, design::Install)) == 1; }

bool DesignDeckSource::InStandardDuctbank() const {
  return standardLayer || (installation == InstallationKind::Ductbank && standardDuctbank);
}

bool DesignDeckSource::SitsInDuct() const {
  switch (installation) {
    case InstallationKind::BuriedDucts:
    case InstallationKind::Ductbank:
    case InstallationKind::CablesInAir:
      return true;
    case InstallationKind::MultipleDuctbanks:
      // Here the layer decides: with an inside diameter of 0 only a pipe-type cable counts as
      // lying in a duct.
      return IsPipeType() || ductInsideDiameter > 0.0;
    default:
      return IsPipeType();
  }
}

bool IsDefaultLossLoadCoefficient(double coefficient) {
  // Narrowing first lets 0.3 match whether it was kept as a double or passed through a single
  // real; 0.30001 still fails.
  const float single = static_cast<float>(coefficient);
  return single > 0.2999999f && single < 0.3000002f;
}

int DesignDuctCode(const DesignDeckSource& source) {
  if (source.InStandardDuctbank()) {
    const int bank = deck::Integer(deck::Item(source.generalData, general::DuctbankCode));
    if (bank == 21) return 111;
    if (bank == 13 || bank == 14) return -3;
    return bank;
  }
  const int construction = deck::Integer(deck::Item(source.specific, specific::DuctConstruction));
  // Tested before the mappings below, so a construction of 21 left on a directly buried cable that
  // is not pipe-type gives 0 and not 111.
  if (construction == 99 || !source.SitsInDuct()) return 0;
  if (construction == 21) return 111;
  // The custom code is returned as stored; the mappings for 13 and 21 are not applied to it.
  if (construction == -1) return deck::Integer(deck::Item(source.specific, specific::NegativeDuctConstruction));
  if (construction == 13) return -3;
  return construction;
}

ArmourArrangement ArmourArrangementOf(const QVariantList& cable) {
  ArmourArrangement arrangement;
  const int armour = deck::Integer(deck::Item(cable, design::ArmRein));
  const bool wires = deck::Integer(deck::Item(cable, design::SkidCon)) != 0;
  arrangement.tapeArmour = armour == -4 || armour == -2 || armour == 3 || armour == 6;
  // Armour code 3 gives kind 4 with wires and 6 without; code 1, which is not tape, gives 3 or 5;
  // code 0 gives 2 or 1.
  if (wires)
    arrangement.kind = armour == 0 ? 2 : (arrangement.tapeArmour ? 4 : 3);
  else
    arrangement.kind = armour == 0 ? 1 : (arrangement.tapeArmour ? 6 : 5);
  return arrangement;
}

// The first button found down wins. Directly buried is not asked for: it is the result when none
// of the other five is down.
InstallationKind TSimulation::DeckInstallationKind() const {
  if (Window->IsMultipleDuctbankButtonDown()) return InstallationKind::MultipleDuctbanks;
  if (Window->IsDuctbankButtonDown()) return InstallationKind::Ductbank;
  if (Window->IsBackfillButtonDown()) return InstallationKind::Backfill;
  if (Window->IsBuriedDuctsButtonDown()) return InstallationKind::BuriedDucts;
  if (Window->IsCablesInAirButtonDown()) return InstallationKind::CablesInAir;
  return InstallationKind::DirectlyBuried;
}

DesignDeckSource TSimulation::DeckDesign(int designIndex, bool shortCircuit, bool standardLayer,
                                         int specificIndex) const {
  DesignDeckSource source;
  source.shortCircuit = shortCircuit;
  if (shortCircuit) {
    // The short-circuit deck's single cable, without specific data or duct bank.
    source.cable = ShortCircuitCable.toList();
    // Returning here leaves the other fields at their defaults, so the tests see a directly buried
    // cable with empty specific data and no standard bank.
    return source;
  }
  source.cable = deck::ListItem(Record().CableDesigns, designIndex);
  // Design and specific data have separate indexes, and the caller must pair them; an index out of
  // range gives an empty list, whose items read as 0.
  source.specific = deck::ListItem(Record().SpecificData, specificIndex);
  source.generalData = Record().GeneralData;
  source.standardLayer = standardLayer;
  source.installation = DeckInstallationKind();
  source.standardDuctbank = Record().IsStandardDuctbank();
  source.ductInsideDiameter = DuctInsideDiameter;
  source.ductOutsideDiameter = DuctOutsideDiameter;
  return source;
}

}  // namespace velcor::execution
