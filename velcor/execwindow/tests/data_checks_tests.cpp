// The checks before save and solve: one fault, one message, one code.

#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;
using execution::testing::Specific;
using testing::TestNeighbours;

// Joins the rows into one flat table and closes it with an extra row whose first field is 0, so
// even a table without cables holds that end row.
QVariantList Table(const QList<QVariantList>& rows) {
  QVariantList table;
  for (const QVariantList& row : rows) table += row;
  QVariantList end(kCableFieldCount);
  end[0] = 0;
  return table + end;
}

// A cable at depth 1.0. The layout is "s" for a single-core cable, "t" for trefoil and "3" for a
// three-core cable, which belongs on phase ABC. Rows that don't give an x share x = 0.
QVariantList Row(int circuit, const char* phase, const char* layout = "s", const char* id = "X1", double x = 0.0) {
  return CableRow(circuit, phase, id, x, 1.0, 100.0, -1.0, 1.0, layout);
}

QVariantList WithFeeder(QVariantList row, const char* feeder) {
  row[cable::FeederId] = feeder;
  return row;
}

// A named backfill layer of 1 m by 1 m at x = 2n.
QVariant Layer(int n) {
  QVariantList entry = EmptyLayer();
  // Numbers start at 1 while names and indexes start at 0. At 1 m wide and 2 m apart, layers 0 and
  // 1 span x from 0 to 1 and 2 to 3, so they don't overlap until a test moves one.
  entry[layer::Number] = n + 1;
  entry[layer::Name] = QString("B%1").arg(n);
  entry[layer::Type] = layer::Backfill;
  entry[layer::XLeft] = 2.0 * n;
  entry[layer::YTop] = 1.0;
  entry[layer::Width] = 1.0;
  entry[layer::Height] = 1.0;
  return entry;
}

// Opens a new, directly buried execution for each test. Tests that loop over cases call SetUp
// again to get a fresh form, but the neighbours and the collected messages carry on from case to
// case, so those tests compare against an earlier count or clear the records.
class DataChecks : public ::testing::Test {
 protected:
  void SetUp() override {
    form = testing::OpenNewExecution();
    form->DirectlyBuriedSpeedButton->setChecked(true);
  }

