#include "velcor/execution/design_deck_source.h"

#include "velcor/execution/cable_record_items.h"
#include "velcor/execution/deck_items.h"
#include "velcor/execution/general_data_items.h"

namespace velcor::execution {

bool DesignDeckSource::IsPipeType() const { return DeckInteger(cable, cable_item::Install) == 1; }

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
      return IsPipeType() || ductInsideDiameter > 0.0;
    default:
      return IsPipeType();
  }
}

bool IsDefaultLossLoadCoefficient(double coefficient) {
  const float single = static_cast<float>(coefficient);
  return single > 0.2999999f && single < 0.3000002f;
}

int DesignDuctCode(const DesignDeckSource& source) {
  if (source.InStandardDuctbank()) {
    const int bank = DeckInteger(source.generalData, general_item::DuctConstruction);
    if (bank == 21) return 111;
    if (bank == 13 || bank == 14) return -3;
    return bank;
  }
  const int construction = DeckInteger(source.specific, specific_item::DuctConstruction);
  if (construction == 99 || !source.SitsInDuct()) return 0;
  if (construction == 21) return 111;
  if (construction == -1) return DeckInteger(source.specific, specific_item::CustomDuctConstruction);
  if (construction == 13) return -3;
  return construction;
}

ArmourArrangement ArmourArrangementOf(const QVariantList& cable) {
  ArmourArrangement arrangement;
  const int armour = DeckInteger(cable, cable_item::ArmRein);
  const bool wires = DeckInteger(cable, cable_item::SkidCon) != 0;
  arrangement.tapeArmour = armour == -4 || armour == -2 || armour == 3 || armour == 6;
  if (wires)
    arrangement.kind = armour == 0 ? 2 : (arrangement.tapeArmour ? 4 : 3);
  else
    arrangement.kind = armour == 0 ? 1 : (arrangement.tapeArmour ? 6 : 5);
  return arrangement;
}

}  // namespace velcor::execution
