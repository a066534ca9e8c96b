// The Solution menu's loading modes and transient switch, the correction of
// the loading mode to the installation, transient support, and the titles.

#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/execution_window_dialogs_fake.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsInteger;
using core::ItemAsText;
using execution::testing::CableRow;

// One three-phase circuit of design `id` at conductor temperature `t`.
QList<QVariantList> Circuit(int circuit, const char* id, double t, double reference = -1.0) {
  // Adding the circuit number keeps different circuits apart: circuit 2 gets 2.0, 2.2 and 2.4.
  // Repeating a call with the same circuit number gives further cables of the same phases.
  return {CableRow(circuit, "A", id, 0.0 + circuit, 1.0, t, reference),
          CableRow(circuit, "B", id, 0.2 + circuit, 1.0, t, reference),
          CableRow(circuit, "C", id, 0.4 + circuit, 1.0, t, reference)};
}

// Each test starts from a new, directly buried execution. The fakes record what the window asks of
// its neighbours, messages and dialogs, so a test can check both the window's state and its calls
// outwards.
class SolutionMode : public ::testing::Test {
 protected:
  void SetUp() override {
    form = testing::OpenNewExecution();
    form->DirectlyBuriedSpeedButton->setChecked(true);
  }
  // The engine kind is global, and the Oracle test changes it; left as it was, it would reach the
  // tests that run later.
  void TearDown() override { core::SetCurrentEngineKind(core::EngineKind::XBase); }
  // Sets the menu checks and the stored item directly instead of by `trigger()`, so the starting
  // mode is in place without the command's own handling and the window still counts as unmodified.
  void Mode(int mode) {
    form->Equallyloaded->setChecked(mode == 1);
    form->Unequallyloaded->setChecked(mode == 2);
    form->Temperature->setChecked(mode == kTemperatureMode);
    Write(form->GeneralData, general::ModeCalc, mode);
  }
  // Answers 3 whenever neither loading command is checked, without looking at `Temperature`. The
  // comparisons with `kTemperatureMode` therefore rest on that constant being 3.
  int CheckedMode() const {
    return form->Equallyloaded->isChecked() ? 1 : form->Unequallyloaded->isChecked() ? 2 : 3;
  }

