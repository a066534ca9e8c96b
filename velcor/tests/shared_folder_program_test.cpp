// Two users of one shared xBase data folder (velcor/tests/shared_folder_steps.h):
// ANN runs the wired program, BOB's forked program holds the lock of the
// folder's only execution.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/string_table.h"
#include "platform/xbase/table.h"
#include "testing/queued_events.h"
#include "velcor/core/data/velcor_data.h"
#include "velcor/core/run_flags.h"
#include "velcor/core/ui/convert_dbf_to_mdb_form.h"
#include "velcor/core/ui/velcor_form.h"
#include "velcor/dialogs/tests/message_box_answer.h"
#include "velcor/navigator/ui/navigator_form.h"
#include "velcor/tables/data_folder_tables.h"
#include "velcor/dialogs/general_data_form.h"
#include "velcor/execwindow/execution_form.h"
#include "velcor/tests/program_session.h"
#include "velcor/tests/road_steps.h"
#include "velcor/tests/shared_folder_steps.h"

namespace velcor {
namespace {

namespace fs = std::filesystem;
using dialogs::testing::SeenMessageBox;
using dialogs::testing::WhenMessageBoxShows;
using shared_folder::BobAtWork;
using shared_folder::LogOnAsAnnWhileBobWorks;
using shared_folder::MakeSharedFolder;

// The shared folder with BOB at work in it, ANN's logon answered.
class SharedFolderProgram : public ::testing::Test {
 protected:
  // Order matters: BOB's process creates its lock files inside the folder MakeSharedFolder fills,
  // and ANN's logon is armed last. Nothing is answered yet at this point. The logon and conversion
  // handlers wait for their windows, which come up once a test calls RunWiredProgram.
  void SetUp() override {
    MakeSharedFolder(folders);
    bob = BobAtWork(folders.data.Path());
    // BobAtWork checks its "held" answer with EXPECT, which lets the code run on. This makes it
    // fatal, so ANN never runs against a folder whose execution is not locked.
    ASSERT_FALSE(HasFailure());
    LogOnAsAnnWhileBobWorks(offers, refusal);
  }

