// The installation data window's commands over the execution window's cable table.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "velcor/dialogs/installation_data_rows.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::CableRow;
using testing::CableTable;

// The helpers drive the window through events and read the result from the execution window's
// table, so a test sees what was stored and not just what the list shows.
class Commands : public testing::InstallationWindow {
 protected:
  // The row is made current first, because the command acts on the circuit of the current row. The
  // event is sent straight to the list, so neither focus nor a visible window is needed.
  void AltKey(TInstallationDataForm& form, int row, Qt::Key key) {
    form.ListBox->setCurrentRow(row);
    QKeyEvent press(QEvent::KeyPress, key, Qt::AltModifier);
    QCoreApplication::sendEvent(form.ListBox, &press);
  }
  // The window shown with the heat-source list as its active list.
  TInstallationDataForm& ShowWithHeatSourceListActive() {
    TInstallationDataForm& form = Show({{.selected = 1}});
    form.show();
    form.HeatSourceListBox->setFocus();
    // In a window that is not active, setting the focus delivers no focus event, so one is sent by
    // hand to make this list the active one.
    QFocusEvent focus(QEvent::FocusIn);
    QCoreApplication::sendEvent(form.HeatSourceListBox, &focus);
    return form;
  }
  // One text for each row with circuit, phase and cable, such as "1A CAB1", which is what a row
  // with default values gives.
  QStringList Rows() const {
    QStringList rows;
    for (int row = 0; row < window->CableCount(); ++row)
      rows.append(QStringLiteral("%1%2 %3")
                      .arg(At(row, cable::Circuit).toInt())
                      .arg(At(row, cable::PhaseId).toString(), At(row, cable::IdCab).toString()));
    return rows;
  }
};

// There is no circuit above the first, so the rows stay as they are, but the window still counts
// as modified.
TEST_F(Commands, AltUpOnTheFirstCircuitMovesNothingButMarksModified) {
  TInstallationDataForm& form = Show({{}, {.circuit = 2, .id = "X"}});
  AltKey(form, 0, Qt::Key_Up);
  EXPECT_EQ(Rows(), (QStringList{"1A CAB1", "2A X"}));
  EXPECT_TRUE(window->IsModified());
}

// The current row is phase C of circuit 2, yet all three of its rows move above the single row of
// circuit 1, and the circuit numbers are given anew by position. The other items travel with their
// cable: the x of 3.0 goes from row 3 to row 2, and the 7.0 of ONE from row 0 to row 3.
TEST_F(Commands, CircuitMovesExchangeCircuitsOfDifferentSizesWithAllTheirItems) {
  TInstallationDataForm& form = Show({{.id = "ONE", .x = 7.0},
                                      {.circuit = 2, .id = "T"},
                                      {.circuit = 2, .phase = "B", .id = "T"},
                                      {.circuit = 2, .phase = "C", .id = "T", .x = 3.0},
                                      {.circuit = 3, .id = "Z"}});
  AltKey(form, 3, Qt::Key_Up);
  EXPECT_EQ(Rows(), (QStringList{"1A T", "1B T", "1C T", "2A ONE", "3A Z"}));
  EXPECT_EQ(At(2, cable::XL).toDouble(), 3.0);
  EXPECT_EQ(At(3, cable::XL).toDouble(), 7.0);
  EXPECT_EQ(form.ListBox->count(), 5);
  AltKey(form, 3, Qt::Key_Down);
  EXPECT_EQ(Rows(), (QStringList{"1A T", "1B T", "1C T", "2A Z", "3A ONE"}));
  AltKey(form, 4, Qt::Key_Down);  // the last circuit has no follower
  EXPECT_EQ(Rows(), (QStringList{"1A T", "1B T", "1C T", "2A Z", "3A ONE"}));
}

