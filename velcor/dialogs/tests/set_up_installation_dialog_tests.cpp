// The installation set-up dialog over a new execution window: totals,
// checks, the rows OK appends and the in-air arrangements.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/cables_in_air_choice.h"
#include "velcor/dialogs/cables_per_phase_dialog.h"
#include "velcor/dialogs/new_cable_rows.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/set_up_installation_dialog.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::Retype;

// The window's cables-in-air dialog: the arrangement the user picks.
struct TestInAirChoice : CablesInAirChoice {
  // Wiring hands the service a pointer to this object, so the destructor wires nullptr. Without
  // that, a later test would reach an arrangement choice that no longer exists.
  TestInAirChoice() { CablesInAirChoiceService().Wire(this); }
  ~TestInAirChoice() override { CablesInAirChoiceService().Wire(nullptr); }
  // The in-air settings are a list nested in the general data. Read gives a copy, so the changed
  // list has to be written back or the new code is lost. Returning true stands for a user who
  // confirmed.
  bool ChooseInAirArrangement(execwindow::TExecutionForm& window) override {
    QVariantList inAir = Read(window.GeneralData, general::InAirSettings);
    Write(inAir, inair::Configuration, code);
    Write(window.GeneralData, general::InAirSettings, inAir);
    return true;
  }
  // Counts the call and sets the configuration to 0, which a test can then read back through the
  // window.
  void RestoreArrangement(execwindow::TExecutionForm& window) override {
    ++restored;
    QVariantList inAir = Read(window.GeneralData, general::InAirSettings);
    Write(inAir, inair::Configuration, 0);
    Write(window.GeneralData, general::InAirSettings, inAir);
  }
  bool InAirOneCoreChosen(execwindow::TExecutionForm&) override { return oneCore; }
  // Arrangement code written into the window when the dialog asks. Set it before Show, as the
  // counts are filled from it while the dialog opens.
  int code = 1;
  // Decides which edit receives the cables: with code 47, true gives 3 three-phase circuits and
  // false gives 9 in SingleThreeEdit.
  bool oneCore = true;
  int restored = 0;
};

// The three fields of a cable record that the row tests compare, copied out of the flat table.
struct Row {
  int circuit;
  QString phase;
  QString layout;
};

// Holds a new execution window with the dialog beside it, and collects the message numbers that
// the dialog raises. Tests press a button on the window first, then call Show.
class SetUp : public ::testing::Test {
 protected:
  SetUp() : window(execwindow::testing::OpenNewExecution()) {}

  // The window is handed over before the mode is set, and both come before show(). show() doesn't
  // block, so the test goes on to type and click. The two counts matter only with add true.
  void Show(bool add = false, int listed = 0, int installed = 0) {
    dialog.SetExecutionForm(*window);
    if (add)
      dialog.SetAddMode(listed, installed);
    else
      dialog.SetNewSetupMode();
    dialog.show();
  }
  QVariantList Table() const { return Read(window->GeneralData, general::CableTable); }
  // The table is one flat list with kCableFieldCount values per cable. Reading stops at the first
  // record whose circuit is 0, which marks an unused row, so used rows are expected to stand
  // together at the start.
  std::vector<Row> Rows() const {
    const QVariantList table = Table();
    std::vector<Row> rows;
    // The bound asks for a whole record, so an empty or cut-off list gives no rows instead of a
    // read past the end.
    for (int o = 0; o + kCableFieldCount <= table.size(); o += kCableFieldCount) {
      const int circuit = Read(table, cable::At(o, cable::Circuit));
      if (circuit == 0) break;
      rows.push_back({circuit, Read(table, cable::At(o, cable::PhaseId)), Read(table, cable::At(o, cable::Layout))});
    }
    return rows;
  }
  // The grid of a "Multiple cables per phase" box, filled and confirmed.
  void CheckMultiple(QCheckBox* box, QStringList counts) {
    // Has to be arranged before the click below, because the click opens the grid modally and
    // returns only after it closes. The counts are captured by value as the answer runs later.
    // Grid rows start at 1 while the list starts at 0.
    WhenModalShows<TMultipleCablesPerPhaseForm>([counts](TMultipleCablesPerPhaseForm& grid) {
      for (int r = 1; r <= counts.size(); ++r) grid.SetCell(1, r, counts.at(r - 1));
      grid.OkButtonClick();
    });
    box->click();
  }
  template <class Dialog>
  void WhenModalShows(std::function<void(Dialog&)> answer) {
    testing::WhenModalShows<Dialog>(std::move(answer));
  }

