// The external heat source dialog on an open execution window: when OK may
// be pressed, the mode switch, the range checks and what OK writes.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/units.h"
#include "velcor/core/variant_items.h"
#include "velcor/dialogs/heat_source_dialog.h"
#include "velcor/dialogs/program_execution_dialogs.h"
#include "velcor/dialogs/tests/modal_answer.h"
#include "velcor/dialogs/tests/typing.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::dialogs {
namespace {

using core::ItemAsFloat;
using core::ItemAsText;
using testing::Retype;

// Each test starts from a directly buried installation in metric units whose heat source is
// switched off but already has usable values: temperature 60, position 1 and 2, diameter 0.3 and
// no insulation. Tests alter `GeneralData` first and then call `Open`, which hands the form to the
// dialog.
class HeatSourceDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    form = execwindow::testing::OpenNewExecution();
    form->DirectlyBuriedSpeedButton->setChecked(true);
    // A reference, so the writes below land in the form's own list and not in a copy.
    QVariantList& g = form->GeneralData;
    g[general::ExternalHeat] = kFlagNo;
    Write(g, general::HeatTemp, 60.0);
    Write(g, general::XHeat, 1.0);
    Write(g, general::YHeat, 2.0);
    Write(g, general::HeatDiameter, 0.3);
    Write(g, general::HeatSourceInsulated, 0);
    Write(g, general::HeatSourceInsulationDiameter, 0.0);
    Write(g, general::HeatSourceInsulationResistivity, 0.0);
  }
  // Runs after a failed test too, so a test that switches to imperial units need not restore them
  // itself.
  void TearDown() override { core::SetMetricUnits(true); }
  // May be called again within a test to show changed form data; the form is handed over before
  // each showing.
  void Open() {
    dialog.SetExecutionForm(form.get());
    dialog.show();
  }
  // Qt ignores a click on a disabled button, so this has an effect only for a first heat source or
  // after a real change.
  void Ok() { dialog.OkButton->click(); }

  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<execwindow::TExecutionForm> form;
  // Declared last and so destroyed first, while the form it was given still exists.
  THeatSourceForm dialog;
};

// OK depends on the stored switch. With the source off, the values may be accepted as shown; with
// it on, OK waits for a difference from what is stored. The comparison is by value and not by
// text: "1.0" against the shown "1.0000000" is no change, 1.5 is one, and going back to 1 disables
// OK again. Switching the mode also counts as a change.
TEST_F(HeatSourceDialog, AFirstHeatSourceIsAcceptedAsShownAnExistingOneOnlyAfterAChange) {
  Open();
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  EXPECT_EQ(dialog.XEdit->text(), "1.0000000");
  dialog.hide();

  form->GeneralData[general::ExternalHeat] = kFlagYes;
  Open();
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Retype(dialog.XEdit, "1.0");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  Retype(dialog.XEdit, "1.5");
  EXPECT_TRUE(dialog.OkButton->isEnabled());
  Retype(dialog.XEdit, "1");
  EXPECT_FALSE(dialog.OkButton->isEnabled());
  dialog.HeatRadio->click();
  EXPECT_TRUE(dialog.OkButton->isEnabled());
}

// Typing "-10.5" passes through "-" and "-10.", which are not finished numbers, and none of these
// steps may raise a message. The source is marked as existing, so the enabled OK at the end comes
// from the typed changes.
TEST_F(HeatSourceDialog, NumbersAreTypedKeyByKeyWithoutAMessageBreakingIn) {
  form->GeneralData[general::ExternalHeat] = kFlagYes;
  Open();
  const struct {
    QLineEdit* edit;
    const char* keys;
  } cases[] = {{dialog.XEdit, "-1.0"}, {dialog.XEdit, "-.5"}, {dialog.YEdit, ".75"}, {dialog.HeatTempEdit, "-10.5"}};
  for (const auto& c : cases) testing::ExpectTypedWithoutMessage(c.edit, QString::fromLatin1(c.keys), messages);
  EXPECT_TRUE(dialog.OkButton->isEnabled());
}

TEST_F(HeatSourceDialog, HeatModeTakesTheInsulationAwayAndRelabelsTheValue) {
  Write(form->GeneralData, general::HeatSourceInsulated, 1);
  Open();
  EXPECT_TRUE(dialog.HeatSourceInsulationCheckBox->isChecked());
  EXPECT_TRUE(dialog.DiamInsulationEdit->isEnabled());
  dialog.HeatRadio->click();
  EXPECT_EQ(dialog.HeatTempLabel->text(), "Heat");
  EXPECT_FALSE(dialog.HeatSourceInsulationCheckBox->isChecked());
  EXPECT_FALSE(dialog.HeatSourceInsulationCheckBox->isEnabled());
  EXPECT_FALSE(dialog.DiamInsulationEdit->isEnabled());
  // Going back to temperature makes the insulation box available again but does not bring back the
  // tick that heat mode removed.
  dialog.TemperatureRadio->click();
  EXPECT_EQ(dialog.HeatTempLabel->text(), "Temperature");
  EXPECT_TRUE(dialog.HeatSourceInsulationCheckBox->isEnabled());
  EXPECT_FALSE(dialog.HeatSourceInsulationCheckBox->isChecked());
}