// The circuits lie in the order 2, 1, 3. A refused swap has to return false and leave no row half
// moved, which the comparison with the earlier copy shows.
TEST(CircuitSwap, CircuitsNotLyingTogetherInOrderAreLeftAlone) {
  QVariantList table = CableTable({{.circuit = 2}, {.circuit = 1}, {.circuit = 3}});
  const QVariantList before = table;
  EXPECT_FALSE(SwapAdjacentCircuits(table, 3, 1));
  EXPECT_FALSE(SwapAdjacentCircuits(table, 3, 3));
  EXPECT_EQ(table, before);
}

// Selecting some cables of a circuit sets all of its rows. Circuit 1 ends at 105.0, including its
// third cable, which is not selected; circuit 2 takes 70.0 from B1, although its other cable has
// no library entry. Circuit 3 has no selected cable and ends at 90.0.
TEST_F(Commands, LibraryTemperatureForSelectedCablesSetsTheirWholeCircuits) {
  outside.libraryTemperatures = {{"A1", 90.0}, {"A2", 105.0}, {"B1", 70.0}};
  TInstallationDataForm& form = Show({{.id = "A1", .selected = 1},
                                      {.phase = "B", .id = "A2", .selected = 1},
                                      {.phase = "C", .id = "A1"},
                                      {.circuit = 2, .id = "B1", .selected = 1},
                                      {.circuit = 2, .phase = "B", .id = "UNKNOWN"},
                                      {.circuit = 3, .id = "A1"}});
  // The answers are used in order. Yes to the first question goes ahead; No to the second limits
  // the command to the selected cables, where Yes would take all of them.
  messages.Answer(platform::ui::IdYes).Answer(platform::ui::IdNo);
  form.GetSteadyStateTemperatureClick();
  std::vector<double> values;
  for (int row = 0; row < 6; ++row) values.push_back(At(row, cable::AmpTemp).toDouble());
  EXPECT_EQ(values, (std::vector<double>{105.0, 105.0, 105.0, 70.0, 70.0, 90.0}));
  EXPECT_TRUE(window->IsModified());
}

// No to the first question, or Cancel to the second, leaves the table alone: the value is still
// 90.0, where a write would have made it 190.0. The transient command gives 190.0 for a library
// entry of 90.0, and the cable that is not in the library keeps its value.
TEST_F(Commands, LibraryTemperatureForAllCablesAndItsRefusals) {
  outside.libraryTemperatures = {{"A1", 90.0}};
  TInstallationDataForm& form = Show({{.id = "A1"}, {.circuit = 2, .id = "NONE"}});
  messages.Answer(platform::ui::IdNo);
  form.GetMaxTransientCondTemperatureClick();
  messages.Answer(platform::ui::IdYes).Answer(platform::ui::IdCancel);
  form.GetMaxTransientCondTemperatureClick();
  EXPECT_EQ(At(0, cable::AmpTemp).toDouble(), 90.0);
  messages.Answer(platform::ui::IdYes).Answer(platform::ui::IdYes);
  form.GetMaxTransientCondTemperatureClick();
  EXPECT_EQ(At(0, cable::AmpTemp).toDouble(), 190.0);
  EXPECT_EQ(At(1, cable::AmpTemp).toDouble(), 90.0);
}

TEST_F(Commands, DeleteWithTheHeatSourceLineActiveSwitchesTheHeatSourceOff) {
  window->HeatSourceSpeedButton->setChecked(true);
  bool released = false;
  // Setting the checked state from code emits no `clicked`, so this runs only for the click made
  // by Delete. The state is read inside the handler to show that the button is already up when the
  // click is announced.
  QObject::connect(window->HeatSourceSpeedButton, &QToolButton::clicked, [&] {
    released = !window->HeatSourceSpeedButton->isChecked();
  });
  TInstallationDataForm& form = ShowWithHeatSourceListActive();
  ASSERT_TRUE(form.IsHeatSourceListActive());
  form.DeleteButtonClick();
  EXPECT_TRUE(released);
  // A cable is selected as well, but the active list decides, so no cable deletion is called for.
  EXPECT_TRUE(outside.calls.isEmpty());
  EXPECT_EQ(window->CableCount(), 1);
}