  // Declared before the form so that they outlive it: members are destroyed in reverse order, the
  // form first.
  TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

// Each case changes one thing on a fresh form and expects 1 for valid data, or a negative code
// with exactly one message. The order of the checks matters too: a circuit with two designs and
// two feeders reports the designs, -6, and not the feeders, -9.
TEST_F(DataChecks, ValidationStopsAtTheFirstFaultWithItsMessage) {
  using Setup = std::function<void(TExecutionForm&)>;
  const auto layers = [](int count) {
    return Setup([count](TExecutionForm& f) {
      f.DirectlyBuriedSpeedButton->setChecked(false);
      f.MultipleDuctbanksSpeedButton->setChecked(true);
      QVariantList entries;
      // Layer returns a QVariant, so each layer becomes one nested entry, unlike the cable table,
      // where rows are joined flat.
      for (int n = 0; n < count; ++n) entries.append(Layer(n));
      f.GeneralData[general::LayerTable] = entries;
      f.SetLayerCount(count);
    });
  };
  const auto transientCircuits = [](const char* circuits) {
    return Setup([circuits](TExecutionForm& f) {
      f.GeneralData[general::Transient] = "Y";
      f.GeneralData[general::TransientOption] = 1;
      QVariantList option = TransientOptionDefaults(1);
      // The list holds circuit numbers separated by ^. Too many and too few share code -18 but
      // have their own messages, 1393 and 1392, while a list that names no circuit passes.
      option[transient::CircuitList(1)] = circuits;
      f.GeneralData[general::TransientOptionData(1)] = option;
    });
  };
  // Unequal loading needs a reference circuit: without one the check gives -4, and with the
  // automatic flag at 1 the same cables pass.
  const auto unequal = [](int autoReference) {
    return Setup([autoReference](TExecutionForm& f) {
      f.Unequallyloaded->setChecked(true);
      f.GeneralData[general::AutoRefCircuitFlag] = autoReference;
    });
  };
  // Circuit 1 is three single-core cables on A, B and C; circuit 2 is one three-core cable of
  // another design. On its own this table is valid, so a fault in the cases that use it comes from
  // their setup.
  const QList<QVariantList> twoCircuits = {Row(1, "A"), Row(1, "B"), Row(1, "C"), Row(2, "ABC", "3", "X3")};
  struct Case {
    const char* name;
    QList<QVariantList> rows;
    int code;
    int message;             // 0: none
    const char* text = "";   // part of the message
    Setup setup = nullptr;
  } cases[] = {
      {"empty table", {}, -1, 1106},
      {"undefined cable", {Row(1, "A", "s", "<none>")}, -2, 1107},
      {"phases A, A, B", {Row(1, "A"), Row(1, "A"), Row(1, "B")}, -8, 1305},
      {"phases A, B, C", {Row(1, "A"), Row(1, "B"), Row(1, "C")}, 1, 0},
      {"single cable on B", {Row(1, "B")}, -8, 1300, "phase A should"},
      {"three-core cable on A", {Row(1, "A", "3")}, -8, 1300, "phase ABC should"},
      {"single-core cable on ABC", {Row(1, "ABC")}, -8, 1299},
      {"trefoil on B", {Row(1, "A", "t"), Row(1, "B", "t")}, -8, 1304},
      {"two feeders", {WithFeeder(Row(1, "A"), "F1"), WithFeeder(Row(1, "B"), "F2")}, -9, 1303, "circuit 1"},
      {"two designs and two feeders", {WithFeeder(Row(1, "A"), "F1"), WithFeeder(Row(1, "B", "s", "X2"), "F2")}, -6,
       1302},
      {"two layouts of a design", {Row(1, "A", "s"), Row(2, "A", "d")}, -11, 1315},
      {"three-core cables in one circuit", {Row(1, "ABC", "3"), Row(1, "ABC", "3")}, -10, 1301},
      {"no reference circuit", twoCircuits, -4, 1125, "", unequal(0)},
      {"automatic reference circuit", twoCircuits, 1, 0, "", unequal(1)},
      {"transient data naming 3 of 2 circuits", twoCircuits, -18, 1393, "", transientCircuits("1^2^3")},
      {"transient data naming 1 of 2 circuits", twoCircuits, -18, 1392, "", transientCircuits("1")},
      {"transient data naming no circuit", twoCircuits, 1, 0, "", transientCircuits("")},
      {"twelve named layers", twoCircuits, -19, 1422, "", layers(12)},
      {"eleven named layers", twoCircuits, 1, 0, "", layers(11)},
  };
  for (const Case& c : cases) {
    SetUp();
    form->GeneralData[general::CableTable] = Table(c.rows);
    if (c.setup) c.setup(*form);
    // Messages of earlier cases are still in the list, so the case is judged by how many it adds.
    const std::size_t before = messages.Count();
    EXPECT_EQ(form->ValidateExecutionData(), c.code) << c.name;
    if (c.message == 0) {
      EXPECT_EQ(messages.Count(), before) << c.name;
      continue;
    }
    // Stops the test if no message came, because the lines below read the last one and would
    // otherwise judge the message of an earlier case.
    ASSERT_EQ(messages.Count(), before + 1) << c.name;
    EXPECT_EQ(messages.Last().number, c.message) << c.name;
    EXPECT_TRUE(messages.Last().text.contains(c.text)) << c.name << ": " << messages.Last().text.toStdString();
  }
}

TEST_F(DataChecks, OverlappingLayersSelectTheLastOneThatOverlaps) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  form->GeneralData[general::CableTable] = Table({Row(1, "ABC", "3")});
  QVariantList moved = Layer(2).toList();
  // With its left edge at 0.5 and a width of 1, the layer spans 0.5 to 1.5 and covers half of
  // layer 0, which spans 0 to 1.
  moved[layer::XLeft] = 0.5;  // over layer 0
  moved[layer::Type] = layer::NonStandardDuctbank;
  QVariantList picked = Layer(0).toList();
  picked[layer::Mark] = 1;  // the user's own pick
  form->GeneralData[general::LayerTable] = QVariantList{picked, Layer(1), moved};
  form->SetLayerCount(3);
  EXPECT_EQ(form->ValidateExecutionData(), -22);
  EXPECT_EQ(messages.Last().number, 1426);
  EXPECT_EQ(form->GetSelectedLayer(), 2);
  // Read back from the stored table, to show that the mark has left layer 0 and moved to layer 2,
  // not just that the selected index changed.
  QList<int> marks;
  for (const QVariant& entry : execution::LayerTableOf(form->GeneralData))
    marks.append(entry.toList().value(layer::Mark).toInt());
  EXPECT_EQ(marks, (QList<int>{0, 0, 1})) << "the layer the repair works on is the only one selected";
}

