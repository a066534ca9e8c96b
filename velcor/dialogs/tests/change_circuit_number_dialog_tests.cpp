// The circuit number dialog over the selected cables, and the reference
// marks it keeps consistent.
#include <gtest/gtest.h>

#include "velcor/dialogs/change_circuit_number_dialog.h"
#include "velcor/dialogs/installation_data_rows.h"
#include "velcor/dialogs/tests/installation_data_fixture.h"
#include "velcor/dialogs/tests/typing.h"

namespace velcor::dialogs {
namespace {

using testing::CableRow;
using testing::CableTable;

class CircuitDialog : public testing::InstallationWindow {
 protected:
  // Fills the table before creating the dialog, so the dialog starts from this selection. Each
  // call replaces the dialog of the call before, and a reference returned earlier must not be used
  // afterwards.
  TChangeCircuitNbrForm& Open(const std::vector<CableRow>& rows) {
    window->GeneralData[general::CableTable] = CableTable(rows);
    dialog = std::make_unique<TChangeCircuitNbrForm>(*window);
    dialog->show();
    return *dialog;
  }
  // Lists the circuit of every cable in table order, so one comparison also covers the cables that
  // were not selected.
  std::vector<int> Circuits() const {
    std::vector<int> circuits;
    for (int row = 0; row < window->CableCount(); ++row) circuits.push_back(At(row, cable::Circuit).toInt());
    return circuits;
  }
  // In these tests 1.0 marks a cable of the reference circuit and -1.0 one outside it.
  std::vector<double> Marks() const {
    std::vector<double> marks;
    for (int row = 0; row < window->CableCount(); ++row) marks.push_back(At(row, cable::RefFrac).toDouble());
    return marks;
  }
  // A member of the derived class, so it is destroyed before the base fixture's window that it was
  // built on.
  std::unique_ptr<TChangeCircuitNbrForm> dialog;
};

// Circuits 2 and 5 and phases A and C are selected, so neither field has a common value to show.
// With only the phase box ticked, OK writes B to the two selected cables; circuits, marks and the
// unselected third cable stay as they were.
TEST_F(CircuitDialog, SelectionOfTwoCircuitsLeavesTheEditEmptyAndAPhaseAloneChangesOnlyPhases) {
  TChangeCircuitNbrForm& d = Open({{.circuit = 2, .selected = 1, .reference = 1.0},
                                   {.circuit = 5, .phase = "C", .selected = 1},
                                   {.circuit = 7}});
  EXPECT_EQ(d.CircuitNbrEdit->text(), "");
  EXPECT_EQ(d.PhaseCb->currentIndex(), -1);
  EXPECT_FALSE(d.OkButton->isEnabled());
  EXPECT_FALSE(d.PhaseCb->isEnabled());
  d.NewPhaseIdCH->setChecked(true);
  EXPECT_TRUE(d.PhaseCb->isEnabled());
  d.PhaseCb->setCurrentText("B");
  ASSERT_TRUE(d.OkButton->isEnabled());
  d.OkButton->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(At(0, cable::PhaseId).toString(), "B");
  EXPECT_EQ(At(1, cable::PhaseId).toString(), "B");
  EXPECT_EQ(At(2, cable::PhaseId).toString(), "A");
  EXPECT_EQ(Circuits(), (std::vector<int>{2, 5, 7}));
  EXPECT_EQ(Marks(), (std::vector<double>{1.0, -1.0, -1.0}));
}

// The three cables share circuit 4 but not a phase, so only the number is filled in. Their common
// feeder F4 is listed once, not once per cable.
TEST_F(CircuitDialog, OneCircuitShowsItsNumberAndNoPhaseAndNoSelectionShowsZero) {
  TChangeCircuitNbrForm& d = Open({{.circuit = 4, .selected = 1},
                                   {.circuit = 4, .phase = "B", .selected = 1},
                                   {.circuit = 4, .phase = "C", .selected = 1}});
  EXPECT_EQ(d.CircuitNbrEdit->text(), "4");
  EXPECT_EQ(d.PhaseCb->currentIndex(), -1);
  EXPECT_EQ(d.NewFeederCB->currentText(), "F4");
  EXPECT_EQ(d.NewFeederCB->count(), 1);
  // This Open() destroys the dialog behind `d`, so it has to be the last check of the test.
  EXPECT_EQ(Open({{.circuit = 4}}).CircuitNbrEdit->text(), "0");
}

TEST_F(CircuitDialog, RefusedEntriesKeepTheDialogOpenAndTheTableUntouched) {
  struct Case {
    QString circuit;
    QString feeder;
    bool phaseTicked;
    QString message;
  };
  // The third feeder name has 11 characters, one more than allowed. The fourth has exactly 10 and
  // passes, so the ticked but unchosen phase is what gets refused; phases A and B in the selection
  // leave that box empty.
  const Case cases[] = {
      {"-", "", false, "Invalid value entered!"},
      {"0", "", false, "Invalid value entered!"},
      {"3", "FEEDER12345", false, "Error! 'Feeder Id' is too long. Maximum length is 10."},
      {"3", "FEEDER1234", true, "Error! No phase Id has been selected. Choose one please."},
  };
  for (const Case& c : cases) {
    // A new table and dialog for each case, so no tick or text is carried over from the case
    // before.
    TChangeCircuitNbrForm& d = Open({{.circuit = 2, .selected = 1}, {.circuit = 5, .phase = "B", .selected = 1}});
    d.NewCircuitNumberCH->setChecked(true);
    testing::Retype(d.CircuitNbrEdit, c.circuit);
    if (!c.feeder.isEmpty()) {
      d.NewFeederIdCH->setChecked(true);
      d.NewFeederCB->setEditText(c.feeder);
    }
    d.NewPhaseIdCH->setChecked(c.phaseTicked);
    // Cleared after the typing, so that the one message counted comes from the OK click.
    messages.Clear();
    d.OkButton->click();
    ASSERT_EQ(messages.Count(), 1u) << c.circuit.toStdString();
    EXPECT_EQ(messages.Last().text, c.message);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Circuits(), (std::vector<int>{2, 5}));
  }
}

// The point, comma and letter are dropped one by one while the digits around them stay, so
// "1.5,x2" ends as 152.
TEST_F(CircuitDialog, CircuitNumberEditTakesNoDecimalPoint) {
  TChangeCircuitNbrForm& d = Open({{.circuit = 2, .selected = 1}});
  d.NewCircuitNumberCH->setChecked(true);
  testing::Retype(d.CircuitNbrEdit, "1.5,x2");
  EXPECT_EQ(d.CircuitNbrEdit->text(), "152");
}

// The selected cable takes the reference mark along to circuit 3. As only one circuit can be the
// reference, the B and C cables left behind fall to -1.0, and circuit 2 stays unmarked.
TEST(CircuitChange, MovingOneReferenceCableOutKeepsItsMarkAndTheRestLoseTheirs) {
  QVariantList table = CableTable({{.selected = 1, .reference = 1.0},
                                   {.phase = "B", .reference = 1.0},
                                   {.phase = "C", .reference = 1.0},
                                   {.circuit = 2, .reference = -1.0}});
  ApplyCircuitChange(table, 4, {.circuit = 3});
  const auto mark = [&](int row) { return table.at(row * kCableFieldCount + cable::RefFrac).toDouble(); };
  // Without a row offset the index reads the first cable.
  EXPECT_EQ(table.at(cable::Circuit).toInt(), 3);
  EXPECT_EQ(mark(0), 1.0);
  EXPECT_EQ(mark(1), -1.0);
  EXPECT_EQ(mark(2), -1.0);
  EXPECT_EQ(mark(3), -1.0);
}

// The two selected cables join the circuit of the first one, which is the reference, and take its
// mark 1.0 whether they had 9.0 or -1.0 before. The unselected cable of circuit 3 keeps its 9.0.
TEST(CircuitChange, CablesMovedIntoTheReferenceCircuitJoinItAlsoFromFixedAmpacity) {
  QVariantList table = CableTable({{.reference = 1.0},
                                   {.circuit = 2, .selected = 1, .reference = 9.0},
                                   {.circuit = 2, .selected = 1, .reference = -1.0},
                                   {.circuit = 3, .reference = 9.0}});
  ApplyCircuitChange(table, 4, {.circuit = 1});
  const auto mark = [&](int row) { return table.at(row * kCableFieldCount + cable::RefFrac).toDouble(); };
  EXPECT_EQ(mark(1), 1.0);
  EXPECT_EQ(mark(2), 1.0);
  EXPECT_EQ(mark(3), 9.0);
}

}  // namespace
}  // namespace velcor::dialogs
