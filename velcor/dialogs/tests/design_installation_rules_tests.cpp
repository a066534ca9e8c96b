// The rules of the specific data dialog as tables of designs laid out in a
// real execution window: touching codes, row states and list locks.

#include "velcor/dialogs/design_installation_rules.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/dialogs/tests/design_installation_rows.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs {
namespace {

using execution::testing::CableRow;
using execwindow::TExecutionForm;
using testing::Flat;
using testing::Table;
using testing::Triangle;

// Checks the rules behind the dialog without showing it: which list items are locked, which rows
// apply and what state each row gets. `Show()` puts rows of design X1 into a real window, has the
// touching code derived, and returns the `ShownDesign` that `FillChoiceList` and
// `UpdateParameterStates` take. The fixture's `form` and `design` must be set up before `Show()`,
// which copies from them, and `Reset()` gives each table case a fresh pair.
// `UpdateParameterStates` changes the state list it is given, so some tests pass one list through
// several steps to see states come and go.
QList<QVariantList> OneCable(const char* layout = "s") { return {CableRow(1, "A", "X1", 0.0, 1.0, 100, -1, 1, layout)}; }

// `FillChoiceList` returns true for a locked item. This turns the locks into the open positions in
// rising order, so {true, false, true, false} becomes {1, 3} and can be compared with a table row.
QVector<int> Allowed(const QVector<bool>& locks) {
  QVector<int> allowed;
  for (int i = 0; i < locks.size(); ++i) {
    if (!locks[i]) allowed.append(i);
  }
  return allowed;
}

class SpecificDataRules : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  // The table tests call this for each case, so that no armour code, pressed button or in-air
  // setting of one case reaches the next.
  void Reset() {
    form = execwindow::testing::OpenNewExecution();
    form->DirectlyBuriedSpeedButton->setChecked(true);
    design = execution::testing::Design("X1");
  }
  // The window holds `rows` of design X1; the touching code is derived as
  // the dialog does before it applies the rules.
  ShownDesign Show(const QList<QVariantList>& rows, int bonding = 99) {
    // The window gets copies, so a change to `design` after this has no effect until `Show()` runs
    // again.
    form->GeneralData[general::CableTable] = Table(rows);
    form->CableDesigns = {QVariant(design)};
    QVariantList entry = execution::testing::Specific("X1", 99);
    entry[specific::Bonding] = bonding;
    form->SpecificData = {QVariant(entry)};
    // This writes the derived touching code into the window's entry, so it has to run before the
    // entry is copied into `shown`; copied earlier, the entry would still say 99.
    touchingList = LoadCableSpecificData(*form, form->SpecificData, 0, Read(rows.first(), cable::Layout));
    ShownDesign shown;
    shown.form = form.get();
    shown.entry = form->SpecificData.first().toList();
    shown.designIndex = 0;
    return shown;
  }

  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
  QVariantList design;
  // What the last `Show()` said about the touching list: left as it was, open, or fixed. `Reset()`
  // does not clear it.
  TouchingList touchingList = TouchingList::Unchanged;
};

TEST_F(SpecificDataRules, BondingLocksFollowTheCablesAndTheirLayout) {
  const auto armour = [](int code) { return [code](QVariantList& d) { d[design::ArmRein] = code; }; };
  const auto threeCore = [](QVariantList& d) {
    d[design::NumbCon] = 3;
    d[design::ArmRein] = 0;
  };
  // Positions, not bonding codes, are listed. Flat layouts open 1, 3 and 5 and triangular ones 0,
  // 2 and 4; magnetic armour leaves just the first of each set, 1 or 0.
  struct Case {
    const char* name;
    QList<QVariantList> rows;
    std::function<void(QVariantList&)> change;
    QVector<int> allowedPositions;
    int touching;
  } cases[] = {
      {"flat, not touching", Flat("X1"), nullptr, {1, 3, 5}, kNotTouching},
      {"flat, magnetic armour", Flat("X1"), armour(1), {1}, kNotTouching},
      {"triangle", Triangle("X1"), nullptr, {0, 2, 4}, kNotTouching},
      {"triangle, magnetic armour", Triangle("X1"), armour(2), {0}, kNotTouching},
      // Two circuits of the design (one in each of two duct banks): its last circuit decides.
      {"triangle, then the last circuit flat", Triangle("X1") + Flat("X1", "s", 2), nullptr, {1, 3, 5}, kNotTouching},
      {"flat, then the last circuit in a triangle", Flat("X1") + Triangle("X1", 2, 1.0), nullptr, {0, 2, 4},
       kNotTouching},
      {"one-row trefoil", OneCable("t"), nullptr, {0, 2, 4}, kTouching},
      {"single one-core cable", OneCable(), nullptr, {8}, kNotTouching},
      {"three-core without armour or belt", OneCable("3"), threeCore, {6}, kTouchingNotApplicable},
      {"three-core with armour", OneCable("3"), [&](QVariantList& d) { threeCore(d); d[design::ArmRein] = 4; },
       {6, 7}, kTouchingNotApplicable},
  };
  for (const Case& c : cases) {
    Reset();
    // The design is altered before `Show()` copies it into the window; a null `change` keeps the
    // plain design.
    if (c.change) c.change(design);
    const ShownDesign shown = Show(c.rows);
    EXPECT_EQ(Read(shown.entry, specific::Touching), c.touching) << c.name;
    EXPECT_EQ(Allowed(FillChoiceList(ChoiceList::Bonding, shown)), c.allowedPositions) << c.name;
  }
}