TEST_F(DataChecks, SpecificDataMustMatchTheFormationOfEachDesign) {
  // Design F lies flat, design T in a triangle.
  const QList<QVariantList> rows = {
      Row(1, "A", "s", "F", -0.2), Row(1, "B", "s", "F", 0.0), Row(1, "C", "s", "F", 0.2),
      CableRow(2, "A", "T", 2.0, 1.0, 100.0), CableRow(2, "B", "T", 2.1, 1.1, 100.0),
      CableRow(2, "C", "T", 1.9, 1.1, 100.0)};
  // Bonding must suit the formation: a triangular option on the flat design F gives 1316, a flat
  // option on the triangular design T gives 1317. With both wrong both messages appear, so this
  // check goes on after its first fault.
  struct {
    int bondingF;  // SpecificData item 2: 1 is a triangular option, 2 a flat one
    int bondingT;
    std::vector<int> messages;
  } cases[] = {
      {2, 1, {}},
      {1, 1, {1316}},
      {2, 2, {1317}},
      {1, 2, {1316, 1317}},
  };
  for (const auto& c : cases) {
    SetUp();
    form->GeneralData[general::CableTable] = Table(rows);
    QVariantList f = Specific("F");
    f[specific::Bonding] = c.bondingF;
    QVariantList t = Specific("T");
    t[specific::Bonding] = c.bondingT;
    form->SpecificData = {QVariant(f), QVariant(t)};
    // The spacing states start at 0, so a 2 found in the first item afterwards was put there by
    // the check. It is expected for exactly the design whose bonding does not fit.
    form->SpacingData = {QVariant(QVariantList(kSpacingStateCount, 0)), QVariant(QVariantList(kSpacingStateCount, 0))};
    const std::size_t before = messages.Count();
    EXPECT_EQ(form->CheckSpecificData(), c.messages.empty());
    std::vector<int> shown = messages.Numbers();
    // Drops the messages of earlier cases, leaving those this call showed.
    shown.erase(shown.begin(), shown.begin() + static_cast<long>(before));
    EXPECT_EQ(shown, c.messages) << c.bondingF << c.bondingT;
    EXPECT_EQ(form->SpacingData[0].toList()[0].toInt() == 2, c.bondingF == 1);
    EXPECT_EQ(form->SpacingData[1].toList()[0].toInt() == 2, c.bondingT == 2);
  }
}

// A solve of all executions opens no dialog: its log names the cable whose
// specific data are incomplete and where they are completed.
TEST_F(DataChecks, IncompleteSpecificDataAreNamedWithTheirPlaceWhenNoDialogOpens) {
  int code = 0;
  form->GeneralData[general::CableTable] = Table({Row(1, "ABC", "3")});
  form->SpecificData = {QVariant(Specific("X1"))};
  // Index 0 is X1, the only design in the specific data, and the log line must name it.
  neighbours.dialogs.incompleteDesign = 0;
  EXPECT_FALSE(form->CheckExecutionData(code, false));
  EXPECT_EQ(messages.Last().number, 1109);
  ASSERT_FALSE(form->CalculationLog.isEmpty());
  EXPECT_EQ(form->CalculationLog.last().text,
            "    --> Specific installation data incomplete for cable X1: Edit > Specific Installation data... (F6) "
            "completes them.");
}

