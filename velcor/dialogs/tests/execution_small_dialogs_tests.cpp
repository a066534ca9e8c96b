// The small dialogs of an execution window on the offscreen platform: duct
// fill, save choice, result label editor, sensitivity data and simulation
// parameters.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QMouseEvent>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/dialogs/percentage_duct_fill_dialog.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/save_execution_dialog.h"
#include "velcor/dialogs/sensitivity_data_form.h"
#include "velcor/dialogs/simulation_report_form.h"
#include "velcor/dialogs/single_label_editor_form.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"
#include "velcor/execwindow/execution_window_neighbours.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs {
namespace {

using testing::Retype;
using testing::Type;
using testing::WhenModalShows;

// ---- Duct fill ----

class StoredDuctFill : public DuctFillSetting {
 public:
  int StoredPercentage() override { return percentage; }
  // Counts the stores, so a test can tell no store at all from storing the value already there.
  void StorePercentage(int p) override {
    percentage = p;
    ++writes;
  }
  bool IsServerBackend() override { return server; }
  bool IsAdministrator() override { return administrator; }
  int percentage = 90;
  int writes = 0;
  // By default the setting is not on a server, so the administrator flag matters just to the test
  // that turns the server on.
  bool server = false;
  bool administrator = false;
};

TEST(DuctFillDialog, StepsFromZeroToAHundredOnlyAndIsNeverTypedInto) {
  TPercentageDuctFillForm dialog;
  dialog.SetPercentage(99);
  dialog.show();
  EXPECT_TRUE(dialog.PctDuctFillEdit->isReadOnly());
  // Two steps from 99 would reach 101; the second has no effect and the value stays at 100. The
  // same holds for two steps down from 1.
  dialog.UpDown1->stepUp();
  dialog.UpDown1->stepUp();
  EXPECT_EQ(dialog.GetPercentage(), 100);
  dialog.SetPercentage(1);
  dialog.UpDown1->stepDown();
  dialog.UpDown1->stepDown();
  EXPECT_EQ(dialog.GetPercentage(), 0);
  EXPECT_EQ(dialog.PctDuctFillEdit->text(), "0");
  // The box is read-only, so the typed keys change neither the text nor the percentage.
  Type(dialog.PctDuctFillEdit, "55");
  EXPECT_EQ(dialog.GetPercentage(), 0);
}

// The three cases are OK without a step, OK after two steps (90 to 92), and Cancel after two
// steps. The last shows that stepping alone stores nothing.
TEST(DuctFillDialog, AnswersTrueOnlyWhenOkChangedThePercentage) {
  struct Case {
    int steps;
    bool ok;
    bool changed;
    int stored;
  } cases[] = {{0, true, false, 90}, {2, true, true, 92}, {2, false, false, 90}};
  for (const Case& c : cases) {
    StoredDuctFill setting;
    // The answer is set up first, because the call under test returns only after its modal dialog
    // has closed.
    WhenModalShows<TPercentageDuctFillForm>([&c](TPercentageDuctFillForm& shown) {
      EXPECT_EQ(shown.GetPercentage(), 90);
      for (int i = 0; i < c.steps; ++i) shown.UpDown1->stepUp();
      (c.ok ? shown.OkButton : shown.CancelButton)->click();
    });
    EXPECT_EQ(ChangeDuctFillPercentage(nullptr, setting), c.changed) << c.steps << c.ok;
    EXPECT_EQ(setting.percentage, c.stored);
  }
}

TEST(DuctFillDialog, OnTheServerOnlyTheAdministratorChangesIt) {
  // Declared outside the loop, so the single message counted at the end covers both passes: the
  // refusal for the ordinary user and none for the administrator.
  platform::ui::MessageAnswerer messages;
  for (const bool administrator : {false, true}) {
    StoredDuctFill setting;
    setting.server = true;
    setting.administrator = administrator;
    WhenModalShows<TPercentageDuctFillForm>([](TPercentageDuctFillForm& shown) {
      shown.UpDown1->stepDown();
      shown.OkButton->click();
    });
    EXPECT_EQ(ChangeDuctFillPercentage(nullptr, setting), administrator);
    EXPECT_EQ(setting.writes, administrator ? 1 : 0);
  }
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Only the Administrator has the right to change the percentage duct fill value!");
}

// ---- Save choice ----

TEST(SaveChoiceDialog, AlwaysOpensOnSaveAsIs) {
  ProgramExecutionDialogs dialogs;
  // Starts with the last choice on purpose: a dialog that remembered the round before would open
  // on 2 or 1 in the next one and fail the first check.
  for (const int chosen : {2, 1, 0}) {
    WhenModalShows<TSaveExecForm>([chosen](TSaveExecForm& shown) {
      EXPECT_EQ(shown.ItemIndex(), TSaveExecForm::SaveAsIs);
      EXPECT_EQ(shown.windowTitle(), "Save execution changes... ");
      shown.SetItemIndex(chosen);
      shown.OkButton->click();
    });
    // A value that is no choice, so the number compared below must have come from the dialog.
    int choice = -1;
    ASSERT_TRUE(dialogs.AskSaveChoice(false, choice));
    EXPECT_EQ(choice, chosen);
  }
  WhenModalShows<TSaveExecForm>([](TSaveExecForm& shown) { shown.CancelButton->click(); });
  int choice = -1;
  EXPECT_FALSE(dialogs.AskSaveChoice(false, choice));
}

TEST(SaveChoiceDialog, AUserWhoMayNotWriteTheLibraryKeepsTheFirstTwoChoices) {
  platform::ui::MessageAnswerer messages;
  TSaveExecForm dialog;
  dialog.SetLibraryWriteRefused(true);
  dialog.show();
  dialog.SetItemIndex(TSaveExecForm::UpdateToLibrary);
  dialog.OkButton->click();
  // The refusal leaves the dialog open, so the user can still pick one of the allowed choices.
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text,
            "Sorry! No write permission for updating the CABLE database stored on the server.\n"
            "Ask the administrator to change your right about this database.");
  for (const int allowed : {TSaveExecForm::SaveAsIs, TSaveExecForm::UpdateFromLibrary}) {
    // An accepted OK hides the dialog, so it is shown again for the next choice.
    dialog.show();
    dialog.SetItemIndex(allowed);
    dialog.OkButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << allowed;
  }
  EXPECT_EQ(messages.Count(), 1u);
}

