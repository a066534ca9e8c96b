// The short-circuit dialog on the offscreen platform: defaults, the grid and
// its keys, validation, and Calculate with a stand-in engine script or the
// real steady-state engine.
#include <gtest/gtest.h>

#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "platform/ui/message_answerer.h"
#include "testing/program_run.h"
#include "testing/temp_folder.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/design_installation_data_form.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execution/engine_run_owner.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execution/tests/shipped_library.h"
#include "velcor/execution/ui/calculation_form.h"
#include "velcor/libraries/short_circuit_calculation_form.h"

using namespace velcor::libraries;
using namespace std::chrono_literals;
using velcor::execution::testing::TestProgramState;
using velcor::execution::testing::WiredDeckNeighbours;

namespace {

// Indexes into the cable record, a flat list of items. The tests also use item 0 (ID), 1 (title),
// 115 to 119 (one text per short-circuit component) and 120 to 126 (pipe data).
constexpr int kInstall = 3, kInsulation = 8, kSkid = 10, kSheath = 11, kJacket = 13, kArmour = 14, kServing = 17,
              kScreen = 18, kTape = 19, kArea = 45;

class HostStandIn : public velcor::execution::EngineRunHost {
 public:
  QString CurrentUserId() const override { return "USER1"; }
  bool IsDebugMode() const override { return false; }
  int CountSolvableExecutions() const override { return 1; }
};

// A stand-in engine: each run takes the next line of "codes.txt" as its
// status ("hang" never ends) and writes a report with a preamble, a cable
// line and one result line naming its run.
const char kStandInEngine[] =
    "code=$(head -n 1 codes.txt); sed -i 1d codes.txt\n"
    "n=$(($(cat runs.txt 2>/dev/null || echo 0) + 1)); echo $n > runs.txt\n"
    "for f in d1pc d2pc d4pc; do cp -f $f.txt run$n-$f.txt; done\n"
    "if [ \"$code\" = hang ]; then exec sleep 600; fi\n"
    "printf 'PREAMBLE LINE\\r\\n                    RESULTS OF SHORT CIRCUIT CALCULATIONS\\r\\n"
    "CABLE NO.  1\\r\\nRESULT OF RUN %s\\r\\n' $n > SSTATE.TAB\n"
    "printf '%5s\\r\\n' $code > SSTATE.WRN\n";

QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

}  // namespace