TEST_F(DataChecks, CheckExecutionDataAsksForTransientDataLast) {
  int code = 0;
  form->GeneralData[general::CableTable] = Table({Row(1, "ABC", "3")});
  // The flag is false, so no window may open; the code comes back through the first argument, 1
  // when the data are valid.
  EXPECT_TRUE(form->CheckExecutionData(code, false));
  EXPECT_EQ(code, 1);
  form->TransientAnalysis->setChecked(true);
  EXPECT_FALSE(form->CheckExecutionData(code, false));
  EXPECT_EQ(messages.Last().number, 1241);
  // Transient analysis is still switched on without data, yet the code is -1 for the empty table:
  // the cable checks come before the question of transient data.
  form->GeneralData[general::CableTable] = Table({});
  EXPECT_FALSE(form->CheckExecutionData(code, false));
  EXPECT_EQ(code, -1);
}

TEST_F(DataChecks, TheTransientDataCommandOpensTheDialogWhenTheDataAllowIt) {
  form->GeneralData[general::CableTable] = Table({Row(1, "ABC", "3")});
  form->TransientAnalysis->setChecked(true);
  form->EditTransientdata->setEnabled(true);
  // The menu command and the speed button lead to the same dialog, so the count goes to 1 here and
  // to 2 after the click.
  form->EditTransientdata->trigger();
  EXPECT_EQ(neighbours.transientData.opened, 1);
  form->TransientSpeedButton->setEnabled(true);
  form->TransientSpeedButton->click();
  EXPECT_EQ(neighbours.transientData.opened, 2);

  // Asked to, the checks open it when the option is missing or names other circuits.
  form->TransientSpeedButton->setEnabled(false);  // no load assignments asked for
  int code = 0;
  // The check still returns false after opening the dialog; the caller has to check again once the
  // data are there.
  EXPECT_FALSE(form->CheckExecutionData(code, true));
  EXPECT_EQ(neighbours.transientData.opened, 3);
  form->GeneralData[general::Transient] = "Y";
  form->GeneralData[general::TransientOption] = 1;
  QVariantList option = TransientOptionDefaults(1);
  // Names circuits 1 and 2 while the table has only circuit 1, so the stored option no longer fits
  // and the dialog opens a fourth time.
  option[transient::CircuitList(1)] = "1^2";
  form->GeneralData[general::TransientOptionData(1)] = option;
  EXPECT_FALSE(form->CheckExecutionData(code, true));
  EXPECT_EQ(code, -18);
  EXPECT_EQ(neighbours.transientData.opened, 4);

  // Without cables the installation data window starts a new set-up instead.
  form->GeneralData[general::CableTable] = Table({});
  // Calls the handler directly because the button was disabled above, and click() on a disabled
  // button does nothing. The dialog count must stay at 4.
  form->TransientSpeedButtonClick();
  EXPECT_EQ(neighbours.transientData.opened, 4);
  EXPECT_TRUE(neighbours.companions.shown.contains(CompanionWindow::InstallationData));
  EXPECT_TRUE(neighbours.companions.calls.contains("SetUpNewInstallation 1"));
}

