// The installation-type buttons and menu items: which switches are taken,
// refused or start the installation again, what the record, the buttons and
// the menu checks show afterwards, and the heat-source commands.

#include <gtest/gtest.h>

#include "platform/ui/message_answerer.h"
#include "velcor/core/current_engine.h"
#include "velcor/core/record_layout.h"
#include "velcor/core/variant_items.h"
#include "velcor/execution/tests/deck_test_window.h"
#include "velcor/execwindow/tests/execution_form_fixture.h"
#include "velcor/execwindow/tests/execution_window_dialogs_fake.h"

namespace velcor::execwindow {
namespace {

using core::ItemAsText;
using execution::testing::CableRow;
using platform::ui::IdNo;
using platform::ui::IdYes;

class InstallationTypeSwitch : public ::testing::Test {
 protected:
  void SetUp() override { form = testing::OpenNewExecution(); }
  void TearDown() override { core::SetCurrentEngineKind(core::EngineKind::XBase); }

  // The record and the buttons of a stored installation of `type`.
  void StoredType(int type) {
    for (int t = 1; t <= 7; ++t) Flag(t) = t == type ? kFlagYes : kFlagNo;
    form->IsNew = false;
    form->TypeButton(type)->click();  // opens the dialog of the current type
    dialogs.requests.clear();
  }
  QVariant& Flag(int type) {
    constexpr TextItem flags[] = {general::InDuctbank,    general::InBackfill, general::DirectlyBuried,
                                  general::InBuriedDucts, general::InBuriedPipes, general::InAir,
                                  general::MultipleDuctbanks};
    return form->GeneralData[flags[type - 1]];
  }
  QList<int> DownButtons() const {
    QList<int> down;
    for (int t = 1; t <= 7; ++t)
      if (form->TypeButton(t)->isChecked()) down.append(t);
    return down;
  }
  QList<int> CheckedItems() const {
    QList<int> checked;
    for (int t = 1; t <= 7; ++t)
      if (form->TypeItem(t)->isChecked()) checked.append(t);
    return checked;
  }

  testing::TestNeighbours neighbours;
  testing::FakeExecutionWindowDialogs dialogs;
  platform::ui::MessageAnswerer messages;
  std::unique_ptr<TExecutionForm> form;
};

TEST_F(InstallationTypeSwitch, ANewDuctbankWithoutALibraryDuctbankIsRefused) {
  messages.Answer(IdNo);  // 1033: a standard duct bank
  form->DuctbankSpeedButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1033});
  EXPECT_TRUE(neighbours.companions.calls.contains("ShowDuctbankSelector Ductbank Library"));
  EXPECT_TRUE(dialogs.requests.isEmpty());
  EXPECT_TRUE(DownButtons().isEmpty());
  EXPECT_EQ(ItemAsText(form->GeneralData[general::InDuctbank]), "N");
  EXPECT_EQ(ItemAsText(form->GeneralData[general::NonStandardDuctbank]), "N");
}

TEST_F(InstallationTypeSwitch, ANewDuctbankFromTheLibraryKeepsItsIdAndShowsTheOptimizerOutsideTemperatureMode) {
  for (const int mode : {1, kTemperatureMode}) {
    SCOPED_TRACE(mode);
    form = testing::OpenNewExecution();
    Write(form->GeneralData, general::ModeCalc, mode);
    neighbours.companions.chosenDuctbank = "DB1";
    messages.Answer(IdNo);
    form->DuctbankSpeedButton->click();
    ASSERT_EQ(dialogs.requests.size(), 1);
    EXPECT_EQ(dialogs.requests.takeFirst().InstallationType, 1);
    EXPECT_EQ(DownButtons(), QList<int>{1});
    EXPECT_EQ(CheckedItems(), QList<int>{1});
    EXPECT_EQ(ItemAsText(form->GeneralData[general::DuctbankId]), "DB1");
    EXPECT_EQ(ItemAsText(form->GeneralData[general::InstallationSwitchFlag]), "Y");
    EXPECT_EQ(form->DuctbankOptimizerSpeedButton->isVisibleTo(form.get()), mode == 1);
  }
}