namespace {

// Every test gets its own temporary program folder holding the deck templates and, where a run is
// wanted, an engine script. The dialog under test works on a copy of record_, and its results are
// read back from the form's CableRecord, its memo and the recorded messages.
class ShortCircuitFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    velcor::core::SetProgramFolder(folder_);
    velcor::core::SetMetricUnits(true);
    for (const char* name : {"d1pc.shc", "d2pc.shc", "d4pc.shc", "d8p.shc"})
      std::filesystem::copy_file(velcor::testing::ProgramPath(name), program_.Path() / name);
    calculation_.SetHost(&host_);
    record_ = velcor::execution::testing::Design("SC1");
    // With these four items at 0 the cable has no component but the conductor, so the grid shows a
    // single row. Tests switch on others by setting the item.
    record_[kSheath] = 0;
    record_[kSkid] = 0;
    record_[kArmour] = 0;
    record_[kTape] = 0;
    // The stored component texts are emptied so that the form has to fill in its defaults.
    for (int item = 115; item <= 119; ++item) record_[item] = QString();
  }
  void TearDown() override {
    // A test that stops halfway may leave a run going; it is cancelled here while the folder and
    // the host still exist.
    if (calculation_.IsRunning()) calculation_.CancelButtonClick();
  }

  // The dialog as the cable design window opens it.
  std::unique_ptr<TShortCircuitCalculationForm> Open(const QVariantList& record) {
    auto form = std::make_unique<TShortCircuitCalculationForm>(calculation_, folder_);
    // The record has to be set before show, because the tests read the rows, boxes and defaults
    // straight after Open.
    form->SetCableRecord(record);
    form->show();
    return form;
  }
  void WriteEngine(const QStringList& codes, const char* script = kStandInEngine) {
    program_.Write("kestw.bat", script);
    // One code per line, taken in run order: {"hang", "0"} makes the first run hang and the second
    // succeed. A script passed in by the caller is free to ignore the codes.
    program_.Write("codes.txt", (codes.join('\n') + '\n').toStdString());
  }
  static void Type(TShortCircuitCalculationForm& form, int column, int gridRow, const QString& keys) {
    // Grid rows are counted from 1 here, as in Cell and SetCell, while QTableWidget counts its
    // data rows from 0. Grid row 3 is therefore table row 2.
    form.StringGrid->setCurrentCell(gridRow - 1, column);
    // The keys go to the grid itself, not to a cell editor, so they pass through the form's own
    // key handling.
    QTest::keyClicks(form.StringGrid, keys);
  }
  static QStringList MemoLines(const TShortCircuitCalculationForm& form) {
    return form.ReportMemo->toPlainText().split('\n');
  }

  // The order of these members matters. folder_ is built from program_, wired_ from state_, and
  // calculation_ is destroyed before the host it points to and before the folder its runs work in.
  velcor::testing::TempFolder program_;
  QString folder_ = Text(program_.Path()) + "/";
  TestProgramState state_;
  WiredDeckNeighbours wired_{nullptr, state_};
  platform::ui::MessageAnswerer messages_;
  HostStandIn host_;
  velcor::execution::TCalculationForm calculation_;
  QVariantList record_;
};

// The default final temperature of the conductor depends on the insulation and, for codes 10 and
// 11, on the area: code 10 gives 160 at 300 mm2 but 140 at 400 mm2. An insulation of -1 gives 0.
// The sheath's default depends on its metal and on the covering over it.
TEST_F(ShortCircuitFormTest, EmptyItemsShowTheDefaultsAndTheFinalTemperatureOfTheMaterials) {
  struct Case {
    int insulation;
    double areaMm2;
    int sheath, jacket, serving, screen;
    const char* conductorFinal;
    const char* sheathFinal;
  } cases[] = {
      {12, 500, 0, 0, 0, 3, "250", nullptr},
      {10, 400, 0, 0, 0, 3, "140", nullptr},
      {10, 300, 0, 0, 0, 3, "160", nullptr},
      {11, 300, 0, 0, 0, 3, "150", nullptr},
      {11, 400, 0, 0, 0, 3, "130", nullptr},
      {-1, 400, 0, 0, 0, 3, "0", nullptr},
      // Copper sheath under a PVC jacket: 160, limited by the conductor unless a semi-conductor screen parts them.
      {10, 400, 4, 5, 0, 2, "140", "160"},
      {10, 400, 4, 5, 0, 3, "140", "140"},
      {12, 400, 2, 2, 0, 2, "250", "170"},  // lead under rubber sandwich
      {12, 400, 1, 0, 2, 2, "250", "350"},  // aluminium, no jacket, serving 2
      {12, 400, 2, 0, 2, 2, "250", "170"},  // lead, no jacket, serving 2
      {12, 400, -1, 5, 0, 2, "250", "200"},  // custom metal under PVC
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "insulation " << c.insulation << " sheath " << c.sheath << " jacket "
                                      << c.jacket << " screen " << c.screen);
    QVariantList record = record_;
    record[kInsulation] = c.insulation;
    // The record keeps the area in square metres, so 400 mm2 is stored as 0.0004.
    record[kArea] = c.areaMm2 / 1e6;
    record[kSheath] = c.sheath;
    record[kJacket] = c.jacket;
    record[kServing] = c.serving;
    record[kScreen] = c.screen;
    auto form = Open(record);
    EXPECT_EQ(form->Cell(0, 1), "Conductor");
    // A current of 0 next to a final temperature is the default pairing: the row starts out giving
    // the temperature.
    EXPECT_EQ(form->Cell(1, 1), "0");
    EXPECT_EQ(form->Cell(2, 1), c.conductorFinal);
    EXPECT_EQ(form->Cell(3, 1), "90");
    EXPECT_EQ(form->Cell(4, 1), "0.1");
    // The rows with nullptr have no sheath, so there is no second row to look at.
    if (c.sheathFinal) {
      ASSERT_EQ(form->GridRowOf(ScSheath), 2);
      EXPECT_EQ(form->Cell(2, 2), c.sheathFinal);
    }
  }
}

