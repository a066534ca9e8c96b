// The execution window's menu tree: the items each top-level menu sets as it
// opens, the View toggles and the label choice.
#include <gtest/gtest.h>

#include <QMenu>

#include "platform/ui/message_answerer.h"
#include "testing/temp_folder.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/program_folder.h"
#include "velcor/core/record_layout.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/execution_window_dialogs_fake.h"

namespace velcor::execwindow {
namespace {

// The items of `menu` a user can choose: visible, enabled, no separator.
QStringList Offered(QMenu* menu) {
  emit menu->aboutToShow();
  QStringList names;
  for (const QAction* item : menu->actions())
    if (!item->isSeparator() && item->isVisible() && item->isEnabled()) names << item->objectName();
  return names;
}

class Menus : public ::testing::Test {
 protected:
  void SetUp() override { form = testing::OpenNewExecution(); }
  void TearDown() override { core::SetCurrentEngineKind(core::EngineKind::XBase); }

  testing::TestNeighbours neighbours;
  testing::RecordingFeatures features;
  testing::FakeExecutionWindowDialogs dialogs;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(Menus, WithoutAnInstallationTypeOnlyGeneralDataSpeedbarAndToolbarAreOffered) {
  EXPECT_EQ(Offered(form->Edit1), QStringList{"EditGeneralData"});
  EXPECT_EQ(Offered(form->View1), (QStringList{"ViewSpeedbar", "ViewToolbar"}));
  form->DirectlyBuriedSpeedButton->setChecked(true);
  EXPECT_TRUE(Offered(form->Edit1).contains("EditInstallationdata"));
  EXPECT_TRUE(Offered(form->View1).contains("AxisItem"));
}

TEST_F(Menus, PermuteModeTakesTheFileItemsAndGeneralData) {
  form->DirectlyBuriedSpeedButton->setChecked(true);
  EXPECT_TRUE(Offered(form->File1).contains("Open"));
  form->EnterPermuteMode();
  EXPECT_EQ(Offered(form->File1), (QStringList{"FilePrint", "FilePrintSetup"}));
  EXPECT_TRUE(Offered(form->Edit1).isEmpty());
  EXPECT_TRUE(Offered(form->View1).isEmpty());
}

TEST_F(Menus, CablesInAirUncheckAndDisableTheUndergroundEffect) {
  form->ViewUndergroundeffect->setChecked(true);
  form->CabInAirSpeedButton->setChecked(true);
  emit form->View1->aboutToShow();
  EXPECT_FALSE(form->ViewUndergroundeffect->isChecked());
  EXPECT_FALSE(form->ViewUndergroundeffect->isEnabled());
  form->CabInAirSpeedButton->setChecked(false);
  form->BackfillSpeedButton->setChecked(true);
  emit form->View1->aboutToShow();
  EXPECT_TRUE(form->ViewUndergroundeffect->isEnabled());
}

TEST_F(Menus, MultipleLayersDisableTheAxesEquallyLoadedAndTheSingleTypes) {
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  emit form->Edit1->aboutToShow();
  emit form->View1->aboutToShow();
  for (QAction* item : {form->AxisItem, form->XCentreItem, form->Equallyloaded, form->Ductbank, form->Backfill,
                        form->DirectlyBuried, form->BuriedDucts, form->BuriedPipes, form->Cablesinair})
    EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
  EXPECT_TRUE(form->MultipleDuctbanksItem->isEnabled());
  EXPECT_TRUE(form->Unequallyloaded->isEnabled());

  form->MultipleDuctbanksSpeedButton->setChecked(false);
  form->DuctbankSpeedButton->setChecked(true);
  emit form->Edit1->aboutToShow();
  emit form->View1->aboutToShow();
  for (QAction* item : {form->AxisItem, form->XCentreItem, form->Equallyloaded, form->Cablesinair})
    EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
}

TEST_F(Menus, TheLayerItemsFollowTheLayerWindow) {
  form->MultipleDuctbanksSpeedButton->setChecked(true);
  EXPECT_TRUE(Offered(form->Edit1).contains("EditMultipleDuctbankBackfillInstallationdata"));
  neighbours.companions.shown.append(CompanionWindow::MultipleInstallation);
  form->Edit1->setProperty("Tag", 1);
  for (const bool deletable : {false, true}) {
    neighbours.companions.layersDeletable = deletable;
    EXPECT_EQ(Offered(form->Edit1).contains("EditDeleteLayers"), deletable);
  }
  // F4 opens the layer window of multiple installations only.
  form->MultipleDuctbanksSpeedButton->setChecked(false);
  form->BackfillSpeedButton->setChecked(true);
  EXPECT_FALSE(Offered(form->Edit1).contains("EditMultipleDuctbankBackfillInstallationdata"));
}

TEST_F(Menus, TheServerBackendTakesSaveAsSaveAllNewStudySensitivityAndTitles) {
  form->DirectlyBuriedSpeedButton->setChecked(true);
  Write(form->GeneralData, general::ModeCalc, kTemperatureMode);
  form->IsNew = false;
  const QStringList local = Offered(form->File1);
  EXPECT_TRUE(local.contains("SaveAsExecution"));
  EXPECT_TRUE(local.contains("NewStudy"));
  EXPECT_TRUE(Offered(form->Edit1).contains("EditSensitivitydata"));
  core::SetCurrentEngineKind(core::EngineKind::Oracle);
  const QStringList server = Offered(form->File1);
  for (const char* name : {"SaveAsExecution", "SaveAllExecution", "NewStudy"}) EXPECT_FALSE(server.contains(name));
  EXPECT_TRUE(server.contains("Open"));
  const QStringList edit = Offered(form->Edit1);
  EXPECT_FALSE(edit.contains("EditSensitivitydata"));
  EXPECT_FALSE(edit.contains("EditExecutionTitle"));
}

TEST_F(Menus, SaveFollowsTheModifiedStateAndViewMode) {
  form->DirectlyBuriedSpeedButton->setChecked(true);
  EXPECT_FALSE(Offered(form->File1).contains("SaveExecution"));
  form->SetModified();
  EXPECT_TRUE(Offered(form->File1).contains("SaveExecution"));
  form->ViewMode = true;
  EXPECT_FALSE(Offered(form->File1).contains("SaveExecution"));
  EXPECT_FALSE(Offered(form->File1).contains("SaveAsExecution"));  // a new execution has nothing to copy
}

TEST_F(Menus, DeleteNeedsASelectedCableAndTransientDataTheTransientAnalysis) {
  form->DirectlyBuriedSpeedButton->setChecked(true);
  EXPECT_FALSE(Offered(form->Edit1).contains("EditSelectAll"));
  QVariantList row = execution::testing::CableRow(1, "A", "T1", 0.0, 1.0, 90.0, -1.0);
  row[cable::Selected] = 0;
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({row});
  QStringList edit = Offered(form->Edit1);
  EXPECT_TRUE(edit.contains("EditSelectAll"));
  EXPECT_FALSE(edit.contains("EditDelete"));
  EXPECT_FALSE(edit.contains("EditTransientdata"));
  row[cable::Selected] = 1;
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({row});
  EXPECT_TRUE(Offered(form->Edit1).contains("EditDelete"));
}

TEST_F(Menus, TheTransientSimulationItemShowsOnlyWithGaOkInTheProgramFolder) {
  const QString folder = core::ProgramFolder();
  velcor::testing::TempFolder program;
  core::SetProgramFolder(QString::fromStdString(program.Path().string()) + u'/');
  emit form->Options1->aboutToShow();
  EXPECT_FALSE(form->SimulationReportControlTransientAnalysis->isVisible());
  program.Write("GA.OK", "");
  emit form->Options1->aboutToShow();
  EXPECT_TRUE(form->SimulationReportControlTransientAnalysis->isVisible());
  EXPECT_TRUE(form->Preferences->isEnabled());
  EXPECT_FALSE(form->ShortCircuitTimeMenuItem->isVisible());
  core::SetProgramFolder(folder);
}

TEST_F(Menus, TheLabelChoiceIsOneRadioGroupAndTheCheckedItemChangesNothing) {
  EXPECT_TRUE(form->ViewAllLabelMenuItem->isChecked());
  form->ViewAllLabelMenuItem->trigger();
  EXPECT_TRUE(form->ViewAllLabelMenuItem->isChecked());
  form->ViewOnlyLabelsMenuItem->trigger();
  EXPECT_TRUE(form->ViewOnlyLabelsMenuItem->isChecked());
  EXPECT_FALSE(form->ViewAllLabelMenuItem->isChecked());
  EXPECT_FALSE(form->ViewNoLabelsMenuItem->isChecked());
  // Another command flips one item alone.
  form->ViewNoLabelsMenuItemClick(false);
  EXPECT_TRUE(form->ViewNoLabelsMenuItem->isChecked());
  EXPECT_TRUE(form->ViewOnlyLabelsMenuItem->isChecked());
}

TEST_F(Menus, TheAxisToggleMarksBothViewWindows) {
  ASSERT_TRUE(form->AxisItem->isChecked());
  form->AxisItem->trigger();
  EXPECT_FALSE(form->AxisItem->isChecked());
  for (const ArrayItem item : {general::AxisX, general::AxisY})
    EXPECT_EQ(Read(Read(form->GeneralData, item), axis::Kind), 0);
  form->AxisItem->trigger();
  EXPECT_TRUE(form->AxisItem->isChecked());
  for (const ArrayItem item : {general::AxisX, general::AxisY})
    EXPECT_EQ(Read(Read(form->GeneralData, item), axis::Kind), 1);
}

}  // namespace
}  // namespace velcor::execwindow
