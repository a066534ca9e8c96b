#pragma once
// The rules with which the specific installation data dialog adapts itself
// to the cable design it shows: the cables-touching code that follows from
// the layout and the installation, which of the ten parameter rows apply
// (and with which entry state), and which items of the bonding, duct
// construction and cables-touching lists may be chosen. They read the
// execution window and change only the entry and states handed in, so the
// dialog and the window's checks before solving share them.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVector>
#include <array>

namespace velcor::execwindow {
class TExecutionForm;
}

namespace velcor::dialogs {

// The ten parameter rows; the value is the row's index in a SpacingData entry.
enum SpecificRow : int {
  BondingRow = 0,
  LossFactorRow,
  TranspositionRow,
  DuctConstructionRow,
  MinorSectionRow,
  SpacingRow,
  TouchingRow,
  PipeCoatingRow,
  PipeMaterialRow,
  DimensionRow,
};
inline constexpr int kSpecificRowCount = 10;

// Entry states of a row (a negative state: the row does not apply now).
inline constexpr int kStateDefault = 0;
inline constexpr int kStateEntered = 1;
inline constexpr int kStateMissing = 2;

// The codes of the cables-touching item.
inline constexpr int kNotTouching = 1;
inline constexpr int kTouchingNotApplicable = 2;
inline constexpr int kTouching = 3;

// What the touching rule does to the dialog's cables-touching list.
enum class TouchingList { Unchanged, Enabled, Disabled };

// Derives SpecificData item 13 (and, in air, item 5) of entry `index` from
// the layout letter of the design's first cable and the installation.
TouchingList LoadCableSpecificData(const execwindow::TExecutionForm& form, QVariantList& specificData, int index,
                                   const QString& layoutLetter);

// The design the rules look at.
struct ShownDesign {
  const execwindow::TExecutionForm* form = nullptr;  // none in pipe-data mode
  bool pipeDataMode = false;
  QVariantList entry;                 // its SpecificData entry
  int designIndex = -1;               // its record in the window's CableDesigns
  std::array<bool, kSpecificRowCount> hiddenRows{};  // rows whose button the dialog hid
  QString CableId() const;
  bool IsPipeType() const;
};

struct RowApplicability {
  std::array<bool, kSpecificRowCount> applies{};
  // The dimension button: 0 pipe dimensions, 1 duct dimensions.
  int dimensionTag = 1;
};

// Sets the entry states of the rows (`states`, ten integers) for the design:
// a row that applies gets its state back (and 2 where a value is missing),
// a row that does not gets its state negated. A row that the dialog hid
// never applies and is switched off too. A state of 0 negates to itself, so the
// answer, not the sign, tells whether a row applies.
RowApplicability UpdateParameterStates(const ShownDesign& design, QVariantList& states);

// The lists whose items can be locked.
enum class ChoiceList { Bonding, DuctConstruction, Touching };
inline constexpr int kBondingItemCount = 13;
inline constexpr int kDuctItemCount = 16;
inline constexpr int kTouchingItemCount = 2;

// For each item of `list`, true when it may not be chosen for the design.
// `touchingListEnabled` is the state of the cables-touching list and
// `touchingShown` item 13 as it was when the values were shown.
QVector<bool> FillChoiceList(ChoiceList list, const ShownDesign& design, bool touchingListEnabled = true,
                             int touchingShown = 0);

// The lock-list texts of `locks`: "L" for a locked item, "0" for an allowed one.
QStringList LockListTexts(const QVector<bool>& locks);

// The SpecificData index of the first design, in index order, that has a
// cable in the window's cable table and a missing entry; -1 when none.
int FindIncompleteDesign(const execwindow::TExecutionForm& form, const QVariantList& specificData,
                         const QVariantList& spacingData);

// Positions of the duct construction list that the rules name, and the code
// of the magnetic metallic conduit (the one code out of list order).
inline constexpr int kUserRhdPosition = 0;
inline constexpr int kNotInDuctsPosition = 1;
inline constexpr int kMagneticConduitPosition = 3;
inline constexpr int kGasPipePosition = 13;
inline constexpr int kOilPipePosition = 14;
inline constexpr int kMagneticConduitCode = 21;
// The "touching" item of the cables-touching list.
inline constexpr int kTouchingPosition = 1;

// Codes and positions of the duct construction list.
int DuctCodeOfPosition(int position);
int DuctPositionOfCode(int code);

}  // namespace velcor::dialogs
