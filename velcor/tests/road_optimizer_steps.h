#pragma once
// The optimiser's road across a bank change: its placements belong to the
// bank they were rated on. Shared by the road test and the road on screen;
// every click and key goes through the road's hand (velcor/tests/road_hand.h).
#include "velcor/tests/road_ductbank_steps.h"

namespace velcor::road {

// The saved 3 x 3 study's placements listed by the optimiser, the optimiser
// left with Cancel and the bank changed into the library 4 x 4 through the
// installation data window's "Ductbank Installation": the optimiser, entered
// again, offered the 3 x 3 placements (and applied them by its duct numbers, a
// placement nobody rated). It says the bank changed and lists nothing; Apply
// leaves the cables and their bonding where the new bank put them.
inline void OptimizerPlacementsOfAnEarlierBankAreCleared(execwindow::TExecutionForm& window, const StepShot& shot) {
  using dialogs::testing::WhenModalShows;
  execwindow::TExecutionForm* banked = &window;
  ASSERT_NO_FATAL_FAILURE(MakeTheSecondCircuitTheReference(*banked, shot));
  Click(*banked->DuctbankOptimizerSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([banked] { return banked->DuctbankOptimizerButton->isVisible(); }, 3000));
  WhenModalShows<execwindow::TDuctbankOptimizerForm>(
      [](execwindow::TDuctbankOptimizerForm& dialog) { Click(*dialog.OKButton); }, kDialogPatienceMs);
  Click(*banked->DuctbankOptimizerButton);
  ASSERT_TRUE(QTest::qWaitFor([banked] { return banked->ApplyButton->isEnabled(); }, 60000));
  ASSERT_GT(banked->DuctbankAmpacityCB->count(), 1);
  shot(QStringLiteral("optimizer-3x3-placements"));
  Click(*banked->CloseButton);
  ASSERT_FALSE(banked->IsPermuteMode());

  ChooseMenuItem(*banked->EditInstallationdata);
  auto* data = TopLevel<dialogs::TInstallationDataForm>();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([data] { return data->isVisible(); }, kDialogPatienceMs));
  const QStringList before = DrawnPlaces(*banked);
  WhenModalShows<dialogs::TDuctbankLibSelectorForm>(
      [](dialogs::TDuctbankLibSelectorForm& selector) {
        PickContaining(*selector.DuctNameCB, QStringLiteral("4x4"));
        Click(*selector.OkButton);
      },
      kDialogPatienceMs);
  Click(*data->DuctbankButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return DrawnPlaces(*banked) != before; }, 5000)) << "the cables stay";
  const QStringList placed = DrawnPlaces(*banked);
  Click(*data->CloseButton);
  shot(QStringLiteral("bank-4x4-for-the-optimizer"));

  bool told = false;
  WhenBoxShows(QStringLiteral("The duct bank has changed since the optimizer rated its placements"), platform::ui::IdOk,
               [&told] { told = true; }, kDialogPatienceMs, [&shot] { shot(QStringLiteral("optimizer-bank-changed")); });
  Click(*banked->DuctbankOptimizerSpeedButton);
  ASSERT_TRUE(QTest::qWaitFor([&told] { return told; }, kDialogPatienceMs)) << "the placements of 3 x 3 are offered";
  ASSERT_TRUE(banked->IsPermuteMode());
  EXPECT_TRUE(banked->DuctbankAmpacityCB->isHidden());
  EXPECT_EQ(banked->DuctbankAmpacityCB->count(), 0);
  EXPECT_FALSE(banked->DuctbankNextButton->isEnabled());
  EXPECT_EQ(DrawnPlaces(*banked), placed);
  const QVariantList specific = banked->SpecificData;
  shot(QStringLiteral("optimizer-after-the-bank-change"));
  Click(*banked->ApplyButton);
  EXPECT_FALSE(banked->IsPermuteMode());
  EXPECT_EQ(DrawnPlaces(*banked), placed) << "a placement applied by the 3 x 3 bank's duct numbers";
  EXPECT_EQ(banked->SpecificData, specific) << "the bonding of a placement rated on the 3 x 3 bank";
  // The changed study is not kept: the question comes after this step has returned.
  WhenBoxShows(QString(), platform::ui::IdNo, {}, kDialogPatienceMs);
}

}  // namespace velcor::road