  // Members are destroyed in reverse order: the dialog goes before the window it was given, and
  // the window before its neighbours.
  execwindow::testing::TestNeighbours neighbours;
  std::unique_ptr<execwindow::TExecutionForm> window;
  TSetUpInstallationForm dialog;
  platform::ui::MessageAnswerer answerer;
};

QColor TextColor(const QLabel* label) { return label->palette().color(QPalette::WindowText); }

// A trefoil group counts as three cables, so 2 groups give 6. With 40 single cables the total is
// 46, one above the limit of 45: the label turns red and OK answers with message 1058.
TEST_F(SetUp, TheTotalFollowsTheCountsAndOkRefusesMoreThanTheTableHolds) {
  window->BackfillSpeedButton->setChecked(true);
  Show();
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  EXPECT_TRUE(dialog.MaximumCableLabel->text().endsWith(" 45."));
  Retype(dialog.TrefoilEdit, "2");
  EXPECT_EQ(dialog.TotalLabel->text(), "6");
  EXPECT_EQ(TextColor(dialog.TotalLabel), QColor(Qt::blue));
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  Retype(dialog.SingleOneEdit, "40");
  EXPECT_EQ(dialog.TotalLabel->text(), "46");
  EXPECT_EQ(TextColor(dialog.TotalLabel), QColor(Qt::red));
  // Copied before the click to show that a refused OK leaves the table as it was and the dialog
  // open.
  const QVariantList before = Table();
  dialog.OkButton->click();
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1058});
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Table(), before);
  // A changed fraction alone is worth an OK.
  Retype(dialog.TrefoilEdit, "0");
  Retype(dialog.SingleOneEdit, "0");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Retype(dialog.FractionEdit, "0.5");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
}

// Two three-phase circuits need 6 ducts. With one cable already installed the 6 ducts are one
// short, so OK gives message 1100. As a new set-up the same 6 cables fit exactly.
TEST_F(SetUp, AStandardDuctBankNeedsADuctForEveryNewCableWhenCablesAreAdded) {
  window->DuctbankSpeedButton->setChecked(true);
  Write(window->GeneralData, general::NonStandardDuctbank, kFlagNo);
  window->SetDuctCount(6);
  Show(true, 1, 1);
  // The expected text is the label's own text with its last word replaced, so only the number is
  // tested: 45 less the one cable listed.
  EXPECT_EQ(dialog.MaximumCableLabel->text(), dialog.MaximumCableLabel->text().section(' ', 0, -2) + " 44.");
  Retype(dialog.ThreePhaseEdit, "2");
  dialog.OkButton->click();
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1100});
  dialog.hide();
  // The answerer keeps earlier numbers, so 1100 must be cleared before the count of 0 below can
  // mean that nothing was raised.
  answerer.Clear();
  Show();
  Retype(dialog.ThreePhaseEdit, "2");
  dialog.OkButton->click();
  EXPECT_EQ(answerer.Count(), 0u);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.CablesWereCreated());
}