// The single recorded call shows that the selected cable was not edited along with the heat
// source.
TEST_F(Commands, EditWithTheHeatSourceLineActiveEditsTheHeatSourceNotTheCables) {
  window->HeatSourceSpeedButton->setChecked(true);
  TInstallationDataForm& form = ShowWithHeatSourceListActive();
  ASSERT_TRUE(form.IsHeatSourceListActive());
  form.EditButtonClick();
  EXPECT_EQ(outside.calls, QStringList{"heat source"});
}

// Delete asks before the selected cables go; where the deletion takes in the
// rest of a circuit, the execution window's own question (1069) asks instead.
TEST_F(Commands, DeleteWithTheCableListActiveAsksThenDeletesTheSelectedCables) {
  TInstallationDataForm& form = Show({{.selected = 1}, {.circuit = 2}});
  messages.Answer(platform::ui::IdNo);
  form.DeleteButtonClick();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.startsWith(QStringLiteral("Delete the 1 selected cable(s)?")))
      << messages.Last().text.toStdString();
  EXPECT_TRUE(outside.calls.isEmpty());
  messages.Answer(platform::ui::IdYes);
  form.DeleteButtonClick();
  EXPECT_EQ(outside.calls, QStringList{"delete"});

  // Both records accumulate, so they are emptied before the second half. There phase B of the same
  // circuit is not selected, which is the case where the window's own question must not appear.
  messages.Clear();
  outside.calls.clear();
  TInstallationDataForm& part = Show({{.selected = 1}, {.phase = "B"}});
  part.DeleteButtonClick();
  // Every message is looked at and not just the last, because other questions may be asked here.
  for (const auto& message : messages.Messages())
    EXPECT_FALSE(message.text.startsWith(QStringLiteral("Delete the"))) << message.text.toStdString();
  EXPECT_EQ(outside.calls, QStringList{"delete"});
}

// The flag makes a difference for a set-up: with true it warns and stops, with false it goes ahead
// silently. Adding is stopped even with false.
TEST_F(Commands, AddWarnsOverAStandardDuctbankNotFromTheLibraryWhoeverCallsSetupOnlyForTheUser) {
  testing::RecordingSetUpDialogs setUp;
  TInstallationDataForm& form = Show({{}});
  window->DuctbankSpeedButton->setChecked(true);
  // The warnings depend on this pair of conditions, a standard duct bank chosen with no library
  // duct bank present, so the test stops if the window is not in that state.
  ASSERT_TRUE(window->IsStandardDuctbank());
  ASSERT_FALSE(window->HasDuctbank());
  form.AddButtonClick(false);
  EXPECT_EQ(messages.Last().text,
            "Cannot add new cables until the ductbank has been switch to the ductbank library.");
  form.SetUpButtonClick(true);
  EXPECT_EQ(messages.Last().text,
            "Cannot do a new setup until the ductbank has been switch to the ductbank library.");
  EXPECT_TRUE(setUp.calls.isEmpty());
  messages.Clear();
  form.SetUpButtonClick(false);
  EXPECT_EQ(messages.Count(), 0u);
  EXPECT_EQ(setUp.calls, QStringList{"new"});
  // With the duct bank button released the condition is gone, and the same form now lets the add
  // through.
  window->DuctbankSpeedButton->setChecked(false);
  form.AddButtonClick(true);
  EXPECT_EQ(setUp.calls, (QStringList{"new", "add 1"}));
}

// The placement call depends on how many cables the set-up made: one row gives the call for one
// cable, two rows the call for many. With the in-air button released no call is made. The list is
// rebuilt in each case, so its count follows the new table.
TEST_F(Commands, ANewSetUpOfCablesInAirPresetsThePlacementForOneCableOrMany) {
  testing::CreatingSetUpDialogs setUp;
  TInstallationDataForm& form = Show({{}});
  struct {
    bool inAir;
    std::vector<CableRow> rows;
    QStringList calls;
  } cases[] = {{true, {{}}, {"in air one cable"}},
               {true, {{}, {.phase = "B"}}, {"in air many cables"}},
               {false, {{}}, {}}};
  for (const auto& c : cases) {
    window->CabInAirSpeedButton->setChecked(c.inAir);
    setUp.rows = c.rows;
    outside.calls.clear();
    ASSERT_TRUE(form.SetUpButtonClick(false));
    EXPECT_EQ(form.ListBox->count(), static_cast<int>(c.rows.size()));
    EXPECT_EQ(outside.calls, c.calls);
  }
}

