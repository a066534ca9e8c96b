/*
 * Tests the transient data dialog against a real execution record of four cables in three circuits
 * and a stand-by window that notes the calls made to it. The record carries the chosen option and
 * one data list per option; in these lists the values of the circuits are joined by ^. Opening a
 * page fills its fields and grid from the record and the cable table, Ok checks them and writes
 * them back, and Cancel restores the option. Because opening may already bring the lists up to
 * date, tests take their picture of the record after Open.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QtTest/QTest>

#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/loads/tests/transient_data_fixture.h"
#include "velcor/loads/transient_data_form.h"
#include "velcor/loads/transient_data_lists.h"
#include "velcor/loads/transient_data_pages.h"
#include "velcor/loads/transient_data_window.h"

namespace velcor::loads {
namespace {

using namespace transient;

// The execution window of the dialog: the test record, each call noted.
class FakeWindow : public TransientDataWindow {
 public:
  // Keeps a reference, not a copy, so what the dialog writes is seen at once by the test; the
  // record must outlive this window.
  explicit FakeWindow(execution::TExecutionRecord& record) : record_(record) {}
  execution::TExecutionRecord& Record() override { return record_; }
  // Options 2, 3 and 6 take the load scaling factors as given. The option is read on each call
  // because the dialog can change it while it is open.
  bool IsCurrentGivenTransientOption() const override {
    const int option = Read(record_.GeneralData, general::TransientOption);
    return option == 2 || option == 3 || option == 6;
  }
  void SetModified() override { calls.append("SetModified"); }
  void ClearResults() override { calls.append("ClearResults"); }
  void UpdateInstallationDataButtons() override { calls.append("UpdateInstallationDataButtons"); }
  void Repaint() override { calls.append("Repaint"); }
  int AnalysisKind() const override { return 0; }
  QStringList CircuitEventList(int) const override { return {}; }
  int SimulationMethod() const override { return 999; }
  QStringList calls;

 private:
  execution::TExecutionRecord& record_;
};

class TransientDataFormTest : public ::testing::Test, public testing::TransientRecord {
 protected:
  // The engine kind is a setting of the whole program, so a test that changes it would otherwise
  // affect those that run after it.
  void TearDown() override { core::SetCurrentEngineKind(core::EngineKind::XBase); }

  // The dialog opened as the execution window opens it, on item 69's page.
  std::unique_ptr<TTransientDataForm> Open(int option) {
    // The option has to be in the record, and the window attached, before the start page is
    // selected from them. Options 1 to 6 open their own page, 0 opens the page on which an option
    // is chosen.
    Record().GeneralData[general::TransientOption] = option;
    auto dialog = std::make_unique<TTransientDataForm>();
    dialog->SetExecutionForm(fake);
    dialog->SelectStartPage();
    dialog->show();
    return dialog;
  }
  static QString CellText(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    // A cell that was not filled has no item; it counts as empty text.
    return item ? item->text() : QString();
  }
  static QStringList Row(QTableWidget* grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c) cells.append(CellText(grid, row, c));
    return cells;
  }
  // Types `text` into a cell of the grid, as the user does after moving to it.
  static void TypeInto(QTableWidget* grid, int row, int column, const QString& text) {
    // Leaving the current cell first makes the move a real change even when the grid already
    // stands on the target. Each text then begins anew and replaces the old content, as the checks
    // expect: 15 typed over 1.0 gives 15.
    grid->setCurrentCell(-1, -1);
    grid->setCurrentCell(row, column);
    for (const QChar c : text) QTest::keyClick(grid, c.toLatin1());
  }
  static void Retype(QLineEdit* edit, const QString& text) {
    // The selection makes the keys replace the old text. Keys are sent instead of calling setText
    // so that the field's own rules and its change handling take part.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }
  // The resolutions of a new record (0) are below their minimums.
  static void SetResolutions(const QList<QLineEdit*>& edits) {
    for (QLineEdit* edit : edits) Retype(edit, "1");
  }

  // The base class that owns the record is built before the members, so the reference handed over
  // here is already valid.
  FakeWindow fake{Record()};
  platform::ui::MessageAnswerer messages;
};

// The record counts components from 1 and the radio group from 0, so conductor is 1 in the one and
// 0 in the other. Ok stays disabled until something changes.
TEST_F(TransientDataFormTest, ANewRecordShowsConductorOnEveryPage) {
  EXPECT_EQ(Option(1), (QVariantList{1, 0, 0, 0.0, "", "", "", "", 1, 0}));
  EXPECT_EQ(Option(6).at(OptionSixMark).toDouble(), -1.0);
  for (int option = 1; option <= kTransientOptionCount; ++option) {
    auto dialog = Open(option);
    EXPECT_EQ(dialog->ComponentGroup(option)->ItemIndex(), 0) << option;
    EXPECT_EQ(Read(Option(option), Component), 1) << option;
    EXPECT_FALSE(dialog->OkButton->isEnabled()) << option;
  }
}

TEST_F(TransientDataFormTest, TheOptionPageChoosesAPageAndCancelPutsTheOptionBack) {
  auto dialog = Open(0);
  EXPECT_EQ(dialog->Notebook1->currentIndex(), TTransientDataForm::kOptionPage);
  EXPECT_EQ(dialog->windowTitle(), "Transient data");
  EXPECT_EQ(dialog->TransientOptionRG->ItemIndex(), -1);
  EXPECT_FALSE(dialog->TransientOptionsButton->isEnabled());
  // Ok without a choice ends like Cancel and must not touch the execution window.
  dialog->OkButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(fake.calls.isEmpty());

  dialog = Open(0);
  // The radio group counts from 0, so index 3 is option 4. The index is set before the click is
  // sent, as the click's handler works with the choice made.
  dialog->TransientOptionRG->SetItemIndex(3);
  emit dialog->TransientOptionRG->Click();
  dialog->OkButton->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Notebook1->currentIndex(), 3);
  EXPECT_EQ(dialog->windowTitle(), "Ampacity as a Function of Temperature");
  // Ok on the option page turns to the chosen page and does not close the dialog. The option is
  // already in the record at this point, which is why Cancel below has to put the 0 back.
  EXPECT_EQ(Read(Record().GeneralData, general::TransientOption), 4);
  EXPECT_EQ(Text(4, option4::Circuits), "1^2^3");
  EXPECT_TRUE(dialog->OkButton->isEnabled());  // the click on the option counted as a change
  dialog->TransientOptionsButton->click();
  EXPECT_EQ(dialog->Notebook1->currentIndex(), TTransientDataForm::kOptionPage);
  dialog->CancelButton->click();
  EXPECT_EQ(Read(Record().GeneralData, general::TransientOption), 0);
}

TEST_F(TransientDataFormTest, BackToTheSameOptionKeepsWhatWasTypedAnotherOptionDoesNot) {
  auto dialog = Open(6);
  Retype(dialog->TempTimeRangt1Edit, "2");
  Retype(dialog->TempTimeRangt2Edit, "48");
  // Goes through the option page as a user would. A failed ASSERT leaves the lambda alone, not the
  // test, so later checks still run.
  const auto choose = [&](int index) {
    dialog->TransientOptionsButton->click();
    ASSERT_EQ(dialog->Notebook1->currentIndex(), TTransientDataForm::kOptionPage);
    dialog->TransientOptionRG->SetItemIndex(index);
    emit dialog->TransientOptionRG->Click();
    dialog->OkButton->click();
    ASSERT_EQ(dialog->Notebook1->currentIndex(), index);
    EXPECT_TRUE(dialog->TransientOptionsButton->isEnabled());
  };
  choose(5);
  EXPECT_EQ(dialog->TempTimeRangt1Edit->text(), "2");
  EXPECT_EQ(dialog->TempTimeRangt2Edit->text(), "48");
  EXPECT_TRUE(dialog->OkButton->isEnabled());

  // Another option's page comes from the record; coming back to this one too.
  choose(4);
  choose(5);
  // The 48 was never stored, so a page filled from the record cannot show it. An unequal check
  // suffices, since the value that comes instead is not the point.
  EXPECT_NE(dialog->TempTimeRangt2Edit->text(), "48");
}

TEST_F(TransientDataFormTest, OptionOneGridShowsOneRowPerCircuitAndExtendsForANewOne) {
  auto dialog = Open(1);
  QTableWidget* grid = dialog->ScaleSolveDataStringGrid;
  // Four cables give three rows, because the two cables of circuit 1 share one. The columns are
  // the circuit, its participation, the factor, the desired temperature and the emergency
  // temperature.
  ASSERT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(Row(grid, 0), (QStringList{"   1", "YES", "1.0", "105", "105"}));
  // COLD has the emergency temperature 0, which is shown as 110.
  EXPECT_EQ(Row(grid, 1), (QStringList{"   2", "YES", "1.25", "110", "110"}));
  // The grid starts on the first column that can be edited; the circuit number before it and the
  // emergency temperature at the end are for reading.
  EXPECT_EQ(grid->currentColumn(), 1);
  EXPECT_FALSE(grid->item(0, 4)->flags() & Qt::ItemIsSelectable);
  EXPECT_TRUE(dialog->ScaleSolveSimultaneouslyCB->isChecked());  // a new record solves simultaneously

  dialog.reset();
  AddFourthCircuit();
  dialog = Open(1);
  // Opening the page lengthens the stored lists to the four circuits before Ok is pressed. The new
  // one gets YES and the factor of its load, 0.5.
  EXPECT_EQ(Text(1, option1::ParticData), "YES^YES^YES^YES");
  EXPECT_EQ(Row(dialog->ScaleSolveDataStringGrid, 3), (QStringList{"   4", "YES", "0.5", "110", "110"}));
}

// Circuits numbered 1 and 3 are the lists' 1 and 2, as the deck numbers them: each row
// shows the section's own number and that circuit's defaults, and a typed factor goes to
// its own cables (the second row showed "2" with the defaults of a circuit without cables,
// and its factor reached no cable).
TEST_F(TransientDataFormTest, CircuitsNumberedOneAndThreeShowEachCircuitsOwnDefaults) {
  NumberCircuitsOneAndThree();
  auto dialog = Open(1);
  QTableWidget* grid = dialog->ScaleSolveDataStringGrid;
  ASSERT_EQ(grid->rowCount(), 2);
  // Circuit 1 now has cables with the factors 1.0, 0.8 and 1.25 and both designs, yet shows 1.0
  // and 105: the first cable speaks for its circuit, not the highest value.
  EXPECT_EQ(Row(grid, 0), (QStringList{"   1", "YES", "1.0", "105", "105"}));
  EXPECT_EQ(Row(grid, 1), (QStringList{"   3", "YES", "0.6", "105", "105"}));
  // The list holds positions, 1 and 2, although the rows show the circuit numbers 1 and 3.
  EXPECT_EQ(Text(1, option1::Circuits), "1^2");
  dialog.reset();

  dialog = Open(3);
  EXPECT_EQ(Row(dialog->TimeSolveDataStringGrid, 1), (QStringList{"   3", "0.6", "105", "105"}));
  dialog.reset();

  dialog = Open(2);
  EXPECT_EQ(Row(dialog->TempSolveDataStringGrid, 1), (QStringList{"   3", "0.6"}));
  Retype(dialog->TempSolveTimeReqEdit, "12");
  TypeInto(dialog->TempSolveDataStringGrid, 1, 1, "3");
  dialog->OkButton->click();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Text(2, option2::ScFactData), "1.0^3.0");
  // The factor typed in the second row must reach circuit 3 by its number, and circuit 1 must keep
  // its own.
  EXPECT_EQ(Record().GetCircuitLoadScalingFactor(3), 3.0);
  EXPECT_EQ(Record().GetCircuitLoadScalingFactor(1), 1.0);
}

TEST_F(TransientDataFormTest, OptionOneParticipationAndCommonTemperature) {
  auto dialog = Open(1);
  QTableWidget* grid = dialog->ScaleSolveDataStringGrid;
  // One letter is enough: y becomes YES and n becomes NO in either case of letter. Any other text
  // stays as typed and does not count as participating, so NO, NO and x together are refused by
  // Ok.
  TypeInto(grid, 0, 1, "y");
  EXPECT_EQ(CellText(grid, 0, 1), "YES");
  for (int row = 0; row < 3; ++row) TypeInto(grid, row, 1, row == 2 ? "x" : "n");
  EXPECT_EQ(CellText(grid, 0, 1), "NO");
  EXPECT_EQ(CellText(grid, 2, 1), "x");
  EXPECT_TRUE(dialog->OkButton->isEnabled());
  dialog->OkButton->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(messages.Last().text,
            "One circuit should have at least a scaling factor greater than zero! Please correct before to continue...");

  // A temperature of 1 is not taken over and the grid keeps 105, whereas 95 goes to every row,
  // participating or not. The exit handler is called by hand because the keys do not move the
  // focus out of the field.
  Retype(dialog->ScaleSolveTempEdit, "1");
  dialog->ScaleSolveTempEditExit();
  EXPECT_EQ(CellText(grid, 0, 3), "105");
  Retype(dialog->ScaleSolveTempEdit, "95");
  dialog->ScaleSolveTempEditExit();
  for (int row = 0; row < 3; ++row) EXPECT_EQ(CellText(grid, row, 3), "95") << row;

  TypeInto(grid, 1, 1, "Y");
  Retype(dialog->ScaleSolveTimeReqEdit, "2");
  // The box is checked for a new record, so this click clears it.
  dialog->ScaleSolveSimultaneouslyCB->click();
  TypeInto(grid, 1, 2, "2");
  dialog->OkButton->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const QVariantList data = Option(1);
  // Once copied to the grid the common temperature is stored as 0; the values that count are in
  // DesTemData.
  EXPECT_EQ(Read(data, option1::Temp), 0);
  EXPECT_EQ(Read(data, option1::TimeReq), 2.0);
  EXPECT_EQ(Read(data, CircuitChosen), 1);
  EXPECT_EQ(Read(data, option1::ParticData), "NO^YES^x");
  // The load of circuit 3 has the factor 0, for which the grid proposes 1.0; this is what gets
  // stored, even for a circuit that takes no part.
  EXPECT_EQ(Read(data, option1::ScFactData), "1.0^2.0^1.0");
  EXPECT_EQ(Read(data, option1::DesTemData), "95^95^95");
  EXPECT_EQ(Read(data, CircuitNumber), 1);
  EXPECT_EQ(Record().GetCircuitLoadScalingFactor(2), 2.0);
}

// A section of a contingency carries 1 A on its 220 A base: the factor its load
// gives, 0.0045, lies below the range allowed. The dialog proposes the range's
// end in its place, says why under the grid, and its Ok accepts what it
// proposed (it refused its own proposal).
TEST_F(TransientDataFormTest, AFactorOutsideTheRangeIsProposedWithinItWithAWordWhyAndAccepted) {
  struct Case {
    int option;
    std::function<void(TTransientDataForm&)> fillEdits;
  } cases[] = {
      {1,
       [](TTransientDataForm& dialog) {
         Retype(dialog.ScaleSolveTempEdit, "95");
         dialog.ScaleSolveTempEditExit();
         Retype(dialog.ScaleSolveTimeReqEdit, "2");
       }},
      {6,
       [](TTransientDataForm& dialog) {
         Retype(dialog.TempTimeRangt1Edit, "0");
         Retype(dialog.TempTimeRangt2Edit, "24");
         Retype(dialog.TempTimeRest1Edit, "1");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    // Option 1's Ok writes its factors to the load assignments.
    SetLoadFactors({1.0 / 220, 1.0 / 220, 2.2222, 150.0});
    messages.Clear();
    auto dialog = Open(c.option);
    QTableWidget* grid = dialog->Grid(c.option);
    // The participation column of option 1 moves the factor one place to the right; option 6 has
    // no such column.
    const int column = c.option == 1 ? 2 : 1;
    // 1 / 220 = 0.0045 is raised to 0.01 and 150 is lowered to 99.99, while 2.2222 lies within the
    // range and stays. The note therefore speaks of circuits 1 and 3 and leaves out circuit 2.
    EXPECT_EQ(CellText(grid, 0, column).toStdString(), "0.01");
    EXPECT_EQ(CellText(grid, 1, column).toStdString(), "2.2222");
    EXPECT_EQ(CellText(grid, 2, column).toStdString(), "99.99");
    const auto* note = dialog->findChild<QLabel*>(QString::fromLatin1(PageLayout(c.option).pageName) + "ProposalNote");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(note->isHidden());
    EXPECT_EQ(note->text().toStdString(),
              "Circuit 1: its load gives a scaling factor of 0.0045, below the range allowed (0.01 to 99.99); 0.01 is "
              "proposed.\n"
              "Circuit 3: its load gives a scaling factor of 150.0, above the range allowed (0.01 to 99.99); 99.99 is "
              "proposed.");
    c.fillEdits(*dialog);
    dialog->OkButton->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Without a message it is certain that Ok took the proposals as they were; the note under the
    // grid does not count as one.
    EXPECT_EQ(messages.Count(), 0u) << messages.Last().text.toStdString();
  }
}

// The common temperature is stored as 0 once it has filled the grid: reopened,
// its field shows the temperature that every circuit shares (none when they differ).
TEST_F(TransientDataFormTest, TheCommonTemperatureShowsWhatEveryCircuitShares) {
  struct Case {
    int option;
    TextItem desired;
    QLineEdit* TTransientDataForm::*common;
  };
  for (const Case& c : {Case{1, option1::DesTemData, &TTransientDataForm::ScaleSolveTempEdit},
                        Case{3, option3::DesTemData, &TTransientDataForm::TimeSolveTempEdit},
                        Case{5, option5::DesTemData, &TTransientDataForm::TimeScaleTempEdit}}) {
    // Three equal values give 95 in the common field; one that differs gives 0, which means no
    // common temperature.
    for (const auto& [stored, shown] : {std::pair{"95^95^95", "95"}, std::pair{"95^90^95", "0"}}) {
      QVariantList data = Option(c.option);
      Write(data, c.desired, QString::fromLatin1(stored));
      Record().GeneralData[general::TransientOptionData(c.option)] = data;
      auto dialog = Open(c.option);
      EXPECT_EQ((dialog.get()->*c.common)->text(), shown) << c.option << " " << stored;
      // Filling the field from the record must not pass for a change by the user, or Ok would be
      // enabled on opening.
      EXPECT_FALSE(dialog->OkButton->isEnabled()) << "shown, not typed";
    }
  }
}

// Each option's page says what it computes: an emergency rating or a temperature
// or time, from a steady-state preload along the circuits' load curves.
TEST_F(TransientDataFormTest, EachOptionPageSaysWhatItComputes) {
  auto dialog = Open(1);
  const QStringList words = {"Emergency rating", "temperature", "time", "Emergency ratings against temperature",
                             "Emergency ratings against time", "temperature over the range of time"};
  // One dialog is enough, as the pages of all six options exist from the start and their labels
  // can be found without being shown.
  for (int option = 1; option <= kTransientOptionCount; ++option) {
    const auto* purpose = dialog->Notebook1->widget(option - 1)->findChild<QLabel*>(
        dialog->Notebook1->widget(option - 1)->objectName() + QStringLiteral("PurposeLabel"));
    ASSERT_NE(purpose, nullptr) << option;
    EXPECT_TRUE(purpose->text().contains(words.at(option - 1))) << purpose->text().toStdString();
    EXPECT_TRUE(purpose->text().contains(QStringLiteral("preload"))) << option;
  }
}

// The range refusals name the field they refuse.
TEST_F(TransientDataFormTest, OptionSixLimitsTheLoggedEntriesAfterTheRangeChecks) {
  // The entries are counted as (to - from) / resolution + 1: 999 / 1 + 1 = 1000 is just allowed,
  // 1000 / 1 + 1 = 1001 is not. The range of each field is checked earlier, so a resolution of 0
  // is refused before it could divide, and 0.05 gets the range message although it would also give
  // 20001 entries.
  struct Case {
    const char* to;
    const char* resolution;
    const char* factor;
    bool accepted;
    const char* message;
  } cases[] = {
      {"999", "1", "1", true, nullptr},
      {"1000", "1", "1", false,
       "Entry error! Transient will not run because the maximum of 1000 logged entries will be "
       "exceeded. ([Range of time to] - [Range of time from])/[Resolution Hrs]+1 <= 1000)"},
      {"1000", "0.05", "1", false,
       "Resolution (Hrs): 0.0500 is out of range. Range allowed is 0.1000 to 9999.0000 Hrs"},
      {"24", "0", "1", false, "Resolution (Hrs): 0.0000 is out of range. Range allowed is 0.1000 to 9999.0000 Hrs"},
      {"10000", "1", "1", false,
       "Range of time (Hrs) to: 10000.0000 is out of range. Range allowed is 0.0000 to 9999.0000 Hrs"},
      {"24", "1", "0", false,
       "Scaling factors, circuit 1: 0.0000 is out of range. Range allowed is 0.0100 to 99.9900"},
  };
  for (const Case& c : cases) {
    messages.Clear();
    auto dialog = Open(6);
    dialog->activateWindow();
    // The accepted first case is stored in the record and shown by the dialogs that follow, so
    // each case types all of its fields again.
    Retype(dialog->TempTimeRangt1Edit, "0");
    Retype(dialog->TempTimeRangt2Edit, c.to);
    Retype(dialog->TempTimeRest1Edit, c.resolution);
    TypeInto(dialog->TempTimeDataStringGrid, 0, 1, c.factor);
    dialog->OkButton->click();
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted) << c.to << " " << c.resolution;
    // An accepted case raises no message, so there is no last one to compare.
    if (!c.message) continue;
    EXPECT_EQ(messages.Last().text.toStdString(), c.message);
    // The first refusal ends the checks: 10000 hours would also break the limit on entries, but a
    // single message appears.
    EXPECT_EQ(messages.Count(), 1u);
  }
}

// In these options a circuit has either a factor or a desired temperature. A typed temperature
// makes it participate and puts a dash for the factor; a factor above 0 does the reverse. A
// temperature of 0 gives NO with the factor 1.0, and a factor of 0 turns the circuit back to YES
// with its default 105.
TEST_F(TransientDataFormTest, OptionsFourAndFiveDeriveParticipationFromTheTypedCells) {
  auto dialog = Open(5);
  QTableWidget* grid = dialog->TimeScaleDataStringGrid;
  EXPECT_EQ(Row(grid, 0), (QStringList{"   1", "YES", "  -", "105", "105"}));
  TypeInto(grid, 0, 3, "95");
  EXPECT_EQ(Row(grid, 0), (QStringList{"   1", "YES", "  -", "95", "105"}));
  TypeInto(grid, 1, 2, "2.5");
  EXPECT_EQ(Row(grid, 1), (QStringList{"   2", "NO", "2.5", "  -", "110"}));
  TypeInto(grid, 2, 3, "0");
  EXPECT_EQ(Row(grid, 2), (QStringList{"   3", "NO", "1.0", "0", "105"}));
  TypeInto(grid, 2, 2, "0");
  EXPECT_EQ(Row(grid, 2), (QStringList{"   3", "YES", "0", "105", "105"}));
  SetResolutions({dialog->TimeScaleResc1Edit, dialog->TimeScaleSrch1Edit});
  dialog->OkButton->click();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  // A dash is stored as 0 in its list, so each circuit has a value above 0 in just one of the two.
  EXPECT_EQ(Text(5, option5::ScFactData), "0.0^2.5^0.0");
  EXPECT_EQ(Text(5, option5::DesTemData), "95^0^105");

  dialog = Open(4);
  grid = dialog->TempScaleDataStringGrid;
  TypeInto(grid, 0, 2, "1.5");
  EXPECT_EQ(CellText(grid, 0, 1), "   NO");
  TypeInto(grid, 0, 2, "0");
  EXPECT_EQ(CellText(grid, 0, 1), "   YES");
}

// Whole-number fields drop both point and comma, so 9.,5 becomes 95. The time field turns a comma
// into a point. The option 1 grid drops the minus and the comma, giving 15 from -1,5, while the
// option 3 grid accepts the comma as a point.
TEST_F(TransientDataFormTest, KeysFollowTheNumberRulesOfEachField) {
  auto dialog = Open(1);
  Retype(dialog->ScaleSolveTempEdit, "9.,5");
  EXPECT_EQ(dialog->ScaleSolveTempEdit->text(), "95");
  Retype(dialog->ScaleSolveTimeReqEdit, "1,");
  EXPECT_EQ(dialog->ScaleSolveTimeReqEdit->text(), "1.");
  QTableWidget* grid = dialog->ScaleSolveDataStringGrid;
  TypeInto(grid, 0, 2, "-1,5");  // no minus and no comma in this grid
  EXPECT_EQ(CellText(grid, 0, 2), "15");
  TypeInto(grid, 0, 3, "9.5");
  EXPECT_EQ(CellText(grid, 0, 3), "95");

  dialog = Open(3);
  TypeInto(dialog->TimeSolveDataStringGrid, 0, 1, "1,5");
  EXPECT_EQ(CellText(dialog->TimeSolveDataStringGrid, 0, 1), "1.5");
}

TEST_F(TransientDataFormTest, StoringAGivenFactorOptionKeepsTimesAndRaisesNonPositiveFactors) {
  auto dialog = Open(2);
  Retype(dialog->TempSolveTimeReqEdit, "12");
  TypeInto(dialog->TempSolveDataStringGrid, 1, 1, "3");
  dialog->OkButton->click();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(Option(2).at(option2::TimeReq), QVariant(12.0));
  EXPECT_EQ(Text(2, option2::ScFactData), "1.0^3.0^1.0");
  // Circuit 3's cable had the factor 0: it is raised to 1.0.
  const QVariantList cables = Record().GeneralData.at(general::CableTable).toList();
  // The table is one flat list, so the fourth cable starts at 3 x kCableFieldCount. The raised
  // factor is written to the cable itself as well as to the option's list.
  EXPECT_EQ(cables.at(3 * kCableFieldCount + cable::LoadAssignment).toList().at(load::ScalingFactor), QVariant(1.0));
  // The order counts too: the record is marked before the buttons are updated and the drawing is
  // repainted.
  EXPECT_EQ(fake.calls, (QStringList{"SetModified", "UpdateInstallationDataButtons", "Repaint"}));

  dialog = Open(2);
  EXPECT_EQ(dialog->TempSolveTimeReqEdit->text(), "12.000");
}

TEST_F(TransientDataFormTest, TheServerEngineOnlyClearsTheResultsAndTheComponentGoesToEveryOption) {
  // The kind is set before the dialog opens. With this engine Ok calls ClearResults where the
  // xBase one calls SetModified; the other two calls are the same.
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  auto dialog = Open(4);
  SetResolutions({dialog->TempScaleResc1Edit});
  dialog->ComponentGroup(4)->SetItemIndex(2);
  emit dialog->ComponentGroup(4)->Click();
  dialog->OkButton->click();
  ASSERT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(fake.calls, (QStringList{"ClearResults", "UpdateInstallationDataButtons", "Repaint"}));
  // Index 2 in the group is component 3. It was chosen on the page of option 4 but has to be
  // written to the data of all options.
  for (int option = 1; option <= kTransientOptionCount; ++option) EXPECT_EQ(Read(Option(option), Component), 3);
}

TEST_F(TransientDataFormTest, ATextThatIsNoNumberKeepsTheDialogOpenAndTheRecordUnchanged) {
  auto dialog = Open(3);
  dialog->TimeSolveRangeToEdit->clear();
  // Clearing the field by code is not a change by the user, and click() does nothing on a disabled
  // button, so Ok is enabled by hand.
  dialog->OkButton->setEnabled(true);
  const QVariantList before = Record().GeneralData;
  dialog->OkButton->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(messages.Last().number, 1030);
  // The whole record is compared, since a check that failed halfway through the writing would
  // leave an option partly stored.
  EXPECT_EQ(Record().GeneralData, before);

  // The fields must hold valid numbers now, or the check would stop at them and not reach the
  // grid.
  Retype(dialog->TimeSolveRangeToEdit, "5");
  Retype(dialog->TimeSolveResolutionEdit, "1");
  dialog->TimeSolveDataStringGrid->item(1, 1)->setText(QStringLiteral("1..5"));
  dialog->OkButton->click();
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(messages.Last().number, 1030);
  // The grid moves to the row with the bad text, so the user sees which circuit is meant.
  EXPECT_EQ(dialog->TimeSolveDataStringGrid->currentRow(), 1);
  EXPECT_EQ(Record().GeneralData, before);
}

}  // namespace
}  // namespace velcor::loads