TEST_F(InstallationTypeSwitch, AnAcceptedSwitchTakesTheTypeAndEmptiesTheLibraryDuctbank) {
  const struct {
    int type;
    const char* item24;
  } cases[] = {{2, "Y"}, {3, "N"}, {4, "Y"}, {5, "N"}, {6, "N"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    form = testing::OpenNewExecution();
    form->GeneralData[general::DuctbankId] = "DB1";
    form->GeneralData[general::DuctName] = "Bank";
    form->TypeButton(c.type)->click();
    EXPECT_EQ(dialogs.requests.takeLast().InstallationType, c.type);
    EXPECT_EQ(DownButtons(), QList<int>{c.type});
    EXPECT_EQ(CheckedItems(), QList<int>{c.type});
    for (int t = 1; t <= 7; ++t) EXPECT_EQ(ItemAsText(Flag(t)), t == c.type ? "Y" : "N") << t;
    EXPECT_EQ(ItemAsText(form->GeneralData[general::InstallationSwitchFlag]), c.item24);
    EXPECT_EQ(ItemAsText(form->GeneralData[general::DuctbankId]), "");
    EXPECT_EQ(ItemAsText(form->GeneralData[general::DuctName]), "");
    // The single types have no layer window: neither its button nor F4 opens it.
    EXPECT_FALSE(form->MultipleInstallationSpeedButton->isEnabled());
    EXPECT_FALSE(form->EditMultipleDuctbankBackfillInstallationdata->isEnabled());
    EXPECT_TRUE(form->InstallationSpeedButton->isEnabled());
    EXPECT_TRUE(form->CableDesignSpeedButton->isEnabled());
  }
}

TEST_F(InstallationTypeSwitch, TheCurrentTypesButtonReopensItsDialogAndCancelChangesNothing) {
  StoredType(3);
  const QVariantList before = form->GeneralData;
  dialogs.generalDataAnswer = false;
  form->DirectlyBuriedSpeedButton->click();
  ASSERT_EQ(dialogs.requests.size(), 1);
  EXPECT_EQ(dialogs.requests[0].InstallationType, 3);
  EXPECT_EQ(DownButtons(), QList<int>{3});
  EXPECT_EQ(form->GeneralData, before);

  // A refused switch from a button puts the buttons back to the record's type.
  form->CabInAirSpeedButton->click();
  EXPECT_EQ(DownButtons(), QList<int>{3});
  EXPECT_EQ(CheckedItems(), QList<int>{3});
}

TEST_F(InstallationTypeSwitch, PipeTypeCablesKeepABackfillFromBecomingADuctbank) {
  StoredType(2);
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({CableRow(1, "A", "P1", 0.0, 1.0, 90.0, -1.0, 1.0, "p")});
  form->DuctbankSpeedButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1254});
  EXPECT_TRUE(dialogs.requests.isEmpty());
  EXPECT_EQ(DownButtons(), QList<int>{2});
  EXPECT_EQ(ItemAsText(Flag(2)), "Y");
  ASSERT_TRUE(form->Painter);
  EXPECT_TRUE(form->Painter->IsBackfill());
  EXPECT_FALSE(form->Painter->IsDuctbank());
}

TEST_F(InstallationTypeSwitch, MultipleLayersNeedTheAccessEngine) {
  StoredType(3);
  const QVariantList before = form->GeneralData;
  form->MultipleDuctbanksSpeedButton->click();
  ASSERT_EQ(messages.Count(), 1u);
  EXPECT_TRUE(messages.Last().text.startsWith("WARNING! You're still using XBASE"));
  EXPECT_EQ(messages.Last().kind, platform::ui::MessageKind::Plain);
  EXPECT_EQ(form->GeneralData, before);
  EXPECT_EQ(DownButtons(), QList<int>{3});
}

TEST_F(InstallationTypeSwitch, EnteringMultipleLayersStartsTheInstallationAgainOnlyOnYes) {
  core::SetCurrentEngineKind(core::EngineKind::Access);
  StoredType(3);
  Write(form->GeneralData, general::Ambient, 31.5);
  Write(form->GeneralData, general::Rhos, 1.2);
  Write(form->GeneralData, general::HeatTemp, 70.0);
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({CableRow(1, "A", "T1", 0.0, 1.0, 90.0)});
  const QVariantList before = form->GeneralData;

  messages.Answer(IdNo);
  form->MultipleDuctbanksSpeedButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1427});
  EXPECT_EQ(form->GeneralData, before);
  EXPECT_EQ(DownButtons(), QList<int>{3});

  messages.Clear();
  messages.Answer(IdYes);
  form->MultipleDuctbanksSpeedButton->click();
  EXPECT_EQ(messages.Numbers().front(), 1427);
  EXPECT_TRUE(dialogs.transientChoiceCleared);
  EXPECT_DOUBLE_EQ(core::ItemAsFloat(form->GeneralData[general::Ambient]), 31.5);
  EXPECT_FLOAT_EQ(static_cast<float>(core::ItemAsFloat(form->GeneralData[general::Rhos])), 1.2f);
  EXPECT_EQ(core::ItemAsFloat(form->GeneralData[general::HeatTemp]), 0.0);
  EXPECT_EQ(form->CableCount(), 0);
  EXPECT_EQ(core::ItemAsInteger(form->GeneralData[general::AutoRefCircuitFlag]), 1);
  EXPECT_EQ(DownButtons(), QList<int>{7});
  EXPECT_EQ(CheckedItems(), QList<int>{7});
  for (int t = 1; t <= 6; ++t) EXPECT_FALSE(form->TypeButton(t)->isEnabled()) << t;
  EXPECT_FALSE(form->IsNew);
  EXPECT_TRUE(neighbours.companions.calls.contains("ShowMultipleDuctbankSetup"));

  // A layer edit asks nothing and keeps the multiple-layer check.
  messages.Clear();
  dialogs.requests.clear();
  form->Backfill->trigger();
  EXPECT_EQ(messages.Count(), 0u);
  ASSERT_EQ(dialogs.requests.size(), 1);
  EXPECT_TRUE(dialogs.requests[0].LayerEdit);
  EXPECT_EQ(CheckedItems(), QList<int>{7});
  EXPECT_EQ(ItemAsText(Flag(7)), "Y");
  EXPECT_TRUE(neighbours.companions.calls.contains("RefreshLayerList"));
}