TEST_F(SpecificDataRules, TouchingCodeAndItsList) {
  // A trefoil is touching and its list is fixed; a three-core cable switches the row off.
  ShownDesign shown = Show(OneCable("t"));
  EXPECT_EQ(touchingList, TouchingList::Disabled);
  // All rows start as missing, so the default state found below must have been set by the rules.
  QVariantList states(kSpecificRowCount, kStateMissing);
  EXPECT_TRUE(UpdateParameterStates(shown, states).applies[TouchingRow]);
  EXPECT_EQ(states[TouchingRow].toInt(), kStateDefault);  // the code follows from the layout

  // No `Reset()` is needed: the design gets three cores and `Show()` replaces both the table and
  // the entry.
  design[design::NumbCon] = 3;
  shown = Show(OneCable("3"));
  states = QVariantList(kSpecificRowCount, kStateDefault);
  states[TouchingRow] = kStateEntered;
  EXPECT_FALSE(UpdateParameterStates(shown, states).applies[TouchingRow]);
  // The sign marks the row as switched off, and the number keeps the fact that the user had
  // entered it.
  EXPECT_EQ(states[TouchingRow].toInt(), -kStateEntered);

  // Buried "s" cables are never touching, and may not be made so.
  Reset();
  shown = Show(Flat("X1"));
  // Open here means only that the list can be used. The locks still leave just position 0, not
  // touching, so both results have to be checked.
  EXPECT_EQ(touchingList, TouchingList::Enabled);
  EXPECT_EQ(Allowed(FillChoiceList(ChoiceList::Touching, shown, true, kNotTouching)), QVector<int>{0});
}

TEST_F(SpecificDataRules, InAirTouchingCodeFromTheArrangement) {
  // Arrangement 1 takes the code from the general touching flag, unless the layout is "t", for
  // which touching does not apply. Arrangements 5, 10, 45 and 82 give a set code with the list
  // fixed, and 60 derives none, so the 99 stays.
  struct Case {
    int arrangement;
    const char* layout;
    bool touchingInGeneralData;
    int touching;
    TouchingList list;
    int ductCode;  // 99: left alone
  } cases[] = {
      {1, "s", true, kTouching, TouchingList::Enabled, 0},
      {1, "s", false, kNotTouching, TouchingList::Enabled, 0},
      {1, "t", false, kTouchingNotApplicable, TouchingList::Enabled, 0},
      {5, "s", false, kNotTouching, TouchingList::Disabled, 0},
      {10, "s", false, kTouching, TouchingList::Disabled, 0},
      {45, "t", false, kNotTouching, TouchingList::Disabled, 0},
      {82, "s", false, kTouching, TouchingList::Disabled, 99},
      {83, "s", false, kNotTouching, TouchingList::Enabled, 99},
      {60, "s", false, 99, TouchingList::Disabled, 0},
  };
  for (const auto& c : cases) {
    Reset();
    // `Reset()` pressed the directly buried button, so it is released before another installation
    // is chosen.
    form->DirectlyBuriedSpeedButton->setChecked(false);
    form->CabInAirSpeedButton->setChecked(true);
    QVariantList air(5, 0);
    air[inair::Configuration] = c.arrangement;
    air[inair::Touching] = c.touchingInGeneralData ? 1 : 0;
    // The settings must be in the window before `Show()`, which derives the touching and duct
    // codes from them.
    form->GeneralData[general::InAirSettings] = air;
    const ShownDesign shown = Show(OneCable(c.layout));
    EXPECT_EQ(Read(shown.entry, specific::Touching), c.touching) << c.arrangement << c.layout;
    EXPECT_EQ(touchingList, c.list) << c.arrangement << c.layout;
    EXPECT_EQ(Read(shown.entry, specific::DuctConstruction), c.ductCode) << c.arrangement;
  }
  // A code already derived is kept in air.
  QVariantList data = form->SpecificData;
  QVariantList entry = data[0].toList();
  entry[specific::Touching] = kTouching;
  data[0] = entry;
  EXPECT_EQ(LoadCableSpecificData(*form, data, 0, "s"), TouchingList::Unchanged);
  EXPECT_EQ(Read(data[0].toList(), specific::Touching), kTouching);
}