  velcor::testing::ProgramFolders folders;
  // Keeps BOB's process, whose static HeldFile objects hold the presence and lock files. Declared
  // after folders, so it is destroyed before them.
  std::unique_ptr<core::testing::ForkedProcess> bob;
  // offers and refusal are written by reference from handlers that run later, inside the program's
  // event loop, so they must outlive SetUp.
  int offers = 0;
  SeenMessageBox refusal;
};

TEST_F(SharedFolderProgram, AnotherUsersWorkKeepsTheFolderUnconvertedAndItsLockedExecution) {
  const fs::path data = folders.data.Path();
  SeenMessageBox deletion;
  const auto watchdog = velcor::testing::StartWatchdog(90);
  // A failing ASSERT returns from this lambda only. The Started hook then still closes the main
  // form, so the run can end.
  const auto road = [&] {
    // Stays in scope until the road ends, so it also covers the table reopening at the bottom.
    const velcor::testing::NoConversionOffer noMoreOffers;
    EXPECT_EQ(core::VelcorData->CurrentEngine->GetKind(), tables::XBaseKind);
    EXPECT_TRUE(core::SharedDatabaseMode);
    auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
    ASSERT_NE(navigator, nullptr);
    navigator->PageControl1->setCurrentIndex(navigator::kStudyPage);
    ASSERT_TRUE(QTest::qWaitFor([navigator] { return navigator->StudyTreeView->topLevelItemCount() == 1; }, 5000));
    navigator->StudyTreeView->setCurrentItem(navigator->StudyTreeView->topLevelItem(0));
    // Armed before the click, because a modal box would keep mouseClick from returning until it is
    // answered.
    WhenMessageBoxShows({}, platform::ui::IdOk, &deletion);
    QTest::mouseClick(navigator->DeleteStudyButton, Qt::LeftButton);
    EXPECT_EQ(navigator->StudyTreeView->topLevelItemCount(), 1);
    // F4 reopens the tables: no offer again.
    core::VelcorForm->ReopenStudyTables();
    // Posted events are run here, while noMoreOffers is still alive, so an effect the reopening
    // has queued falls inside its scope.
    ASSERT_TRUE(velcor::testing::DeliverPostedEvents());
  };
  WiredProgramHooks hooks;
  hooks.Started = [&road] {
    road();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);

  EXPECT_EQ(offers, 1);
  EXPECT_EQ(refusal.text.toStdString(),
            "The data folder cannot be converted while other users work in it.\n\nConnected now: BOB.\n\n"
            "Start the conversion again once they have closed the program.");
  EXPECT_FALSE(fs::exists(data / "ConversionMDB.Done"));
  EXPECT_TRUE(fs::exists(data / "STUDYHED.DBF"));
  EXPECT_EQ(deletion.text.toStdString(),
            platform::ui::StringTable::Text(1276).toStdString() + "\n\nBase case (locked by BOB)");
  platform::xbase::Table study;
  // Reads the table on disk after the run: the one record is the one MakeSharedFolder appended, so
  // the deletion was refused in the file as well as in the tree.
  study.Open((data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Shared, true);
  EXPECT_EQ(study.RecCount(), 1u);
}

// ANN's execution saved, closed, opened again with Edit and saved with a
// changed ambient: the caption and the stored title keep the execution's title.
TEST_F(SharedFolderProgram, AnExecutionOpenedWithEditKeepsItsTitleThroughASave) {
  const fs::path data = folders.data.Path();
  const auto watchdog = velcor::testing::StartWatchdog(100);
  QString savedCaption, openedCaption;
  WiredProgramHooks hooks;
  hooks.Started = [&] {
    // Called on the spot so that a failing ASSERT leaves only this inner lambda and the close
    // below it still runs.
    [&] {
      auto* navigator = velcor::testing::TopLevel<navigator::TNavigatorForm>();
      ASSERT_NE(navigator, nullptr);
      ASSERT_TRUE(core::SharedDatabaseMode);
      navigator->PageControl1->setCurrentIndex(navigator::kStudyPage);
      // The folder's study is no template of the new one.
      dialogs::testing::MessageBoxesAnswered answers({{QStringLiteral("Do you want to use the current study selected"), platform::ui::IdNo}});
      execwindow::TExecutionForm* window = nullptr;
      road::PlaceANewTrefoil(*navigator, window);
      ASSERT_NE(window, nullptr);
      road::SaveTheTrefoil(*window);
      // A fatal failure inside SaveTheTrefoil returns only from that helper, so it has to be
      // looked for here.
      if (::testing::Test::HasFatalFailure()) return;
      savedCaption = window->windowTitle();
      // QPointer turns null when the window is destroyed, which tells a real close from a hidden
      // window. The raw pointer must not be used after that until it is set again from
      // ActiveExecutionWindow.
      const QPointer<execwindow::TExecutionForm> closing = window;
      road::Click(*window->CloseButton);
      ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 5000)) << "the window stays";

      core::VelcorForm->ShowNavigator();
      const auto studies = navigator->StudyTreeView->findItems("(ROAD1) Road study", Qt::MatchExactly);
      ASSERT_EQ(studies.size(), 1);
      QTreeWidgetItem* execution = studies.first()->child(0);
      ASSERT_NE(execution, nullptr);
      // A child row has no place on screen to click while its study is collapsed.
      studies.first()->setExpanded(true);
      road::ClickItem(*navigator->StudyTreeView, navigator->StudyTreeView->indexFromItem(execution));
      ASSERT_EQ(navigator->StudyTreeView->currentItem(), execution);
      ASSERT_TRUE(navigator->EditStudyButton->isEnabled());
      road::Click(*navigator->EditStudyButton);
      window = road::ActiveExecutionWindow();
      ASSERT_NE(window, nullptr) << execution->text(0).toStdString();
      // The window exists before it has finished opening, so the caption is read only after
      // NotYetOpened clears.
      ASSERT_TRUE(QTest::qWaitFor([window] { return !window->NotYetOpened; }, 5000));
      openedCaption = window->windowTitle();

      // Armed before the button that opens the dialog is clicked. The wait on Modified afterwards
      // shows that the new ambient arrived.
      dialogs::testing::WhenModalShows<dialogs::TGendataForm>(
          [](dialogs::TGendataForm& general) {
            EXPECT_TRUE(road::TypeInto(*general.AmbientEdit, "21"));
            road::Click(*general.OkButton);
          },
          road::kDialogPatienceMs);
      road::Click(*window->DirectlyBuriedSpeedButton);
      ASSERT_TRUE(QTest::qWaitFor([window] { return window->Modified; }, 5000)) << "the ambient was not changed";
      road::SaveAsIs();
      road::ClickSave();
      ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Modified; }, 5000)) << "the save stores it";
      EXPECT_EQ(window->windowTitle(), openedCaption);
    }();
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);

  // The lock suffix belongs to the caption alone: the window shows "Trefoil 240 Al (locked by
  // ANN)", while EXECUTITLE below must hold just "Trefoil 240 Al".
  EXPECT_EQ(savedCaption, "Trefoil 240 Al (locked by ANN)");
  EXPECT_EQ(openedCaption, "Trefoil 240 Al (locked by ANN)");
  platform::xbase::Table study;
  study.Open((data / "STUDYHED.DBF").string(), platform::xbase::OpenMode::Shared, true);
  bool found = false;
  // Record numbers run from 1 to RecCount inclusive. The folder's own S1 record is passed over,
  // and each ROAD1 record is checked.
  for (std::uint32_t r = 1; r <= study.RecCount(); ++r) {
    study.GoTo(r);
    if (study.GetFieldAsString("IDSTUDY") != "ROAD1") continue;
    found = true;
    EXPECT_EQ(study.GetFieldAsString("EXECUTITLE"), "Trefoil 240 Al");
    EXPECT_DOUBLE_EQ(study.GetFieldAsFloat("AMBIENT"), 21.0);
  }
  // Without this, a table with no ROAD1 record would pass, since the loop would check nothing.
  EXPECT_TRUE(found);
}