// Rows and boxes are handed out in the order the components are present, but each component has a
// fixed item in the record. Here armour sits in grid row 3 and box 3, yet is stored in item 119.
TEST_F(ShortCircuitFormTest, ComponentsTakeTheNextRowAndBoxAndAreStoredInTheirOwnItem) {
  QVariantList record = record_;
  record[kSheath] = 4;
  record[kArmour] = 2;
  record[kJacket] = 5;
  record[kServing] = 1;
  // The values are those of columns 1 to 4, followed by the tick: current 0, final temperature
  // 180, then 80, 0.5 and 1 for ticked.
  record[116] = "0,180,80,0.5,1";
  auto form = Open(record);
  ASSERT_EQ(form->StringGrid->rowCount(), 3);
  EXPECT_EQ(form->Cell(0, 2), "Sheath");
  EXPECT_EQ(form->Cell(0, 3), "Armour");
  EXPECT_EQ(form->LinkedBox(ScArmour), form->CheckBoxes[2]);
  EXPECT_EQ(form->CheckBoxes[2]->objectName(), "CheckBox3");
  EXPECT_TRUE(form->LinkedBox(ScSheath)->isChecked());  // the stored flag
  EXPECT_EQ(form->Cell(3, 2), "80");
  // Only three rows are in use, so the fourth box stays hidden.
  EXPECT_FALSE(form->CheckBoxes[3]->isVisible());

  form->LinkedBox(ScArmour)->click();
  Type(*form, 1, 3, "5000");
  form->OkButton->click();
  EXPECT_EQ(form->result(), QDialog::Accepted);
  // Typing the current set the final temperature to 0. 90 and 0.1 are the untouched defaults, and
  // the last 1 is the tick from the click above.
  EXPECT_EQ(form->CableRecord.value(119).toString(), "5000,0,90,0.1,1");
  // The sheath row was not edited, so its text has to come back exactly as it was stored.
  EXPECT_EQ(form->CableRecord.value(116).toString(), "0,180,80,0.5,1");
  EXPECT_EQ(form->CableRecord.value(117).toString(), "");  // no reinforcement row: unchanged
  EXPECT_EQ(messages_.Count(), 0u);
}

TEST_F(ShortCircuitFormTest, CalculateWaitsForATickedBox) {
  auto form = Open(record_);
  ASSERT_EQ(form->StringGrid->rowCount(), 1);
  EXPECT_FALSE(form->CalculateButton->isEnabled());
  form->CheckBoxes[0]->click();
  EXPECT_TRUE(form->CalculateButton->isEnabled());
  // The second click removes the tick, and with no ticked row left there is nothing to calculate.
  form->CheckBoxes[0]->click();
  EXPECT_FALSE(form->CalculateButton->isEnabled());
}