TEST_F(SpecificDataRules, DuctLocksFollowTheInstallation) {
  using Setup = std::function<void(TExecutionForm&, QVariantList&)>;
  // Builds a case's setup from the button to press, passed as a pointer to a member because each
  // case gets its own new window, and from the in-air arrangement, which the buried cases leave at
  // 0.
  const auto installation = [](QToolButton* TExecutionForm::*button, int arrangement = 0) {
    return Setup([button, arrangement](TExecutionForm& f, QVariantList&) {
      f.DirectlyBuriedSpeedButton->setChecked(false);
      (f.*button)->setChecked(true);
      QVariantList air(5, 0);
      air[inair::Configuration] = arrangement;
      f.GeneralData[general::InAirSettings] = air;
    });
  };
  const Setup pipeType = [](TExecutionForm&, QVariantList& d) { d[design::Install] = 1; };
  struct Case {
    const char* name;
    Setup setup;
    QList<QVariantList> rows;
    // Positions in the duct list, not codes: 13 and 14, open to pipe-type cables, store 11 and 12.
    // A single buried cable loses position 3, code 21, and in-air arrangement 45 leaves only
    // position 1, code 0.
    QVector<int> allowed;
  } cases[] = {
      {"pipe-type cable", pipeType, Flat("X1", "p"), {13, 14}},
      {"buried ducts", installation(&TExecutionForm::BuriedDuctsSpeedButton), Flat("X1"), {0, 2, 3, 5, 7, 9, 11, 12, 15}},
      {"directly buried", nullptr, Flat("X1"), {0, 1, 2, 3, 5, 7, 9, 11, 12, 15}},
      {"directly buried single cable", nullptr, OneCable(), {0, 1, 2, 5, 7, 9, 11, 12, 15}},
      {"in air 45", installation(&TExecutionForm::CabInAirSpeedButton, 45), Flat("X1"), {1}},
      {"in air 82", installation(&TExecutionForm::CabInAirSpeedButton, 82), Flat("X1"), {2, 3, 4, 6, 8, 10}},
      {"in air 2", installation(&TExecutionForm::CabInAirSpeedButton, 2), Flat("X1"), {0, 1, 2, 3, 4, 6, 8, 10}},
  };
  for (const Case& c : cases) {
    Reset();
    // A null setup means directly buried, as `Reset()` leaves the window.
    if (c.setup) c.setup(*form, design);
    const ShownDesign shown = Show(c.rows);
    EXPECT_EQ(Allowed(FillChoiceList(ChoiceList::DuctConstruction, shown)), c.allowed) << c.name;
  }
}

TEST_F(SpecificDataRules, RowsOfAPipeTypeDesign) {
  design[design::Install] = 1;
  ShownDesign shown = Show(Flat("X1", "p"), 1);
  // `shown.entry` is a copy, so this changes what the rules see and not the window's entry.
  shown.entry[specific::InstSpec] = 5;
  QVariantList states(kSpecificRowCount, kStateDefault);
  states[BondingRow] = kStateMissing;
  const RowApplicability rows = UpdateParameterStates(shown, states);
  EXPECT_FALSE(rows.applies[BondingRow]);
  // Bonding does not apply to a pipe-type design, so its missing value must not keep the design
  // incomplete.
  EXPECT_EQ(states[BondingRow].toInt(), -kStateMissing);
  for (int row : {DuctConstructionRow, PipeCoatingRow, PipeMaterialRow, DimensionRow}) {
    EXPECT_TRUE(rows.applies[row]) << row;
  }
  // The tag tells the two kinds of dimension row apart: 0 for the pipe-type design here, 1 for the
  // directly buried one below.
  EXPECT_EQ(rows.dimensionTag, 0);

  // A cable that is not pipe type, directly buried: no duct, no pipe rows.
  Reset();
  shown = Show(Flat("X1"), 1);
  shown.entry[specific::InstSpec] = 2;
  states = QVariantList(kSpecificRowCount, kStateDefault);
  const RowApplicability buried = UpdateParameterStates(shown, states);
  for (int row : {DuctConstructionRow, PipeCoatingRow, PipeMaterialRow, DimensionRow}) {
    EXPECT_FALSE(buried.applies[row]) << row;
  }
  EXPECT_EQ(buried.dimensionTag, 1);
}