// ANN opens the folder's execution while BOB holds it: the window is in view
// mode. She sets it up as a trefoil and applies a load to its cable through the
// chooser: the first change tells her, once, that what she changes there is not
// saved; Save and Save All are never offered for it and closing asks nothing.
TEST_F(SharedFolderProgram, ChangesInAnExecutionViewedWhileLockedAreToldUnsaved) {
  const auto watchdog = velcor::testing::StartWatchdog(100);
  // Starts with failing values (viewed and closed false, both save flags true), so steps that stop
  // early cannot pass. boxesAtClose starts empty, so it means something only together with closed.
  shared_folder::ViewedChangesSeen seen;
  WiredProgramHooks hooks;
  hooks.Started = [&] {
    shared_folder::ChangeAnExecutionViewedWhileLocked(seen, [](const QString&) {});
    if (core::VelcorForm) core::VelcorForm->close();
  };
  EXPECT_EQ(RunWiredProgram(hooks), 0);

  EXPECT_TRUE(seen.viewed);
  // The number and title come from the record MakeSharedFolder wrote: EXECUNO 1 and "Base case".
  EXPECT_EQ(seen.notice.toStdString(),
            "Execution no. 1 - Base case is open in view mode: the changes made in this window are shown and solved "
            "here, but they are not saved.");
  // The chooser row starting with "(3) " was applied, and this is the load id read back from the
  // window's own cable table.
  EXPECT_EQ(seen.appliedLoad.toStdString(), "3") << "the window takes the load";
  EXPECT_FALSE(seen.saveOffered);
  EXPECT_FALSE(seen.saveAllOffered);
  EXPECT_TRUE(seen.closed) << "the window stays";
  EXPECT_EQ(seen.boxesAtClose.join(" | ").toStdString(), "") << "closing asks nothing";
}

}  // namespace
}  // namespace velcor