// Current and final temperature exclude each other. Typing into one of the two cells sets the
// other to 0, so a row always ends up with the value typed last.
TEST_F(ShortCircuitFormTest, KeysCarryEitherACurrentOrAFinalTemperature) {
  auto form = Open(record_);
  Type(*form, 1, 1, "20000");
  EXPECT_EQ(form->Cell(1, 1), "20000");
  EXPECT_EQ(form->Cell(2, 1), "0");
  Type(*form, 2, 1, "250");
  EXPECT_EQ(form->Cell(2, 1), "250");
  EXPECT_EQ(form->Cell(1, 1), "0");
  // "-" and letters are swallowed, "," is a decimal point, a second point is refused.
  Type(*form, 4, 1, "-0,5.x2");
  // Key by key: "-" is dropped, "0" is taken, "," becomes ".", "5" is taken, the second "." and
  // the "x" are dropped, and "2" is added, which gives 0.52.
  EXPECT_EQ(form->Cell(4, 1), "0.52");
  QTest::keyClick(form->StringGrid, Qt::Key_Backspace);
  // Backspace takes away one character and leaves the rest of the cell.
  EXPECT_EQ(form->Cell(4, 1), "0.5");
}

// An empty cell is not the same as 0. Clearing the current is refused with 1199 even though the
// row has a final temperature, while the default current of 0 beside it is accepted.
TEST_F(ShortCircuitFormTest, ValidationRefusesTheFirstBadCellOfATickedRow) {
  struct Case {
    int column;
    const char* text;
    int message;  // 1199, or the range check's 2003
  } cases[] = {
      {4, "75", 2003}, {4, "0.0005", 2003}, {4, "", 1199}, {3, "0", 1199}, {1, "", 1199},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "column " << c.column << " '" << c.text << "'");
    auto form = Open(record_);
    // Only ticked rows are under test here, so without the tick the bad cell would not be reached.
    form->CheckBoxes[0]->click();
    form->SetCell(c.column, 1, c.text);
    // Messages are cleared so that the count below belongs to this click alone.
    messages_.Clear();
    form->OkButton->click();
    EXPECT_NE(form->result(), QDialog::Accepted);
    ASSERT_EQ(messages_.Count(), 1u);
    EXPECT_EQ(messages_.Last().number, c.message);
    EXPECT_EQ(form->StringGrid->currentColumn(), c.column);
    // A refused OK must leave the record alone: item 115 is still empty, and the cursor stands on
    // the cell to correct.
    EXPECT_EQ(form->CableRecord.value(115).toString(), "");
  }
  // A current of 0 needs a final temperature.
  auto form = Open(record_);
  form->CheckBoxes[0]->click();
  // The current is 0 by default, so now both are 0 and the row gives nothing to calculate with.
  // Calculate has to refuse this as OK does, with the cursor in the final temperature column.
  form->SetCell(2, 1, "0");
  messages_.Clear();
  form->CalculateButton->click();
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.Last().number, 1199);
  EXPECT_EQ(form->StringGrid->currentColumn(), 2);
}