// Message 2004 is a warning: the case is accepted and its diameter of 1.0 is stored. The other
// three are refusals, after which the dialog stays open and the form keeps 0.3.
TEST_F(HeatSourceDialog, TheDepthAndDiameterChecks) {
  const struct {
    const char* y;
    const char* diameter;
    std::vector<int> messages;
    bool accepted;
  } cases[] = {{"0.3", "0.5", {2003}, false},
               {"2.0", "1.0", {2004}, true},
               {"4.0", "3.0", {2002}, false},
               {"2.0", "0.005", {2001}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.diameter);
    // The answerer belongs to the fixture and gathers messages over the whole test, so each case
    // has to start empty.
    messages.Clear();
    Open();
    Retype(dialog.YEdit, c.y);
    Retype(dialog.DiamEdit, c.diameter);
    Ok();
    EXPECT_EQ(messages.Numbers(), c.messages);
    EXPECT_EQ(dialog.result() == QDialog::Accepted && !dialog.isVisible(), c.accepted);
    EXPECT_EQ(ItemAsFloat(form->GeneralData[general::HeatDiameter]), c.accepted ? QString(c.diameter).toDouble() : 0.3);
    // The accepted case has stored 1.0. Without this, the refused cases after it would not find
    // the 0.3 they expect.
    Write(form->GeneralData, general::HeatDiameter, 0.3);
    // Showing a dialog does not reset its result, so an earlier Accepted would otherwise carry
    // over into the next case.
    dialog.setResult(0);
  }
}

// Equal is not wide enough: 0.3 around a source of 0.3 is refused with 1451, and 0.4 is accepted.
// After the refusal the dialog stays open, so the second attempt continues from the same entries.
TEST_F(HeatSourceDialog, TheInsulationMustBeWiderThanTheSource) {
  Write(form->GeneralData, general::HeatSourceInsulated, 1);
  Open();
  Retype(dialog.DiamInsulationEdit, "0.3");
  Retype(dialog.ThermalResisInsulationEdit, "1.0");
  Ok();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1451});
  EXPECT_TRUE(dialog.isVisible());
  // A widget has focus only in an active window, so the focus is not demanded where the test's
  // window was never activated.
  EXPECT_TRUE(dialog.DiamInsulationEdit->hasFocus() || !dialog.isActiveWindow());
  Retype(dialog.DiamInsulationEdit, "0.4");
  Ok();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(core::ItemAsInteger(form->GeneralData[general::HeatSourceInsulated]), 1);
  EXPECT_DOUBLE_EQ(ItemAsFloat(form->GeneralData[general::HeatSourceInsulationDiameter]), 0.4);
}

// Positions are typed in feet and diameters in inches: 10 feet x 0.3048 = 3.048 m, and 12 inches x
// 0.0254 = 0.3048 m. The units are switched before the dialog opens.
TEST_F(HeatSourceDialog, ImperialLengthsAreStoredInMetres) {
  core::SetMetricUnits(false);
  Open();
  Retype(dialog.XEdit, "10");
  Retype(dialog.YEdit, "8");
  Retype(dialog.DiamEdit, "12");
  Ok();
  EXPECT_TRUE(messages.Numbers().empty());
  EXPECT_NEAR(ItemAsFloat(form->GeneralData[general::XHeat]), 3.048, 1e-9);
  EXPECT_NEAR(ItemAsFloat(form->GeneralData[general::HeatDiameter]), 0.3048, 1e-9);
}

// Four flags cover the two modes with and without backfill, and OK leaves only the matching one at
// "Y". The flag for a surface temperature without backfill is set beforehand, so the test also
// shows that the old kind is cleared.
TEST_F(HeatSourceDialog, HeatOnABackfillInstallationSetsItsOwnKind) {
  form->DirectlyBuriedSpeedButton->setChecked(false);
  form->BackfillSpeedButton->setChecked(true);
  form->GeneralData[general::SurfaceTemperatureNoBackfill] = kFlagYes;
  Open();
  dialog.HeatRadio->click();
  Ok();
  EXPECT_EQ(ItemAsText(form->GeneralData[general::SurfaceTemperatureNoBackfill]), "N");
  EXPECT_EQ(ItemAsText(form->GeneralData[general::HeatGeneratedNoBackfill]), "N");
  EXPECT_EQ(ItemAsText(form->GeneralData[general::SurfaceTemperatureInBackfill]), "N");
  EXPECT_EQ(ItemAsText(form->GeneralData[general::HeatGeneratedInBackfill]), "Y");
  EXPECT_TRUE(form->IsModified());
}

// The program's dialog, reached from the window's heat-source button; the
// imperial labels are shown only while it is open.
TEST(HeatSourceCommand, TheButtonOpensTheDialogAndOkSwitchesTheSourceOn) {
  execwindow::testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  auto form = execwindow::testing::OpenNewExecution();
  form->DirectlyBuriedSpeedButton->setChecked(true);
  ProgramExecutionDialogs dialogs;
  core::SetMetricUnits(false);
  QString diameterLabel;
  // Must be arranged before the click further down, which returns only once the modal dialog has
  // closed.
  testing::WhenModalShows<THeatSourceForm>([&diameterLabel](THeatSourceForm& dialog) {
    diameterLabel = dialog.DiamHeatLabel->text();
    Retype(dialog.YEdit, "3");
    Retype(dialog.DiamEdit, "10");
    dialog.OkButton->click();
    // If OK were refused, the dialog would stay open and the click would never return. Rejecting
    // it lets the test go on and fail in its expectations.
    if (dialog.isVisible()) dialog.reject();
  });
  form->HeatSourceSpeedButton->click();
  core::SetMetricUnits(true);
  EXPECT_EQ(diameterLabel, "Diameter of external heat source, inch");
  EXPECT_TRUE(form->HeatSourceSpeedButton->isChecked());
  EXPECT_EQ(ItemAsText(form->GeneralData[general::ExternalHeat]), "Y");
  // Directly buried with the mode left at temperature gives the surface temperature kind without
  // backfill.
  EXPECT_EQ(ItemAsText(form->GeneralData[general::SurfaceTemperatureNoBackfill]), "Y");
}

}  // namespace
}  // namespace velcor::dialogs