// In the table, a library that is not shared is not refused. In a shared one, level 1 may write
// and level 0 may not, logged on or not, while level -1 is refused just under a logon.
TEST(SaveChoiceDialog, LibraryWriteIsRefusedForReadOnlyAndUnderALogonForAnAbsentRight) {
  struct Case {
    bool shared;
    int level;
    bool loggedOn;
    bool refused;
  } cases[] = {
      {true, 0, true, true},   {true, -1, true, true},    {true, 1, true, false},
      {true, -1, false, false}, {false, 0, true, false},  {true, 0, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(execwindow::IsCableLibraryWriteRefused(c.shared, c.level, c.loggedOn), c.refused)
        << c.shared << " " << c.level << " " << c.loggedOn;
  }
}

// ---- Result label editor ----

QVariantList LabelRecord(int labelColour, int textColour, int chosenPort, int drawnPort) {
  // A label carries two ports: the one the user chose, 0 for none, and the one the drawing used.
  // The tests set them apart to see which of them the editor shows and which it stores.
  QVariantList label(kCableLabelSize);
  Write(label, label::BackgroundColor, labelColour);
  Write(label, label::FontColor, textColour);
  Write(label, label::ConnectedLine, chosenPort);
  Write(label, label::UsedConnection, drawnPort);
  return label;
}

// Sends the press straight to the widget. sendEvent() returns after it has been handled, so the
// checks can follow at once. No release is sent: the pictures react to the press itself.
void Press(QWidget* picture) {
  const QPointF at(10, 10);
  QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(picture, &press);
}

// The sunken frame is the one sign by which a chosen port is told here.
bool IsPressed(const QFrame& panel) { return panel.frameShadow() == QFrame::Sunken; }

TEST(LabelEditor, OpensOnTheDrawnPortWithOkOffUntilSomethingChanges) {
  TSingleLabelEditorForm dialog;
  // No port was chosen (0) and the drawing used 5, so the editor has to open on 5.
  dialog.SetLabelRecord(LabelRecord(3, 1, 0, 5));
  dialog.show();
  const int rightMiddle = TSingleLabelEditorForm::PanelOfPort(5);
  // Panels count from 1. Checking all of them shows that no second one is sunken.
  for (int panel = 1; panel <= TSingleLabelEditorForm::kPortCount; ++panel)
    EXPECT_EQ(IsPressed(*dialog.PortPanel(panel)), panel == rightMiddle) << panel;
  EXPECT_EQ(dialog.GetConnectionPort(), 5);
  EXPECT_EQ(dialog.ResultLabelColorCB->currentText(), "Blue");
  EXPECT_EQ(dialog.ResultTextLabelColorCB->currentText(), "Black");
  EXPECT_FALSE(dialog.OkButton->isEnabled());

  // The choice is made in code and ColorChange() is called after it; together they stand for the
  // user picking a colour.
  dialog.ResultTextLabelColorCB->setCurrentIndex(3);
  dialog.ColorChange();
  EXPECT_TRUE(dialog.OkButton->isEnabled());

  // The pressed picture released: no port, OK off until another is chosen.
  Press(dialog.PortImage(rightMiddle));
  EXPECT_FALSE(IsPressed(*dialog.PortPanel(rightMiddle)));
  // Without a port OK goes off again, even though the colour change made before still stands.
  EXPECT_EQ(dialog.GetConnectionPort(), 0);
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Press(dialog.PortImage(TSingleLabelEditorForm::PanelOfPort(1)));
  EXPECT_EQ(dialog.GetConnectionPort(), 1);
  EXPECT_TRUE(dialog.OkButton->isEnabled());
}

TEST(LabelEditor, PortsMatchTheirPanelsBothWays) {
  // Indexed by panel - 1: panel 4, for one, belongs to port 5. The loop checks both directions, so
  // a change to one mapping without the other fails.
  const int ports[] = {6, 7, 8, 5, 3, 2, 1, 4};
  for (int panel = 1; panel <= TSingleLabelEditorForm::kPortCount; ++panel) {
    EXPECT_EQ(TSingleLabelEditorForm::PortOfPanel(panel), ports[panel - 1]);
    EXPECT_EQ(TSingleLabelEditorForm::PanelOfPort(ports[panel - 1]), panel);
  }
}

TEST(LabelEditor, LightGrayLooksLikeSilverButStoresItsOwnCode) {
  TSingleLabelEditorForm dialog;
  dialog.SetLabelRecord(LabelRecord(14, 17, 2, 2));
  dialog.show();
  // Taken from the painted sample while colour 14 is loaded, to compare with the sample after the
  // change.
  const QColor silver = dialog.ColorImage->pixmap().toImage().pixelColor(1, 1);
  dialog.ResultLabelColorCB->setCurrentText("Light Gray");
  dialog.ColorChange();
  // Both colours paint as (192, 192, 192), so the stored code has to follow the entry chosen and
  // cannot be found from the painted colour.
  EXPECT_EQ(dialog.GetLabelColorCode(), 16);
  EXPECT_EQ(dialog.GetTextColorCode(), 17);
  EXPECT_EQ(dialog.ColorImage->pixmap().toImage().pixelColor(1, 1), silver);
  EXPECT_EQ(silver, QColor(192, 192, 192));
}

TEST(LabelEditor, PreviewIsTheLabelColourWithHelloWorldInTheTextColour) {
  TSingleLabelEditorForm dialog;
  dialog.SetLabelRecord(LabelRecord(12, 4, 1, 1));  // yellow label, red text
  dialog.show();
  const QImage preview = dialog.PreviewPicture();
  EXPECT_EQ(preview.size(), QSize(221, 43));
  EXPECT_EQ(preview.pixelColor(5, 5), QColor(255, 255, 0));
  // No text left of x = 60 or above y = 10, some red to the right of it.
  int red = 0;
  for (int x = 0; x < preview.width(); ++x) {
    for (int y = 0; y < preview.height(); ++y) {
      // Skips whatever is not clearly red. The yellow background has a green of 255 and drops out,
      // as do blended pixels at the edges of the letters with a green above 100.
      if (preview.pixelColor(x, y).red() < 200 || preview.pixelColor(x, y).green() > 100) continue;
      ++red;
      EXPECT_GE(x, 60);
      EXPECT_GE(y, 10);
    }
  }
  // Without a least count, a preview with no text would pass the position checks, as there would
  // be no red pixel to test.
  EXPECT_GT(red, 20);
}

// Sets up two labelled cables with the same colours: row 0 has no chosen port and was drawn with
// 5, row 1 has port 3 chosen and drawn.
class LabelEditing : public ::testing::Test {
 protected:
  void SetUp() override {
    form = execwindow::testing::OpenNewExecution();
    QList<QVariantList> rows;
    for (const auto& [circuit, chosen, drawn] : {std::tuple{1, 0, 5}, std::tuple{2, 3, 3}}) {
      QVariantList row(kCableFieldCount);
      Write(row, cable::Circuit, circuit);
      Write(row, cable::Label, LabelRecord(2, 1, chosen, drawn));
      rows.append(row);
    }
    form->GeneralData[general::CableTable] = execwindow::testing::CableTableOfRows(rows);
  }
  // The label is a list nested in the flat cable table, at the offset of its row. It is read anew
  // at each call, so it shows what the command stored.
  QVariantList Label(int row) {
    return Read(Read(form->GeneralData, general::CableTable), cable::At(row * kCableFieldCount, cable::Label));
  }
  execwindow::testing::TestNeighbours neighbours;
  ProgramExecutionDialogs dialogs;
  std::unique_ptr<execwindow::TExecutionForm> form;
};

// The ports belong to single labels, so their group is hidden once the change applies to all. Both
// rows get colours 10 and 17, while the chosen ports stay 0 and 3.
TEST_F(LabelEditing, ApplyToAllHidesThePortsAndColoursEveryLabelKeepingPorts) {
  WhenModalShows<TSingleLabelEditorForm>([](TSingleLabelEditorForm& shown) {
    shown.ApplyToAllLabelsCheckBox->click();
    EXPECT_FALSE(shown.PortGroupBox->isVisible());
    shown.ResultLabelColorCB->setCurrentText("Navy");
    shown.ResultTextLabelColorCB->setCurrentText("White");
    shown.ColorChange();
    shown.OkButton->click();
  });
  form->LabelUnderPointer = 1;
  form->EditLabelUnderPointer();
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Read(Label(row), label::BackgroundColor), 10) << row;
    EXPECT_EQ(Read(Label(row), label::FontColor), 17) << row;
  }
  EXPECT_EQ(Read(Label(0), label::ConnectedLine), 0);
  EXPECT_EQ(Read(Label(1), label::ConnectedLine), 3);
}