// With the migration flag on, a load factor of 0.9 is refused with message 1320. The dialog stays
// usable, so correcting the factor to 1.0 and pressing OK again is enough.
TEST_F(SetUp, MoistureMigrationAsksForALoadFactorOfOne) {
  window->DirectlyBuriedSpeedButton->setChecked(true);
  Write(window->GeneralData, general::MigFlag, kFlagYes);
  Show();
  Retype(dialog.SingleThreeEdit, "1");
  Retype(dialog.LFEdit, "0.9");
  dialog.OkButton->click();
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1320});
  Retype(dialog.LFEdit, "1.0");
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(SetUp, ThreePhaseCircuitsGiveOneRowPerPhaseAndAGridGivesSeveralCablesPerPhase) {
  window->DirectlyBuriedSpeedButton->setChecked(true);
  Show();
  Retype(dialog.ThreePhaseEdit, "2");
  Retype(dialog.CTEdit, "75");
  dialog.OkButton->click();
  ASSERT_EQ(dialog.result(), QDialog::Accepted);
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  // Rows run phase by phase within a circuit. For i = 4, 4 / 3 gives circuit 2 and 4 % 3 gives
  // phase B.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rows[i].circuit, 1 + i / 3) << i;
    EXPECT_EQ(rows[i].phase, QString(QChar(u'A' + i % 3))) << i;
    EXPECT_EQ(rows[i].layout, "s");
  }
  // The bare field offsets below, used without cable::At, read the first record of the table.
  const QVariantList table = Table();
  EXPECT_EQ(Read(table, cable::IdCab), "<none>");
  EXPECT_EQ(Read(table, cable::DuctNo), -1);
  EXPECT_EQ(Read(table, cable::Positions), "All");
  EXPECT_DOUBLE_EQ(Read(table, cable::RefFrac), -1.0);
  EXPECT_DOUBLE_EQ(Read(table, cable::AmpTemp), 75.0);
  EXPECT_EQ(Read(table, cable::Selected), 1);
  EXPECT_EQ(Read(table, cable::Label),
            (QVariantList{-1, -1, 99.0, 99.0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0}));

  // Added to these: the grid's 2 and 3 cables per phase on two new circuits.
  dialog.hide();
  // The six rows made above are the ones listed and installed. The new circuits have 2 and 3
  // cables per phase, so the total is (2 + 3) * 3 = 15 and the table ends with 21 rows.
  Show(true, 6, 6);
  Retype(dialog.ThreePhaseEdit, "2");
  CheckMultiple(dialog.ThreePhaseCB, {"2", "3"});
  EXPECT_TRUE(dialog.ThreePhaseCB->isChecked());
  EXPECT_EQ(dialog.TotalLabel->text(), "15");
  dialog.OkButton->click();
  rows = Rows();
  ASSERT_EQ(rows.size(), 21u);
  // Numbering goes on after circuits 1 and 2. Circuit 3 gets 2 cables on three phases, 6 rows, and
  // circuit 4 gets 3 on three phases, 9 rows.
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.circuit == 3; }), 6);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const Row& r) { return r.circuit == 4; }), 9);
  EXPECT_EQ(Read(Table(), cable::Selected), 0);  // the rows there were
}

// A trefoil group takes one row with phase A and layout "t", although the total on the dialog
// counts it as three cables.
TEST_F(SetUp, TrefoilCircuitsGiveOneRowPerGroup) {
  window->DirectlyBuriedSpeedButton->setChecked(true);
  Show();
  Retype(dialog.TrefoilEdit, "3");
  dialog.OkButton->click();
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows[i].circuit, i + 1);
    EXPECT_EQ(rows[i].phase, "A");
    EXPECT_EQ(rows[i].layout, "t");
  }
  dialog.hide();
  // A new set-up replaces the three rows from before. The grid's 2 and 2 groups give 4 rows, not
  // 7, and circuit numbers start at 1 again.
  Show();
  Retype(dialog.TrefoilEdit, "2");
  CheckMultiple(dialog.TrefoilCB, {"2", "2"});
  dialog.OkButton->click();
  rows = Rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ((std::vector<int>{rows[0].circuit, rows[1].circuit, rows[2].circuit, rows[3].circuit}),
            (std::vector<int>{1, 1, 2, 2}));
}

// The grid still holds 3 and 3 cables per phase, which would make 18 rows. The typed count of 0
// has to win, leaving just the single cable.
TEST_F(SetUp, ACheckedRowWhoseCountWentBackToZeroBuildsNothing) {
  window->DirectlyBuriedSpeedButton->setChecked(true);
  Show();
  Retype(dialog.ThreePhaseEdit, "2");
  CheckMultiple(dialog.ThreePhaseCB, {"3", "3"});
  Retype(dialog.ThreePhaseEdit, "0");
  Retype(dialog.SingleOneEdit, "1");
  EXPECT_EQ(dialog.TotalLabel->text(), "1");
  dialog.OkButton->click();
  EXPECT_EQ(Rows().size(), 1u);
}

// Code 47 is three rows of three columns, so 9 cables. One-core cables become 3 three-phase
// circuits; otherwise the 9 go into SingleThreeEdit.
TEST_F(SetUp, CablesInAirTakeTheCountsOfTheChosenArrangement) {
  window->CabInAirSpeedButton->setChecked(true);
  TestInAirChoice inAir;
  inAir.code = 47;
  Show();
  EXPECT_EQ(dialog.ThreePhaseEdit->text(), "3");
  EXPECT_EQ(dialog.TotalLabel->text(), "9");
  dialog.hide();
  inAir.oneCore = false;
  Show();
  EXPECT_EQ(dialog.SingleThreeEdit->text(), "9");
  EXPECT_TRUE(dialog.CablesTouchingCheckBox->isVisibleTo(&dialog));
  // Cancel puts the arrangement back.
  dialog.CancelButton->click();
  // One restore although the dialog was closed twice: the earlier hide() left the arrangement
  // alone, and only Cancel put it back.
  EXPECT_EQ(inAir.restored, 1);
  EXPECT_EQ(window->GetInAirConfiguration(), 0);
}