// Three components are ticked and three runs follow in row order. Run 1 succeeds, while runs 2 and
// 3 end with error codes, so the memo shows a result section and two error sections from one
// click.
TEST_F(ShortCircuitFormTest, EachTickedComponentRunsItsOwnDeckAndAddsItsPartOfTheReport) {
  QVariantList record = record_;
  record[kSheath] = 4;
  record[kSkid] = 1;
  record[kJacket] = 5;
  record[0] = "SC1";
  record[1] = "Test cable";
  auto form = Open(record);
  for (QCheckBox* box : {form->LinkedBox(ScConductor), form->LinkedBox(ScSheath), form->LinkedBox(ScConcentricNeutral)})
    box->click();
  // The sheath gets a current while the conductor keeps its default final temperature, so the
  // decks below show both calculation types.
  form->SetCell(1, form->GridRowOf(ScSheath), "12000");
  WriteEngine({"0", "41001", "41004"});
  form->CalculateButton->click();

  // Engine codes in field 28 of the design record: conductor 1, sheath 3, concentric neutral 2.
  for (const auto& [run, code] : {std::pair{1, "1"}, std::pair{2, "3"}, std::pair{3, "2"}}) {
    // The script copies the decks under the number of its run before it does anything else,
    // because all the runs share the same deck file names.
    const QStringList deck = QString::fromStdString(program_.Read("run" + std::to_string(run) + "-d1pc.txt"))
                                 .split('\n');
    ASSERT_GE(deck.size(), 2);
    // value counts from 0 and returns an empty string past the end, so a short record fails the
    // comparison instead of crashing.
    EXPECT_EQ(deck[1].trimmed().split(',').value(28), code) << "run " << run;
  }
  // The sheath's current and the conductor's final temperature, each with its calculation type.
  const auto deckRecord = [this](int run, const char* deck, int line) {
    return QString::fromStdString(program_.Read("run" + std::to_string(run) + "-" + deck + ".txt"))
        .split('\n')
        .value(line)
        .trimmed()
        .split(',');
  };
  EXPECT_EQ(deckRecord(1, "d2pc", 0).mid(12, 2), (QStringList{"90.0", "250.0"}));
  // Type 1 goes with the final temperature of 250 in d2pc. In the sheath's run the same place
  // holds the current of 12000, and the type is 2. The two decks have to agree, or the engine
  // would read one quantity as the other.
  EXPECT_EQ(deckRecord(1, "d4pc", 2).mid(7, 2), (QStringList{"1", "0.1"}));
  EXPECT_EQ(deckRecord(2, "d2pc", 0).mid(12, 2), (QStringList{"90.0", "12000.0"}));
  EXPECT_EQ(deckRecord(2, "d4pc", 2).mid(7, 2), (QStringList{"2", "0.1"}));
  const QStringList memo = MemoLines(*form);
  ASSERT_GE(memo.size(), 8);
  EXPECT_EQ(memo[0], QString(31, ' ') + "RESULTS OF SHORT CIRCUIT CALCULATIONS");
  // The line is checked only by its start because the date and time change from run to run.
  EXPECT_TRUE(memo[2].startsWith("Report created on "));
  EXPECT_EQ(memo[4], "CABLE ID   : SC1");
  EXPECT_EQ(memo[5], "CABLE TITLE: Test cable");
  // The sections start after eight heading lines. Of the engine's report only "RESULT OF RUN 1"
  // arrives; its preamble, heading and cable number line are left out.
  const QStringList rest = memo.mid(8);
  const QString separator(151, '-');
  const QStringList expected{"COMPONENT CALCULATED: Conductor",
                             "RESULT OF RUN 1",
                             "",
                             separator,
                             "",
                             "COMPONENT CALCULATED: Sheath",
                             "",
                             "   ERROR OCCURED DURING SHORT CIRCUIT CALCULATION!",
                             "",
                             "",
                             "     NO SHEATH PRESENT BUT REQUESTED",
                             "",
                             separator,
                             "",
                             "COMPONENT CALCULATED: Skid/Concentric neutral",
                             "",
                             "   ERROR OCCURED DURING SHORT CIRCUIT CALCULATION!",
                             "",
                             "",
                             "     CABLE CONSTRUCTION NOT COMPLETE",
                             "     MISSING EITHER JACKET OR SERVING",
                             "",
                             separator,
                             ""};
  // A run with an error status has its report replaced by the error text, so no "RESULT OF RUN 2"
  // or "RESULT OF RUN 3" may appear although the script wrote them.
  EXPECT_EQ(rest, expected);
  // These names differ from the memo's headings: the memo says "Skid/Concentric neutral" for the
  // component listed here as "Concentric neutral/skid wire".
  EXPECT_EQ(form->FailedComponents, (QStringList{"Sheath", "Concentric neutral/skid wire"}));
  // Both failures are reported in one closing message, not one message per component.
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_TRUE(messages_.Last().text.contains("Sheath, Concentric neutral/skid wire"));
  EXPECT_TRUE(form->StringGrid->isVisible());
  // The grid and OK have to be usable again after a calculation with errors.
  EXPECT_TRUE(form->OkButton->isEnabled());
}