TEST_F(LabelEditing, ThePortTheDrawingChoseIsNotStoredAsTheUsers) {
  WhenModalShows<TSingleLabelEditorForm>([](TSingleLabelEditorForm& shown) {
    shown.ResultLabelColorCB->setCurrentText("Red");
    shown.ColorChange();
    shown.OkButton->click();
  });
  // Counts from 1: this is the cable in row 0, as the checks below show.
  form->LabelUnderPointer = 1;
  form->EditLabelUnderPointer();
  EXPECT_EQ(Read(Label(0), label::BackgroundColor), 4);
  // The dialog opened with the drawn port 5 pressed. Storing it on a mere colour change would turn
  // the drawing's choice into a fixed one of the user, so 0 has to remain.
  EXPECT_EQ(Read(Label(0), label::ConnectedLine), 0);
}

// ---- Sensitivity data ----

class SensitivityData : public ::testing::Test {
 protected:
  // Four cables on three circuits, since circuit 2 comes twice. The expected numbers of executions
  // are multiples of 3, not 4, so counting cables instead of circuits would fail.
  void SetUp() override {
    form = execwindow::testing::OpenNewExecution();
    QList<QVariantList> rows;
    for (const int circuit : {1, 2, 2, 3}) {
      QVariantList row(kCableFieldCount);
      Write(row, cable::Circuit, circuit);
      rows.append(row);
    }
    form->GeneralData[general::CableTable] = execwindow::testing::CableTableOfRows(rows);
  }
  // Loads a range into the form and shows the dialog afresh, so one test can go through several
  // ranges with the same dialog.
  void Open(const QVariantList& range) {
    form->SetPeakRatingRange(range);
    dialog.SetExecutionForm(*form);
    // Showing a widget that is already visible does nothing, so it is hidden first.
    dialog.hide();
    dialog.show();
    // A click toggles the box, so it is clicked only while unticked.
    if (!dialog.CreateNewExecutionsCB->isChecked()) dialog.CreateNewExecutionsCB->click();
  }
  QString Status() const { return dialog.StatusLabel->text(); }
  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<execwindow::TExecutionForm> form;
  TSensitivityDataForm dialog;
};

