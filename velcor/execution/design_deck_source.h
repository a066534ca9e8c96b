#pragma once
// What the cable-construction and material-constant writers read of one cable
// design, and the tests on it that the design line of D1PC.TXT makes too: the
// engine decides from that line which optional records follow, so the writers
// and the line share one test each.

#include <QtCore/QVariantList>

namespace velcor::execution {

// The installation tool button that is down in the execution window.
enum class InstallationKind { CablesInAir, DirectlyBuried, BuriedDucts, Backfill, Ductbank, MultipleDuctbanks };

struct DesignDeckSource {
  QVariantList cable;     // the 128-item cable record
  QVariantList specific;  // the design's SpecificData entry; empty in short-circuit mode
  QVariantList generalData;
  bool shortCircuit = false;
  // In a multiple duct bank installation the cable lies in a standard duct bank layer.
  bool standardLayer = false;
  InstallationKind installation = InstallationKind::DirectlyBuried;
  // The execution's duct bank is a standard one (TExecutionForm.IsStandardDuctbank).
  bool standardDuctbank = false;
  // The layer's duct diameters in a multiple duct bank installation.
  double ductInsideDiameter = 0.0;
  double ductOutsideDiameter = 0.0;

  bool IsPipeType() const;
  // A duct bank installation whose bank is standard, or a standard layer.
  bool InStandardDuctbank() const;
  // The cable's installation gives it a duct: pipe-type, buried ducts, a duct
  // bank, cables in air, or a multiple duct bank layer with ducts.
  bool SitsInDuct() const;
};

// The loss-load coefficient as the engine's default 0.3 (value 24 of the
// design line is 1): the coefficient taken as a single real lies strictly
// between 0.2999999 and 0.3000002.
bool IsDefaultLossLoadCoefficient(double coefficient);

// The duct code of the design line (value 23); the engine reads a custom duct
// resistivity for the design exactly when it is negative. In a standard duct
// bank it follows the bank's construction (GeneralData item 30): 111 for 21,
// -3 for 13 or 14, else the code; otherwise, for a cable in a duct, the
// design's own construction: 111 for 21, the custom code for -1, -3 for 13,
// else the construction; otherwise 0.
int DesignDuctCode(const DesignDeckSource& source);

// Metallic layers of a cable (record 7 of its D3PC block).
struct ArmourArrangement {
  int kind = 1;  // 1 none, 2 wires, 3 wires and armour wires, 4 wires and tape, 5 armour wires, 6 tape
  bool tapeArmour = false;
};
ArmourArrangement ArmourArrangementOf(const QVariantList& cable);

}  // namespace velcor::execution
