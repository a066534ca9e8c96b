// The cables-in-air dialog of an execution window: its first showing,
// choosing and releasing arrangements, Cancel, the riser values in both unit
// systems with their refusals, the riser-parameters-only limits and the
// single-core answer.
#include "velcor/dialogs/cables_in_air_form.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/ui/message_answerer.h"
#include "platform/ui/string_table.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/dialogs/program_cables_in_air.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs::testing {
namespace {

// Registers itself with the service while it lives and unregisters in the destructor, so the
// service keeps no pointer to a destroyed object. The text starts as "before" so that a test can
// see the dialog empty it.
struct RecordingStatusLine : CablesInAirStatusLine {
  RecordingStatusLine() { CablesInAirStatusLineService().Wire(this); }
  ~RecordingStatusLine() override { CablesInAirStatusLineService().Wire(nullptr); }
  QString StatusText() override { return text; }
  void SetStatusText(const QString& t) override { text = t; }
  QString text = QStringLiteral("before");
};

// Runs each test on the dialog that belongs to a newly opened execution window. Tests write the
// stored in-air settings, show the dialog, act on it and read the settings back from the same
// window.
class CablesInAirFormTest : public ::testing::Test {
 protected:
  CablesInAirFormTest() : window(execwindow::testing::OpenNewExecution()), form(TCablesInAirForm::Of(*window)) {
    window->DisablePaint();
  }
  // The unit system is global, so it is put back to metric for the tests that follow, whichever
  // units this one used.
  ~CablesInAirFormTest() override {
    form.hide();
    core::SetMetricUnits(true);
  }
  // Writes the whole settings list in its stored order: code, wind, length, a flag that is false
  // here, and pipe. The OK and Cancel tests compare against this same layout.
  void SetInAir(int code, double wind, double length, int pipe) {
    Write(window->GeneralData, general::InAirSettings, QVariantList{code, wind, length, false, pipe});
  }
  QVariantList InAir() const { return Read(window->GeneralData, general::InAirSettings); }
  // The dialog shown again with stored arrangement `code`, as the general data dialog does it.
  void ShowWith(int code) {
    // Only the first entry is replaced; wind, length and pipe stay as SetInAir left them, so a
    // test may set these values first and then show the dialog.
    Write(window->GeneralData, general::InAirSettings,
          [&] {
            QVariantList inAir = InAir();
            inAir[0] = code;
            return inAir;
          }());
    form.SelectArrangement(code);
    form.show();
  }
  // Sends the key straight to the form, so the result does not depend on which child has the
  // focus.
  void Press(Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&form, &press);
  }

  execwindow::testing::TestNeighbours neighbours;
  execwindow::testing::RecordingFeatures features;
  platform::ui::MessageAnswerer messages;
  RecordingStatusLine status;
  std::unique_ptr<execwindow::TExecutionForm> window;
  // Refers to the dialog obtained from `window`, so it must be declared after the window and is of
  // use only while the window lives.
  TCablesInAirForm& form;
};

TEST_F(CablesInAirFormTest, TheFirstShowingOffersTheInAirPageWithNothingChosen) {
  // Runs in both unit systems: the default riser length of 1.0 m reads 3.28 in feet. Each round
  // ends with reject(), so the next one is a new showing.
  for (const bool metric : {true, false}) {
    core::SetMetricUnits(metric);
    form.show();
    EXPECT_EQ(form.ShownPage(), TCablesInAirForm::InAirPage);
    EXPECT_EQ(form.SelectedPanel(), nullptr);
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_EQ(form.WindVelocityEdit->text(), "0.0");
    EXPECT_EQ(form.RiserLengthEdit->text(), metric ? "1.0" : "3.28");
    EXPECT_TRUE(status.text.isEmpty());
    form.reject();
  }
}

// Choosing 7 releases 4, since one picture at most is pressed; a second click on 7 leaves none,
// which disables OK. Cancel brings back 4, the choice at showing, and the stored settings never
// change on the way.
TEST_F(CablesInAirFormTest, ClickingTheChosenPictureReleasesItAndCancelPutsTheChoiceBack) {
  SetInAir(4, 0.0, 0.0, 0);
  ShowWith(4);
  ASSERT_EQ(form.SelectedPanel(), form.Panel(4));
  form.Toggle(7);
  EXPECT_EQ(form.SelectedPanel(), form.Panel(7));
  EXPECT_TRUE(form.Panel(7)->IsPressed());
  EXPECT_FALSE(form.Panel(4)->IsPressed());
  form.Toggle(7);
  EXPECT_EQ(form.SelectedPanel(), nullptr);
  EXPECT_FALSE(form.OkButton->isEnabled());
  const QVariantList before = InAir();
  form.reject();
  EXPECT_EQ(form.SelectedPanel(), form.Panel(4));
  EXPECT_EQ(InAir(), before);
  EXPECT_EQ(form.result(), QDialog::Rejected);
}