TEST_F(SensitivityData, NormalAndEmergencyTemperaturesMakeTwoPerCircuit) {
  // The items are initial and final temperature, step, whether to create executions, title and
  // number of executions. A step of 0 means just the two temperatures, so 2 x 3 circuits gives 6.
  Open({90.0, 100.0, 0.0, false, QString(), 0});
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  EXPECT_EQ(dialog.TemperatureCount(), 2);
  EXPECT_EQ(Status(), "6 more executions will be created in this study with these parameters");
  EXPECT_EQ(dialog.InitialTempLabel->text(), "Normal temperature:");
  EXPECT_FALSE(dialog.StepEdit->isVisible());
  dialog.OkButton->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const QVariantList stored = form->PeakRatingRange();
  // OK sets the create flag and the count, and the empty title has been replaced by a default that
  // holds the keywords.
  EXPECT_EQ(stored, (QVariantList{90.0, 100.0, 0.0, true,
                                  "Peak ratings on ckt $ckt$ for cable id=$cabid$ at temp. $temp$", 6}));
}

TEST_F(SensitivityData, AStepCountsTheTemperaturesTheSaveCreates) {
  struct Case {
    const char* step;
    int count;
    // From 90 to 100, step 4 gives 90, 94 and 98, and the final temperature is pulled back to
    // 98.0. Step 5 lands on 100 exactly. A step of 15 or -2 gives no temperatures and leaves the
    // final one alone.
    const char* finalText;
  } cases[] = {{"4", 3, "98.0"}, {"15", 0, "100.0"}, {"-2", 0, "100.0"}, {"5", 3, "100.0"}};
  for (const Case& c : cases) {
    Open({90.0, 100.0, 0.0, false, QString(), 0});
    // The range is loaded with step 0 in each pass, so this click turns the step on.
    dialog.StepCB->click();
    EXPECT_EQ(dialog.InitialTempLabel->text(), "Initial temperature:");
    Retype(dialog.StepEdit, c.step);
    EXPECT_EQ(dialog.FinalTempEdit->text(), c.finalText) << c.step;
    EXPECT_EQ(Status(), QString("%1 more executions will be created in this study with these parameters")
                            .arg(3 * c.count))
        << c.step;
  }
  // A step that does not fall on the final temperature: the save makes what the dialog announced.
  Open({90.0, 91.0, 0.1, false, QString(), 0});
  // 0.1 has no exact binary form, so repeated steps drift and it is open whether 91 itself is
  // reached. The test therefore compares the two counts with each other, not with a fixed number.
  const int announced = dialog.TemperatureCount();
  // Read back from the box because the dialog may have moved the final temperature to the last
  // step.
  const float final = dialog.FinalTempEdit->text().toFloat();
  EXPECT_EQ(execwindow::TExecutionForm::PeakRatingTemperatures(90.0f, final, 0.1f).size(), announced);
  EXPECT_GE(announced, 10);
}