// Asked to open windows, the check brings up the one where the fault can be mended and still
// returns false with the fault's code. Cable faults lead to the installation data window, layer
// faults to the multiple installation window as well.
TEST_F(DataChecks, AFailedCheckOpensTheWindowThatRepairsIt) {
  const auto multiple = [](TExecutionForm& f, QVariantList entries) {
    f.DirectlyBuriedSpeedButton->setChecked(false);
    f.MultipleDuctbanksSpeedButton->setChecked(true);
    f.GeneralData[general::LayerTable] = entries;
    f.SetLayerCount(static_cast<int>(entries.size()));
  };
  QVariantList unnamed = Layer(0).toList();
  unnamed[layer::Name] = "<none>";
  QVariantList withoutDucts = Layer(1).toList();
  // A standard ductbank has to contain ducts, and this layer was made as a backfill without them,
  // so changing its type alone is the fault.
  withoutDucts[layer::Type] = layer::StandardDuctbank;
  QVariantList over = Layer(1).toList();
  over[layer::XLeft] = 0.5;
  struct Case {
    const char* name;
    QList<QVariantList> rows;
    std::function<void(TExecutionForm&)> setup;
    int code;
    QList<CompanionWindow> shown;
    QStringList calls;
  };
  // The command is recorded by its enum number, so the expected text is built from the enum and
  // stays right if the values shift.
  const QString loadsOnCables = QStringLiteral("InstallationDataCommand %1")
                                    .arg(static_cast<int>(InstallationDataCommand::ShowLoadsFocusingCables));
  const Case cases[] = {
      {"no cable", {}, nullptr, -1, {CompanionWindow::InstallationData}, {"SetUpNewInstallation 1"}},
      {"no location", {CableRow(1, "ABC", "X3", 0.0, 0.0, 100.0, -1.0, 1.0, "3")}, nullptr, -3,
       {CompanionWindow::InstallationData}, {}},
      {"no load", {Row(1, "ABC", "3", "X3")},
       [](TExecutionForm& f) {
         // The enabled transient button is what asks for load assignments. With an option chosen
         // but no loads given, the check ends in -7.
         f.GeneralData[general::TransientOption] = 1;
         f.TransientSpeedButton->setEnabled(true);
       },
       -7, {CompanionWindow::InstallationData}, {loadsOnCables}},
      {"unnamed layer", {Row(1, "ABC", "3", "X3")}, [&](TExecutionForm& f) { multiple(f, {QVariant(unnamed)}); }, -20,
       {CompanionWindow::InstallationData, CompanionWindow::MultipleInstallation}, {}},
      {"standard layer without ducts", {Row(1, "ABC", "3", "X3")},
       [&](TExecutionForm& f) { multiple(f, {Layer(0), withoutDucts}); }, -21,
       {CompanionWindow::InstallationData, CompanionWindow::MultipleInstallation}, {"EditSelectedLayer"}},
      {"overlapping layers", {Row(1, "ABC", "3", "X3")}, [&](TExecutionForm& f) { multiple(f, {Layer(0), over}); },
       -22, {CompanionWindow::InstallationData, CompanionWindow::MultipleInstallation}, {}},
  };
  for (const Case& c : cases) {
    SetUp();
    // The records outlive the form, and opening it may add to them, so they are cleared after
    // SetUp and before the check runs.
    neighbours.companions.shown.clear();
    neighbours.companions.calls.clear();
    form->GeneralData[general::CableTable] = Table(c.rows);
    if (c.setup) c.setup(*form);
    int code = 0;
    EXPECT_FALSE(form->CheckExecutionData(code, true)) << c.name;
    EXPECT_EQ(code, c.code) << c.name;
    // The windows must match exactly and in order, while the calls only have to be among those
    // recorded.
    EXPECT_EQ(neighbours.companions.shown, c.shown) << c.name;
    for (const QString& call : c.calls)
      EXPECT_TRUE(neighbours.companions.calls.contains(call)) << c.name << ": " << call.toStdString();
    // The check has to select the faulty layer, index 1, before it asks for EditSelectedLayer,
    // since that call works on the selection.
    if (c.code == -21) {
      EXPECT_EQ(form->GetSelectedLayer(), 1);
    }
  }
  // Not asked to, no window opens.
  SetUp();
  // The same empty table that opened the installation data window above must open nothing when the
  // second argument is false.
  neighbours.companions.shown.clear();
  form->GeneralData[general::CableTable] = Table({});
  int code = 0;
  EXPECT_FALSE(form->CheckExecutionData(code, false));
  EXPECT_TRUE(neighbours.companions.shown.isEmpty());
}

// With multiple installations the answer follows the type of CurrentLayer: a standard ductbank
// counts, a backfill does not. The layer table is left alone here, so CurrentLayer by itself
// decides.
TEST_F(DataChecks, InMultipleInstallationsTheDrawingSaysWhetherThereIsADuctbank) {
  ASSERT_TRUE(form->HasInstallationDrawing());
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  QVariantList standard = Layer(0).toList();
  standard[layer::Type] = layer::StandardDuctbank;
  form->CurrentLayer = standard;
  EXPECT_TRUE(form->HasDuctbank());
  form->CurrentLayer = Layer(0);  // a backfill
  EXPECT_FALSE(form->HasDuctbank());
}

}  // namespace
}  // namespace velcor::execwindow