// A set-up that made no cables must leave the earlier deletion recoverable. The command returns
// true in both passes, so its result does not tell whether cables were made.
TEST_F(Commands, ANewSetUpDropsTheUndeleteCopyOnlyWhenItMadeCables) {
  testing::CreatingSetUpDialogs setUp;
  TInstallationDataForm& form = Show({{}});
  for (const bool create : {false, true}) {
    // Switched on again in each pass, so that neither pass depends on what the other left behind.
    window->EnableUndelete();
    setUp.create = create;
    setUp.rows = {{}};
    ASSERT_TRUE(form.SetUpButtonClick(false));
    EXPECT_EQ(window->UndeleteAvailable, !create) << create;
  }
}

// The current row is the second cable of circuit 3, but the reference goes to the whole circuit:
// row 0 gets 1.0 and the former reference in row 1 gets -1.0. Sorting then closes the gap in the
// numbers, so 1 and 3 become 1 and 2, and the beacon and reference marks move with their cables.
TEST_F(Commands, ReferenceCircuitBeaconAndSortRewriteTheTable) {
  window->Unequallyloaded->setChecked(true);
  TInstallationDataForm& form = Show({{.circuit = 3, .id = "C"}, {.circuit = 1, .id = "A", .reference = 1.0},
                                      {.circuit = 3, .phase = "B", .id = "C", .selected = 1}});
  form.ListBox->setCurrentRow(2);
  form.ReferenceButtonClick();
  EXPECT_EQ(At(0, cable::RefFrac).toDouble(), 1.0);
  EXPECT_EQ(At(1, cable::RefFrac).toDouble(), -1.0);
  EXPECT_TRUE(form.ListBox->item(0)->text().startsWith("C          3r "));
  form.SetAsTheBeaconCableClick();
  EXPECT_EQ(At(2, cable::Beacon).toInt(), 1);
  EXPECT_TRUE(form.ListBox->item(2)->text().startsWith("C          3rb"));
  form.SortInstallationByCircuitAndPhaseClick();
  EXPECT_EQ(Rows(), (QStringList{"1A A", "2A C", "2B C"}));
  // The circuit number stands after eleven characters, with "r" for the reference and "b" for the
  // beacon behind it, so fourteen characters take in both marks.
  EXPECT_EQ(form.ListBox->item(2)->text().left(14), "C          2rb");
  form.RemoveBeaconCableClick();
  EXPECT_EQ(At(2, cable::Beacon).toInt(), 0);
}

// Only the selected cable takes the new number 4, and its line in the list is rebuilt at once.
// Clearing `CablesSorted` records that the rows may no longer be in circuit order.
TEST_F(Commands, CircuitNumberingFromThePopupRebuildsAndAsksForASortBeforeSolving) {
  TInstallationDataForm& form = Show({{.selected = 1}, {.circuit = 2}});
  testing::WhenModalShows<TChangeCircuitNbrForm>([](TChangeCircuitNbrForm& d) {
    d.NewCircuitNumberCH->setChecked(true);
    d.CircuitNbrEdit->setText("4");
    d.OkButton->click();
  });
  form.ChangecircuitnumerotationClick();
  EXPECT_EQ(At(0, cable::Circuit).toInt(), 4);
  EXPECT_TRUE(form.ListBox->item(0)->text().startsWith("CAB1       4"));
  EXPECT_TRUE(window->IsModified());
  EXPECT_FALSE(window->CablesSorted);
}

}  // namespace
}  // namespace velcor::dialogs