TEST_F(SensitivityData, OkRefusesWhatCannotMakeExecutions) {
  // The cases in turn: a step of 15 over a span of 10, a step ticked but left at 0, an initial
  // temperature above the final one, and a title without one of its keywords.
  struct Case {
    QVariantList range;
    bool tickStep;
    const char* message;
  } cases[] = {
      {{90.0, 100.0, 15.0, false, QString(), 0}, false,
       "Invalid data entry! The 'step value' is too high. Decrease it please."},
      {{90.0, 100.0, 0.0, false, QString(), 0}, true,
       "Invalid data entry! Please enter a value greater than zero please."},
      {{100.0, 90.0, 0.0, false, QString(), 0}, false,
       "Invalid data entry! The 'Initial\\Normal temperature' value should be less than the "
       "'Final\\Emergency temperature'."},
      {{90.0, 100.0, 0.0, false, "ckt $ckt$ at $temp$", 0}, false,
       "Invalid data entry! Keyword '$cabid$' not found in the title. Use it please."},
  };
  for (const Case& c : cases) {
    // Clears the messages of the case before, so the count of 1 belongs to this one.
    messages.Clear();
    Open(c.range);
    if (c.tickStep) dialog.StepCB->click();
    // A disabled button ignores click(). Enabling it by force lets the click reach the check
    // behind OK, which has to hold by itself.
    dialog.OkButton->setEnabled(true);
    dialog.OkButton->click();
    ASSERT_EQ(messages.Count(), 1u) << c.message;
    EXPECT_EQ(messages.Last().text, c.message);
    EXPECT_TRUE(dialog.isVisible());
  }
  messages.Clear();
  Open({90.0, 100.0, 0.0, false, QString(), 0});
  Retype(dialog.FinalTempEdit, "");
  dialog.OkButton->click();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_EQ(messages.Last().text, "Invalid value entered!");
  // The focus goes to the box that could not be read.
  EXPECT_EQ(dialog.focusWidget(), dialog.FinalTempEdit);
}

