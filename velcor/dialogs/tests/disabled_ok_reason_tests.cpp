// Dialogs whose OK waits for complete entries say beside it what is missing,
// and nothing once OK is enabled.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "velcor/dialogs/multiple_ductbank_setup_form.h"
#include "velcor/dialogs/new_study_exec_dialog.h"
#include "velcor/dialogs/set_up_installation_dialog.h"
#include "velcor/dialogs/tests/design_installation_fixture.h"
#include "velcor/dialogs/tests/typing.h"
#include "velcor/execution/tests/engine_study_tables.h"

namespace velcor::dialogs {
namespace {

using testing::Retype;
using testing::Type;

// Opens five dialogs in turn, makes entries step by step, and compares the text of the reason
// label with the one expected after each step. A case is an opener that readies a dialog and
// returns its OK button, followed by steps that build on one another, so their order counts.
// Reason() starts from the button's own window, which lets one loop serve all the dialogs.
class DisabledOkReason : public testing::SpecificDataDialogTest {
 protected:
  // A label that is absent or hidden gives a marker text, which matches neither a message nor the
  // empty string. With OK enabled the label must therefore still be visible, but blank.
  static QString Reason(const QPushButton& ok) {
    const auto* line = ok.window()->findChild<QLabel*>(QStringLiteral("DisabledOkReasonLabel"));
    return line && line->isVisible() ? line->text() : QStringLiteral("<no line shown>");
  }
  execution::testing::EngineStudyTables studies{tables::XBaseKind};
};

TEST_F(DisabledOkReason, EachStepOfTheEntriesSaysWhatIsStillMissing) {
  struct Step {
    std::function<void()> act;
    QString reason;  // empty: OK is enabled
  };
  struct Case {
    const char* dialog;
    std::function<QPushButton*()> open;
    std::vector<Step> steps;
  };

  // The dialogs are declared before the cases because the lambdas capture them by reference.
  TNewStudyExecForm newStudy(nullptr, studies.location);
  TNewStudyExecForm newExecution(nullptr, studies.location);
  TMultipleDuctbankSetupFrm setup(*form);
  TSetUpInstallationForm installationSetup;
  SetCables(testing::Triangle("A"));
  QVariantList missing = Complete();
  // One gap in otherwise complete data, so that filling in the loss factor is enough to enable OK.
  missing[LossFactorRow] = kStateMissing;
  AddDesign("A", Entry("A"), missing);

  const std::vector<Case> cases{
      {"New Study",
       [&] {
         newStudy.show();
         return newStudy.OkButton;
       },
       {{[] {}, "Enter an ID for the study."},
        {[&] { Type(newStudy.IDStudyEdit, "s1"); }, "Enter a title for the study."},
        {[&] { Type(newStudy.StudyTitleEdit, "Feeder study"); }, "Enter a title for the execution."},
        {[&] { Type(newStudy.ExecTitleEdit, "Summer"); }, ""},
        {[&] { Retype(newStudy.ExecTitleEdit, ""); }, "Enter a title for the execution."}}},
      {"New execution",
       [&] {
         // The title is in place before RequireTitleChange(), and OK is refused until it differs;
         // typing " 2" is enough.
         newExecution.IDStudyEdit->setText("S1");
         newExecution.StudyTitleEdit->setText("Feeder study");
         newExecution.ExecTitleEdit->setText("Exec. 1 - Summer");
         newExecution.LockStudyIdAndTitle();
         newExecution.SetExecutionMode();
         newExecution.RequireTitleChange();
         newExecution.show();
         return newExecution.OkButton;
       },
       {{[] {}, "Enter a different execution title to avoid confusion between executions of the same study."},
        {[&] { Type(newExecution.ExecTitleEdit, " 2"); }, ""}}},
      {"Multiple duct-bank set-up",
       [&] {
         // The 2 soil layers of the second step stay entered, so the 10 standard banks of the
         // third make at least 12, over the limit of 11.
         setup.show();
         return setup.OkButton;
       },
       {{[] {}, "Enter how many duct banks, backfills or soil layers to add."},
        {[&] { Retype(setup.NbSoilLayerEdit, "2"); }, ""},
        {[&] { Retype(setup.NbStandardDuctbankEdit, "10"); }, "At most 11 layers in all: add fewer, please."}}},
      {"Installation set-up",
       [&] {
         installationSetup.SetExecutionForm(*form);
         installationSetup.SetNewSetupMode();
         installationSetup.show();
         return installationSetup.OkButton;
       },
       {{[] {}, "Enter how many circuits of a kind to add."},
        {[&] { Retype(installationSetup.TrefoilEdit, "1"); }, ""}}},
      {"Specific data",
       [&] { return Open().OkButton; },
       {{[] {}, "Complete the data marked red for cable A."},
        {[&] { Retype(specData->LossFactorEdit, "0.25"); }, ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialog);
    QPushButton* ok = c.open();
    for (const Step& step : c.steps) {
      step.act();
      // The empty reason doubles as the expectation that OK is enabled.
      EXPECT_EQ(ok->isEnabled(), step.reason.isEmpty()) << step.reason.toStdString();
      EXPECT_EQ(Reason(*ok), step.reason);
    }
    ok->window()->hide();
  }
}

}  // namespace
}  // namespace velcor::dialogs
