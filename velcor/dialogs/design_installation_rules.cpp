/*
 * Works out, for one cable design, which data rows apply, what state each row has and which list
 * positions are locked. The inputs are the execution form's settings and the design's entry;
 * results go into lists the caller passes in or into return values. LoadCableSpecificData settles
 * the touching item, which UpdateParameterStates then reads to open or close the spacing,
 * transposition and touching rows and FillChoiceList reads for the bonding locks. A row state
 * carries two facts: its size is the entry state, and a minus sign means the row is switched off.
 * FindIncompleteDesign scans the stored states afterwards for a row still missing.
 */
#include "velcor/dialogs/design_installation_rules.h"

#include <cstdlib>

#include "velcor/core/record_layout.h"
#include "velcor/core/records/cable_kinds.h"
#include "velcor/execwindow/execution_form.h"

namespace velcor::dialogs {
namespace {

using core::ItemAsInteger;
using execwindow::TExecutionForm;

enum class Installation { None, Ductbank, MultipleDuctbanks, Backfill, DirectlyBuried, BuriedDucts, BuriedPipes, InAir };

// The buttons are tested in a fixed order and the first checked one wins; None results when no
// button is checked.
Installation InstallationOf(const TExecutionForm& form) {
  if (form.DuctbankSpeedButton->isChecked()) return Installation::Ductbank;
  if (form.MultipleDuctbanksSpeedButton->isChecked()) return Installation::MultipleDuctbanks;
  if (form.BackfillSpeedButton->isChecked()) return Installation::Backfill;
  if (form.DirectlyBuriedSpeedButton->isChecked()) return Installation::DirectlyBuried;
  if (form.BuriedDuctsSpeedButton->isChecked()) return Installation::BuriedDucts;
  if (form.BuriedPipesSpeedButton->isChecked()) return Installation::BuriedPipes;
  if (form.CabInAirSpeedButton->isChecked()) return Installation::InAir;
  return Installation::None;
}

int InAirSetting(const TExecutionForm& form, int item) {
  return ItemAsInteger(form.GeneralData.value(general::InAirSettings).toList().value(item));
}

bool IsOneOf(int value, std::initializer_list<int> values) {
  for (int v : values) {
    if (v == value) return true;
  }
  return false;
}

// Item 13 of an entry in air, by arrangement code and layout; 99 keeps it.
int TouchingInAir(const TExecutionForm& form, int arrangement, const QString& layout) {
  // The comparison is case sensitive, so the caller passes the layout letter already in lower
  // case.
  const bool single = layout == QLatin1String("s");
  if (arrangement == 1) {
    if (!single) return kTouchingNotApplicable;
    return InAirSetting(form, inair::Touching) != 0 ? kTouching : kNotTouching;
  }
  // Example: arrangement 5 with layout "s" gives kNotTouching, and with layout "t" gives
  // kTouchingNotApplicable.
  if (IsOneOf(arrangement, {2, 41, 81, 83, 85}) || (arrangement >= 4 && arrangement <= 9)) {
    return single ? kNotTouching : kTouchingNotApplicable;
  }
  if (IsOneOf(arrangement, {3, 10, 82, 84, 86}) || (arrangement >= 48 && arrangement <= 52)) return kTouching;
  if (arrangement >= 42 && arrangement <= 47) return kNotTouching;
  // Codes outside the groups above, such as 20 or 60, leave the item undecided, so the next
  // LoadCableSpecificData call works it out again.
  return kNotApplicable;
}

// Helpers over the row states.
struct Rows {
  // These are references into the caller's data, so each Set changes the caller's list at once.
  // The list must already hold kSpecificRowCount items, because rows are written by index.
  const ShownDesign& design;
  QVariantList& states;
  RowApplicability& result;