TEST_F(SensitivityData, TheExecutionWindowCommandMarksItModifiedOnOk) {
  ProgramExecutionDialogs dialogs;
  form->GeneralData[general::ModeCalc] = kTemperatureMode;
  form->EditSensitivitydata->setEnabled(true);  // the temperature mode's enabling is not under test
  // Cleared here, so that the flag found later can only come from the command.
  form->Modified = false;
  WhenModalShows<TSensitivityDataForm>([](TSensitivityDataForm& shown) { shown.CancelButton->click(); });
  // The command is run in two ways, by the speed button's handler with Cancel and by the menu
  // action with OK. Only OK may mark the window modified.
  form->SensitivitySpeedButtonClick();
  EXPECT_FALSE(form->Modified);
  WhenModalShows<TSensitivityDataForm>([](TSensitivityDataForm& shown) {
    shown.CreateNewExecutionsCB->click();
    shown.OkButton->click();
  });
  form->EditSensitivitydata->trigger();
  EXPECT_TRUE(form->Modified);
  // Item 3 is the flag for creating executions, which the click on the box turned on.
  EXPECT_TRUE(form->PeakRatingRange().value(3).toBool());
}

// ---- Simulation parameters ----

TEST(SimulationParameters, OkWaitsForAChangeOrTheReportBox) {
  TSimulationReportForm dialog;
  dialog.SetSteadyStateMode();
  dialog.SetTemperatureTolerance(0.1f);
  dialog.SetCurrentTolerance(1.0f);
  dialog.SetIterationCount(100);
  // Level 6 goes with an unticked report box; ticking it makes the level 7, unticking brings back
  // 6.
  dialog.SetPrintLevel(6);
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "Simulation and report parameters for Steady State Analysis");
  EXPECT_FALSE(dialog.TransientSimulationParametersGroupBox->isVisible());
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  // The same value retyped is no change. Further down "1" counts as equal to the loaded 1.0, so it
  // is the number that is compared and not the text.
  Retype(dialog.ConvergenceAmpEdit, "1.0");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Retype(dialog.ConvergenceAmpEdit, "2");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  Retype(dialog.ConvergenceAmpEdit, "1");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  dialog.IterationReportCB->click();
  // The ticked box is enough to enable OK, though the numbers are back at their loaded values.
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  EXPECT_EQ(dialog.GetPrintLevel(), 7);
  dialog.IterationReportCB->click();
  EXPECT_EQ(dialog.GetPrintLevel(), 6);
}