  // The fakes stand ahead of `form` because members are destroyed in reverse order: the window
  // goes while they still exist.
  testing::TestNeighbours neighbours;
  testing::RecordingFeatures features;
  testing::FakeExecutionWindowDialogs dialogs;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(SolutionMode, ChoosingTheCheckedModeDoesNothing) {
  Mode(1);
  form->Equallyloaded->trigger();
  EXPECT_TRUE(form->Equallyloaded->isChecked());
  EXPECT_FALSE(form->IsModified());
  EXPECT_TRUE(neighbours.companions.calls.isEmpty());

  // A real change, by contrast, has to reach the menu, the stored item, the sensitivity command,
  // the modified flag and the companion windows.
  form->Temperature->trigger();
  EXPECT_EQ(CheckedMode(), kTemperatureMode);
  EXPECT_EQ(ItemAsInteger(form->GeneralData[general::ModeCalc]), kTemperatureMode);
  EXPECT_TRUE(form->EditSensitivitydata->isEnabled());
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(neighbours.companions.calls.contains("RefreshInstallationData 0"));
}

// Equal loading (1) holds only for one design at one temperature, one cable per phase and a single
// layer; each breach gives its own message and mode 2. Unequal loading goes back to 1 when nothing
// differs: two circuits of T1 at 90 give message 1348. Temperature mode and an empty table are
// left alone without a message.
TEST_F(SolutionMode, TheCorrectionFitsTheModeToTheInstallation) {
  const struct {
    const char* name;
    int mode;
    QList<QVariantList> cables;
    bool multiple;
    std::vector<int> messages;
    int after;
  } cases[] = {
      {"one design at 90 everywhere", 2, Circuit(1, "T1", 90) + Circuit(2, "T1", 90), false, {1348}, 1},
      {"one cable at 85, unequal stays", 2, Circuit(1, "T1", 90) + Circuit(2, "T1", 85), false, {}, 2},
      {"one cable at 85, equal", 1, Circuit(1, "T1", 90) + Circuit(2, "T1", 85), false, {1394}, 2},
      {"two designs", 1, Circuit(1, "T1", 90) + Circuit(2, "T2", 90), false, {1133}, 2},
      {"several cables per phase", 1,
       Circuit(1, "T1", 90) + Circuit(1, "T1", 90) + Circuit(1, "T1", 90), false, {1391}, 2},
      {"multiple layers, one design", 1, Circuit(1, "T1", 90), true, {1439}, 2},
      {"temperature mode", kTemperatureMode, Circuit(1, "T1", 90) + Circuit(2, "T2", 90), false, {}, 3},
      {"no cables", 1, {}, false, {}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages.Clear();
    Mode(c.mode);
    form->MultipleDuctbanksSpeedButton->setChecked(c.multiple);
    form->GeneralData[general::CableTable] = testing::CableTableOfRows(c.cables);
    form->CheckSteadyStateMode();
    EXPECT_EQ(messages.Numbers(), c.messages);
    EXPECT_EQ(CheckedMode(), c.after);
    EXPECT_EQ(ItemAsInteger(form->GeneralData[general::ModeCalc]), c.after);
  }
}

// Both circuits start with a reference fraction of 1.0. After the change only the first three
// cables, those of circuit 1, may still hold it; indexes 3 to 5 must hold something else.
TEST_F(SolutionMode, UnequalLoadingKeepsOneReferenceCircuit) {
  Mode(1);
  form->GeneralData[general::CableTable] = testing::CableTableOfRows(Circuit(1, "T1", 90, 1.0) + Circuit(2, "T1", 90, 1.0));
  form->Unequallyloaded->trigger();
  const QVariantList cables = execution::CableTableOf(form->GeneralData);
  const QList<int> offsets = execution::CableOffsets(cables);
  for (int i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ(core::ItemAsFloat(execution::CableFieldAt(cables, offsets[i], cable::RefFrac)) == 1.0, i < 3) << i;
  }
}

TEST_F(SolutionMode, OnTheOracleBackendAModeChangeIsNoModification) {
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  Mode(1);
  // The mode itself still changes; only the modified flag is held back under this engine.
  form->Unequallyloaded->trigger();
  EXPECT_EQ(CheckedMode(), 2);
  EXPECT_FALSE(form->IsModified());
}

TEST_F(SolutionMode, TheTransientSwitchWritesItsItemAndEnablesItsCommands) {
  form->TransientAnalysis->trigger();
  EXPECT_EQ(ItemAsText(form->GeneralData[general::Transient]), "Y");
  EXPECT_TRUE(form->EditTransientdata->isEnabled());
  EXPECT_TRUE(form->IsModified());
  // The command is a switch, so the second trigger undoes the first and writes N rather than
  // removing the item.
  form->TransientAnalysis->trigger();
  EXPECT_EQ(ItemAsText(form->GeneralData[general::Transient]), "N");
  EXPECT_FALSE(form->TransientSpeedButton->isEnabled());
}

// The flag decides only for some types: type 3 is supported with N and refused with Y, while types
// 1 and 2 are supported even with Y. Types 6 and 7 are refused even with N.
TEST_F(SolutionMode, TransientAnalysisNeedsABuriedInstallation) {
  const struct {
    int type;
    const char* migflag;
    bool supported;
  } cases[] = {{1, "Y", true}, {2, "Y", true}, {3, "N", true}, {3, "Y", false},
               {4, "n", true}, {6, "N", false}, {7, "N", false}};
  for (const auto& c : cases) {
    form->PressTypeButton(form->TypeButton(c.type));
    // Written after the type button is pressed, so the query sees this row's flag whatever the
    // press does to the data.
    form->GeneralData[general::MigFlag] = c.migflag;
    EXPECT_EQ(form->IsTransientSupported(), c.supported) << c.type << c.migflag;
  }
}

// Prefix and suffixes are optional and independent: a caption with neither comes back whole, and
// one with both suffixes loses both.
TEST_F(SolutionMode, TheExecutionTitleIsTheCaptionWithoutPrefixAndSuffix) {
  const struct {
    const char* caption;
    const char* title;
  } cases[] = {{"Exec. 12 - Feeder A (locked by U1)", "Feeder A"},
               {"Exec. 3 - Base case (view mode)", "Base case"},
               {"Feeder A", "Feeder A"},
               {"Feeder B (view mode) (locked by U2)", "Feeder B"}};
  for (const auto& c : cases) {
    form->setWindowTitle(c.caption);
    EXPECT_EQ(form->GetExecutionTitle(), c.title) << c.caption;
  }
}

TEST_F(SolutionMode, TheTitleCommandWritesWhatTheDialogChanged) {
  form->Tag = 12;
  form->setWindowTitle("Exec. 12 - Feeder A (locked by U1)");
  form->Comments = "old";
  // Only the comments are changed, so the caption must stay as it is and no study may be renamed,
  // yet the window counts as modified.
  dialogs.answerTitles = [](ExecutionTitleFields& fields) { fields.comments = "new\r\nlines"; };
  form->EditExecutionTitle->trigger();
  EXPECT_EQ(dialogs.titlesShown.executionTitle, "Feeder A");
  EXPECT_EQ(dialogs.titlesShown.executionNumber, 12);
  EXPECT_EQ(form->Comments, "new\r\nlines");
  EXPECT_EQ(form->windowTitle(), "Exec. 12 - Feeder A (locked by U1)");
  EXPECT_TRUE(form->IsModified());
  EXPECT_TRUE(neighbours.renamedStudies.isEmpty());

  // The new title replaces only the middle of the caption, keeping the number and the lock suffix.
  // The study title is trimmed before the rename, and the former one is kept in
  // `PreviousStudyTitle`.
  dialogs.answerTitles = [](ExecutionTitleFields& fields) {
    fields.executionTitle = "Feeder B";
    fields.studyTitle = "  Study two ";
  };
  form->EditExecutionTitle->trigger();
  EXPECT_EQ(form->windowTitle(), "Exec. 12 - Feeder B (locked by U1)");
  EXPECT_EQ(neighbours.renamedStudies, QStringList{"S1: Study two"});
  EXPECT_EQ(form->PreviousStudyTitle, "Study one");

  // The earlier answers had set the flag, so it is cleared first; a command that changes nothing
  // must not set it again.
  form->Modified = false;
  dialogs.answerTitles = nullptr;
  form->EditExecutionTitle->trigger();
  EXPECT_EQ(form->windowTitle(), "Exec. 12 - Feeder B (locked by U1)");
  EXPECT_FALSE(form->IsModified());
}

}  // namespace
}  // namespace velcor::execwindow