TEST_F(InstallationTypeSwitch, CancelAfterStartingAgainPutsBackTheInstallation) {
  core::SetCurrentEngineKind(core::EngineKind::Access);
  StoredType(3);
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({CableRow(1, "A", "T1", 0.0, 1.0, 90.0)});
  form->SetModified();
  const QVariantList before = form->GeneralData;
  messages.Answer(IdYes);
  dialogs.generalDataAnswer = false;
  form->MultipleDuctbanksSpeedButton->click();
  EXPECT_EQ(form->GeneralData, before);
  EXPECT_TRUE(form->IsModified());
  EXPECT_EQ(DownButtons(), QList<int>{3});
  EXPECT_EQ(CheckedItems(), QList<int>{3});
}

TEST_F(InstallationTypeSwitch, AChangeBetweenSingleTypesAsksToReviseTheSpecificData) {
  StoredType(4);
  form->GeneralData[general::CableTable] = testing::CableTableOfRows({CableRow(1, "A", "T1", 0.0, 1.0, 90.0)});
  form->SpecificData = {QVariant(execution::testing::Specific("T1"))};
  form->CabInAirSpeedButton->click();
  EXPECT_EQ(messages.Numbers(), std::vector<int>{1244});
  EXPECT_TRUE(dialogs.calls.contains("ShowSpecificData"));
  EXPECT_EQ(DownButtons(), QList<int>{6});
}

TEST_F(InstallationTypeSwitch, HeatSourceCommandsBelongToBuriedInstallations) {
  for (int type = 1; type <= 7; ++type) {
    form->PressTypeButton(form->TypeButton(type));
    form->HeatSource->setChecked(true);
    form->UpdateHeatSourceCommands();
    EXPECT_EQ(form->HeatSourceSpeedButton->isEnabled(), type != 6) << type;
    EXPECT_EQ(form->HeatSource->isEnabled(), type != 6) << type;
    EXPECT_EQ(form->HeatSource->isChecked(), type != 6) << type;
  }
}

TEST_F(InstallationTypeSwitch, TheHeatSourceButtonSwitchesTheSourceOnThroughItsDialogAndOffAtOnce) {
  StoredType(3);
  form->GeneralData[general::ExternalHeat] = kFlagNo;
  dialogs.heatSourceAnswer = false;
  form->HeatSourceSpeedButton->click();
  EXPECT_EQ(dialogs.heatSourceShown, 1);
  EXPECT_FALSE(form->HeatSourceSpeedButton->isChecked());
  EXPECT_EQ(ItemAsText(form->GeneralData[general::ExternalHeat]), "N");

  dialogs.heatSourceAnswer = true;
  form->HeatSourceSpeedButton->click();
  EXPECT_TRUE(form->HeatSourceSpeedButton->isChecked());
  EXPECT_TRUE(form->HeatSource->isChecked());
  EXPECT_EQ(ItemAsText(form->GeneralData[general::ExternalHeat]), "Y");

  form->Modified = false;
  form->HeatSourceSpeedButton->click();
  EXPECT_EQ(dialogs.heatSourceShown, 2);
  EXPECT_FALSE(form->HeatSource->isChecked());
  EXPECT_EQ(ItemAsText(form->GeneralData[general::ExternalHeat]), "N");
  EXPECT_TRUE(form->IsModified());

  // The menu item opens the dialog and presses the button.
  form->HeatSource->trigger();
  EXPECT_EQ(dialogs.heatSourceShown, 3);
  EXPECT_TRUE(form->HeatSourceSpeedButton->isChecked());
}

}  // namespace
}  // namespace velcor::execwindow