// The arrangement with code 1 fills in one single cable. That is cleared so the three-phase
// circuits stand alone: 16 * 3 = 48, above 45.
TEST_F(SetUp, CablesInAirAreHeldToTheTableSizeToo) {
  window->CabInAirSpeedButton->setChecked(true);
  TestInAirChoice inAir;
  Show();
  EXPECT_EQ(dialog.SingleOneEdit->text(), "1");
  Retype(dialog.SingleOneEdit, "0");
  Retype(dialog.ThreePhaseEdit, "16");
  const QVariantList before = Table();
  dialog.OkButton->click();
  EXPECT_EQ(answerer.Numbers(), std::vector<int>{1058});
  EXPECT_EQ(Table(), before);
}

TEST_F(SetUp, InAirRowsAndColumnsFollowTheArrangement) {
  const struct {
    int code, rows, columns;
  } cases[] = {{2, 1, 2}, {50, 1, 3}, {43, 2, 1}, {8, 3, 1}, {9, 1, 1}, {51, 2, 2}, {46, 3, 2}, {47, 3, 3}, {52, 2, 3}};
  // The window is handed over once, without showing the dialog. The code changes afterwards in the
  // loop, so the rows and columns must be read from the window's data on each call.
  dialog.SetExecutionForm(*window);
  for (const auto& c : cases) {
    QVariantList inAir = Read(window->GeneralData, general::InAirSettings);
    Write(inAir, inair::Configuration, c.code);
    Write(window->GeneralData, general::InAirSettings, inAir);
    int rows = 0, columns = 0;
    dialog.GetInAirRowsAndColumns(rows, columns);
    EXPECT_EQ(rows, c.rows) << c.code;
    EXPECT_EQ(columns, c.columns) << c.code;
  }
}

// Goes through the service that opens the dialog modally, so an answer has to be arranged before
// each call. The first call takes the service pointer, the second the object itself.
TEST_F(SetUp, TheDialogsServiceShowsItForANewSetUpOrToAddCables) {
  window->DirectlyBuriedSpeedButton->setChecked(true);
  ProgramExecutionDialogs dialogs;
  using Mode = execwindow::ExecutionWindowDialogs::SetUpMode;
  WhenModalShows<TSetUpInstallationForm>([](TSetUpInstallationForm& shown) {
    EXPECT_FALSE(shown.IsAddMode());
    Retype(shown.SingleThreeEdit, "2");
    shown.OkButton->click();
  });
  bool created = false;
  ASSERT_TRUE(execwindow::ExecutionWindowDialogsService()->ShowSetUpInstallation(*window, Mode::NewSetUp, 0, 0,
                                                                                 created));
  EXPECT_TRUE(created);
  EXPECT_EQ(Rows().size(), 2u);
  WhenModalShows<TSetUpInstallationForm>([](TSetUpInstallationForm& shown) {
    EXPECT_TRUE(shown.IsAddMode());
    // Two cables are listed already, so 45 - 2 = 43 may still be added.
    EXPECT_TRUE(shown.MaximumCableLabel->text().endsWith(" 43."));
    shown.CancelButton->click();
  });
  // The flag is still true from the first call, so this also shows that Cancel sets it back to
  // false.
  EXPECT_FALSE(dialogs.ShowSetUpInstallation(*window, Mode::AddCables, 2, 2, created));
  EXPECT_FALSE(created);
  int rows = 0, columns = 0;
  dialogs.GetInAirRowsAndColumns(*window, rows, columns);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(columns, 2);  // one row of the window's cables
}

// Works on the bare table, without a dialog. Filling 44 rows leaves one free, and the functions
// return how many rows they really wrote.
TEST(NewCableRows, RowsStopAtTheTableEndAndNeverOverwriteAUsedRow) {
  QVariantList table;
  for (int row = 0; row < kMaxCables; ++row) table.append(EmptyCableRecord());
  const NewCableValues values;
  EXPECT_EQ(AddCableRows(table, 44, false, "s", values), 44);
  EXPECT_EQ(NextCircuitNumber(table), 45);
  // Two more three-phase sets find one free row.
  EXPECT_EQ(AddThreeCableCircuits(table, 2, false, "s", values), 1);
  EXPECT_EQ(FirstFreeRow(table), -1);
  // With no free row left the call must return 0 and change nothing, which the copy proves.
  const QVariantList full = table;
  EXPECT_EQ(AddCableRows(table, 1, false, "3", values), 0);
  EXPECT_EQ(table, full);
}

}  // namespace
}  // namespace velcor::dialogs