// The stored pipe type 1 becomes 0 for code 45, while wind 2.5 and length 7.0 pass through
// unchanged although their page was not shown.
TEST_F(CablesInAirFormTest, OkOnTheGroupedPageStoresTheCodeWithoutPipeTypeAndKeepsTheRiserValues) {
  SetInAir(2, 2.5, 7.0, 1);
  ShowWith(2);
  form.CabInAirPanelA->onClick();
  EXPECT_FALSE(form.OkButton->isEnabled());  // the chosen picture is on another page
  form.Toggle(45);
  form.OkButtonClick();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(InAir(), (QVariantList{45, 2.5, 7.0, false, 0}));
}

TEST_F(CablesInAirFormTest, RiserValuesAreStoredInMetresAndShownInTheUserUnits) {
  core::SetMetricUnits(false);
  SetInAir(81, 0.0, 1.0, 0);
  ShowWith(81);
  // Entries are in feet and stored times 0.3048: 10 becomes 3.048 and 20 becomes 6.096. Showing
  // the dialog again converts them back, so a round trip gives the typed numbers.
  form.WindVelocityEdit->setText("10");
  form.RiserLengthEdit->setText("20");
  form.OkButtonClick();
  ASSERT_EQ(form.result(), QDialog::Accepted);
  EXPECT_NEAR(Read(InAir(), inair::Wind), 3.048, 1e-9);
  EXPECT_NEAR(Read(InAir(), inair::WindLength), 6.096, 1e-9);
  EXPECT_EQ(Read(InAir(), inair::Configuration), 81);
  ShowWith(81);
  EXPECT_EQ(form.WindVelocityEdit->text(), "10.00");
  EXPECT_EQ(form.RiserLengthEdit->text(), "20.00");
  EXPECT_EQ(form.LengthUnitLabel->text(), "feet");
}

TEST_F(CablesInAirFormTest, RefusedRiserValuesKeepTheDialogOpenAndTheDataAsTheyWere) {
  struct Case {
    bool metric;
    QString wind, length;
    QString message;
    bool windFocused;
  };
  // Limits are checked and reported in the shown units: 999 m reads about 3277.56 feet. Each case
  // breaks one field only, and an empty wind gets the general text 1030 instead of a range.
  for (const Case& c : {Case{true, "1", "0.5", "0.5000 is out of range. Range allowed is 1.0000 to 999.0000 m", false},
                        Case{false, "1", "4000", "4000.0000 is out of range. Range allowed is 3.2800 to 3277.5592 feet",
                             false},
                        Case{true, "1000", "2", "1000.0000 is out of range. Range allowed is 0.0000 to 999.0000 m", true},
                        Case{true, "", "2", platform::ui::StringTable::Text(1030), true}}) {
    core::SetMetricUnits(c.metric);
    // Every case starts from the same stored values, so the comparison after OK shows that a
    // refusal wrote nothing.
    SetInAir(85, 0.0, 1.0, 0);
    ShowWith(85);
    form.WindVelocityEdit->setText(c.wind);
    form.RiserLengthEdit->setText(c.length);
    // Emptied just before OK, so that the count of one covers only what this press reported.
    messages.Clear();
    form.OkButtonClick();
    ASSERT_EQ(messages.Count(), 1u) << c.message.toStdString();
    EXPECT_EQ(messages.Last().text, c.message);
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(InAir(), (QVariantList{85, 0.0, 1.0, false, 0}));
    // The focus goes to the field that was refused, so the user can correct it at once.
    EXPECT_EQ(form.focusWidget(), c.windFocused ? form.WindVelocityEdit : form.RiserLengthEdit) << c.message.toStdString();
    form.reject();
  }
}