TEST_F(ShortCircuitFormTest, AnEngineThatNeverEndsIsStoppedAndTheNextComponentStillRuns) {
  QVariantList record = record_;
  record[kSheath] = 4;
  record[kJacket] = 5;
  auto form = Open(record);
  // The hanging script sleeps for 600 seconds, so the limit is cut to 1.5 seconds to keep the test
  // short.
  form->RunTimeout = 1500ms;
  form->LinkedBox(ScConductor)->click();
  form->LinkedBox(ScSheath)->click();
  // A status file left by an earlier run is not taken for this one's.
  program_.Write("SSTATE.WRN", "    0\r\n");
  // The script removes its code line and raises the run counter before it hangs. The next run
  // therefore reads "0" and calls itself run 2.
  WriteEngine({"hang", "0"});
  form->CalculateButton->click();

  EXPECT_EQ(form->FailedComponents, QStringList{"Conductor"});
  ASSERT_EQ(messages_.Count(), 2u);
  // The first of the two messages is about the stopped component and names it.
  EXPECT_TRUE(messages_.Messages()[0].text.contains("'Conductor'"));
  const QStringList memo = MemoLines(*form);
  // A stopped component gets no section in the memo at all, unlike one that ended with an error
  // status.
  EXPECT_FALSE(memo.contains("COMPONENT CALCULATED: Conductor"));
  EXPECT_TRUE(memo.contains("COMPONENT CALCULATED: Sheath"));
  EXPECT_TRUE(memo.contains("RESULT OF RUN 2"));
}

TEST_F(ShortCircuitFormTest, AMissingStatusFileIsAnErrorOfTheComponent) {
  auto form = Open(record_);
  form->CheckBoxes[0]->click();
  // This script writes a report but no SSTATE.WRN. The report alone must not count as success.
  WriteEngine({"0"}, "printf 'RESULTS OF SHORT CIRCUIT CALCULATIONS\\r\\nX\\r\\n' > SSTATE.TAB\n");
  form->CalculateButton->click();
  EXPECT_EQ(form->FailedComponents, QStringList{"Conductor"});
  const QStringList memo = MemoLines(*form);
  EXPECT_TRUE(memo.contains("   ERROR OCCURED DURING SHORT CIRCUIT CALCULATION!"));
  // The report's content is dropped, as with any error of the component.
  EXPECT_FALSE(memo.contains("X"));
}

TEST_F(ShortCircuitFormTest, SaveWritesTheMemoAndAddsTheExtensionWhenMissing) {
  auto form = Open(record_);
  form->ReportMemo->setPlainText("A\nB");
  QString typed;
  QString offered;
  // This takes the place of the file dialog. It captures by reference, so changing typed before a
  // click decides the answer to that click.
  form->AskSaveFileName = [&](const QString&, const QString& last) {
    offered = last;
    return typed;
  };
  typed = folder_ + "report";
  form->SaveButton->click();
  // Each memo line is written with a line end and one empty line follows, so "A\nB" becomes
  // "A\nB\n\n".
  EXPECT_EQ(program_.Read("report.txt"), "A\nB\n\n");
  // The name used last is offered again; one holding ".txt" in any case is kept.
  typed = folder_ + "Other.TXT";
  form->SaveButton->click();
  // The name is remembered with the extension that was added, not as it was typed.
  EXPECT_EQ(offered, folder_ + "report.txt");
  EXPECT_EQ(program_.Read("Other.TXT"), "A\nB\n\n");
}

