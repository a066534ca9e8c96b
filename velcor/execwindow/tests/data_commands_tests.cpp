// The data commands of the execution window after a failed data check: the
// installation data window on the view that completes what is missing.
#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"

namespace velcor::execwindow {
namespace {

using execution::testing::CableRow;

QString Command(InstallationDataCommand command) {
  return QStringLiteral("InstallationDataCommand %1").arg(static_cast<int>(command));
}

class DataCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    form = testing::OpenNewExecution();
    form->DirectlyBuriedSpeedButton->setChecked(true);
    form->GeneralData[general::CableTable] = testing::CableTableOfRows({CableRow(1, "ABC", "X1", 0.0, 1.0, 100.0, -1.0, 1.0, "3")});
  }
  // Transient option 1 asked for, with load assignments: a cable without a load fails the check.
  void AskForLoads() {
    form->GeneralData[general::Transient] = "Y";
    form->GeneralData[general::TransientOption] = 1;
    form->TransientSpeedButton->setEnabled(true);
  }
  bool InstallationDataShown() const { return neighbours.companions.shown.contains(CompanionWindow::InstallationData); }

  testing::TestNeighbours neighbours;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(DataCommands, ACableWithoutALoadOpensTheLoadAssignmentsInsteadOfTheDialog) {
  AskForLoads();
  form->TransientSpeedButtonClick();
  EXPECT_EQ(messages.Last().number, 1153);
  EXPECT_EQ(neighbours.transientData.opened, 0);
  EXPECT_TRUE(InstallationDataShown());
  EXPECT_TRUE(neighbours.companions.calls.contains(Command(InstallationDataCommand::ShowLoadsFocusingCables)));
}

TEST_F(DataCommands, TheCableDesignCommandChecksTheDataFirst) {
  AskForLoads();
  form->EditCableDesigndata->trigger();
  EXPECT_EQ(messages.Last().number, 1153);
  EXPECT_TRUE(InstallationDataShown());
  EXPECT_TRUE(neighbours.companions.calls.contains(Command(InstallationDataCommand::ShowLoadsFocusingCables)));

  form->GeneralData[general::CableTable] = testing::CableTableOfRows({});
  neighbours.companions.calls.clear();
  form->EditCableDesigndata->trigger();
  EXPECT_EQ(messages.Last().number, 1106);
  EXPECT_TRUE(neighbours.companions.calls.contains("SetUpNewInstallation 1"));
}

TEST_F(DataCommands, SpecificDataFromTheMenuWithAnUndefinedCableShowsTheInstallationData) {
  form->GeneralData[general::CableTable] =
      testing::CableTableOfRows({CableRow(1, "ABC", "<none>", 0.0, 1.0, 100.0, -1.0, 1.0, "3")});
  form->EditSpecificInstallationdata->trigger();
  EXPECT_EQ(messages.Last().number, 1107);
  EXPECT_TRUE(InstallationDataShown());
  EXPECT_FALSE(neighbours.dialogs.calls.contains("ShowSpecificData"));
  EXPECT_FALSE(neighbours.companions.calls.contains("SetUpNewInstallation 1"));
}

}  // namespace
}  // namespace velcor::execwindow