  int State(int row) const { return ItemAsInteger(states.value(row)); }
  // Hidden rows are ignored here, so a rule that forces a row to missing cannot reopen one the
  // dialog has hidden. Only the state changes; whether the row applies is left to Apply and
  // SwitchOff.
  void Set(int row, int value) {
    if (!design.hiddenRows[row]) states[row] = value;
  }
  // A row the dialog hid is switched off whatever the rules say: nobody can
  // enter its value, so a missing value there must not hold the design back.
  void Apply(int row) {
    if (design.hiddenRows[row]) {
      SwitchOff(row);
      return;
    }
    // Dropping the sign brings back the state the row had before it was switched off: -2 becomes 2
    // again.
    Set(row, std::abs(State(row)));
    result.applies[row] = true;
  }
  void SwitchOff(int row) {
    // The state is kept under a minus sign, so 2 becomes -2 and a second call leaves it at -2. A
    // state of 0 has no sign and stays 0; only the applies flag tells such a row is off.
    states[row] = -std::abs(State(row));
    result.applies[row] = false;
  }
  void Decide(int row, bool applies) { applies ? Apply(row) : SwitchOff(row); }
};

}  // namespace

QString ShownDesign::CableId() const { return Read(entry, specific::IdCab); }

// Pipe-data mode is answered first because it needs neither a form nor a design index.
bool ShownDesign::IsPipeType() const {
  if (pipeDataMode) return true;
  if (!form || designIndex < 0) return false;
  return core::IsPipeTypeCable(designIndex, form->CableDesigns, CableId());
}

// Works on a copy of the entry and stores it back at the end; index must be a valid position in
// specificData. The result tells the caller whether to enable or disable the touching list or
// leave it as it is.
TouchingList LoadCableSpecificData(const TExecutionForm& form, QVariantList& specificData, int index,
                                   const QString& layoutLetter) {
  QVariantList entry = specificData.value(index).toList();
  core::RequireItems(entry, kSpecificDataSize);
  const QString layout = layoutLetter.toLower();
  TouchingList list = TouchingList::Unchanged;
  if (InstallationOf(form) == Installation::InAir) {
    // In air, a touching value already decided is kept, and the entry is returned untouched, duct
    // construction included.
    if (Read(entry, specific::Touching) != kNotApplicable) return list;
    const int arrangement = form.GetInAirConfiguration();
    Write(entry, specific::Touching, TouchingInAir(form, arrangement, layout));
    list = IsOneOf(arrangement, {1, 81, 83, 85}) ? TouchingList::Enabled : TouchingList::Disabled;
    if (arrangement < 81 && InAirSetting(form, inair::PipeType) == 0) Write(entry, specific::DuctConstruction, 0);
  } else if (layout == QLatin1String("t") || layout == QLatin1String("p") || layout == QLatin1String("c")) {
    Write(entry, specific::Touching, kTouching);
    list = TouchingList::Disabled;
  } else if (layout == QLatin1String("3")) {
    Write(entry, specific::Touching, kTouchingNotApplicable);
  } else {
    // Every other layout letter, an empty one included, counts as not touching. Outside air the
    // item is rewritten from the layout on each call.
    Write(entry, specific::Touching, kNotTouching);
    list = TouchingList::Enabled;
  }
  specificData[index] = entry;
  return list;
}

// Forced states for the duct and dimension rows are set before the decision whether the row
// applies. In the reverse order a switched-off row could end as missing and FindIncompleteDesign
// would report it.
RowApplicability UpdateParameterStates(const ShownDesign& design, QVariantList& states) {
  while (states.size() < kSpecificRowCount) states.append(0);
  RowApplicability result;
  Rows rows{design, states, result};
  const QVariantList& e = design.entry;
  const bool pipeType = design.IsPipeType();
  const int installCode = Read(e, specific::InstSpec);
  const int ductCode = Read(e, specific::DuctConstruction);
  bool ductRowApplies = false;
  // Without a form the block of installation rules is skipped, so pipe-data mode decides only the
  // pipe coating, pipe material and dimension rows.
  const TExecutionForm* form = design.pipeDataMode ? nullptr : design.form;
  const Installation installation = form ? InstallationOf(*form) : Installation::None;
  const QString id = design.CableId();
  const bool nonStandardLayer = form && form->IsCableInNonStandardDuctbank(id);
  const bool backfillLayer = form && form->IsCableInBackfillLayer(id);
  const bool nonStandardDuctbank =
      form && installation == Installation::Ductbank && !form->IsStandardDuctbank();

  if (form) {
    rows.Decide(BondingRow, !pipeType);
    if (Read(e, specific::Touching) != kNotApplicable && rows.State(TouchingRow) == kStateMissing) {
      rows.Set(TouchingRow, kStateDefault);
    }
    if (Read(e, specific::DuctInsideDiameter) > 0 && Read(e, specific::DuctOutsideDiameter) > 0 &&
        rows.State(DimensionRow) == kStateMissing) {
      rows.Set(DimensionRow, kStateDefault);
    }
    rows.Apply(LossFactorRow);

    ductRowApplies = pipeType || installCode == 1 || installation == Installation::BuriedDucts || nonStandardLayer ||
                     backfillLayer || nonStandardDuctbank;
    if (ductRowApplies) {
      if (ductCode == 0 && rows.State(DuctConstructionRow) == kStateMissing) {
        rows.Set(DuctConstructionRow, kStateDefault);
      } else if (installation == Installation::MultipleDuctbanks) {
        // A real duct needs both diameters here: inside 100 with outside 0 puts the dimension row
        // back to missing.
        if (ductCode != 0 && (Read(e, specific::DuctInsideDiameter) == 0 || Read(e, specific::DuctOutsideDiameter) == 0)) {
          rows.Set(DimensionRow, kStateMissing);
        }
        if (ductCode == 0) rows.Set(DimensionRow, kStateDefault);
      }
    }
    rows.Decide(DuctConstructionRow, ductRowApplies);

    const int bonding = Read(e, specific::Bonding);
    // Only these two bonding codes use minor section data; an entry without it is marked missing
    // even if the row had another state.
    if (bonding == 5 || bonding == 6) {
      rows.Apply(MinorSectionRow);
      if (Read(e, specific::MinSecLe) == kNotApplicable) {
        rows.Set(MinorSectionRow, kStateMissing);
      }
    } else {
      rows.SwitchOff(MinorSectionRow);
    }

    // Spacing matters for both codes, transposition only for code 2. With bonding 1 and cables
    // apart, the spacing row opens and the transposition row stays off.
    if ((bonding == 1 || bonding == 2) && Read(e, specific::Touching) == kNotTouching) {
      rows.Decide(TranspositionRow, bonding == 2);
      if (bonding == 2 && Read(e, specific::Transpo) == kNotApplicable) rows.Set(TranspositionRow, kStateMissing);
      rows.Apply(SpacingRow);
      if (Read(e, specific::SecSpac) == kNotApplicable) rows.Set(SpacingRow, kStateMissing);
    } else {
      rows.SwitchOff(TranspositionRow);
      rows.SwitchOff(SpacingRow);
    }

    rows.Decide(TouchingRow, Read(e, specific::Touching) != kTouchingNotApplicable);
  }

  result.dimensionTag = pipeType ? 0 : 1;
  if ((pipeType && installCode > 4) || design.pipeDataMode) {
    rows.Apply(PipeCoatingRow);
    rows.Apply(PipeMaterialRow);
    rows.Apply(DimensionRow);
  } else {
    rows.SwitchOff(PipeCoatingRow);
    rows.SwitchOff(PipeMaterialRow);
    // Buried ducts and backfill layers ask for dimensions even with duct code 0; the other cases
    // need a nonzero code.
    rows.Decide(DimensionRow, (ductRowApplies && ductCode != 0) || installation == Installation::BuriedDucts ||
                                  (nonStandardLayer && ductCode != 0) || backfillLayer ||
                                  (nonStandardDuctbank && ductCode != 0));
  }
  return result;
}

// Returns one flag per list position, true where the position may not be chosen. The flags are
// indexed by position, not by the code stored in the entry.
QVector<bool> FillChoiceList(ChoiceList list, const ShownDesign& design, bool touchingListEnabled, int touchingShown) {
  const TExecutionForm* form = design.pipeDataMode ? nullptr : design.form;
  const QString id = design.CableId();
  // Without a form this binds to a temporary list, which the const reference keeps alive until the
  // function ends.
  const QVariantList& designs = form ? form->CableDesigns : QVariantList();
  const bool threeCore = form && design.designIndex >= 0 && core::IsThreeCoreCable(design.designIndex, designs, id);
  const Installation installation = form ? InstallationOf(*form) : Installation::None;
  QVector<bool> locks;

  switch (list) {
    case ChoiceList::Bonding: {
      locks.fill(false, kBondingItemCount);
      if (!form) return locks;
      const QVariantList record = designs.value(design.designIndex).toList();
      const bool multiplePerPhase = form->HasMultipleCablesPerPhase();
      const bool belted = core::IsThreeCoreScreenType2Cable(design.designIndex, designs, id);
      const bool magnetic = core::HasMagneticArmour(design.designIndex, designs, id);
      const int screen88 = ItemAsInteger(record.value(design::SlcShTh));
      const int screen89 = ItemAsInteger(record.value(design::SlcConc));
      const int armour = ItemAsInteger(record.value(design::ArmRein));
      const bool touching = Read(design.entry, specific::Touching) == kTouching;
      int count = 0;
      const int formation = form->GetCircuitFormation(id, count);
      // The first matching branch decides, so the order of the tests is part of the rule.
      // Positions 6, 7, 9 and 10 are the ones a three-core cable can have, and exactly these are
      // locked for other cables.
      for (int i = 0; i < kBondingItemCount; ++i) {
        bool lock = false;
        if ((i == 4 || i == 5) && multiplePerPhase) {
          lock = true;
        } else if (threeCore) {
          if (i <= 5 || i == 8 || i == 11 || i == 12) {
            lock = true;
          } else if (belted) {
            // Example: with both screen items at 2, only position 6 stays open; with items 1 and
            // 2, position 6 is locked and 9 and 10 open.
            lock = (i == 6 && (screen88 == 1 || screen89 == 1)) || i == 7 ||
                   ((i == 9 || i == 10) && screen88 == 2 && screen89 == 2);
          } else {
            lock = (i == 7 && armour == 0) || i == 9 || i == 10;
          }
        } else if (IsOneOf(i, {6, 7, 9, 10})) {
          lock = true;
        } else if (touching && count >= 2) {
          lock = i <= 10;
        } else if (touching) {
          // For touching cables with count below 2 this leaves 0, 2 and 4 open, or only 0 with
          // magnetic armour.
          lock = IsOneOf(i, {1, 3, 5, 8, 11, 12}) || ((i == 2 || i == 4) && magnetic);
        } else if (count >= 4) {
          lock = i <= 10;
        } else if (i == 11 || i == 12) {
          lock = true;
        } else if (formation == 2) {
          // Formation 2 leaves 1, 3 and 5 open, or only 1 with magnetic armour; formation 3
          // mirrors this with 0, 2 and 4.
          lock = IsOneOf(i, {0, 2, 4, 8}) || ((i == 3 || i == 5) && magnetic);
        } else if (formation == 3) {
          lock = IsOneOf(i, {1, 3, 5, 8}) || ((i == 2 || i == 4) && magnetic);
        } else {
          lock = i <= 5;
        }
        locks[i] = lock;
      }
      return locks;
    }
    case ChoiceList::DuctConstruction: {
      locks.fill(false, kDuctItemCount);
      const bool pipeType = design.IsPipeType();
      const int arrangement = form ? form->GetInAirConfiguration() : 0;
      const bool inAir = installation == Installation::InAir;
      // Pipe-type cables, and calls without a form, can pick only the gas and oil pipe positions;
      // for other cables those two are locked further down.
      if (pipeType || !form) {
        for (int i = 0; i < kDuctItemCount; ++i) locks[i] = i != kGasPipePosition && i != kOilPipePosition;
        return locks;
      }
      if (inAir && arrangement >= 41 && arrangement <= 80) {
        for (int i = 0; i < kDuctItemCount; ++i) locks[i] = i != kNotInDuctsPosition;
        return locks;
      }
      locks[kGasPipePosition] = locks[kOilPipePosition] = true;
      if (inAir) {
        locks[kUserRhdPosition] = locks[kNotInDuctsPosition] = arrangement >= 81;
        for (int i : {5, 7, 9, 11, 12, 15}) locks[i] = true;
      } else {
        locks[kNotInDuctsPosition] = installation == Installation::BuriedDucts || form->IsCableInNonStandardDuctbank(id) ||
                   (installation == Installation::Ductbank && !form->IsStandardDuctbank());
        for (int i : {4, 6, 8, 10}) locks[i] = true;
      }
      // Added on top of either set of locks above, so it holds both in air and below ground.
      if (!threeCore && form->HasSingleCableCircuitOfType(id)) locks[kMagneticConduitPosition] = true;
      return locks;
    }
    case ChoiceList::Touching:
      locks.fill(false, kTouchingItemCount);
      if (!form) return locks;
      locks[kTouchingPosition] = touchingListEnabled && (installation == Installation::Ductbank || form->IsCableLayerNotBackfill(id) ||
                                         touchingShown == kNotTouching);
      return locks;
  }
  return locks;
}

QStringList LockListTexts(const QVector<bool>& locks) {
  QStringList texts;
  for (bool locked : locks) texts.append(locked ? QStringLiteral("L") : QStringLiteral("0"));
  return texts;
}

// The two lists run in parallel: spacingData holds the row states of the design at the same index.
// Cables not found in the execution are skipped, and the lowest incomplete index is returned, or
// -1.
int FindIncompleteDesign(const TExecutionForm& form, const QVariantList& specificData, const QVariantList& spacingData) {
  for (int i = 0; i < specificData.size(); ++i) {
    const QString id = core::ItemAsText(specificData.at(i).toList().value(specific::IdCab));
    int offset = -1;
    if (!form.FindCable(id, offset)) continue;
    const QVariantList states = spacingData.value(i).toList();
    for (const QVariant& state : states) {
      if (ItemAsInteger(state) == kStateMissing) return i;
    }
  }
  return -1;
}

// The conduit sits inside the list but has a code of its own, so positions after it shift by two
// instead of one. Position 0 gives -1, meaning no choice.
int DuctCodeOfPosition(int position) {
  if (position == kMagneticConduitPosition) return kMagneticConduitCode;
  return position > kMagneticConduitPosition ? position - 2 : position - 1;
}

// Inverse of DuctCodeOfPosition: codes 0 and 1 go to positions 1 and 2, and code 2 to position 4,
// which leaves 3 free. The pair match only while kMagneticConduitPosition is 3.
int DuctPositionOfCode(int code) {
  if (code < 0) return 0;
  if (code == kMagneticConduitCode) return kMagneticConduitPosition;
  return code >= 2 ? code + 2 : code + 1;
}

}  // namespace velcor::dialogs