TEST_F(CablesInAirFormTest, RiserParametersOnlyKeepsTheCableCountOfTheStoredArrangement) {
  struct Case {
    int code;
    QList<int> refused;
    QList<int> allowed;
    bool coreChoice;
  };
  // Stored 84 admits 82 and 86 but not 81, 83 or 85; stored 83 admits 81 and 85 but not the even
  // codes.
  for (const Case& c : {Case{84, {81, 83, 85}, {82, 86}, false}, Case{83, {82, 84, 86}, {81, 85}, false}}) {
    SetInAir(c.code, 1.0, 2.0, 0);
    // Has to be set again in every round, because the reject() at the end of the round ends the
    // mode.
    form.SetRiserParametersOnlyMode();
    ShowWith(c.code);
    EXPECT_EQ(form.ShownPage(), TCablesInAirForm::RiserPage);
    EXPECT_FALSE(form.CabInAirButton->isEnabled());
    for (const int code : c.refused) {
      form.Toggle(code);
      // A refused click must not select the picture; what stays selected is not checked here.
      EXPECT_NE(form.SelectedPanel(), form.Panel(code)) << c.code << " " << code;
    }
    for (const int code : c.allowed) {
      form.Toggle(code);
      EXPECT_EQ(form.SelectedPanel(), form.Panel(code)) << c.code << " " << code;
    }
    EXPECT_EQ(form.OneCoreRB->isEnabled() && form.OneCoreRB->isVisibleTo(&form), c.coreChoice) << c.code;
    form.reject();
  }
  // Cancel ended the mode: every riser picture can be chosen again.
  ShowWith(84);
  // 81 was refused above with the same stored 84, so choosing it now shows that the limit is gone.
  form.Toggle(81);
  EXPECT_EQ(form.SelectedPanel(), form.Panel(81));
}

// Codes 82, 84 and 86 answer single-core even with the three-core button checked; 81 and 4 follow
// the radio buttons. With nothing chosen the answer is single-core too.
TEST_F(CablesInAirFormTest, SingleCoreWithNothingChosenAndForTrefoilRisersWhateverTheRadioButtonsSay) {
  EXPECT_TRUE(form.IsSingleCore());
  for (const int code : {81, 82, 84, 86, 4}) {
    SetInAir(code, 0.0, 1.0, 0);
    ShowWith(code);
    form.ThreeCoreRB->setChecked(true);
    EXPECT_EQ(form.IsSingleCore(), code == 82 || code == 84 || code == 86) << code;
    form.OneCoreRB->setChecked(true);
    EXPECT_TRUE(form.IsSingleCore()) << code;
    form.reject();
  }
}

// The same keys mean different codes on different pages: 3 on the in-air page is code 3, "a" turns
// to the grouped page, and there 0 is code 50 and "b" is code 52. Return then works as OK and
// stores the last choice.
TEST_F(CablesInAirFormTest, DigitAndLetterKeysChooseOnTheShownPage) {
  form.show();
  Press(Qt::Key_3, "3");
  EXPECT_EQ(form.CurrentCode(), 3);
  Press(Qt::Key_A, "a");
  EXPECT_EQ(form.ShownPage(), TCablesInAirForm::GroupedPage);
  Press(Qt::Key_0, "0");
  EXPECT_EQ(form.CurrentCode(), 50);
  Press(Qt::Key_B, "b");
  EXPECT_EQ(form.CurrentCode(), 52);
  Press(Qt::Key_Return, "\r");
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_EQ(Read(InAir(), inair::Configuration), 52);
}

TEST_F(CablesInAirFormTest, TheGeneralDataDialogAndTheSetUpReachTheWindowsOwnDialog) {
  ProgramExecutionDialogs dialogs;
  QPixmap picture;
  // The answer is prepared before the call below, because that call does not return until the
  // modal dialog is closed.
  WhenModalShows<TCablesInAirForm>([](TCablesInAirForm& shown) {
    shown.Toggle(2);
    shown.OkButtonClick();
  });
  EXPECT_TRUE(GeneralDataNeighboursService()->ChooseInAirArrangement(*window, picture));
  EXPECT_FALSE(picture.isNull());
  EXPECT_EQ(Read(InAir(), inair::Configuration), 2);
  // The modal dialog was the window's own one, not a second instance. That is why the radio button
  // set on `form` next decides what the set-up is told.
  EXPECT_EQ(TCablesInAirForm::Existing(*window), &form);
  form.ThreeCoreRB->setChecked(true);
  EXPECT_FALSE(ProgramCablesInAirChoice().InAirOneCoreChosen(*window));
}

TEST_F(CablesInAirFormTest, AnExecutionOpenedInAirHasItsStoredArrangementChosen) {
  auto other = execwindow::testing::OpenNewExecution();
  ProgramExecutionDialogs dialogs;
  // Code 60 leads to no dialog being created. It comes before 47 because once a dialog exists for
  // the window, its absence can no longer be tested.
  dialogs.SelectInAirArrangement(*other, 60);
  EXPECT_EQ(TCablesInAirForm::Existing(*other), nullptr);
  dialogs.SelectInAirArrangement(*other, 47);
  ASSERT_NE(TCablesInAirForm::Existing(*other), nullptr);
  const ArrangementPanel* chosen = TCablesInAirForm::Existing(*other)->SelectedPanel();
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->Code(), 47);
  EXPECT_TRUE(chosen->IsPressed());
}

}  // namespace
}  // namespace velcor::dialogs::testing