TEST_F(ShortCircuitFormTest, APipeTypeCableWithoutDiametersAsksForThePipeData) {
  QVariantList record = record_;
  // An install code of 1 makes this a pipe-type cable, which brings up the pipe data button.
  record[kInstall] = 1;
  auto form = Open(record);
  EXPECT_TRUE(form->EnterPipeDataButton->isVisible());
  form->CheckBoxes[0]->click();
  bool opened = false;
  // The answer has to be set up before the click, because the click does not return until the
  // modal dialog is closed.
  velcor::dialogs::testing::WhenModalShows<velcor::dialogs::TSpecDataForm>([&](velcor::dialogs::TSpecDataForm& d) {
    opened = d.IsPipeDataMode();
    d.reject();
  });
  form->CalculateButton->click();
  EXPECT_TRUE(opened);
  ASSERT_EQ(messages_.Count(), 1u);
  // Cancelling the pipe data leaves the diameters missing, so the calculation stops with this
  // message and the memo stays empty.
  EXPECT_EQ(messages_.Last().number, 1452);
  EXPECT_TRUE(form->ReportMemo->toPlainText().isEmpty());

  // OK of the pipe data dialog fills the pipe items from its getters.
  record[120] = 1;
  record[122] = 1;
  record[123] = 1.0;
  // The three diameters grow from inside to overall, in the order of items 124 to 126.
  record[124] = 0.2;
  record[125] = 0.21;
  record[126] = 0.22;
  form = Open(record);
  QVariantList given;
  bool accepted = false;
  velcor::dialogs::testing::WhenModalShows<velcor::dialogs::TSpecDataForm>([&](velcor::dialogs::TSpecDataForm& d) {
    d.accept();  // the pipe dialog's own completeness rules are its tests' matter
    // The getters are read here, while the dialog still exists, and in item order: entry n belongs
    // to item 120 + n.
    given = {d.GetPipeCoatingMaterial(), d.GetPipeCoatingRHJ(),      d.GetPipeMaterial(),
             d.GetPipeFactor(),          d.GetPipeInsideDiameter(),  d.GetPipeOutsideDiameter(),
             d.GetPipeOverallDiameter()};
    accepted = d.result() == QDialog::Accepted;
    // If the dialog refuses accept it would stay open and the click below would never return.
    // Rejecting it lets the test go on and fail at the check of accepted.
    if (d.isVisible()) d.reject();
  });
  form->EnterPipeDataButton->click();
  ASSERT_TRUE(accepted);
  ASSERT_EQ(given.size(), 7);
  // Both sides are compared as numbers, so an item may hold an integer where the getter returns a
  // double.
  for (int n = 0; n < 7; ++n) EXPECT_EQ(form->CableRecord.value(120 + n).toDouble(), given[n].toDouble()) << 120 + n;
}

TEST_F(ShortCircuitFormTest, TheRealEngineRatesTheConductorOfAShippedDesign) {
  // exec puts the engine in place of the shell, so no shell is left waiting around it.
  program_.Write("kestw.bat", "exec '" + velcor::testing::ProgramPath("kestw").string() + "'\n");
  velcor::execution::testing::ShippedLibrary library(program_.Path());
  auto form = Open(library.Design("MV240AL"));
  form->RunTimeout = 30s;
  form->LinkedBox(ScConductor)->click();
  form->SetCell(1, 1, "25000");
  // With the current given and the final temperature at 0, the engine has to work out the
  // temperature, which is the line looked for in the memo.
  form->SetCell(2, 1, "0");
  form->SetCell(4, 1, "1.5");
  form->CalculateButton->click();
  EXPECT_TRUE(form->FailedComponents.isEmpty());
  const QString memo = form->ReportMemo->toPlainText();
  const qsizetype heading = memo.indexOf("COMPONENT CALCULATED: Conductor");
  ASSERT_GE(heading, 0) << memo.toStdString();
  // The search starts at the conductor's heading, and a missing line gives -1, which fails the
  // comparison too.
  EXPECT_GT(memo.indexOf("FINAL SHORT CIRCUIT TEMPERATURE", heading), heading) << memo.toStdString();
  ASSERT_EQ(messages_.Count(), 1u);
  EXPECT_EQ(messages_.Last().text, "Calculation successful! Click OK to continue...");
}

}  // namespace
