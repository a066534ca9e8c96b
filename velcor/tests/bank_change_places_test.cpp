// A study's bank changed through the installation data window's "Ductbank
// Installation" and the selector's Apply: the cables go into the new bank's
// ducts, and the installation data list shows those places as soon as the
// drawing does, not the old bank's.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "velcor/dialogs/ductbank_lib_selector_form.h"
#include "velcor/dialogs/installation_data_form.h"
#include "velcor/execution/cable_table_walk.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_ductbank_steps.h"

namespace velcor {
namespace {

// Each cable's place as the drawing left it in the record: "x depth", 3 decimals.
QStringList DrawnPlaces(const execwindow::TExecutionForm& window) {
  QStringList places;
  const QVariantList cables = execution::CableTableOf(window.GeneralData);
  for (const int offset : execution::CableOffsets(cables))
    places << QString::number(Read(cables, cable::At(offset, cable::XL)), 'f', 3) + " " +
                  QString::number(Read(cables, cable::At(offset, cable::YL)), 'f', 3);
  return places;
}

TEST(BankChange, TheInstallationListShowsTheNewBanksPlacesWithTheDrawing) {
  velcor::testing::ProgramFolders folders;
  QStringList before, drawn, listed;
  const int status = velcor::testing::RunRoad([&] {
    execwindow::TExecutionForm* window = nullptr;
    road::NewStudyInTheShippedBankSaved(window, [](const QString&) {});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    road::ChooseMenuItem(*window->EditInstallationdata);
    auto* data = velcor::testing::TopLevel<dialogs::TInstallationDataForm>();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->isVisible());
    before = DrawnPlaces(*window);

    // The 4 x 4 bank instead of the 3 x 3.
    dialogs::testing::WhenModalShows<dialogs::TDuctbankLibSelectorForm>(
        [](dialogs::TDuctbankLibSelectorForm& selector) {
          road::PickContaining(*selector.DuctNameCB, QStringLiteral("4x4"));
          road::Click(*selector.OkButton);
        },
        road::kDialogPatienceMs);
    road::Click(*data->DuctbankButton);
    // The paint that puts the cables into the new bank's ducts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return DrawnPlaces(*window) != before; }, 5000)) << "the cables stay";
    drawn = DrawnPlaces(*window);
    for (int row = 0; row < data->ListBox->count(); ++row) {
      const QStringList fields = data->ListBox->item(row)->text().simplified().split(QLatin1Char(' '));
      // The line's X and depth follow its cable id, circuit and phase.
      listed << fields.mid(3, 2).join(QLatin1Char(' '));
    }
    road::WhenBoxShows(QStringLiteral("Saving changes"), platform::ui::IdNo);
    road::Click(*window->CloseButton);
  });
  EXPECT_EQ(status, 0);
  ASSERT_EQ(drawn.size(), 2);
  EXPECT_EQ(listed.join(" | ").toStdString(), drawn.join(" | ").toStdString()) << "the list keeps the places of the 3 x 3 bank: " << before.join(" | ").toStdString();
}

}  // namespace
}  // namespace velcor