// Each value lies just outside its range: 101 iterations against 100 at most, 0.5 amps against 1
// at least.
TEST(SimulationParameters, OkChecksTheRangesOfTheShownGroup) {
  struct Case {
    bool transient;
    const char* edit;
    const char* value;
    const char* message;
  } cases[] = {
      {true, "TransientNumberOfIterationsEdit", "20", "20 is out of range. Range allowed is 25 to 100"},
      {false, "ConvergenceTemperatureEdit", "6", "6.0000 is out of range. Range allowed is 0.1000 to 5.0000 degrees"},
      {false, "ConvergenceAmpEdit", "0.5", "0.5000 is out of range. Range allowed is 1.0000 to 10.0000 amps"},
      {false, "IterationsNbreEdit", "101", "101 is out of range. Range allowed is 10 to 100"},
      {true, "TransientStepEdit", "11", "11.0000 is out of range. Range allowed is 1.0000 to 10.0000 degrees"},
  };
  for (const Case& c : cases) {
    platform::ui::MessageAnswerer messages;
    TSimulationReportForm dialog;
    if (c.transient) dialog.SetTransientMode();
    // Fills the other boxes with defaults that lie within their ranges, so the value typed below
    // is the one OK stops at.
    dialog.DefaultsButtonClick();
    dialog.show();
    // The table names the boxes by their object names, so one loop can reach those of both groups.
    auto* edit = dialog.findChild<QLineEdit*>(c.edit);
    Retype(edit, c.value);
    dialog.OkButton->click();
    ASSERT_EQ(messages.Count(), 1u) << c.edit;
    EXPECT_EQ(messages.Last().text, c.message);
    EXPECT_TRUE(dialog.isVisible());
    // The dialog stays open with the focus on the refused box, ready for correction.
    EXPECT_EQ(dialog.focusWidget(), edit);
  }
}

TEST(SimulationParameters, DefaultsOfEachMode) {
  TSimulationReportForm transient;
  transient.SetTransientMode();
  transient.show();
  EXPECT_EQ(transient.windowTitle(), "Simulation parameters for Transient Analysis");
  EXPECT_FALSE(transient.ConvergenceGroupBox->isVisible());
  transient.DefaultsButton->click();
  EXPECT_EQ(transient.TransientToleranceEdit->text(), "0.5");
  EXPECT_EQ(transient.TransientStepEdit->text(), "5.0");
  EXPECT_EQ(transient.TransientNumberOfIterationsEdit->text(), "100");

  TSimulationReportForm steady;
  // Starts with the report box ticked, so the last check shows that Defaults unticks it.
  steady.SetPrintLevel(7);
  steady.show();
  steady.DefaultsButton->click();
  EXPECT_EQ(steady.ConvergenceTemperatureEdit->text(), "0.1");
  EXPECT_EQ(steady.ConvergenceAmpEdit->text(), "1.0");
  EXPECT_EQ(steady.IterationsNbreEdit->text(), "100");
  EXPECT_FALSE(steady.IterationReportCB->isChecked());
}

TEST(SimulationParameters, TheMenuItemsLoadAndStoreTheExecutionsItems) {
  execwindow::testing::TestNeighbours neighbours;
  ProgramExecutionDialogs dialogs;
  auto form = execwindow::testing::OpenNewExecution();
  // A reference into the form, so the reads after OK see what the dialog stored.
  QVariantList& g = form->GeneralData;
  // Below the smallest tolerance that OK accepts, 0.1000. The dialog shows it as 0.1, and OK
  // stores 0.1 although the box was not edited.
  Write(g, general::TemTol, 0.05);
  Write(g, general::MaxNit, 50);
  Write(g, general::Print, 6);
  WhenModalShows<TSimulationReportForm>([](TSimulationReportForm& shown) {
    EXPECT_EQ(shown.ConvergenceTemperatureEdit->text(), "0.1");
    EXPECT_EQ(shown.IterationsNbreEdit->text(), "50");
    // The numbers stay as loaded, so it is the report box that makes OK available; it also takes
    // the print level from 6 to 7.
    shown.IterationReportCB->click();
    shown.OkButton->click();
  });
  form->SimulationReportControlSteadyStateAnalysis->trigger();
  // Compared as float, the type the dialog takes its tolerances in; as a double the stored value
  // need not equal 0.1.
  EXPECT_FLOAT_EQ(static_cast<float>(Read(g, general::TemTol)), 0.1f);
  EXPECT_EQ(Read(g, general::Print), 7);
  EXPECT_TRUE(form->Modified);

  // The transient analysis has an iteration limit of its own, apart from the MaxNit used above,
  // and its menu item has to load and store that one.
  Write(g, general::TrMaxNit, 50);
  WhenModalShows<TSimulationReportForm>([](TSimulationReportForm& shown) {
    Retype(shown.TransientNumberOfIterationsEdit, "60");
    shown.OkButton->click();
  });
  form->SimulationReportControlTransientAnalysis->trigger();
  EXPECT_EQ(Read(g, general::TrMaxNit), 60);
}

}  // namespace
}  // namespace velcor::dialogs