TEST_F(SpecificDataRules, RowStatesFollowTheBonding) {
  ShownDesign shown = Show(Flat("X1"), 5);
  QVariantList states(kSpecificRowCount, kStateDefault);
  EXPECT_TRUE(UpdateParameterStates(shown, states).applies[MinorSectionRow]);
  // Bonding 5 needs a minor section and the entry has none, so a state of default is turned into
  // missing. The same `states` list goes on into the next steps.
  EXPECT_EQ(states[MinorSectionRow].toInt(), kStateMissing);

  shown.entry[specific::Bonding] = 1;
  RowApplicability rows = UpdateParameterStates(shown, states);
  EXPECT_FALSE(rows.applies[MinorSectionRow]);
  EXPECT_EQ(states[MinorSectionRow].toInt(), -kStateMissing);
  // Bonded at both ends, triangular, not touching: spacing applies, transposition does not.
  EXPECT_TRUE(rows.applies[SpacingRow]);
  EXPECT_FALSE(rows.applies[TranspositionRow]);
  // The entry was made with 99 and no spacing was chosen, so a row that applies is missing even
  // though its state began as default.
  EXPECT_EQ(states[SpacingRow].toInt(), kStateMissing);

  shown.entry[specific::Bonding] = 2;
  // With a transposition code in the entry the row has its value when it starts to apply, so it
  // does not turn missing.
  shown.entry[specific::Transpo] = 1;
  rows = UpdateParameterStates(shown, states);
  EXPECT_TRUE(rows.applies[TranspositionRow]);
  EXPECT_EQ(states[TranspositionRow].toInt(), kStateDefault);

  shown.entry[specific::Bonding] = 5;
  shown.entry[specific::MinSecLe] = 1;
  // Set by hand to look like a row the user had filled in before another bonding switched it off.
  states[MinorSectionRow] = -kStateEntered;
  EXPECT_TRUE(UpdateParameterStates(shown, states).applies[MinorSectionRow]);
  EXPECT_EQ(states[MinorSectionRow].toInt(), kStateEntered);  // its former state comes back
}

// A hidden row cannot be filled in, so its missing value is switched off even
// where the rules would have it apply; shown again, it gets its state back.
TEST_F(SpecificDataRules, HiddenRowsAreSwitchedOff) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->BuriedDuctsSpeedButton->setChecked(true);
  ShownDesign shown = Show(Flat("X1"), 1);
  shown.hiddenRows[DuctConstructionRow] = true;
  QVariantList states(kSpecificRowCount, kStateDefault);
  // In buried ducts this row would normally apply, so hiding it is the one reason for it to be
  // switched off.
  states[DuctConstructionRow] = kStateMissing;
  RowApplicability rows = UpdateParameterStates(shown, states);
  EXPECT_FALSE(rows.applies[DuctConstructionRow]);
  EXPECT_EQ(states[DuctConstructionRow].toInt(), -kStateMissing);
  EXPECT_TRUE(rows.applies[DimensionRow]);  // buried ducts always have dimensions

  shown.hiddenRows[DuctConstructionRow] = false;
  rows = UpdateParameterStates(shown, states);
  EXPECT_TRUE(rows.applies[DuctConstructionRow]);
  // Shown again, the row is missing once more and has to be filled in; hiding it did not count as
  // an answer.
  EXPECT_EQ(states[DuctConstructionRow].toInt(), kStateMissing);
}

TEST_F(SpecificDataRules, IncompleteDesignsOnlyCountWithCablesInTheTable) {
  // The only cable belongs to B, index 1 in the entries below; A, index 0, has none.
  form->GeneralData[general::CableTable] = Table({CableRow(1, "ABC", "B", 0, 1, 100, -1, 1, "3")});
  form->SpecificData = {QVariant(execution::testing::Specific("A")), QVariant(execution::testing::Specific("B"))};
  QVariantList missing(kSpecificRowCount, kStateDefault);
  missing[PipeMaterialRow] = kStateMissing;
  const QVariantList complete(kSpecificRowCount, kStateDefault);
  // A lacks a value but has no cable in the table, so nothing is reported.
  EXPECT_EQ(FindIncompleteDesign(*form, form->SpecificData, {QVariant(missing), QVariant(complete)}), -1);
  // The result is B's index in the entry list, not its rank among the designs with cables, which
  // would be 0.
  EXPECT_EQ(FindIncompleteDesign(*form, form->SpecificData, {QVariant(missing), QVariant(missing)}), 1);
}

TEST(DuctConstructionCodes, PositionsAndCodesRoundTrip) {
  // Indexed by list position. Code 21 stands between 1 and 2, which is why the codes after it are
  // the position less 2. The loop reads as many entries as the list has items, so a new item needs
  // its code added here in the right place.
  const int codes[] = {-1, 0, 1, 21, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  for (int position = 0; position < kDuctItemCount; ++position) {
    EXPECT_EQ(DuctCodeOfPosition(position), codes[position]);
    EXPECT_EQ(DuctPositionOfCode(codes[position]), position);
  }
  // Not a code of the table above, yet it shows at position 0, the same item as -1.
  EXPECT_EQ(DuctPositionOfCode(-21), 0);
}

}  // namespace
}  // namespace velcor::dialogs
